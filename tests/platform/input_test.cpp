// Keyboard messages, TranslateMessage on the US layout, accelerators, focus and the caret.
#include "fixture.h"

#include <iterator>
#include <string>

namespace {

using InputTest = PlatformTest;

// Simulates keyboard input and checks the messages, characters, accelerator commands, focus
// changes and caret state that follow from it. Tests that type first call MakeDialog, which puts
// the focus into IDC_FIRST, and then queue input with PressKey, TypeText or TypeCharacter. The
// queue is drained in one of two ways: Retrieve collects keyboard messages as KeyMessage values
// without dispatching them, while Pump or a hand-written loop delivers them to the windows, whose
// notifications land in Commands(). Key state, toggles, focus and queue outlive a table row, so a
// row has to drain its input and release what it held before the next one starts.
struct KeyMessage {
    UINT message;
    WPARAM wParam;
    // Held in 32 bits although LPARAM is wider on 64-bit builds: a key-up has bit 31 set, and
    // cutting off the upper half makes values such as 0xc0380001 compare equal whether or not they
    // were sign-extended.
    uint32_t lParam;
    bool operator==(const KeyMessage& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// GoogleTest picks this up to print the values of a failed comparison. Hex keeps the flag bits of
// lParam readable, and the closing std::dec is needed because the base stays set on the stream for
// whatever is written next.
std::ostream& operator<<(std::ostream& out, const KeyMessage& m) {
    return out << std::hex << "{0x" << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << "}"
               << std::dec;
}

// Retrieves and translates everything queued, and lists the keyboard messages in order.
std::vector<KeyMessage> Retrieve() {
    std::vector<KeyMessage> out;
    MSG msg;
    // PeekMessageA returns zero on an empty queue instead of waiting, so the loop ends without a
    // WM_QUIT. The null window takes messages for any window of the thread.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Messages outside the keyboard range are removed from the queue but not listed, so they
        // cannot disturb the exact comparisons of the callers.
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            out.push_back(KeyMessage{msg.message, msg.wParam, static_cast<uint32_t>(msg.lParam)});
        }
        // A character message made here goes into the queue and is picked up by a later pass,
        // which is why the expected lists have it between the key's down and up. Nothing is
        // dispatched, so the edit with the focus does not change.
        TranslateMessage(&msg);
    }
    return out;
}

TEST_F(InputTest, KeysMakeTheMessagesOfAKeyboard) {
    MakeDialog();
    // Modifiers go down before the key and come up after it in reverse order. As an example of
    // lParam, 0x20380001 is repeat count 1, scan code 0x38 and bit 29 for Alt being down; the
    // release of Alt is a plain WM_KEYUP with 0xc0380001, as Alt is no longer down by then.
    struct Case {
        const char* name;
        UINT key;
        unsigned modifiers;
        std::vector<KeyMessage> expected;
    } cases[] = {
        // The lParam values are those that the platform gives for the same keys.
        {"Alt+Shift+D",
         'D',
         standin::WithAlt | standin::WithShift,
         {{WM_SYSKEYDOWN, VK_MENU, 0x20380001},
          {WM_SYSKEYDOWN, VK_SHIFT, 0x202a0001},
          {WM_SYSKEYDOWN, 'D', 0x20200001},
          {WM_SYSCHAR, 'D', 0x20200001},
          {WM_SYSKEYUP, 'D', 0xe0200001},
          {WM_SYSKEYUP, VK_SHIFT, 0xe02a0001},
          {WM_KEYUP, VK_MENU, 0xc0380001}}},
        {"Alt+D",
         'D',
         standin::WithAlt,
         {{WM_SYSKEYDOWN, VK_MENU, 0x20380001},
          {WM_SYSKEYDOWN, 'D', 0x20200001},
          {WM_SYSCHAR, 'd', 0x20200001},
          {WM_SYSKEYUP, 'D', 0xe0200001},
          {WM_KEYUP, VK_MENU, 0xc0380001}}},
        {"Shift+D",
         'D',
         standin::WithShift,
         {{WM_KEYDOWN, VK_SHIFT, 0x002a0001},
          {WM_KEYDOWN, 'D', 0x00200001},
          {WM_CHAR, 'D', 0x00200001},
          {WM_KEYUP, 'D', 0xc0200001},
          {WM_KEYUP, VK_SHIFT, 0xc02a0001}}},
        {"Alt+keypad 0",
         VK_NUMPAD0,
         standin::WithAlt,
         {{WM_SYSKEYDOWN, VK_MENU, 0x20380001},
          {WM_SYSKEYDOWN, VK_NUMPAD0, 0x20520001},
          {WM_SYSCHAR, '0', 0x20520001},
          {WM_SYSKEYUP, VK_NUMPAD0, 0xe0520001},
          {WM_KEYUP, VK_MENU, 0xc0380001}}},
        {"Delete, an extended key",
         VK_DELETE,
         standin::NoModifier,
         {{WM_KEYDOWN, VK_DELETE, 0x01530001}, {WM_KEYUP, VK_DELETE, 0xc1530001}}},
    };
    for (const Case& c : cases) {
        standin::PressKey(c.key, c.modifiers);
        // The whole list is compared, so an extra, missing or reordered message fails too.
        // Retrieve also leaves the queue empty for the next case.
        EXPECT_EQ(c.expected, Retrieve()) << c.name;
    }
}

TEST_F(InputTest, TranslateMessageTypesTheUsLayout) {
    MakeDialog();
    // Caps Lock reverses Shift for letters but leaves digits alone: 'A' with both gives 'a', while
    // '1' with Caps Lock stays '1'. Ctrl with a letter gives its place in the alphabet, with or
    // without Shift, so Ctrl+A is 1 and Ctrl+Shift+Z is 26.
    struct Case {
        UINT key;
        unsigned modifiers;
        bool capsLock;
        bool numLock;
        // An int rather than a char, because 0 is a real result: Ctrl+Shift+2 types character 0,
        // which must stay distinct from typing nothing.
        int expected; // -1: no character
    } cases[] = {
        {'A', standin::NoModifier, false, true, 'a'},
        {'A', standin::WithShift, false, true, 'A'},
        {'A', standin::NoModifier, true, true, 'A'},
        {'A', standin::WithShift, true, true, 'a'},
        {'A', standin::WithControl, false, true, 1},
        {'Z', standin::WithControl | standin::WithShift, false, true, 26},
        {'1', standin::WithShift, false, true, '!'},
        {'1', standin::NoModifier, true, true, '1'},
        {'1', standin::WithControl, false, true, -1},
        {VK_OEM_MINUS, standin::NoModifier, false, true, '-'},
        {VK_OEM_MINUS, standin::WithShift, false, true, '_'},
        {VK_NUMPAD7, standin::NoModifier, false, true, '7'},
        {VK_NUMPAD7, standin::NoModifier, false, false, -1},
        {VK_SUBTRACT, standin::NoModifier, false, false, '-'},
        {VK_RETURN, standin::NoModifier, false, true, 13},
        {VK_ESCAPE, standin::NoModifier, false, true, 27},
        {VK_BACK, standin::NoModifier, false, true, 8},
        {VK_TAB, standin::NoModifier, false, true, 9},
        {VK_SPACE, standin::NoModifier, false, true, ' '},
        {VK_LEFT, standin::NoModifier, false, true, -1},
        {VK_INSERT, standin::WithShift, false, true, -1},
        {'D', standin::WithControl | standin::WithAlt, false, true, -1},
        // Control characters, as probed.
        {VK_RETURN, standin::WithControl, false, true, 10},
        {VK_RETURN, standin::WithShift, false, true, 13},
        {VK_ESCAPE, standin::WithShift, false, true, 27},
        {VK_BACK, standin::WithShift, false, true, 8},
        {VK_TAB, standin::WithShift, false, true, 9},
        {VK_TAB, standin::WithControl, false, true, -1},
        {VK_OEM_4, standin::WithControl, false, true, 27},
        {VK_OEM_4, standin::WithControl | standin::WithShift, false, true, 27},
        {VK_OEM_5, standin::WithControl, false, true, 28},
        {VK_OEM_6, standin::WithControl, false, true, 29},
        {'2', standin::WithControl | standin::WithShift, false, true, 0},
        {'6', standin::WithControl | standin::WithShift, false, true, 30},
        {VK_OEM_MINUS, standin::WithControl | standin::WithShift, false, true, 31},
        {VK_OEM_MINUS, standin::WithControl, false, true, -1},
        {VK_OEM_1, standin::WithControl, false, true, -1},
        {'A', standin::WithControl | standin::WithShift, false, true, 1},
        {VK_MULTIPLY, standin::NoModifier, false, true, '*'},
        {VK_ADD, standin::NoModifier, false, false, '+'},
        {VK_DIVIDE, standin::NoModifier, false, true, '/'},
        {VK_DECIMAL, standin::NoModifier, false, true, '.'},
        {VK_DECIMAL, standin::NoModifier, false, false, '.'},
        // Backspace is 8 with Ctrl too, and the keypad's operators keep their characters.
        {VK_BACK, standin::WithControl, false, true, 8},
        {VK_BACK, standin::WithControl | standin::WithShift, false, true, 8},
        {VK_SUBTRACT, standin::WithControl, false, true, '-'},
        {VK_SUBTRACT, standin::WithControl | standin::WithShift, false, false, '-'},
        {VK_MULTIPLY, standin::WithControl, false, true, '*'},
        {VK_ADD, standin::WithControl, false, true, '+'},
        {VK_DIVIDE, standin::WithControl, false, true, '/'},
        {VK_DECIMAL, standin::WithControl, false, true, '.'},
    };
    for (const Case& c : cases) {
        // Both toggles are set for each case, since a toggle keeps the state that the previous
        // case gave it.
        standin::SetToggle(VK_CAPITAL, c.capsLock);
        standin::SetToggle(VK_NUMLOCK, c.numLock);
        standin::PressKey(c.key, c.modifiers);
        // Stays -1 if no character message turns up, which is what the cases without a character
        // expect.
        int got = -1;
        for (const KeyMessage& m : Retrieve()) {
            // System characters count as well, so the -1 of Ctrl+Alt+D means that neither kind of
            // character arrived.
            if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
                got = static_cast<int>(m.wParam);
            }
        }
        EXPECT_EQ(c.expected, got) << "key 0x" << std::hex << c.key << " modifiers " << c.modifiers
                                   << " caps " << c.capsLock << " num " << c.numLock;
    }
}

TEST_F(InputTest, TypeTextTypesEveryCharacter) {
    MakeDialog();
    standin::TypeText("Ab1!-_ ~");
    std::string typed;
    for (const KeyMessage& m : Retrieve()) {
        // Key-down and key-up messages are passed over, as are those of any modifier pressed to
        // reach a character; what remains must be the text in its original order.
        if (m.message == WM_CHAR) {
            typed += static_cast<char>(m.wParam);
        }
    }
    EXPECT_EQ("Ab1!-_ ~", typed);
}

TEST_F(InputTest, TypeCharacterDeliversAnyCodeThroughAPacketKey) {
    MakeDialog();
    // The codes cover control characters, including 0, plain ASCII and the upper half of the byte
    // range. BYTE is unsigned, so 0xE9 widens to 233 and not to a negative number.
    const BYTE codes[] = {0x00, 0x01, 0x08, 0x09, 0x2D, 0x41, 0x7F, 0x80, 0xA0, 0xE9, 0xFF};
    for (BYTE code : codes) {
        // The code travels in the bits where an ordinary key has its scan code. For 0xE9 this is
        // 0x00e90000, giving 0x00e90001 for the key-down and the character, and 0xc0e90001 for the
        // key-up.
        const uint32_t carried = static_cast<uint32_t>(code) << 16;
        standin::TypeCharacter(code);
        EXPECT_EQ((std::vector<KeyMessage>{{WM_KEYDOWN, VK_PACKET, carried | 0x00000001},
                                           {WM_CHAR, code, carried | 0x00000001},
                                           {WM_KEYUP, VK_PACKET, carried | 0xc0000001}}),
                  Retrieve())
            << "code 0x" << std::hex << static_cast<int>(code);
    }
    // With Alt held the character is a system character, as any key's would be.
    standin::KeyDown(VK_MENU);
    // Queued between the press and the release of Alt, so Alt is down when this character's
    // messages are retrieved.
    standin::TypeCharacter(0xE9);
    standin::KeyUp(VK_MENU);
    std::vector<KeyMessage> withAlt;
    for (const KeyMessage& m : Retrieve()) {
        // Drops the press and release of Alt itself. The test looks at wParam alone, so it would
        // also drop a character whose code equals VK_MENU; 0xE9 does not.
        if (m.wParam != VK_MENU) {
            withAlt.push_back(m);
        }
    }
    EXPECT_EQ((std::vector<KeyMessage>{{WM_SYSKEYDOWN, VK_PACKET, 0x20e90001},
                                       {WM_SYSCHAR, 0xE9, 0x20e90001},
                                       {WM_SYSKEYUP, VK_PACKET, 0xe0e90001}}),
              withAlt);
}

TEST_F(InputTest, ACharacterOutsideAsciiIsTypedIntoAnEdit) {
    MakeDialog();
    for (BYTE code : {static_cast<BYTE>(0xE9), static_cast<BYTE>('7'), static_cast<BYTE>(0x01),
                      static_cast<BYTE>(0xFF)}) {
        // All four characters are queued before the pump runs, and they go to IDC_FIRST, which has
        // the focus from MakeDialog.
        standin::TypeCharacter(code);
    }
    Pump();
    // Code 0x01 leaves no text in the edit, so three of the four characters remain. The literal is
    // split because a hex escape takes in all the hex digits after it: "\xE97" would be read as
    // one escape.
    EXPECT_EQ("\xE9"
              "7\xFF",
              standin::Text(Item(IDC_FIRST)));
}

TEST_F(InputTest, TheLoopHookRunsBeforeEachRetrievalAndSeesAccelerators) {
    MakeDialog();
    HACCEL table = LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(IDA_TEST));
    std::vector<bool> translated;
    // The hook runs ahead of a retrieval, so the value it notes is the outcome of the message
    // before. Five messages make six entries, the last one noted by the GetMessageA call that
    // finds nothing more and ends the loop.
    standin::SetLoopHook([&] { translated.push_back(standin::AcceleratorTranslated()); });
    // Insert is an accelerator on its way down, not on its way up; 'x' is one as a character.
    standin::PressKey(VK_INSERT);
    standin::TypeText("x");
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        // Accelerators come first, and a message they take is neither translated nor dispatched,
        // or the key would act twice. The key-down of X matches no entry, so it goes on to
        // TranslateMessage, which makes the 'x' that a later pass matches.
        if (TranslateAcceleratorA(dialog, table, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Before any message; Insert down, Insert up; X down, the character 'x', X up.
    EXPECT_EQ((std::vector<bool>{false, true, false, false, true, false}), translated);
}

TEST_F(InputTest, AcceleratorsMatchCharactersAndKeysWithTheirModifiers) {
    MakeDialog();
    HACCEL table = LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(IDA_TEST));
    // For a virtual key the modifiers must match exactly: F2 needs Ctrl and Shift, and fires
    // neither with Ctrl alone nor with Alt added. A character entry is compared with the typed
    // character, so the case of the letter matters.
    struct Case {
        const char* name;
        UINT key;
        unsigned modifiers;
        int command; // 0: none
    } cases[] = {
        {"Alt+d", 'D', standin::WithAlt, CMD_ALT_D},
        // The character entry is 'd'; Alt with Shift types 'D'.
        {"Alt+Shift+D", 'D', standin::WithAlt | standin::WithShift, 0},
        {"d without Alt", 'D', standin::NoModifier, 0},
        {"Insert", VK_INSERT, standin::NoModifier, CMD_INSERT},
        {"Shift+Insert", VK_INSERT, standin::WithShift, 0},
        {"Ctrl+Insert", VK_INSERT, standin::WithControl, 0},
        {"Ctrl+Shift+F2", VK_F2, standin::WithControl | standin::WithShift, CMD_CTRL_SHIFT_F2},
        {"Ctrl+F2", VK_F2, standin::WithControl, 0},
        {"Ctrl+Alt+Shift+F2", VK_F2, standin::WithControl | standin::WithAlt | standin::WithShift,
         0},
        {"x", 'X', standin::NoModifier, CMD_PLAIN_X},
        {"Alt+x", 'X', standin::WithAlt, 0},
    };
    for (const Case& c : cases) {
        Commands().clear();
        standin::PressKey(c.key, c.modifiers);
        // The dialog is the target of the commands, so TestProc records them in Commands().
        Pump(table, dialog);
        std::vector<Notification> expected;
        if (c.command) {
            // The code 1 is the high word of wParam, by which WM_COMMAND marks an accelerator; a
            // menu choice has 0 there.
            expected.push_back(Notification{c.command, 1});
        }
        // The edit with the focus notifies nothing for these keys but 'x', which it types.
        std::vector<Notification> got;
        for (const Notification& n : Commands()) {
            if (n.id != IDC_FIRST) {
                got.push_back(n);
            }
        }
        EXPECT_EQ(expected, got) << c.name;
    }
}

// As probed with hand-made messages: a character entry with FALT looks at the Alt key that is
// held, not at the context bit of the message.
TEST_F(InputTest, AltOfACharacterEntryIsTheHeldKey) {
    MakeDialog();
    HACCEL table = LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(IDA_TEST));
    // Bit 29 of lParam says that Alt was down when the key was pressed. Setting it by hand lets a
    // message disagree with the real state of the key.
    const LPARAM contextBit = static_cast<LPARAM>(1) << 29;
    struct Case {
        const char* name;
        bool altHeld;
        UINT message;
        LPARAM lParam;
        bool fires;
    } cases[] = {
        {"WM_SYSCHAR with the context bit, Alt up", false, WM_SYSCHAR, 1 | contextBit, false},
        {"WM_SYSCHAR with the context bit, Alt held", true, WM_SYSCHAR, 1 | contextBit, true},
        {"WM_CHAR without it, Alt held", true, WM_CHAR, 1, true},
        {"WM_CHAR without it, Alt up", false, WM_CHAR, 1, false},
    };
    for (const Case& c : cases) {
        if (c.altHeld) {
            // A thread's key state follows the key messages it retrieves, so Alt counts as held
            // once Pump has taken its key-down off the queue.
            standin::KeyDown(VK_MENU);
            Pump();
        }
        // Cleared after the pump, so that what is compared below comes from the hand-made message
        // alone.
        Commands().clear();
        // This message is never queued; it goes straight to TranslateAcceleratorA, with a message
        // number and lParam that need not fit the keyboard.
        MSG msg{Item(IDC_FIRST), c.message, 'd', c.lParam, 0, POINT{0, 0}};
        EXPECT_EQ(c.fires, TranslateAcceleratorA(dialog, table, &msg) != 0) << c.name;
        const std::vector<Notification> command{{CMD_ALT_D, 1}};
        // No pump is needed before this check, because TranslateAcceleratorA sends WM_COMMAND and
        // returns after the window procedure has handled it.
        EXPECT_EQ(c.fires ? command : std::vector<Notification>(), Commands()) << c.name;
        if (c.altHeld) {
            // Alt is released and the release retrieved, or the next case with Alt up would still
            // see it held.
            standin::KeyUp(VK_MENU);
            Pump();
        }
    }
}

// The first entry that matches gives the command, and it must match by its whole key and kind: a
// virtual-key entry takes no character, a key past 255 is not the one of its low byte.
TEST_F(InputTest, AcceleratorEntriesAreTakenInOrderByTheirWholeKey) {
    MakeDialog();
    // Entries 1 and 2 are identical, so 2 can never be chosen. With Shift held both are passed
    // over, as they lack FSHIFT, and 3 is taken.
    ACCEL entries[] = {
        {FVIRTKEY, 'Q', 1},  {FVIRTKEY, 'Q', 2}, {FVIRTKEY | FSHIFT, 'Q', 3},         {0, 'q', 4},
        {0, 'q' + 0x100, 5}, {FVIRTKEY, 'q', 6}, {FVIRTKEY | FSHIFT, 'Q' + 0x100, 7},
    };
    HACCEL table = CreateAcceleratorTableA(entries, static_cast<int>(std::size(entries)));
    // The key 'Q' + 0x200 shares its low byte with 'Q' and 'Q' + 0x100 but equals neither, so it
    // gives no command. WM_CHAR with 'Q' gives none either, as the character entry is 'q'.
    // WM_SYSKEYDOWN matches like WM_KEYDOWN, and WM_KEYUP does not match.
    struct Case {
        UINT message;
        WPARAM key;
        bool shift;
        int command; // 0: none
    } cases[] = {
        {WM_KEYDOWN, 'Q', false, 1},        {WM_KEYDOWN, 'Q', true, 3},
        {WM_CHAR, 'q', false, 4},           {WM_CHAR, 'q' + 0x100, false, 5},
        {WM_KEYDOWN, 'q', false, 6},        {WM_CHAR, 'Q', false, 0},
        {WM_KEYDOWN, 'Q' + 0x100, true, 7}, {WM_KEYDOWN, 'Q' + 0x200, true, 0},
        {WM_SYSKEYDOWN, 'Q', false, 1},     {WM_KEYUP, 'Q', false, 0},
    };
    for (const Case& c : cases) {
        // A MSG has no field for Shift, so the key itself is pressed and its message retrieved
        // before the hand-made one is tried.
        if (c.shift) {
            standin::KeyDown(VK_SHIFT);
            Pump();
        }
        Commands().clear();
        MSG msg{Item(IDC_FIRST), c.message, c.key, 1, 0, POINT{0, 0}};
        EXPECT_EQ(c.command != 0, TranslateAcceleratorA(dialog, table, &msg) != 0)
            << c.message << " " << c.key;
        // For command 0 this list is built but not used; the comparison below then expects no
        // notification at all.
        const std::vector<Notification> command{{c.command, 1}};
        EXPECT_EQ(c.command ? command : std::vector<Notification>(), Commands())
            << c.message << " " << c.key;
        if (c.shift) {
            standin::KeyUp(VK_SHIFT);
            Pump();
        }
    }
}

TEST_F(InputTest, FocusChangeNotifiesBeforeSetFocusReturns) {
    MakeDialog();
    HWND second = Item(IDC_SECOND);
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(Item(IDC_FIRST), SetFocus(second));
    // Read without a pump in between: both notifications were sent during the call, the loser's
    // ahead of the winner's.
    EXPECT_EQ((std::vector<Notification>{{IDC_FIRST, EN_KILLFOCUS}, {IDC_SECOND, EN_SETFOCUS}}),
              Commands());
    EXPECT_EQ(second, GetFocus());
    EXPECT_EQ(second, standin::CaretOwner());
    EXPECT_TRUE(standin::CaretShown());
    Commands().clear();
    // The window already has the focus, so it is itself the previous holder that is returned.
    EXPECT_EQ(second, SetFocus(second));
    EXPECT_TRUE(Commands().empty()) << "the focus did not move";
    // The field that loses the focus destroys its caret: a button has none.
    SetFocus(Item(IDC_CHECK));
    EXPECT_EQ(nullptr, standin::CaretOwner());
    EXPECT_FALSE(standin::CaretShown());
    // The edit no longer owns a caret, so it has nothing to show and the call fails.
    EXPECT_FALSE(ShowCaret(second));
    SetFocus(second);
    Commands().clear();
    // A disabled window takes no focus; disabling the focused one takes it away.
    EXPECT_EQ(nullptr, SetFocus(Item(IDC_DISABLED)));
    // The focus was put back into this edit above, so that disabling it has a focus to take away.
    // Afterwards no window has it; it does not move on to another control.
    EnableWindow(second, FALSE);
    EXPECT_EQ(nullptr, GetFocus());
}

TEST_F(InputTest, KeysGoToTheFocusOfTheMomentTheyAreRetrieved) {
    MakeDialog();
    standin::TypeText("1");
    // The key is already queued but not yet retrieved, so it follows the focus to the second edit
    // and the first stays empty.
    SetFocus(Item(IDC_SECOND));
    Pump();
    EXPECT_EQ("", standin::Text(Item(IDC_FIRST)));
    EXPECT_EQ("1", standin::Text(Item(IDC_SECOND)));
}

TEST_F(InputTest, CaretHidesAreCountedAndOnlyItsOwnerMayChangeThem) {
    MakeDialog();
    HWND edit = Item(IDC_FIRST);
    // Two hides need two shows before the caret is visible again. A show on a visible caret
    // succeeds but is not saved up: the single hide after it hides the caret at once. The dialog
    // does not own the caret, so its calls fail and leave the state alone, while a null window
    // stands for the owner's caret and succeeds.
    struct Step {
        HWND window;
        bool show;
        bool result;
        bool shownAfter;
    } steps[] = {
        {edit, false, true, false},   {edit, false, true, false},  {edit, true, true, false},
        {edit, true, true, true},     {edit, true, true, true},    {edit, false, true, false},
        {dialog, true, false, false}, {nullptr, true, true, true}, {dialog, false, false, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        BOOL result = s.show ? ShowCaret(s.window) : HideCaret(s.window);
        EXPECT_EQ(s.result, static_cast<bool>(result)) << "step " << i;
        EXPECT_EQ(s.shownAfter, standin::CaretShown()) << "step " << i;
        ++i;
    }
    // Nine steps, nine records: calls that fail are recorded too.
    EXPECT_EQ(9u, standin::CaretCalls().size());
    // The edit that gets the focus next makes a fresh caret that shows.
    SetFocus(Item(IDC_SECOND));
    EXPECT_TRUE(standin::CaretShown());
    // The caret now belongs to the second edit, so the first one may no longer change it.
    EXPECT_FALSE(ShowCaret(edit));
}

TEST_F(InputTest, CaretCallsRecordWhetherTheCaretWasShownBefore) {
    MakeDialog();
    HWND edit = Item(IDC_FIRST);
    // The field wasShown is the state just before the call. The second show is the one that brings
    // the caret back, yet it records false; the third finds it visible and records true.
    struct Step {
        bool show;
        bool wasShown;
    } steps[] = {
        // The focused edit's caret is shown; hides count up and shows count down again.
        {false, true}, {false, false}, {true, false}, {true, false}, {true, true}, {false, true},
    };
    for (const Step& s : steps) {
        s.show ? ShowCaret(edit) : HideCaret(edit);
    }
    // An assertion that stops the test, because the loop below indexes the records by the number
    // of steps and would read past the end of a shorter list.
    ASSERT_EQ(std::size(steps), standin::CaretCalls().size());
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(steps[i].show, standin::CaretCalls()[i].show) << "step " << i;
        EXPECT_EQ(steps[i].wasShown, standin::CaretCalls()[i].wasShown) << "step " << i;
    }
}

// No dialog is made, as MessageBeep takes no window. The records must hold exactly these two types
// in the order of the calls, 0 included.
TEST_F(InputTest, BeepsAreRecorded) {
    MessageBeep(MB_ICONWARNING);
    MessageBeep(0);
    EXPECT_EQ((std::vector<UINT>{MB_ICONWARNING, 0}), standin::Beeps());
}

} // namespace
