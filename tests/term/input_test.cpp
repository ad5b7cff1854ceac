// The terminal's bytes as keys, mouse reports and pastes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/input.h"

namespace {

using term::Alt;
using term::Control;
using term::InputEvent;
using term::Shift;

struct Key {
    UINT virtualKey;
    unsigned modifiers;
};

// Every event the bytes make; a sequence still open at the end is flushed as a timeout would.
std::vector<InputEvent> Decode(const std::string& bytes) {
    term::InputDecoder decoder;
    decoder.Feed(bytes.data(), bytes.size());
    std::vector<InputEvent> events;
    InputEvent e;
    while (decoder.Next(&e)) {
        events.push_back(e);
    }
    if (decoder.Waiting()) {
        decoder.Flush();
        while (decoder.Next(&e)) {
            events.push_back(e);
        }
    }
    return events;
}

TEST(InputTest, BytesBecomeKeysWithTheirModifiers) {
    struct Case {
        const char* bytes;
        std::vector<Key> keys;
    } cases[] = {
        // Characters: the key of the US layout that types them.
        {"a", {{'A', 0}}},
        {"D", {{'D', Shift}}},
        {"7", {{'7', 0}}},
        {"-", {{VK_OEM_MINUS, 0}}},
        {"_", {{VK_OEM_MINUS, Shift}}},
        {"!", {{'1', Shift}}},
        {" ", {{VK_SPACE, 0}}},
        {"\t", {{VK_TAB, 0}}},
        {"\r", {{VK_RETURN, 0}}},
        {"\x7f", {{VK_BACK, 0}}},
        {"\x08", {{VK_BACK, 0}}},
        // Control characters: Control with the letter.
        {"\x03", {{'C', Control}}},
        {"\x16", {{'V', Control}}},
        // Alt as the Escape prefix, and as the meta bit.
        {"\x1b"
         "d",
         {{'D', Alt}}},
        {"\x1b"
         "D",
         {{'D', Alt | Shift}}},
        {"\x1b"
         "0",
         {{'0', Alt}}},
        {"\xf0", {{'P', Alt}}},
        {"\xe4x", {{'D', Alt}, {'X', 0}}},
        // A lone Escape is the Escape key once nothing follows.
        {"\x1b", {{VK_ESCAPE, 0}}},
        // Cursor and editing keys, in both cursor modes, with xterm's modifier parameter.
        {"\x1b[A", {{VK_UP, 0}}},
        {"\x1bOB", {{VK_DOWN, 0}}},
        {"\x1b[C", {{VK_RIGHT, 0}}},
        {"\x1b[D", {{VK_LEFT, 0}}},
        {"\x1b[H", {{VK_HOME, 0}}},
        {"\x1b[F", {{VK_END, 0}}},
        {"\x1b[1~", {{VK_HOME, 0}}},
        {"\x1b[4~", {{VK_END, 0}}},
        {"\x1b[2~", {{VK_INSERT, 0}}},
        {"\x1b[3~", {{VK_DELETE, 0}}},
        {"\x1b[1;2D", {{VK_LEFT, Shift}}},
        {"\x1b[1;5C", {{VK_RIGHT, Control}}},
        {"\x1b[1;6H", {{VK_HOME, Shift | Control}}},
        {"\x1b[1;3B", {{VK_DOWN, Alt}}},
        {"\x1b[2;2~", {{VK_INSERT, Shift}}},
        {"\x1b[2;5~", {{VK_INSERT, Control}}},
        {"\x1b[Z", {{VK_TAB, Shift}}},
        // Alt as an Escape before a whole sequence.
        {"\x1b\x1b[B", {{VK_DOWN, Alt}}},
        // The keypad in application mode.
        {"\x1bOp", {{VK_NUMPAD0, 0}}},
        {"\x1bOq", {{VK_NUMPAD1, 0}}},
        // Several in one read.
        {"1\x1b[D2", {{'1', 0}, {VK_LEFT, 0}, {'2', 0}}},
        // A UTF-8 character is no key of the layout; focus reports are no keys.
        {"\xc3\xa9x", {{'X', 0}}},
        {"\x1b[I\x1b[O", {}},
    };
    for (const Case& c : cases) {
        const std::vector<InputEvent> events = Decode(c.bytes);
        ASSERT_EQ(c.keys.size(), events.size()) << "bytes " << testing::PrintToString(c.bytes);
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(InputEvent::Key, events[i].kind) << testing::PrintToString(c.bytes);
            EXPECT_EQ(c.keys[i].virtualKey, events[i].virtualKey)
                << testing::PrintToString(c.bytes) << " event " << i;
            EXPECT_EQ(c.keys[i].modifiers, events[i].modifiers)
                << testing::PrintToString(c.bytes) << " event " << i;
        }
    }
}

TEST(InputTest, ControlQAsksToCloseAndControlZToSuspend) {
    const struct {
        const char* bytes;
        InputEvent::Kind kind;
    } cases[] = {{"\x11", InputEvent::Quit}, {"\x1a", InputEvent::Suspend}};
    for (const auto& c : cases) {
        const std::vector<InputEvent> events = Decode(c.bytes);
        ASSERT_EQ(1u, events.size());
        EXPECT_EQ(c.kind, events[0].kind);
    }
    // With Alt they are keys of the window.
    const std::vector<InputEvent> altZ = Decode("\x1b\x1a");
    ASSERT_EQ(1u, altZ.size());
    EXPECT_EQ(InputEvent::Key, altZ[0].kind);
    EXPECT_EQ(UINT('Z'), altZ[0].virtualKey);
    EXPECT_EQ(term::Control | term::Alt, altZ[0].modifiers);
}

TEST(InputTest, AnEscapeSequenceSplitAcrossReadsWaitsForItsRest) {
    term::InputDecoder decoder;
    InputEvent e;
    decoder.Feed("\x1b[1;", 4);
    EXPECT_FALSE(decoder.Next(&e));
    EXPECT_TRUE(decoder.Waiting());
    decoder.Feed("2C", 2);
    ASSERT_TRUE(decoder.Next(&e));
    EXPECT_EQ(static_cast<UINT>(VK_RIGHT), e.virtualKey);
    EXPECT_EQ(Shift, e.modifiers);
    EXPECT_FALSE(decoder.Waiting());
}

TEST(InputTest, MouseReportsInBothEncodings) {
    struct Case {
        const char* bytes;
        InputEvent::Action action;
        int button;
        int column;
        int row;
        unsigned modifiers;
    } cases[] = {
        {"\x1b[<0;10;5M", InputEvent::Press, 0, 9, 4, 0},
        {"\x1b[<0;10;5m", InputEvent::Release, 0, 9, 4, 0},
        {"\x1b[<32;12;5M", InputEvent::Motion, 0, 11, 4, 0},
        {"\x1b[<4;1;1M", InputEvent::Press, 0, 0, 0, Shift},
        {"\x1b[<16;3;2M", InputEvent::Press, 0, 2, 1, Control},
        {"\x1b[<2;3;2M", InputEvent::Press, 2, 2, 1, 0},
        // The original encoding: each value + 32, the release as button 3.
        {"\x1b[M *%", InputEvent::Press, 0, 9, 4, 0},
        {"\x1b[M#*%", InputEvent::Release, 0, 9, 4, 0},
    };
    for (const Case& c : cases) {
        const std::vector<InputEvent> events = Decode(c.bytes);
        ASSERT_EQ(1u, events.size()) << testing::PrintToString(c.bytes);
        const InputEvent& e = events[0];
        EXPECT_EQ(InputEvent::Mouse, e.kind) << testing::PrintToString(c.bytes);
        EXPECT_EQ(c.action, e.action) << testing::PrintToString(c.bytes);
        EXPECT_EQ(c.button, e.button) << testing::PrintToString(c.bytes);
        EXPECT_EQ(c.column, e.column) << testing::PrintToString(c.bytes);
        EXPECT_EQ(c.row, e.row) << testing::PrintToString(c.bytes);
        EXPECT_EQ(c.modifiers, e.modifiers) << testing::PrintToString(c.bytes);
    }
    EXPECT_TRUE(Decode("\x1b[<64;3;2M").empty()) << "the wheel";
}

TEST(InputTest, BracketedPasteIsOneText) {
    const std::vector<InputEvent> events = Decode("\x1b[200~12\x1b[D34\x1b[201~5");
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(InputEvent::Paste, events[0].kind);
    EXPECT_EQ("12\x1b[D34", events[0].text);
    EXPECT_EQ(static_cast<UINT>('5'), events[1].virtualKey);
}

} // namespace
