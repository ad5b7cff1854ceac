// The help page in a terminal: the file and topic of a help call, and the page's HTML as plain
// text for a pager.
#pragma once

#include <string>

namespace term {

// "C:\folder\vnhelp.chm::/Home.html" is the file "C:\folder\vnhelp.chm" and the topic
// "Home.html"; without "::" the whole argument is the file and the topic is empty.
struct HelpTopic {
    std::string file;
    std::string topic;
};
HelpTopic SplitHelpArgument(const std::string& argument);

// The text of an HTML page for reading in a terminal `width` columns wide: headings underlined,
// paragraphs filled, tables in aligned columns, entities decoded; the head, styles and scripts
// left out.
std::string PageText(const std::string& html, int width);

// The HTML of a page of the help file, from the copy of the help pages built into this program;
// empty for a topic it does not hold.
std::string BuiltInPage(const std::string& topic);

} // namespace term
