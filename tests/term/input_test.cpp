// The terminal's bytes as keys, mouse reports and pastes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "front/term/input.h"

namespace {

using term::Alt;
using term::Control;
using term::InputEvent;
using term::Shift;

struct Key {
    UINT virtualKey;
    unsigned modifiers;
};

std::string Shown(const InputEvent& e) {
    const char* const kinds[] = {"key", "mouse", "paste", "quit", "suspend"};
    std::string shown = kinds[e.kind];
    shown += " vk=" + std::to_string(e.virtualKey) + " mod=" + std::to_string(e.modifiers);
    if (e.kind == InputEvent::Mouse) {
        shown += " action=" + std::to_string(e.action) + " button=" + std::to_string(e.button) +
                 " at " + std::to_string(e.column) + "," + std::to_string(e.row);
    }
    if (e.kind == InputEvent::Paste) {
        shown += " text=" + testing::PrintToString(e.text);
    }
    return shown;
}

// The events of bytes fed in reads of `piece` bytes each (0: all in one read), taking what each
// read completes; a sequence still open at the end is flushed as a timeout would.
std::vector<InputEvent> DecodeInReads(const std::string& bytes, size_t piece) {
    term::InputDecoder decoder;
    std::vector<InputEvent> events;
    InputEvent e;
    const size_t step = piece == 0 ? bytes.size() : piece;
    for (size_t at = 0; at < bytes.size(); at += step) {
        const size_t count = std::min(step, bytes.size() - at);
        decoder.Feed(bytes.data() + at, count);
        while (decoder.Next(&e)) {
            events.push_back(e);
        }
    }
    if (decoder.Waiting()) {
        decoder.Flush();
        while (decoder.Next(&e)) {
            events.push_back(e);
        }
    }
    return events;
}

// Every event the bytes make. A terminal's bytes may come in reads of any size: fed one byte a
// read, and two, they make the same events as in one read.
std::vector<InputEvent> Decode(const std::string& bytes) {
    const std::vector<InputEvent> whole = DecodeInReads(bytes, 0);
    for (size_t piece : {1, 2}) {
        const std::vector<InputEvent> split = DecodeInReads(bytes, piece);
        std::string a;
        std::string b;
        for (const InputEvent& e : whole) {
            a += Shown(e) + "; ";
        }
        for (const InputEvent& e : split) {
            b += Shown(e) + "; ";
        }
        EXPECT_EQ(a, b) << testing::PrintToString(bytes) << " in reads of " << piece;
    }
    return whole;
}

TEST(InputTest, BytesBecomeKeysWithTheirModifiers) {
    struct Case {
        std::string bytes;
        std::vector<Key> keys;
    } cases[] = {
        // Characters: the key of the US layout that types them.
        {"a", {{'A', 0}}},
        {"D", {{'D', Shift}}},
        {"7", {{'7', 0}}},
        {"-", {{VK_OEM_MINUS, 0}}},
        {"_", {{VK_OEM_MINUS, Shift}}},
        {"!", {{'1', Shift}}},
        {")", {{'0', Shift}}},
        {"~", {{VK_OEM_3, Shift}}},
        {"\"", {{VK_OEM_7, Shift}}},
        {" ", {{VK_SPACE, 0}}},
        {"\t", {{VK_TAB, 0}}},
        {"\r", {{VK_RETURN, 0}}},
        {"\n", {{VK_RETURN, 0}}},
        {"\x7f", {{VK_BACK, 0}}},
        {"\x08", {{VK_BACK, 0}}},
        // Control characters: Control with the letter, or with the key that makes them.
        {"\x01", {{'A', Control}}},
        {"\x03", {{'C', Control}}},
        {"\x16", {{'V', Control}}},
        {"\x19", {{'Y', Control}}},
        {std::string(1, '\0'), {{VK_SPACE, Control}}},
        {"\x1c", {{VK_OEM_5, Control}}},
        {"\x1d", {{VK_OEM_6, Control}}},
        {"\x1e", {{'6', Control | Shift}}},
        {"\x1f", {{VK_OEM_MINUS, Control | Shift}}},
        // Alt as the Escape prefix (xterm with metaSendsEscape, rxvt, the Linux console, tmux,
        // screen), and as the meta bit (xterm's eightBitInput).
        {"\x1b"
         "d",
         {{'D', Alt}}},
        {"\x1b"
         "D",
         {{'D', Alt | Shift}}},
        {"\x1b"
         "0",
         {{'0', Alt}}},
        {"\x1b"
         "1",
         {{'1', Alt}}},
        {"\x1b\x7f", {{VK_BACK, Alt}}},
        {"\x1b\r", {{VK_RETURN, Alt}}},
        {"\x1b\x03", {{'C', Control | Alt}}},
        {"\x1b[", {{VK_OEM_4, Alt}}},
        {"\x1bO", {{'O', Alt | Shift}}},
        {"\xf0", {{'P', Alt}}},
        {"\xb0", {{'0', Alt}}},
        {"\xb1", {{'1', Alt}}},
        {"\xc1", {{'A', Alt | Shift}}},
        {"\xe4x", {{'D', Alt}, {'X', 0}}},
        // A lone Escape is the Escape key once nothing follows.
        {"\x1b", {{VK_ESCAPE, 0}}},
        // xterm: cursor and editing keys in both cursor modes, with the modifier parameter
        // (1 + Shift 1, Alt 2, Control 4, Meta 8).
        {"\x1b[A", {{VK_UP, 0}}},
        {"\x1b[B", {{VK_DOWN, 0}}},
        {"\x1b[C", {{VK_RIGHT, 0}}},
        {"\x1b[D", {{VK_LEFT, 0}}},
        {"\x1b[H", {{VK_HOME, 0}}},
        {"\x1b[F", {{VK_END, 0}}},
        {"\x1bOA", {{VK_UP, 0}}},
        {"\x1bOB", {{VK_DOWN, 0}}},
        {"\x1bOC", {{VK_RIGHT, 0}}},
        {"\x1bOD", {{VK_LEFT, 0}}},
        {"\x1bOH", {{VK_HOME, 0}}},
        {"\x1bOF", {{VK_END, 0}}},
        {"\x1b[1;2D", {{VK_LEFT, Shift}}},
        {"\x1b[1;5C", {{VK_RIGHT, Control}}},
        {"\x1b[1;6H", {{VK_HOME, Shift | Control}}},
        {"\x1b[1;2F", {{VK_END, Shift}}},
        {"\x1b[1;3B", {{VK_DOWN, Alt}}},
        {"\x1b[1;4A", {{VK_UP, Alt | Shift}}},
        {"\x1b[1;7D", {{VK_LEFT, Alt | Control}}},
        {"\x1b[1;8C", {{VK_RIGHT, Shift | Alt | Control}}},
        {"\x1b[1;9A", {{VK_UP, Alt}}},
        {"\x1b[1;10B", {{VK_DOWN, Alt | Shift}}},
        {"\x1b[2;2~", {{VK_INSERT, Shift}}},
        {"\x1b[2;5~", {{VK_INSERT, Control}}},
        {"\x1b[3;2~", {{VK_DELETE, Shift}}},
        {"\x1b[3;5~", {{VK_DELETE, Control}}},
        {"\x1b[5~", {{VK_PRIOR, 0}}},
        {"\x1b[6;5~", {{VK_NEXT, Control}}},
        {"\x1b[Z", {{VK_TAB, Shift}}},
        // xterm's function keys: SS3 for F1 to F4, CSI with the modifier for all.
        {"\x1bOP", {{VK_F1, 0}}},
        {"\x1bOQ", {{VK_F2, 0}}},
        {"\x1bOR", {{VK_F3, 0}}},
        {"\x1bOS", {{VK_F4, 0}}},
        {"\x1b[1;2P", {{VK_F1, Shift}}},
        // Older xterms: the modifier parameter after SS3.
        {"\x1bO2A", {{VK_UP, Shift}}},
        {"\x1bO5D", {{VK_LEFT, Control}}},
        {"\x1bO2P", {{VK_F1, Shift}}},
        {"\x1bO6H", {{VK_HOME, Shift | Control}}},
        {"\x1b[1;5S", {{VK_F4, Control}}},
        {"\x1b[15~", {{VK_F5, 0}}},
        {"\x1b[17~", {{VK_F6, 0}}},
        {"\x1b[21~", {{VK_F10, 0}}},
        {"\x1b[23~", {{VK_F11, 0}}},
        {"\x1b[24;2~", {{VK_F12, Shift}}},
        // The "fixterms" form (CSI u) of xterm's formatOtherKeys, kitty and others: the
        // character's code and the modifier parameter.
        {"\x1b[99;5u", {{'C', Control}}},
        {"\x1b[97;3u", {{'A', Alt}}},
        {"\x1b[48;3u", {{'0', Alt}}},
        {"\x1b[9;5u", {{VK_TAB, Control}}},
        {"\x1b[13;2u", {{VK_RETURN, Shift}}},
        {"\x1b[27u", {{VK_ESCAPE, 0}}},
        {"\x1b[127;5u", {{VK_BACK, Control}}},
        // xterm's modifyOtherKeys: 27, the modifier parameter and the character's code.
        {"\x1b[27;5;97~", {{'A', Control}}},
        {"\x1b[27;6;65~", {{'A', Control | Shift}}},
        {"\x1b[27;3;48~", {{'0', Alt}}},
        {"\x1b[27;7;49~", {{'1', Alt | Control}}},
        {"\x1b[27;5;13~", {{VK_RETURN, Control}}},
        {"\x1b[27;5;9~", {{VK_TAB, Control}}},
        {"\x1b[27;2;33~", {{'1', Shift}}},
        // A code past ASCII is no key of the layout: a character (U+00E9, U+00B1) or kitty's
        // keypad (57399 and up), in either form.
        {"\x1b[233u", {}},
        {"\x1b[177;3u", {}},
        {"\x1b[57399u", {}},
        {"\x1b[57400;5u", {}},
        {"\x1b[27;5;233~", {}},
        // rxvt and urxvt: Home and End, F1 to F4, and Alt as an Escape before a whole sequence.
        {"\x1b[7~", {{VK_HOME, 0}}},
        {"\x1b[8~", {{VK_END, 0}}},
        {"\x1b[11~", {{VK_F1, 0}}},
        {"\x1b[14~", {{VK_F4, 0}}},
        {"\x1b\x1b[B", {{VK_DOWN, Alt}}},
        {"\x1b\x1bOA", {{VK_UP, Alt}}},
        {"\x1b\x1b[3~", {{VK_DELETE, Alt}}},
        // rxvt's Shift and Control: the cursor keys in lower case, after CSI with Shift and
        // after SS3 with Control; the editing keys end in '$' with Shift, '^' with Control and
        // '@' with both.
        {"\x1b[a", {{VK_UP, Shift}}},
        {"\x1b[d", {{VK_LEFT, Shift}}},
        {"\x1bOb", {{VK_DOWN, Control}}},
        {"\x1bOc", {{VK_RIGHT, Control}}},
        {"\x1b[2$", {{VK_INSERT, Shift}}},
        {"\x1b[2^", {{VK_INSERT, Control}}},
        {"\x1b[3$"
         "1",
         {{VK_DELETE, Shift}, {'1', 0}}},
        {"\x1b[7$", {{VK_HOME, Shift}}},
        {"\x1b[8^", {{VK_END, Control}}},
        {"\x1b[7@", {{VK_HOME, Control | Shift}}},
        {"\x1b[11^", {{VK_F1, Control}}},
        // The Linux console, tmux and screen (TERM=linux, screen, tmux): Home and End as the
        // VT220's Find and Select; the console's F1 to F5.
        {"\x1b[1~", {{VK_HOME, 0}}},
        {"\x1b[4~", {{VK_END, 0}}},
        {"\x1b[[A", {{VK_F1, 0}}},
        {"\x1b[[B"
         "5",
         {{VK_F2, 0}, {'5', 0}}},
        {"\x1b[[E", {{VK_F5, 0}}},
        {"\x1b[[Z"
         "5",
         {{'5', 0}}},
        // The VT220's other editing keys: Insert Here, Remove, Prev Screen and Next Screen.
        {"\x1b[2~", {{VK_INSERT, 0}}},
        {"\x1b[3~", {{VK_DELETE, 0}}},
        {"\x1b[5~", {{VK_PRIOR, 0}}},
        {"\x1b[6~", {{VK_NEXT, 0}}},
        // The keypad in application mode (SS3).
        {"\x1bOp", {{VK_NUMPAD0, 0}}},
        {"\x1bOq", {{VK_NUMPAD1, 0}}},
        {"\x1bOy", {{VK_NUMPAD9, 0}}},
        {"\x1bOj", {{VK_MULTIPLY, 0}}},
        {"\x1bOk", {{VK_ADD, 0}}},
        {"\x1bOm", {{VK_SUBTRACT, 0}}},
        {"\x1bOn", {{VK_DECIMAL, 0}}},
        {"\x1bOo", {{VK_DIVIDE, 0}}},
        {"\x1bOM", {{VK_RETURN, 0}}},
        // Several in one read.
        {"1\x1b[D2", {{'1', 0}, {VK_LEFT, 0}, {'2', 0}}},
        {"\x1b[A\x1b[B\x1bOC", {{VK_UP, 0}, {VK_DOWN, 0}, {VK_RIGHT, 0}}},
        // A UTF-8 character is no key of the layout; focus reports, the terminal's answers and
        // sequences of no key are no keys, and what follows them is read as it is.
        {"\xc3\xa9x", {{'X', 0}}},
        {"\xe2\x82\xac"
         "5",
         {{'5', 0}}},
        {"\xf0\x9f\x98\x80x", {{'X', 0}}},
        {"\x1b[I\x1b[O", {}},
        {"\x1b[?1;2c"
         "7",
         {{'7', 0}}},
        {"\x1b[>0;136;0c", {}},
        {"\x1b[99~1", {{'1', 0}}},
        {"\x1b[E", {}},
        {"\x1bOX", {}},
        // Numbers too big for any key saturate: they never wrap round to a key's number.
        {"\x1b[99999999999A", {{VK_UP, 0}}},
        {"\x1b[4294967298~", {}},
        {"\x1b[4294967299;2~"
         "5",
         {{'5', 0}}},
        {"\x1b[27;5;4294967393~", {}},
        {"\x1b[4294967393;5u", {}},
        // However many parameters there are.
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17A", {{VK_UP, Shift}}},
        {"\x1b[1;5" + std::string(1000, ';') + "C", {{VK_RIGHT, Control}}},
        {"\x1b[" + std::string(1000, '9') + "B", {{VK_DOWN, 0}}},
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
        {"\x1b[<1;5;5M", InputEvent::Press, 1, 4, 4, 0},
        {"\x1b[<2;5;5m", InputEvent::Release, 2, 4, 4, 0},
        {"\x1b[<20;1;1M", InputEvent::Press, 0, 0, 0, Shift | Control},
        {"\x1b[<36;3;3M", InputEvent::Motion, 0, 2, 2, Shift},
        {"\x1b[<35;7;2M", InputEvent::Motion, 3, 6, 1, 0},
        // Alt (8) is not passed on: the terminal keeps Alt with a click for itself.
        {"\x1b[<8;2;2M", InputEvent::Press, 0, 1, 1, 0},
        // Past the 223 cells that the original encoding reaches.
        {"\x1b[<0;300;100M", InputEvent::Press, 0, 299, 99, 0},
        // Coordinates past any screen saturate, far outside it, and never wrap round into it.
        {"\x1b[<0;4294967299;4294967313M", InputEvent::Press, 0, 65534, 65534, 0},
        {"\x1b[<0;3;99999999999m", InputEvent::Release, 0, 2, 65534, 0},
        // The original encoding: each value + 32, the release as button 3.
        {"\x1b[M *%", InputEvent::Press, 0, 9, 4, 0},
        {"\x1b[M#*%", InputEvent::Release, 0, 9, 4, 0},
        {"\x1b[M!!!", InputEvent::Press, 1, 0, 0, 0},
        {"\x1b[M\"!!", InputEvent::Press, 2, 0, 0, 0},
        {"\x1b[M$!!", InputEvent::Press, 0, 0, 0, Shift},
        {"\x1b[M0!!", InputEvent::Press, 0, 0, 0, Control},
        {"\x1b[M'!!", InputEvent::Release, 0, 0, 0, Shift},
        {"\x1b[M@+&", InputEvent::Motion, 0, 10, 5, 0},
        {"\x1b[M \xff\xff", InputEvent::Press, 0, 222, 222, 0},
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
    // The wheel, in both encodings, and what follows it.
    for (const char* wheel : {"\x1b[<64;3;2M", "\x1b[<65;3;2M", "\x1b[M`!!", "\x1b[Ma!!"}) {
        EXPECT_TRUE(Decode(wheel).empty()) << testing::PrintToString(wheel);
    }
    const std::vector<InputEvent> after = Decode("\x1b[Ma!!1");
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(static_cast<UINT>('1'), after[0].virtualKey);
}

TEST(InputTest, BracketedPasteIsOneText) {
    // Each event as "paste:" and its text, or "key:" and the key's code.
    const struct {
        std::string bytes;
        std::vector<std::string> events;
    } cases[] = {
        {"\x1b[200~12\x1b[D34\x1b[201~5", {"paste:12\x1b[D34", "key:5"}},
        {"\x1b[200~\x1b[201~", {"paste:"}},
        // Ctrl+Q, Ctrl+Z, Enter and Escape in a paste are its text.
        {"\x1b[200~a\x11z\x1a\r\n\x1b\x1b[201~", {"paste:a\x11z\x1a\r\n\x1b"}},
        // What only looks like the end is text.
        {"\x1b[200~x\x1b[201\x1b[201~", {"paste:x\x1b[201"}},
        {"\x1b[200~\x1b[200~y\x1b[201~", {"paste:\x1b[200~y"}},
        {"7\x1b[200~8\x1b[201~9", {"key:7", "paste:8", "key:9"}},
        {"\x1b[200~1\x1b[201~\x1b[200~2\x1b[201~", {"paste:1", "paste:2"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const InputEvent& e : Decode(c.bytes)) {
            got.push_back(e.kind == InputEvent::Paste
                              ? "paste:" + e.text
                              : "key:" + std::string(1, char(e.virtualKey)));
        }
        EXPECT_EQ(c.events, got) << testing::PrintToString(c.bytes);
    }
}

TEST(InputTest, APasteWhoseEndNeverComesEndsWhenTheInputPauses) {
    // A terminal that sends the start of a paste and never its end: the pause after it ends the
    // paste, and Ctrl+Q typed then closes the window instead of joining the paste.
    for (const std::string start : {"\x1b[200~12", "\x1b[200~", "\x1b[200~12\x1b[20"}) {
        term::InputDecoder decoder;
        InputEvent e;
        decoder.Feed(start.data(), start.size());
        while (decoder.Next(&e)) {
        }
        ASSERT_TRUE(decoder.Waiting()) << testing::PrintToString(start);
        decoder.Flush();
        ASSERT_TRUE(decoder.Next(&e)) << testing::PrintToString(start);
        EXPECT_EQ(InputEvent::Paste, e.kind);
        EXPECT_FALSE(decoder.Waiting());
        decoder.Feed("\x11", 1);
        ASSERT_TRUE(decoder.Next(&e)) << testing::PrintToString(start);
        EXPECT_EQ(InputEvent::Quit, e.kind) << testing::PrintToString(start);
    }
}

} // namespace
