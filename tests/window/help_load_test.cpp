// Loading the help component: by its full path in the system folder, and with its own
// dependencies taken from the system folder alone where the platform knows the flag for it.
#include <gtest/gtest.h>

#include <standin.h>

#include <string>

#include "tests/scenario/program.h"

namespace {

const char Component[] = "C:\\windows\\system32\\hhctrl.ocx";

// Asks for help (Alt+P) once on a platform that knows the search flags or not, and returns the
// loads it made; the help call must be made either way.
std::vector<standin::LibraryLoad> LoadsForHelp(bool searchFlagsKnown) {
    program::Reset();
    standin::SetLibrarySearchFlags(searchFlagsKnown);
    program::Play({[] { standin::PressKey('P', standin::WithAlt); }});
    EXPECT_EQ(1u, standin::HelpCalls().size()) << "search flags known: " << searchFlagsKnown;
    std::vector<standin::LibraryLoad> loads = standin::LibraryLoads();
    program::Reset();
    return loads;
}

TEST(HelpComponent, LoadedWithItsDependenciesFromTheSystemFolder) {
    const auto loads = LoadsForHelp(true);
    ASSERT_EQ(1u, loads.size());
    EXPECT_TRUE(loads[0].extended);
    EXPECT_EQ(unsigned(LOAD_LIBRARY_SEARCH_SYSTEM32), loads[0].flags);
    EXPECT_EQ(Component, loads[0].path);
    EXPECT_TRUE(loads[0].loaded);
}

TEST(HelpComponent, LoadedByItsPathAloneWhereThePlatformLacksTheFlag) {
    const auto loads = LoadsForHelp(false);
    ASSERT_EQ(2u, loads.size());
    EXPECT_TRUE(loads[0].extended);
    EXPECT_FALSE(loads[0].loaded);
    EXPECT_FALSE(loads[1].extended);
    EXPECT_EQ(Component, loads[1].path);
    EXPECT_TRUE(loads[1].loaded);
}

} // namespace

namespace {

// The help file is named by the folder of the program's own path, with the platform's
// separator or, for the front ends on the stand-in, a Unix path's.
TEST(HelpFile, NamedBesideTheProgram) {
    const struct {
        const char* module;
        const char* help;
    } cases[] = {
        {"C:\\Program Files\\Vantrel\\vantrel.exe", "C:\\Program Files\\Vantrel\\vnhelp.chm"},
        {"/usr/bin/vantrel-term", "/usr/bin/vnhelp.chm"},
        {"/opt/vantrel/bin/vantrel-term", "/opt/vantrel/bin/vnhelp.chm"},
    };
    for (const auto& c : cases) {
        program::Reset();
        standin::SetModulePath(c.module);
        program::Play({[] { standin::PressKey('P', standin::WithAlt); }});
        ASSERT_EQ(1u, standin::HelpCalls().size()) << c.module;
        EXPECT_EQ(std::string(c.help) + "::/Home.html", standin::HelpCalls()[0].file) << c.module;
    }
    program::Reset();
}

} // namespace
