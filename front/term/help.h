// The help page in a terminal: the file and topic of a help call, and the page's HTML as plain
// text for a pager.
#pragma once

#include <string>
#include <vector>

#include "front/term/screen.h"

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

// The page in the terminal's own scrolling view: the text laid out for the screen's width, the
// last row telling the keys. Up, Down, Page Up, Page Down, Space, Home and End scroll; Escape,
// q, Enter and Ctrl+Q close it.
class HelpView {
  public:
    void Open(const std::string& html) {
        html_ = html;
        top_ = 0;
        width_ = -1;
    }
    bool IsOpen() const { return !html_.empty(); }
    void Close() { html_.clear(); }
    // A key of the view (a virtual-key code); false once it closed the view.
    bool Key(unsigned virtualKey);
    void Paint(Screen& screen);

  private:
    std::string html_;
    std::vector<std::string> lines_;
    int width_ = -1;
    int top_ = 0;
    int rows_ = 1; // of text, at the last painting
};

} // namespace term
