// Plays every scenario file against the program on the stand-in, in-process.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "tests/scenario/host_player.h"
#include "tests/scenario/scenario.h"

namespace {

// Makes one test of each scenario file: the file's path is the test parameter, and the body reads,
// parses and plays it. Each unmet expectation becomes a failure of its own, while parts that could
// not be checked are only printed and do not fail the test.
class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, Plays) {
    std::string text;
    ASSERT_TRUE(scenario::ReadFile(GetParam(), text)) << GetParam();
    // "dir/basic.txt" becomes "basic". Without a slash rfind gives npos, and adding 1 wraps to 0,
    // which keeps the whole name. ScenarioFiles lists only names ending in ".txt", so four
    // characters can be cut.
    std::string name = GetParam().substr(GetParam().rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    scenario::Scenario story;
    std::string error;
    ASSERT_TRUE(scenario::Parse(name, text, story, error)) << error;
    const scenario::HostOutcome outcome = scenario::PlayOnHost(story);
    for (const std::string& failure : outcome.failures) {
        ADD_FAILURE() << failure;
    }
    for (const std::string& part : outcome.notChecked) {
        std::printf("not checked on the stand-in: %s\n", part.c_str());
    }
}

// The record of an open menu names its items alone, without the separators, as the real
// program's player (tests/e2e/driver.cpp) writes it; the differential run compares the two.
TEST(HostRecord, AnOpenMenuIsItsItemsWithoutTheSeparators) {
    scenario::Scenario story;
    std::string error;
    ASSERT_TRUE(
        scenario::Parse("menu", "type 5\nright-click udec\nrecord\npress Escape\n", story, error))
        << error;
    const scenario::HostOutcome outcome = scenario::PlayOnHost(story, true);
    ASSERT_EQ(1u, outcome.records.size());
    EXPECT_NE(
        std::string::npos,
        outcome.records[0].find("\nmenu: &Undo (grey), Cu&t (grey), &Copy (grey), &Paste (grey), "
                                "&Delete (grey), Select &All\n"))
        << outcome.records[0];
}

// GoogleTest accepts only letters, digits and underscores here, so "paste-menu" becomes
// "paste_menu". Names must also stay distinct: two files that differ only in punctuation would
// clash.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario,
                         testing::ValuesIn(scenario::ScenarioFiles(VANTREL_SCENARIO_DIR)),
                         TestName);

} // namespace
