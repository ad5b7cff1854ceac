// Classes, window lifetime, the message queue, the idle handler and sent versus posted order.
#include "fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MessagesTest = PlatformTest;

// Each refused registration below carries a single fault, so the zero result can only come from
// the rule under test: a taken name, a wrong structure size or a missing window procedure.
TEST_F(MessagesTest, ClassRegistration) {
    EXPECT_NE(0, RegisterTestClass());
    // A second class of the same name fails, whatever its case.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "TESTCLASS";
    EXPECT_EQ(0, RegisterClassExA(&wc));
    // A name not yet taken rules out the duplicate check, so the wrong size alone has to make this
    // call fail.
    wc.lpszClassName = "Other";
    wc.cbSize = 40;
    EXPECT_EQ(0, RegisterClassExA(&wc));
    // The size is put right again so that the null procedure is the only thing left to refuse.
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = nullptr;
    EXPECT_EQ(0, RegisterClassExA(&wc));
    // Names compare without case when windows are made.
    HWND w = CreateWindowExA(0, "testCLASS", "caption", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("TestClass", standin::ClassName(w));
    EXPECT_EQ("caption", standin::Text(w));
    EXPECT_EQ(nullptr, CreateWindowExA(0, "Unknown", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr));
}

// The close request goes through the normal message loop: the dialog is destroyed while the loop
// dispatches, and the loop ends at the quit message. Focus and caret must not stay with a window
// that is gone.
TEST_F(MessagesTest, CloseDestroysTheWindowAndItsChildren) {
    MakeDialog();
    HWND edit = Item(IDC_FIRST);
    standin::CloseWindow(dialog);
    MSG msg;
    int result;
    while ((result = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(7, static_cast<int>(msg.wParam)) << "the exit code of PostQuitMessage";
    // GetMessageA also returns zero when the queue runs empty with no idle handler. This check
    // tells a real quit message from that case.
    EXPECT_FALSE(standin::RanDry());
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(nullptr, GetFocus());
    EXPECT_EQ(nullptr, standin::CaretOwner());
}

// Alt+F4 in a field closes the window through its default procedure, as probed; F4 alone or with
// Ctrl does not.
TEST_F(MessagesTest, AltF4InAFieldClosesTheWindow) {
    const struct {
        const char* name;
        unsigned modifiers;
        bool closes;
    } cases[] = {
        {"Alt+F4", standin::WithAlt, true},
        {"F4", standin::NoModifier, false},
        {"Ctrl+F4", standin::WithControl, false},
    };
    for (const auto& c : cases) {
        // The Alt+F4 case destroys its dialog, so each case starts from a reset state with a
        // dialog of its own.
        standin::Reset();
        MakeDialog();
        standin::PressKey(VK_F4, c.modifiers);
        Pump();
        EXPECT_EQ(c.closes, !IsWindow(dialog)) << c.name;
    }
}

// A window procedure that logs the start and end of its handling, so the log shows whether one
// message ran inside another or after it. The log is static because a window procedure is a plain
// function with no object to hold it.
struct Recorder {
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // Only the ten numbers from WM_USER to WM_USER + 9 are logged. Creation, text and destroy
        // messages go to the default procedure and leave the log alone.
        if (message >= WM_USER && message < WM_USER + 10) {
            Log().push_back("begin " + std::to_string(message - WM_USER));
            // Message 0 makes both kinds of call from inside its handling. The sent message 2
            // finishes before SendMessageA returns, while the posted message 1 waits until the
            // loop retrieves it.
            if (message == WM_USER) {
                PostMessageA(hwnd, WM_USER + 1, 0, 0);
                SendMessageA(hwnd, WM_USER + 2, 0, 0);
            }
            Log().push_back("end " + std::to_string(message - WM_USER));
            // The result depends on the message, so a sender can check that it comes back: WM_USER
            // + 2 gives 20.
            return static_cast<LRESULT>(message - WM_USER) * 10;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
};

// Makes a window that logs through Recorder, with the log emptied because it outlives a single
// test. It may be called twice in one test: the second registration fails as a duplicate, but the
// class is already there and the window is still made.
HWND MakeRecorder() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Recorder::Proc;
    wc.lpszClassName = "Recorder";
    RegisterClassExA(&wc);
    Recorder::Log().clear();
    return CreateWindowExA(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
}

TEST_F(MessagesTest, SentMessagesNestInsidePostedOnesWaitTheirTurn) {
    HWND w = MakeRecorder();
    EXPECT_EQ(20, SendMessageA(w, WM_USER + 2, 0, 0));
    // The direct send above has logged "begin 2" and "end 2", which would otherwise stand in front
    // of the expected log.
    Recorder::Log().clear();
    // The queue holds 0 and 3 with a quit request between them. Dispatching 0 posts 1 behind 3, so
    // the loop sees 0, 3, 1 and then the quit with code 3, although the quit was asked for before
    // 3 and 1 were posted.
    PostMessageA(w, WM_USER, 0, 0);
    PostQuitMessage(3);
    PostMessageA(w, WM_USER + 3, 0, 0);
    MSG msg;
    std::vector<UINT> retrieved;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        retrieved.push_back(msg.message - WM_USER);
        DispatchMessageA(&msg);
    }
    // WM_QUIT comes only when no posted message is left, the one posted during dispatch too.
    EXPECT_EQ((std::vector<UINT>{0, 3, 1}), retrieved);
    EXPECT_EQ(3, static_cast<int>(msg.wParam));
    EXPECT_EQ((std::vector<std::string>{"begin 0", "begin 2", "end 2", "end 0", "begin 3", "end 3",
                                        "begin 1", "end 1"}),
              Recorder::Log());
}

TEST_F(MessagesTest, IdleHandlerFeedsTheLoopUntilItHasNoMore) {
    HWND w = MakeRecorder();
    int calls = 0;
    // The handler is called when the queue is empty, and its result says whether to go on. Call 1
    // posts, call 2 only returns true, call 3 posts again and call 4 returns false. That makes
    // four calls and two dispatched messages.
    standin::SetIdleHandler([&] {
        ++calls;
        // A call that only looks (returns true, queues nothing) is followed by another call.
        if (calls == 2) {
            return true;
        }
        if (calls <= 3) {
            PostMessageA(w, WM_USER + 4, 0, 0);
            return true;
        }
        return false;
    });
    MSG msg;
    int dispatched = 0;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
        ++dispatched;
    }
    EXPECT_EQ(2, dispatched);
    EXPECT_EQ(4, calls);
    // Nobody called PostQuitMessage here. The loop still ends with a WM_QUIT message of code 0,
    // and RanDry records that it ended for lack of messages.
    EXPECT_TRUE(standin::RanDry());
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(0u, msg.wParam);
}

TEST_F(MessagesTest, WithoutIdleHandlerAnEmptyQueueEndsTheLoop) {
    MSG msg;
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_TRUE(standin::RanDry());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, MessagesForADestroyedWindowAreDropped) {
    HWND w = MakeRecorder();
    PostMessageA(w, WM_USER + 5, 0, 0);
    DestroyWindow(w);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // Recorder would have returned 50 for this message, so zero shows that its procedure did not
    // run.
    EXPECT_EQ(0, SendMessageA(w, WM_USER + 5, 0, 0));
    EXPECT_FALSE(PostMessageA(w, WM_USER + 5, 0, 0));
}

// The queue keeps the posting order while it wraps around and grows, also when a retrieval for
// one window takes a message from its middle and when a destroyed window's messages leave it.
TEST_F(MessagesTest, PostedMessagesKeepTheirOrderThroughFilteredRetrievals) {
    HWND a = MakeRecorder();
    HWND b = MakeRecorder();
    // The model is a plain list in posting order. Each retrieval from the queue is compared with
    // the entry that the same search finds in the list.
    std::vector<MSG> model;
    MSG msg;
    // Takes the oldest message for the given window, or the oldest of all when the filter is null,
    // from both queue and model. The model must hold a match, since the found entry is read
    // without a check.
    auto take = [&](HWND filter) {
        auto first = std::find_if(model.begin(), model.end(),
                                  [&](const MSG& m) { return !filter || m.hwnd == filter; });
        ASSERT_TRUE(PeekMessageA(&msg, filter, 0, 0, PM_REMOVE));
        EXPECT_EQ(first->hwnd, msg.hwnd);
        EXPECT_EQ(first->message, msg.message);
        model.erase(first);
    };
    // Posting outpaces taking, so the queue grows: 100 posts against 25 retrievals for b and 20
    // unfiltered ones leave 55 messages. At i = 7 the queue starts with message 2 for a, so the
    // retrieval for b takes message 3 from behind it.
    for (UINT i = 0; i < 100; ++i) {
        HWND to = i % 3 == 0 ? b : a;
        PostMessageA(to, WM_APP + i, 0, 0);
        model.push_back(MSG{to, WM_APP + i, 0, 0, 0, POINT{0, 0}});
        if (i % 4 == 3) {
            take(b);
        }
        if (i % 5 == 4) {
            take(nullptr);
        }
    }
    // At this point 9 of the 55 messages belong to b. They must vanish with the window, and the 46
    // for a must still come out in order.
    DestroyWindow(b);
    model.erase(
        std::remove_if(model.begin(), model.end(), [&](const MSG& m) { return m.hwnd == b; }),
        model.end());
    while (!model.empty()) {
        take(nullptr);
    }
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, DestroyReachesParentBeforeChildren) {
    MakeDialog();
    // Tracing starts after the dialog is made, so the trace begins with the destruction. Only the
    // dialog's first place is checked, not the order among its controls.
    standin::TraceMessages(true);
    DestroyWindow(dialog);
    std::vector<HWND> destroyed;
    for (const auto& t : standin::Trace()) {
        if (t.message == WM_DESTROY) {
            destroyed.push_back(t.window);
        }
    }
    ASSERT_EQ(10u, destroyed.size()) << "the dialog and its nine controls";
    EXPECT_EQ(dialog, destroyed.front());
}

TEST_F(MessagesTest, DefaultProcedureKeepsTheText) {
    HWND w = MakeRecorder();
    EXPECT_TRUE(SetWindowTextA(w, "Caption text"));
    char buffer[8];
    // Eight bytes hold seven characters and the terminator, so the text is cut to "Caption". The
    // returned 7 leaves out the terminator.
    EXPECT_EQ(7, GetWindowTextA(w, buffer, sizeof buffer));
    EXPECT_STREQ("Caption", buffer);
}

// A procedure put in place of a control's own gets every message, and hands on what it does not
// handle: the control keeps its behaviour (here a static control's text and its click).
std::vector<UINT> subclassSeen;
// Holds the control's own procedure while Subclass stands in for it. Subclass forwards through
// this variable, so it has to be set before the control gets its next message.
WNDPROC subclassPrevious = nullptr;
// Notes the message number before forwarding, so the list is in order of arrival, and returns the
// control's own result unchanged.
LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    subclassSeen.push_back(message);
    return CallWindowProcA(subclassPrevious, hwnd, message, wParam, lParam);
}

TEST_F(MessagesTest, ReplacedProcedureGetsTheMessagesAndHandsThemOn) {
    MakeDialog();
    HWND label = Item(IDC_NOTIFY);
    subclassSeen.clear();
    // Neither refused call may change the control. The real replacement below must still get a
    // usable earlier procedure back.
    EXPECT_EQ(0, SetWindowLongPtrA(label, GWL_STYLE, 0)) << "only the procedure can be set";
    EXPECT_EQ(0, SetWindowLongPtrA(label, GWLP_WNDPROC, 0));
    subclassPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    ASSERT_NE(nullptr, subclassPrevious);
    EXPECT_TRUE(SetWindowTextA(label, "OFF"));
    EXPECT_EQ("OFF", standin::Text(label));
    // With the list emptied, the one command expected below can only come from this click. It
    // shows that the forwarded message reached the control's own procedure, which then notified
    // the dialog.
    Commands().clear();
    SendMessageA(label, WM_LBUTTONDOWN, 0, 0);
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ(STN_CLICKED, Commands()[0].code);
    // The exact list also shows that reading the text with standin::Text sends no message through
    // the procedure.
    EXPECT_EQ((std::vector<UINT>{WM_SETTEXT, WM_LBUTTONDOWN}), subclassSeen);
    // Put back, the control's own procedure gets the messages again.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(Subclass),
              SetWindowLongPtrA(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassPrevious)));
    SendMessageA(label, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(2u, subclassSeen.size());
}

TEST_F(MessagesTest, PointsMapBetweenClientAreasAndTheScreen) {
    MakeDialog();
    HWND first = Item(IDC_FIRST), second = Item(IDC_SECOND);
    POINT screen = {0, 0};
    ClientToScreen(second, &screen);
    POINT origin = {0, 0};
    ClientToScreen(first, &origin);
    POINT p[2] = {{0, 0}, {5, 7}};
    // Both points move by the distance between the two client origins, so the point (0, 0) becomes
    // that distance itself and (5, 7) lands 5 further right.
    MapWindowPoints(second, first, p, 2);
    EXPECT_EQ(screen.x - origin.x, p[0].x);
    EXPECT_EQ(screen.y - origin.y, p[0].y);
    EXPECT_EQ(screen.x - origin.x + 5, p[1].x);
    POINT q = {3, 4};
    // A null target window stands for the screen, so the result is the client origin plus the
    // point.
    MapWindowPoints(first, nullptr, &q, 1);
    EXPECT_EQ(origin.x + 3, q.x);
    EXPECT_EQ(origin.y + 4, q.y);
}

TEST_F(MessagesTest, PaintingHasNoDeviceContext) {
    MakeDialog();
    PAINTSTRUCT paint;
    // Set beforehand so that the check below proves BeginPaint writes the field.
    paint.fErase = TRUE;
    EXPECT_EQ(nullptr, BeginPaint(Item(IDC_NOTIFY), &paint));
    EXPECT_EQ(nullptr, paint.hdc);
    EXPECT_FALSE(paint.fErase);
    SIZE size = {1, 1};
    EXPECT_FALSE(GetTextExtentPoint32A(paint.hdc, "00", 2, &size));
    EXPECT_FALSE(TextOutA(paint.hdc, 0, 0, "^", 1));
    EXPECT_TRUE(EndPaint(Item(IDC_NOTIFY), &paint));
}

// With drawing recorded a painting has a device context until EndPaint: text measured in the
// dialog font, the colour and background mode kept and given back, each text recorded.
TEST_F(MessagesTest, RecordedPaintingMeasuresAndRecordsTheTextDrawn) {
    MakeDialog();
    standin::RecordDrawing(true);
    HWND window = Item(IDC_NOTIFY);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(dc, paint.hdc);
    SIZE size = {};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "0 W", 3, &size));
    // The measured width is the plain sum of the character widths, with nothing added between
    // characters.
    EXPECT_EQ(standin::CharacterWidth('0') + standin::CharacterWidth(' ') +
                  standin::CharacterWidth('W'),
              size.cx);
    // Both setters return the value they replace, so these results show the starting state, colour
    // 0 and OPAQUE, and then the mode just set.
    EXPECT_EQ(0u, SetTextColor(dc, 0x6D6D6D));
    EXPECT_EQ(OPAQUE, SetBkMode(dc, TRANSPARENT));
    EXPECT_EQ(TRANSPARENT, SetBkMode(dc, TRANSPARENT));
    // The length argument decides what is drawn: 2 of the 3 characters, so "^^" is recorded.
    EXPECT_TRUE(TextOutA(dc, 9, 2, "^^x", 2));
    EXPECT_TRUE(EndPaint(window, &paint));
    EXPECT_FALSE(TextOutA(dc, 0, 0, "^", 1)) << "the context ended with the painting";
    EXPECT_EQ(CLR_INVALID, SetTextColor(dc, 0));
    const auto& drawn = standin::DrawnTexts();
    // The drawing attempt after EndPaint failed and must not have added a record.
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(window, drawn[0].window);
    EXPECT_EQ(9, drawn[0].x);
    EXPECT_EQ(2, drawn[0].y);
    EXPECT_EQ("^^", drawn[0].text);
    EXPECT_EQ(0x6D6D6Du, drawn[0].colour);
    standin::ClearRecords();
    EXPECT_TRUE(standin::DrawnTexts().empty());
    standin::Reset();
    MakeDialog();
    EXPECT_EQ(nullptr, BeginPaint(Item(IDC_NOTIFY), &paint)) << "Reset stops the recording";
}

} // namespace
