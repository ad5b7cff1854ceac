/*
 * probe.c - small experiment program for the stand-in platform layer.
 *
 * It pokes edit, static and combo box controls, the keyboard translation
 * and the accelerator machinery of a real Win32 implementation (we run it
 * under Wine) and prints what it observes, so that platform/ can copy the
 * behaviour in places the API documentation leaves open.
 *
 * Build (a console program, so printf goes to stdout; README.md):
 *   cmake --build --preset win32 --target probe
 * Run:
 *   wine probe.exe          all control/keyboard/mouse probes
 *   wine probe.exe hh       only the HtmlHelpA probe (may block; use timeout)
 *   wine probe.exe controls the controls as a user drives them: the drop-down list's keys and
 *                           mouse, the edit's context menu items, keys and mouse selection in
 *                           an edit, buttons by Space and click, the tab order, characters
 */
#include <windows.h>

#include <htmlhelp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The edit ids 100 to 103 form one unbroken range, which codename() tests with >= and <= to pick
   the EN_ names. A new edit id has to stay inside that range or its codes print as bare numbers.
   ID_NARROW is shared by short-lived controls that several probes create and destroy themselves. */
#define ID_EDIT 100
#define ID_EDIT2 101
#define ID_EDIT3 102
#define ID_NARROW 103
#define ID_ST_ON 200
#define ID_ST_OFF 201
#define ID_COMBO 300

/* main() creates these windows once, and the probes and helpers use them without testing for NULL.
   probe_undo_more() points g_edit at a temporary control for a while and puts the old handle back,
   because the undo helpers work on g_edit and take no window argument. */
static HWND g_main, g_edit, g_edit2, g_edit3, g_stOn, g_stOff, g_combo;
static HACCEL g_accel;         /* used by pump() when non-NULL */
static int g_logkeys;          /* pump() prints keyboard messages when set */
/* An event keeps this pointer and not a copy of the text, so the string must live until the log is
   printed; string literals do. Code that sets it puts back "" right after the call of interest, so
   that later notifications do not carry the tag. */
static const char* g_ctx = ""; /* tag recorded with each notification */

/* ---- notification log ------------------------------------------------- */

struct ev {
    /* For WM_COMMAND these are the low and high words of wParam. The other messages that
       mainproc() logs have no such pair and store 0 in both, so msg has to be looked at before id
       and code mean anything. */
    int id, code;
    LPARAM lp;
    const char* ctx;
    UINT msg;
};
/* The log is filled by mainproc() and read by printlog(). It holds 256 events; later ones are
   dropped until clearlog() is called, so a probe that expects many notifications clears it between
   its cases. */
static struct ev g_log[256];
static int g_n;

/* Only the count goes back to 0. The old entries stay in the array and are overwritten by the next
   events, which is enough because readers stop at g_n. */
static void clearlog(void) {
    g_n = 0;
}

/* The same notification number means different things for different control classes, so the id
   picks the table first and the code second. The result may point to a static buffer that the next
   call overwrites, so use it before calling again. */
static const char* codename(int id, int code) {
    static char buf[32];
    if (id >= ID_EDIT && id <= ID_NARROW) {
        switch (code) {
            case EN_SETFOCUS:
                return "EN_SETFOCUS";
            case EN_KILLFOCUS:
                return "EN_KILLFOCUS";
            case EN_CHANGE:
                return "EN_CHANGE";
            case EN_UPDATE:
                return "EN_UPDATE";
            case EN_ERRSPACE:
                return "EN_ERRSPACE";
            case EN_MAXTEXT:
                return "EN_MAXTEXT";
            case EN_HSCROLL:
                return "EN_HSCROLL";
            case EN_VSCROLL:
                return "EN_VSCROLL";
        }
    } else if (id == ID_COMBO) {
        switch (code) {
            case CBN_SELCHANGE:
                return "CBN_SELCHANGE";
            case CBN_SETFOCUS:
                return "CBN_SETFOCUS";
            case CBN_KILLFOCUS:
                return "CBN_KILLFOCUS";
            case CBN_EDITCHANGE:
                return "CBN_EDITCHANGE";
            case CBN_DROPDOWN:
                return "CBN_DROPDOWN";
            case CBN_CLOSEUP:
                return "CBN_CLOSEUP";
            case CBN_SELENDOK:
                return "CBN_SELENDOK";
            case CBN_SELENDCANCEL:
                return "CBN_SELENDCANCEL";
        }
    } else if (id == ID_ST_ON || id == ID_ST_OFF) {
        switch (code) {
            case STN_CLICKED:
                return "STN_CLICKED";
            case STN_DBLCLK:
                return "STN_DBLCLK";
            case STN_ENABLE:
                return "STN_ENABLE";
            case STN_DISABLE:
                return "STN_DISABLE";
        }
    }
    /* By Win32 convention an accelerator's WM_COMMAND has 1 in the high word of wParam. The test
       stands after the control tables, because 1 is also CBN_SELCHANGE and STN_DBLCLK, and those
       names must win for the combo box and the statics. */
    if (code == 1) {
        return "accel-code 1";
    }
    /* The button ids have no table of their own, so a click on a button, whose BN_CLICKED is 0,
       comes out as "code0". Numbers without a name in the tables above end here too. */
    sprintf(buf, "code%d", code);
    return buf;
}

/* Prints the events gathered since the last clearlog() on one line, in order of arrival. It leaves
   the log as it is, so a caller that goes on to another case must clear it, directly or through
   setup(). */
static void printlog(const char* label) {
    int i;
    printf("    %s:", label);
    if (!g_n) {
        printf(" (none)");
    }
    for (i = 0; i < g_n; i++) {
        /* mainproc() also logs WM_LBUTTONDOWN and WM_PARENTNOTIFY. They have no control id or code
           to show, so the bare message number is printed for them. */
        if (g_log[i].msg != WM_COMMAND) {
            printf(" [parent got msg 0x%04x]", g_log[i].msg);
        } else {
            /* A control's notification carries its own window handle in lParam. Nothing is printed
               when that handle is the child of g_main with the given id, and a remark is added
               when it is 0, as with an accelerator, or some other window. Controls in a window
               other than g_main therefore get the remark too. */
            printf(" %s(id %d, 0x%x%s%s%s)", codename(g_log[i].id, g_log[i].code), g_log[i].id,
                   g_log[i].code,
                   !g_log[i].lp ? ", lParam 0"
                   : (HWND)g_log[i].lp == GetDlgItem(g_main, g_log[i].id)
                       ? ""
                       : ", lParam not the control",
                   g_log[i].ctx[0] ? ", " : "", g_log[i].ctx);
        }
        if (i + 1 < g_n) {
            printf(",");
        }
    }
    printf("\n");
}

/* Window procedure of g_main and of the popup windows that later probes create from the same
   class, so their children's notifications land in the same log. Notifications are sent, not
   queued: they are logged before the SendMessageA() or SetFocus() that caused them returns. */
static LRESULT CALLBACK mainproc(HWND h, UINT m, WPARAM w, LPARAM l) {
    /* When the log is full, WM_COMMAND is no longer stored and goes on to DefWindowProcA()
       instead, so the array bound holds however many notifications arrive. */
    if (m == WM_COMMAND && g_n < 256) {
        struct ev e = {LOWORD(w), HIWORD(w), l, g_ctx, m};
        g_log[g_n++] = e;
        return 0;
    }
    /* These two show whether a click reached the parent, for example through a disabled static.
       Unlike WM_COMMAND they are logged and then still passed to DefWindowProcA(). */
    if ((m == WM_LBUTTONDOWN || m == WM_PARENTNOTIFY) && g_n < 256) {
        struct ev e = {0, 0, l, g_ctx, m};
        g_log[g_n++] = e;
    }
    /* Destroying a popup of this class also posts WM_QUIT. pump() does not look for that message
       and just dispatches it like the rest, so the probes carry on after such a window is gone. */
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
    }
    return DefWindowProcA(h, m, w, l);
}

/* ---- message pump ------------------------------------------------------ */

static const char* msgname(UINT m) {
    /* Gives the names for the key log of pump(). pump() asks about the whole range WM_KEYFIRST to
       WM_KEYLAST, and a message in it without an entry here prints as "?". */
    switch (m) {
        case WM_KEYDOWN:
            return "WM_KEYDOWN";
        case WM_KEYUP:
            return "WM_KEYUP";
        case WM_CHAR:
            return "WM_CHAR";
        case WM_DEADCHAR:
            return "WM_DEADCHAR";
        case WM_SYSKEYDOWN:
            return "WM_SYSKEYDOWN";
        case WM_SYSKEYUP:
            return "WM_SYSKEYUP";
        case WM_SYSCHAR:
            return "WM_SYSCHAR";
        case WM_SYSDEADCHAR:
            return "WM_SYSDEADCHAR";
    }
    return "?";
}

/* Process messages for 'ms' milliseconds. */
static void pump(DWORD ms) {
    /* The end is a tick count that may wrap past 0. The test below takes the difference as a
       signed number, so the wrap does no harm: with end 5 and now 0xFFFFFFFB the difference is 10,
       and the loop goes on for 10 ms. */
    DWORD end = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        /* The queue is emptied before the clock is looked at, so even a short pump handles what is
           already waiting. A message whose handler runs a modal loop, such as an open menu, keeps
           the call here until that loop ends, which can be well beyond ms. */
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            int isKey = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
            if (g_logkeys && isKey) {
                char ch[8] = "";
                /* Only printable ASCII is shown as a character, so Backspace or Escape does not
                   put control codes into the output. The value itself is in the wParam column in
                   either case. */
                if ((msg.message == WM_CHAR || msg.message == WM_SYSCHAR) && msg.wParam >= 32 &&
                    msg.wParam < 127) {
                    sprintf(ch, " '%c'", (char)msg.wParam);
                }
                printf("      %-13s wParam=0x%02x%s lParam=0x%08lx to %s\n", msgname(msg.message),
                       (unsigned)msg.wParam, ch, (unsigned long)msg.lParam,
                       msg.hwnd == g_edit   ? "edit"
                       : msg.hwnd == g_main ? "main"
                                            : "other");
            }
            /* The accelerator step runs only while a probe has set g_accel, and only for keyboard
               messages. The tag is set around the call, so the log tells a WM_COMMAND sent from
               inside TranslateAcceleratorA() from one that arrives later. */
            if (g_accel && isKey) {
                int r;
                g_ctx = "inside TranslateAcceleratorA";
                r = TranslateAcceleratorA(g_main, g_accel, &msg);
                g_ctx = "";
                if (r) {
                    if (g_logkeys) {
                        printf("      -> TranslateAcceleratorA returned %d (eaten)\n", r);
                    }
                    /* A translated key must not go on to TranslateMessage() and
                       DispatchMessageA(): it would then also reach the focused control as ordinary
                       input, besides the command it has already caused. */
                    continue;
                }
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        {
            DWORD now = GetTickCount();
            /* Tested after the queue is empty, so pump(0) would still make one full pass over the
               waiting messages. */
            if ((LONG)(end - now) <= 0) {
                break;
            }
            /* Sleeps until new input arrives or the remaining time is over, instead of spinning.
               The remaining time is above 0 here, because the test before it has left the loop
               otherwise. */
            MsgWaitForMultipleObjects(0, NULL, FALSE, end - now, QS_ALLINPUT);
        }
    }
}

/* ---- helpers ----------------------------------------------------------- */

static const char* txt(HWND h) {
    /* One buffer serves all calls, so a printf can use txt() for one window only. Longer texts are
       cut at 255 characters, which is why the probes with long pastes print GetWindowTextLengthA()
       beside it. */
    static char buf[256];
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

static const char* sel(HWND h) {
    static char buf[96];
    /* The start values are unlikely positions, so an EM_GETSEL that does not write through its
       pointers shows up in the output. The return value packs the two positions into 16 bits each
       and is printed as well, for comparison with the full 32-bit results. */
    DWORD s = 0xdeadbeef, e = 0xdeadbeef;
    DWORD r = (DWORD)SendMessageA(h, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    sprintf(buf, "sel (%ld,%ld) [ret 0x%08lx]", (long)s, (long)e, (unsigned long)r);
    return buf;
}

/* Common start of a case: the text, then the selection, which the new text would otherwise
   disturb, then a short pump and an empty log, so that the notifications of the preparation are
   not counted as the case's own. It changes neither the focus nor the text limit; s may be greater
   than e. */
static void setup(HWND h, const char* text, int s, int e) {
    SetWindowTextA(h, text);
    SendMessageA(h, EM_SETSEL, s, e);
    pump(20);
    clearlog();
}

/* Puts one real key event into the system's input. It goes to the foreground window's focused
   control and is acted on only when that thread takes messages, so foreground() comes before it
   and pump() after it. A key pressed here stays down until a second call with up set. */
static void key(WORD vk, int up) {
    INPUT in = {0};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = (WORD)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    /* These navigation keys share their scan codes with the numeric keypad. The extended flag
       marks them as the separate keys; without it they would arrive as keypad keys, which matters
       with Shift or Num Lock in play. */
    if (vk == VK_INSERT || vk == VK_DELETE || vk == VK_DOWN || vk == VK_UP || vk == VK_LEFT ||
        vk == VK_RIGHT || vk == VK_HOME || vk == VK_END) {
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    if (up) {
        in.ki.dwFlags |= KEYEVENTF_KEYUP;
    }
    /* A refusal by the system is reported and the run goes on; the case that follows then shows no
       effect of the key. */
    if (SendInput(1, &in, sizeof in) != 1) {
        printf("      SendInput failed, error %lu\n", GetLastError());
    }
}

/* Press and release without a pump, so callers can wrap modifiers around it and pump once at the
   end. The threads that steer an open menu use it too, since they have no message queue to serve. */
static void tap(WORD vk) {
    key(vk, 0);
    key(vk, 1);
}

/* One press and release of a mouse button where the pointer is. */
static void press_button(DWORD down, DWORD up) {
    /* Both events go in with one SendInput() call, so no other input can fall between press and
       release. Like tap() it does not pump, which lets a second thread use it while the main
       thread sits in a menu's loop. */
    INPUT in[2];
    memset(in, 0, sizeof in);
    in[0].type = INPUT_MOUSE;
    in[0].mi.dwFlags = down;
    in[1].type = INPUT_MOUSE;
    in[1].mi.dwFlags = up;
    SendInput(2, in, sizeof in[0]);
}

/* click at a client point of window h; 2 = double click */
static void click(HWND h, int x, int y, int times) {
    /* Turns the client point into screen coordinates, moves the pointer there and pumps, so the
       move is handled before the buttons arrive. It returns without pumping the click itself; the
       caller does that and then looks at the result. */
    POINT p = {x, y};
    INPUT in[4];
    int i, n = 0;
    ClientToScreen(h, &p);
    SetCursorPos(p.x, p.y);
    pump(30);
    memset(in, 0, sizeof in);
    /* Each click takes two entries, so in[4] holds at most a double click and times must not
       exceed 2. The clicks go in as one batch, close enough together to count as a double click. */
    for (i = 0; i < times; i++) {
        in[n].type = INPUT_MOUSE;
        in[n++].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[n].type = INPUT_MOUSE;
        in[n++].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    }
    if (SendInput(n, in, sizeof in[0]) != (UINT)n) {
        printf("      SendInput(mouse) failed, error %lu\n", GetLastError());
    }
}

/* Caret visibility: GUI_CARETBLINKING from GetGUIThreadInfo, plus a look at
   the pixel under the caret (the caret inverts a dark bar over the white
   edit background; blink time is made long so it does not toggle meanwhile). */
static int caretdark(void) {
    /* Reads one pixel 5 below the top of the caret, in g_edit only. It tells something about the
       caret only where the background at that place is white, so the caret must not stand on a
       glyph; probe_caret() puts it at the end of the text. */
    POINT p;
    HDC dc = GetDC(g_edit);
    COLORREF c;
    GetCaretPos(&p);
    c = GetPixel(dc, p.x, p.y + 5);
    ReleaseDC(g_edit, dc);
    /* CLR_INVALID means that the point lies outside the drawable area, and it counts as not dark.
       Looking at the red part alone is enough to tell black from white. */
    return c != CLR_INVALID && GetRValue(c) < 128;
}

static void caretstep(const char* label, int r) {
    /* Prints one row after a ShowCaret() or HideCaret() call. r is the call's result, or negative
       when there was no call, as in the first row. The caret's owner and flag come from the
       system, the last column from the screen itself, so the two can be compared. */
    GUITHREADINFO gi = {.cbSize = sizeof gi};
    GetGUIThreadInfo(GetCurrentThreadId(), &gi);
    printf("    %-30s -> %-5s caret hwnd=%-5s GUI_CARETBLINKING %-5s pixel under caret %s\n", label,
           r < 0 ? ""
           : r   ? "TRUE"
                 : "FALSE",
           gi.hwndCaret == g_edit ? "edit"
           : gi.hwndCaret         ? "other"
                                  : "NULL",
           gi.flags & GUI_CARETBLINKING ? "set" : "clear",
           caretdark() ? "DARK (shown)" : "light (hidden)");
}

static void foreground(HWND focus) {
    /* SendInput() goes to whatever window is in the foreground, so each probe with real keys
       starts here. The outcome is printed, because the window manager may refuse the change, and
       the results below such a line would then say nothing about the control. */
    SetForegroundWindow(g_main);
    SetActiveWindow(g_main);
    SetFocus(focus);
    pump(50);
    printf("    (foreground is %s, focus is %s)\n",
           GetForegroundWindow() == g_main ? "main window" : "NOT main window",
           GetFocus() == focus ? "the target control" : "NOT the target control");
}

static void setclip(const char* text) {
    /* The block includes the terminating NUL, which CF_TEXT needs to mark its end, and it is
       allocated movable, as the clipboard requires. After SetClipboardData() has taken it the
       block belongs to the system and must not be freed here. */
    size_t n = strlen(text) + 1;
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(g), text, n);
    GlobalUnlock(g);
    if (OpenClipboard(g_main)) {
        EmptyClipboard();
        SetClipboardData(CF_TEXT, g);
        CloseClipboard();
    }
}

static const char* getclip(void) {
    /* Keeps three cases apart: "(cannot open)", "(empty)" when there is no CF_TEXT at all, and ""
       in quotes when the clipboard holds an empty string. At most 40 characters are shown, which
       fits the buffer with its quotes. */
    static char buf[64];
    HANDLE h;
    buf[0] = 0;
    if (!OpenClipboard(g_main)) {
        return "(cannot open)";
    }
    h = GetClipboardData(CF_TEXT);
    if (h == NULL) {
        strcpy(buf, "(empty)");
    } else {
        /* The handle belongs to the clipboard: it is read and unlocked but not freed, and the text
           is copied out before CloseClipboard(), after which the handle may no longer be used. */
        const char* t = (const char*)GlobalLock(h);
        sprintf(buf, "\"%.40s\"", t ? t : "");
        GlobalUnlock(h);
    }
    CloseClipboard();
    return buf;
}

static char* digits(int n) {
    /* Returns n digits that count up and start again after 9, so digits(12) is "012345678901" and
       the last digit of a cut text tells where the cut fell. The caller frees the block. */
    char* t = (char*)malloc((size_t)n + 1);
    int i;
    for (i = 0; i < n; i++) {
        t[i] = (char)('0' + i % 10);
    }
    t[n] = 0;
    return t;
}

/* The text limit at work, with the style of the converter's fields (no ES_AUTOHSCROLL). */
static void probe_textlimit(HINSTANCE hi) {
    /* The lengths for the timed pastes further down. Each is tried with limit 30000 and with limit
       64, except that the longest runs with limit 64 alone. */
    static const int sizes[] = {1000, 2000, 100000};
    HWND n;
    int i;
    char* t;
    printf("\n[p] EM_SETLIMITTEXT at the limit\n");
    /* At 400 pixels the field has ample room for a handful of characters, so in this first part
       the limit of 5 does the stopping and not the width. */
    n = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 190, 400,
                        24, g_main, (HMENU)ID_NARROW, hi, NULL);
    SendMessageA(n, EM_SETLIMITTEXT, 5, 0);
    SetFocus(n);
    pump(20);
    clearlog();
    /* Seven characters against a limit of 5: the first five fit, and the last two show what a
       refused character does to the text and the log. Sent messages are handled at once, so no
       pump is needed before printing. */
    for (i = 0; i < 7; i++) {
        SendMessageA(n, WM_CHAR, '1' + i, 0x00010001);
    }
    printf("  400 px, limit 5, 7 x WM_CHAR: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    setup(n, "", 0, 0);
    SendMessageA(n, EM_REPLACESEL, FALSE, (LPARAM) "ABCDEFGH");
    printf("  limit 5, empty, EM_REPLACESEL 8 chars: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    /* The limit stays 5 through setup(). With two characters present there is room for three of
       the eight, and the caret between them shows where a partly accepted paste goes and where the
       caret ends. */
    setup(n, "12", 1, 1);
    setclip("ABCDEFGH");
    SendMessageA(n, WM_PASTE, 0, 0);
    printf("  limit 5, \"12\" caret 1, WM_PASTE 8 chars: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    /* The paste replaces two of the four characters, so two remain and three of the eight would
       fit. Whether the selected characters are counted as free room shows in the result. */
    setup(n, "1234", 1, 3);
    SendMessageA(n, WM_PASTE, 0, 0);
    printf("  limit 5, \"1234\" sel(1,3), WM_PASTE 8 chars: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    /* A text set by the program is a different path from typing and pasting. The next two cases
       build on it: they start with 7 characters, more than the limit allows, and try to add to
       them. */
    SetWindowTextA(n, "SetWindowText past the limit");
    printf("  limit 5, SetWindowTextA 28 chars: \"%s\" (%d)\n", txt(n), GetWindowTextLengthA(n));
    setup(n, "1234567", 7, 7);
    SendMessageA(n, WM_CHAR, '8', 0x00010001);
    printf("  limit 5, text of 7 set by SetWindowTextA, WM_CHAR '8' at the end: \"%s\"\n", txt(n));
    printlog("notifications");
    /* Replacing two of seven characters leaves exactly five, the limit itself, so this asks
       whether one more character is taken when the text shrinks overall but is already full
       without the selection. */
    setup(n, "1234567", 1, 3);
    SendMessageA(n, WM_CHAR, '8', 0x00010001);
    printf("  limit 5, text of 7, sel(1,3), WM_CHAR '8': \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    DestroyWindow(n);

    /* The paste of a long text into a field as narrow as the converter's, with and without a limit.
     */
    n = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 190, 90,
                        20, g_main, (HMENU)ID_NARROW, hi, NULL);
    /* The second part uses a new field of 90 pixels, where the width can stop the text long before
       the limit does. */
    SetFocus(n);
    for (i = 0; i < 3; i++) {
        int limit;
        /* Runs twice, with 0 and with 64. Here 0 stands for the large limit of 30000, as the next
           lines show; it is not passed to EM_SETLIMITTEXT as 0. */
        for (limit = 0; limit <= 64; limit += 64) {
            DWORD t0;
            if (limit == 0 && sizes[i] > 2000) {
                continue;
            }
            SendMessageA(n, EM_SETLIMITTEXT, limit ? limit : 30000, 0);
            t = digits(sizes[i]);
            setclip(t);
            /* setclip() has made its own copy, so the digits can be freed before the paste. */
            free(t);
            setup(n, "", 0, 0);
            /* The clock starts after setup(), so the printed time covers the paste and, within the
               same printf, possibly the reading of the text, but not the filling of the clipboard. */
            t0 = GetTickCount();
            SendMessageA(n, WM_PASTE, 0, 0);
            printf("  90 px, limit %d, WM_PASTE %d digits: %lu ms, \"%s\" (%d) %s\n",
                   limit ? limit : 30000, sizes[i], (unsigned long)(GetTickCount() - t0), txt(n),
                   GetWindowTextLengthA(n), sel(n));
            printlog("notifications");
        }
    }
    /* The text has 49 characters and the limit is 64, so only the width can cut this paste. The
       groups of four with spaces make it easy to count how much was taken. */
    SendMessageA(n, EM_SETLIMITTEXT, 64, 0);
    setclip("0000 0000 1111 1111 0000 0000 1111 1111 0000 0000");
    setup(n, "", 0, 0);
    SendMessageA(n, WM_PASTE, 0, 0);
    printf("  90 px, limit 64, paste of 49 chars with spaces: \"%s\" (%d)\n", txt(n),
           GetWindowTextLengthA(n));
    DestroyWindow(n);
    /* The destroyed field had the focus, so it is handed back to g_edit; the next probe would
       otherwise start with no focused control. */
    SetFocus(g_edit);
    pump(20);
}

/* The edit control's context menu runs a modal loop inside the right button's message: a
   second thread gives the key that chooses from it. */
static WORD g_menukey;
/* Runs beside the main thread, which cannot act while the menu's modal loop holds it. The key is
   read from g_menukey, so the starter must set that before the thread exists. */
static DWORD WINAPI menukey_thread(LPVOID unused) {
    (void)unused;
    /* Gives the main thread time to open the menu. The key is sent after that whether or not a
       menu window was found; the printed line tells which of the two happened. */
    Sleep(400);
    printf("    (menu window %s)\n", FindWindowA("#32768", NULL) ? "open" : "none");
    tap(g_menukey);
    return 0;
}

/* A right click at x of h's client area (from the right edge when x is negative), half way down,
   with `reader` started on a second thread first to act on the menu while the click's modal loop
   runs; waits `ms` for the loop. */
static void right_click_with(HWND h, int x, LPTHREAD_START_ROUTINE reader, DWORD ms) {
    /* The reader must be running before the button goes down: once the main thread dispatches the
       click it stays in the menu's loop, and only another thread can then close the menu. */
    RECT r;
    POINT p;
    HANDLE t;
    GetClientRect(h, &r);
    /* A negative x counts from the right edge: with a client width of 196, x = -5 gives 191.
       Callers use this to click beyond a short text. */
    p.x = x < 0 ? r.right + x : x;
    p.y = r.bottom / 2;
    ClientToScreen(h, &p);
    SetCursorPos(p.x, p.y);
    pump(30);
    t = CreateThread(NULL, 0, reader, NULL, 0, NULL);
    press_button(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    /* The click is dispatched in here, so the menu opens, runs and closes inside this call, and ms
       is a minimum that is spent after or around it. */
    pump(ms);
    /* Waits for the reader to finish, so its output comes before the caller's and the globals it
       reads can be set anew for the next case. The wait gives up after 4 seconds rather than hang. */
    WaitForSingleObject(t, 4000);
    CloseHandle(t);
}

/* The key is stored before right_click_with() starts the thread that reads it. 900 ms of pumping
   covers the 400 ms which that thread sleeps first, plus the effect of the key. */
static void context_menu_then(HWND h, WORD vk) {
    g_menukey = vk;
    right_click_with(h, 40, menukey_thread, 900);
}

/* Shift+Delete, and the edit control's context menu, with real input. */
static void probe_clipboard_keys(void) {
    printf("\n[q] Shift+Delete and the context menu (SendInput)\n");
    foreground(g_edit);
    /* "clip" is a marker: if the clipboard still shows it afterwards, the key copied nothing. It
       is set again before each case whose clipboard is printed, so one case cannot pass its result
       on to the next. */
    setclip("clip");
    setup(g_edit, "4", 1, 1);
    /* The modifier is pressed and released around the tap, and the pump comes after all of it. The
       events wait in order, so Shift is taken as held when Delete is handled. */
    key(VK_SHIFT, 0);
    tap(VK_DELETE);
    key(VK_SHIFT, 1);
    pump(100);
    printf("  \"4\" caret 1, Shift+Delete: \"%s\" %s, clipboard %s\n", txt(g_edit), sel(g_edit),
           getclip());
    printlog("notifications");
    setclip("clip");
    setup(g_edit, "9", 0, 0);
    key(VK_SHIFT, 0);
    tap(VK_DELETE);
    key(VK_SHIFT, 1);
    pump(100);
    printf("  \"9\" caret 0, Shift+Delete: \"%s\" %s, clipboard %s\n", txt(g_edit), sel(g_edit),
           getclip());
    printlog("notifications");
    setclip("clip");
    /* The caret cases at the end, at the start and in the middle of a text, followed by one with a
       selection, separate what Shift+Delete does as a plain delete from what it does as a cut. */
    setup(g_edit, "12345", 3, 3);
    key(VK_SHIFT, 0);
    tap(VK_DELETE);
    key(VK_SHIFT, 1);
    pump(100);
    printf("  \"12345\" caret 3, Shift+Delete: \"%s\" %s, clipboard %s\n", txt(g_edit), sel(g_edit),
           getclip());
    printlog("notifications");
    setclip("clip");
    setup(g_edit, "12345", 1, 3);
    key(VK_SHIFT, 0);
    tap(VK_DELETE);
    key(VK_SHIFT, 1);
    pump(100);
    printf("  \"12345\" sel(1,3), Shift+Delete: \"%s\" %s, clipboard %s\n", txt(g_edit),
           sel(g_edit), getclip());
    printlog("notifications");
    setclip("clip");
    setup(g_edit, "12345", 3, 3);
    key(VK_CONTROL, 0);
    tap(VK_DELETE);
    key(VK_CONTROL, 1);
    pump(100);
    printf("  \"12345\" caret 3, Ctrl+Delete: \"%s\" %s\n", txt(g_edit), sel(g_edit));

    /* The rest of the Delete cases use a text with spaces, so a deletion by word would look
       different from a deletion up to the end of the text or of one character. */
    setclip("clip");
    setup(g_edit, "12 45 78", 1, 4);
    key(VK_CONTROL, 0);
    tap(VK_DELETE);
    key(VK_CONTROL, 1);
    pump(100);
    printf("  \"12 45 78\" sel(1,4), Ctrl+Delete: \"%s\" %s, clipboard %s\n", txt(g_edit),
           sel(g_edit), getclip());
    setup(g_edit, "12 45 78", 1, 1);
    key(VK_CONTROL, 0);
    tap(VK_DELETE);
    key(VK_CONTROL, 1);
    pump(100);
    printf("  \"12 45 78\" caret 1, Ctrl+Delete: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    setup(g_edit, "12 45 78", 4, 4);
    key(VK_CONTROL, 0);
    tap(VK_DELETE);
    key(VK_CONTROL, 1);
    pump(100);
    printf("  \"12 45 78\" caret 4, Ctrl+Delete: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    setup(g_edit, "12 45 78", 3, 3);
    /* Both modifiers are down at once; they are released in the reverse order of pressing, as
       keyseq() and press() do. */
    key(VK_CONTROL, 0);
    key(VK_SHIFT, 0);
    tap(VK_DELETE);
    key(VK_SHIFT, 1);
    key(VK_CONTROL, 1);
    pump(100);
    printf("  \"12 45 78\" caret 3, Ctrl+Shift+Delete: \"%s\" %s, clipboard %s\n", txt(g_edit),
           sel(g_edit), getclip());

    /* "789" goes on the clipboard for the menu cases below. The caret stands at 1 while the right
       click falls 40 pixels in, so the place where the text lands tells whether the click moved
       the caret. */
    setclip("789");
    setup(g_edit, "123", 1, 1);
    context_menu_then(g_edit, 'P');
    printf("  right click in \"123\" (caret 1), then P: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123", 1, 1);
    context_menu_then(g_edit, VK_ESCAPE);
    printf("  right click in \"123\" (caret 1), then Escape: %s\n", sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123", 0, 3);
    context_menu_then(g_edit, 'P');
    printf("  right click in \"123\" sel(0,3), then P: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
}

/* A character typed in a drop-down list: the item that starts with it. */
static void probe_combo_chars(void) {
    /* A repeated '1' shows whether typing the same character again moves on or stays, '3' and '8'
       go to the last and the first item, and no item starts with 'X'. Digits and capital letters
       have virtual key codes equal to their ASCII codes, so the characters can be given to tap()
       directly. */
    static const char keys[] = "1138X";
    int i;
    printf("\n[r] CBS_DROPDOWNLIST combo box, items \"8 bit\" \"16 bit\" \"32 bit\", typed "
           "characters\n");
    /* Replaces the items that main() put in. Later probes that use the combo box fill it again
       themselves or have to accept this list, whose indices are 0 for "8 bit", 1 for "16 bit" and
       2 for "32 bit". */
    SendMessageA(g_combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "8 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "16 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "32 bit");
    SendMessageA(g_combo, CB_SETCURSEL, 2, 0);
    foreground(g_combo);
    for (i = 0; keys[i]; i++) {
        clearlog();
        tap((WORD)keys[i]);
        pump(200);
        printf("  closed, SendInput '%c': CB_GETCURSEL %ld, focus %s\n", keys[i],
               (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0),
               GetFocus() == g_combo ? "combo" : "other");
        printlog("notifications");
    }
    SendMessageA(g_combo, CB_SETCURSEL, 2, 0);
    clearlog();
    /* Alt+Down is the keyboard's way to open the list. From here on the same characters are typed
       into the open list, where a choice may be highlighted without being final, so the dropped
       state is printed as well. */
    key(VK_MENU, 0);
    tap(VK_DOWN);
    key(VK_MENU, 1);
    pump(200);
    printf("  Alt+Down: dropped %ld\n", (long)SendMessageA(g_combo, CB_GETDROPPEDSTATE, 0, 0));
    printlog("notifications");
    clearlog();
    tap('1');
    pump(200);
    printf("  open, '1': CB_GETCURSEL %ld, dropped %ld\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0),
           (long)SendMessageA(g_combo, CB_GETDROPPEDSTATE, 0, 0));
    printlog("notifications");
    clearlog();
    tap('8');
    pump(200);
    printf("  open, '8': CB_GETCURSEL %ld, dropped %ld\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0),
           (long)SendMessageA(g_combo, CB_GETDROPPEDSTATE, 0, 0));
    printlog("notifications");
    clearlog();
    /* Enter ends the open list, and the log shows which of the selection and close-up
       notifications come, and in what order. */
    tap(VK_RETURN);
    pump(200);
    printf("  open, Enter: CB_GETCURSEL %ld, dropped %ld\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0),
           (long)SendMessageA(g_combo, CB_GETDROPPEDSTATE, 0, 0));
    printlog("notifications");
    SetFocus(g_edit);
    pump(20);
}

/* Ctrl+Left and Ctrl+Right: where the caret goes in texts of digits, letters, spaces and marks. */
static void probe_word_moves(int argc, char** argv) {
    /* Texts that mix digits, letters, spaces, a tab and punctuation, to show which of these
       characters count as a word boundary. Texts from the command line take their place when there
       are any. */
    static const char* builtin[] = {"2DE8.1b .dg", "ab cd ef", "12 45 78", "a.b",
                                    "a-b c",       "1  2",     ".x",       "x.",
                                    "ab, cd",      "-12 34",   "a\tb"};
    const char* const* texts = builtin;
    int count = (int)(sizeof builtin / sizeof builtin[0]);
    int t, pos;
    /* argv[1] is the mode word "words", so the texts start at argv[2]. The default run passes 0
       and NULL; argv is then not touched and the built-in list is used. */
    if (argc > 2) {
        texts = (const char* const*)(argv + 2);
        count = argc - 2;
    }
    printf("\n[s] Ctrl+Left and Ctrl+Right (SendInput), caret positions\n");
    foreground(g_edit);
    for (t = 0; t < count; t++) {
        int n = (int)strlen(texts[t]);
        printf("  \"%s\":\n", texts[t]);
        printf("    Ctrl+Left  from:");
        /* Prints the row of start positions 0 to n. The row of results below has one number for
           each of them, so the columns can be read one under the other. */
        for (pos = 0; pos <= n; pos++) {
            printf(" %2d", pos);
        }
        printf("\n                to:");
        for (pos = 0; pos <= n; pos++) {
            DWORD s = 0, e = 0;
            setup(g_edit, texts[t], pos, pos);
            /* Each start position gets a fresh setup(), so one move does not influence the next. A
               text of n characters has n + 1 boundaries, which is why the loops include n. */
            key(VK_CONTROL, 0);
            tap(VK_LEFT);
            key(VK_CONTROL, 1);
            pump(30);
            SendMessageA(g_edit, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
            /* Without Shift the move leaves an empty selection, in which both ends are equal, so e
               is the caret's position. */
            printf(" %2ld", (long)e);
        }
        printf("\n    Ctrl+Right        to:");
        for (pos = 0; pos <= n; pos++) {
            DWORD s = 0, e = 0;
            setup(g_edit, texts[t], pos, pos);
            key(VK_CONTROL, 0);
            tap(VK_RIGHT);
            key(VK_CONTROL, 1);
            pump(30);
            SendMessageA(g_edit, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
            printf(" %2ld", (long)e);
        }
        printf("\n");
    }
    SetFocus(g_edit);
}

/* The advance widths of the dialog template's font, "MS Sans Serif" 8 at the screen's dpi. */
static void probe_font_widths(void) {
    /* A negative height asks CreateFontA() for the size of the characters without the internal
       leading. At 96 dpi the 8 points become MulDiv(8, 96, 72) = 11 pixels. */
    HDC dc = GetDC(NULL);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                             0, 0, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    char face[64] = "";
    TEXTMETRICA tm;
    /* One width for each code from 32 to 126: 126 - 32 + 1 = 95. The character c is at widths[c -
       32]. */
    INT widths[95];
    int c;
    GetTextFaceA(dc, sizeof face, face);
    GetTextMetricsA(dc, &tm);
    GetCharWidth32A(dc, 32, 126, widths);
    printf("\n[t] \"MS Sans Serif\" 8 at %d dpi: face \"%s\", height %ld, average width %ld\n", dpi,
           face, (long)tm.tmHeight, (long)tm.tmAveCharWidth);
    for (c = 32; c <= 126; c++) {
        /* Starts a new line before every twelfth character: (c - 32) % 12 is 0 for codes 32, 44,
           56 and so on. */
        printf("%s'%c' %d", (c - 32) % 12 == 0 ? "\n  " : "  ", c, widths[c - 32]);
    }
    printf("\n");
    /* The font must be out of the device context before it is deleted, so the old one is selected
       back first. */
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(NULL, dc);
}

/* Double clicks at the end of the text and on its last character. */
static void probe_doubleclick_end(void) {
    /* None of these is empty, so the last character at n - 1 exists. They end in a digit, a letter
       or a space, which tells whether a trailing space is treated as a word of its own. */
    static const char* texts[] = {"-3107", "12 45", "ab", "12 "};
    int t;
    printf("\n[u] double click at and past the end of the text (SendInput)\n");
    foreground(g_edit3);
    for (t = 0; t < 4; t++) {
        int n = (int)strlen(texts[t]);
        LRESULT last, p;
        int lastx, endx;
        setup(g_edit3, texts[t], 0, 0);
        last = SendMessageA(g_edit3, EM_POSFROMCHAR, n - 1, 0);
        lastx = (short)LOWORD(last);
        p = SendMessageA(g_edit3, EM_POSFROMCHAR, n, 0);
        endx = p == -1 ? -1 : (short)LOWORD(p);
        {
            /* The end of the text is measured as the left edge of character 0 plus the text's
               width in the control's own font. This gives a position for the boundary after the
               last character, where there is no character to ask about. */
            HDC dc = GetDC(g_edit3);
            SIZE size;
            HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(g_edit3, WM_GETFONT, 0, 0));
            GetTextExtentPoint32A(dc, texts[t], n, &size);
            SelectObject(dc, old);
            ReleaseDC(g_edit3, dc);
            endx = (short)LOWORD(SendMessageA(g_edit3, EM_POSFROMCHAR, 0, 0)) + size.cx;
        }
        /* A double click changes the selection, so the text and caret 0 are set again before each
           of the four clicks: at the end, 20 pixels past it, on the left part of the last
           character and on its right edge. */
        setup(g_edit3, texts[t], 0, 0);
        click(g_edit3, endx, 8, 2);
        pump(200);
        printf("  \"%s\": double click at the end (x %d): %s\n", texts[t], endx, sel(g_edit3));
        setup(g_edit3, texts[t], 0, 0);
        click(g_edit3, endx + 20, 8, 2);
        pump(200);
        printf("  \"%s\": double click 20 px past the end: %s\n", texts[t], sel(g_edit3));
        setup(g_edit3, texts[t], 0, 0);
        click(g_edit3, lastx + 1, 8, 2);
        pump(200);
        printf("  \"%s\": double click on the left of the last character: %s\n", texts[t],
               sel(g_edit3));
        setup(g_edit3, texts[t], 0, 0);
        click(g_edit3, endx - 1, 8, 2);
        pump(200);
        printf("  \"%s\": double click on the right edge of the last character: %s\n", texts[t],
               sel(g_edit3));
        /* Longer than the usual double-click time of 500 ms, so the first click for the next text
           is not joined to the last one here. */
        pump(600);
    }
    SetFocus(g_edit);
}

/* How many characters of each kind a field of the converter's size takes before its width stops
   the typing: a 90 x 21 edit with a border (60 x 13 dialog units at 96 dpi) in the template's
   font. */
static void probe_field_capacity(HINSTANCE hi) {
    /* Wide, narrow and kerned-looking characters, a space and digits. Since the font is
       proportional, the number that fits differs from one to the next. */
    static const char samples[] = "0-1 AaDFfi.W";
    HDC dc = GetDC(NULL);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                             0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HWND n = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 190,
                             90, 21, g_main, (HMENU)ID_NARROW, hi, NULL);
    RECT client, format;
    int i, k;
    ReleaseDC(NULL, dc);
    /* The control uses the font without owning it, so the font has to live as long as the window;
       below, the window is destroyed first and the font after it. */
    SendMessageA(n, WM_SETFONT, (WPARAM)font, TRUE);
    GetClientRect(n, &client);
    /* The formatting rectangle is the part of the client area in which text is laid out. It is
       printed beside the client width and the margins, so the point where typing stops can be set
       against each of them. */
    SendMessageA(n, EM_GETRECT, 0, (LPARAM)&format);
    printf("\n[w] a 90 x 21 field in \"MS Sans Serif\" 8: client width %ld, formatting rectangle "
           "%ld to %ld, "
           "margins 0x%08lx\n",
           (long)client.right, (long)format.left, (long)format.right,
           (unsigned long)SendMessageA(n, EM_GETMARGINS, 0, 0));
    for (i = 0; samples[i]; i++) {
        SetWindowTextA(n, "");
        /* Sends 60 characters and then counts how many the field kept; with no ES_AUTOHSCROLL the
           width decides. The cast to BYTE keeps a character code from being sign-extended into
           wParam. */
        for (k = 0; k < 60; k++) {
            SendMessageA(n, WM_CHAR, (BYTE)samples[i], 0x00010001);
        }
        /* The printed x is the left edge of the last accepted character, asked for at index length
           - 1, since there is no character after it. */
        printf("  '%c' typed 60 times: %d characters, the caret at x %d\n", samples[i],
               GetWindowTextLengthA(n),
               (short)LOWORD(SendMessageA(n, EM_POSFROMCHAR, GetWindowTextLengthA(n) - 1, 0)));
    }
    SetWindowTextA(n, "");
    /* Mixed widths, to show whether the limit follows the summed width of the text and not a fixed
       count: here '1' and 'A' alternate, and further down a space comes before every two zeros. */
    for (k = 0; k < 60; k++) {
        SendMessageA(n, WM_CHAR, k % 2 ? 'A' : '1', 0x00010001);
    }
    printf("  '1A' typed by turns: %d characters\n", GetWindowTextLengthA(n));
    SetWindowTextA(n, "");
    for (k = 0; k < 60; k++) {
        SendMessageA(n, WM_CHAR, k % 3 ? '0' : ' ', 0x00010001);
    }
    printf("  ' 00' typed by turns: %d characters\n", GetWindowTextLengthA(n));
    DestroyWindow(n);
    DeleteObject(font);
}

/* [ao] The advance of every character but NUL in a field's font, and of a tab after 0 to 12
   digits: EM_POSFROMCHAR of the characters after it, less that of the character itself. */
static void probe_char_advances(HINSTANCE hi) {
    HDC dc = GetDC(NULL);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                             0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HWND n = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 190,
                             400, 21, g_main, (HMENU)ID_NARROW, hi, NULL);
    /* Large enough for the longest text below: 12 digits, a tab, one more digit and the NUL take
       15 bytes. */
    char text[32];
    int c, k;
    ReleaseDC(NULL, dc);
    SendMessageA(n, WM_SETFONT, (WPARAM)font, TRUE);
    printf("\n[ao] advances in \"MS Sans Serif\" 8, a 400 x 21 field (code: pixels; the text "
           "\"0\", the character, \"0\"):\n ");
    /* Starts at 1 because a NUL would end the string. The character stands between two zeros, so
       its left edge is position 1 and that of the next character position 2; the difference is its
       advance. */
    for (c = 1; c < 256; c++) {
        int at, after;
        text[0] = '0';
        text[1] = (char)c;
        text[2] = '0';
        text[3] = 0;
        SetWindowTextA(n, text);
        at = (short)LOWORD(SendMessageA(n, EM_POSFROMCHAR, 1, 0));
        after = (short)LOWORD(SendMessageA(n, EM_POSFROMCHAR, 2, 0));
        /* -1 marks a code after which the control no longer holds three characters, so that
           positions 1 and 2 would not mean what is assumed. A new line starts after each code
           ending in hex F. */
        printf(" %02X:%d%s", c, GetWindowTextLengthA(n) == 3 ? after - at : -1,
               c % 16 == 15 ? "\n " : "");
    }
    printf("\n  a tab after k digits (k: x of the tab, its advance):");
    for (k = 0; k <= 12; k++) {
        int at, after;
        /* Writes k ones, a tab and a final one. A tab's width depends on where it starts, so it is
           measured after 0 to 12 digits and its own x is printed beside its advance. */
        memset(text, '1', (size_t)k);
        text[k] = '\t';
        text[k + 1] = '1';
        text[k + 2] = 0;
        SetWindowTextA(n, text);
        at = (short)LOWORD(SendMessageA(n, EM_POSFROMCHAR, k, 0));
        after = (short)LOWORD(SendMessageA(n, EM_POSFROMCHAR, k + 1, 0));
        printf(" %d: %d %d;", k, at, after - at);
    }
    printf("\n");
    DestroyWindow(n);
    DeleteObject(font);
}

/* ---- the probes -------------------------------------------------------- */

static void probe_settext(void) {
    printf("\n[a] WM_SETTEXT / SetWindowTextA\n");
    /* Selection (2,4) before the new text shows whether WM_SETTEXT resets the selection, keeps it
       or cuts it to the new length. */
    setup(g_edit, "123456", 2, 4);
    SendMessageA(g_edit, WM_SETTEXT, 0, (LPARAM) "12345");
    printf("  text 123456 sel(2,4), WM_SETTEXT \"12345\": %s\n", sel(g_edit));
    printlog("notifications");
    clearlog();
    /* Here the text written is the one already present, so the log tells whether an unchanged text
       is still notified and whether it too touches the selection. */
    SendMessageA(g_edit, EM_SETSEL, 1, 3);
    SendMessageA(g_edit, WM_SETTEXT, 0, (LPARAM) "12345");
    printf("  same text again (sel(1,3) first), WM_SETTEXT \"12345\": %s\n", sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 2, 4);
    SetWindowTextA(g_edit, "abc");
    printf("  text 123456 sel(2,4), SetWindowTextA \"abc\": %s\n", sel(g_edit));
    printlog("notifications");
    clearlog();
    SetWindowTextA(g_edit, "abc");
    printf("  SetWindowTextA \"abc\" again (unchanged): %s\n", sel(g_edit));
    printlog("notifications");
    clearlog();
    SetWindowTextA(g_edit, "");
    printf("  SetWindowTextA \"\": %s\n", sel(g_edit));
    printlog("notifications");
}

static void probe_setsel(void) {
    /* The table holds reversed pairs, positions past the end, 65535, and negative values in either
       place. -1 is special to EM_SETSEL: as the end it means the end of the text, and as the start
       it concerns removing the selection. */
    static const struct {
        const char* t;
        int s, e;
    } c[] = {
        {"123456", 4, 1},      {"123", 1, 10},  {"123", 10, 10}, {"123", 10, 1},
        {"123", 65535, 65535}, {"123", 0, -1},  {"123", 1, -1},  {"123", -1, 0},
        {"123", -1, 2},        {"123", -1, -1}, {"123", 2, -2},
    };
    int i;
    DWORD r;
    printf("\n[b] EM_SETSEL / EM_GETSEL\n");
    for (i = 0; i < (int)(sizeof c / sizeof c[0]); i++) {
        SetWindowTextA(g_edit, c[i].t);
        /* A known selection (1,2) goes first, so a call that leaves the selection alone can be
           told from one that sets or clears it. */
        SendMessageA(g_edit, EM_SETSEL, 1, 2); /* prior selection (1,2) */
        r = (DWORD)SendMessageA(g_edit, EM_SETSEL, (WPARAM)c[i].s, (LPARAM)c[i].e);
        printf("  text \"%s\" prior sel(1,2), EM_SETSEL(%d,%d) [ret %ld] -> %s\n", c[i].t, c[i].s,
               c[i].e, (long)r, sel(g_edit));
    }
    SetWindowTextA(g_edit, "123456");
    SendMessageA(g_edit, EM_SETSEL, 4, 1);
    /* With NULL for both pointers only the packed return value is left, the start in its low word
       and the end in its high word. The selection was given as (4,1), so the order of the halves
       shows whether the pair is sorted. */
    r = (DWORD)SendMessageA(g_edit, EM_GETSEL, 0, 0);
    printf("  EM_GETSEL(NULL,NULL) after EM_SETSEL(4,1): ret 0x%08lx (LOWORD %u, HIWORD %u)\n",
           (unsigned long)r, LOWORD(r), HIWORD(r));
    /* which end is the caret (active end) after EM_SETSEL? Shift+Right
       extends from it, the other end stays as anchor. Real keys via SendInput. */
    foreground(g_edit);
    /* EM_GETSEL cannot tell which end is the caret. Shift+Right moves the active end and leaves
       the anchor, so for (4,1) a result (2,4) would mean that the caret was at 1, and (1,5) that
       it was at 4. */
    SendMessageA(g_edit, EM_SETSEL, 4, 1);
    key(VK_SHIFT, 0);
    tap(VK_RIGHT);
    key(VK_SHIFT, 1);
    pump(100);
    printf("  \"123456\" EM_SETSEL(4,1), SendInput Shift+Right: %s\n", sel(g_edit));
    SendMessageA(g_edit, EM_SETSEL, 1, 4);
    key(VK_SHIFT, 0);
    tap(VK_RIGHT);
    key(VK_SHIFT, 1);
    pump(100);
    printf("  \"123456\" EM_SETSEL(1,4), SendInput Shift+Right: %s\n", sel(g_edit));
    SendMessageA(g_edit, EM_SETSEL, 4, 1);
    /* Without Shift an arrow key gives up the selection; the resulting position tells which end it
       collapses to, or whether it steps on from the caret. */
    tap(VK_RIGHT);
    pump(100);
    printf("  \"123456\" EM_SETSEL(4,1), SendInput Right (no Shift): %s\n", sel(g_edit));
    SendMessageA(g_edit, EM_SETSEL, 1, 4);
    tap(VK_LEFT);
    pump(100);
    printf("  \"123456\" EM_SETSEL(1,4), SendInput Left (no Shift): %s\n", sel(g_edit));
    /* large positions */
    {
        /* Positions above 65535 do not fit the 16-bit halves of EM_GETSEL's return value, while
           the two pointers get 32 bits. The 70000 characters make both visible. The buffer is
           static, so it does not take up the stack. */
        static char big[70010];
        memset(big, 'x', 70000);
        big[70000] = 0;
        /* The limit is raised before the long text goes in. Setting it to 0 afterwards asks the
           control for its largest default, and the value read back is printed. */
        SendMessageA(g_edit, EM_SETLIMITTEXT, 100000, 0);
        SetWindowTextA(g_edit, big);
        SendMessageA(g_edit, EM_SETSEL, 10, 69000);
        printf("  70000 chars, EM_SETSEL(10,69000): %s\n", sel(g_edit));
        SendMessageA(g_edit, EM_SETSEL, 10, 20);
        printf("  70000 chars, EM_SETSEL(10,20): %s\n", sel(g_edit));
        SendMessageA(g_edit, EM_SETLIMITTEXT, 0, 0);
        printf("  EM_SETLIMITTEXT(0) then EM_GETLIMITTEXT = %ld\n",
               (long)SendMessageA(g_edit, EM_GETLIMITTEXT, 0, 0));
        SetWindowTextA(g_edit, "");
    }
}

static void probe_delete(void) {
    printf("\n[c] Backspace (WM_CHAR 8) and Delete (WM_KEYDOWN VK_DELETE), sent to the focused "
           "edit\n");
    SetFocus(g_edit);
    setup(g_edit, "123456", 2, 4);
    /* Sending WM_CHAR straight to the control tests its handling of that one message, without a
       key press, the accelerator step or TranslateMessage(). The later half of this probe repeats
       cases with real keys, to show whether the path makes a difference. */
    SendMessageA(g_edit, WM_CHAR, 8, 0x000e0001);
    printf("  \"123456\" sel(2,4), WM_CHAR 8: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 0, 0);
    SendMessageA(g_edit, WM_CHAR, 8, 0x000e0001);
    printf("  \"123456\" caret 0, WM_CHAR 8: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 3, 3);
    SendMessageA(g_edit, WM_CHAR, 8, 0x000e0001);
    printf("  \"123456\" caret 3, WM_CHAR 8: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 2, 4);
    /* Delete makes no character, so the key-down message is the one to send. No release is needed
       for the control to act. */
    SendMessageA(g_edit, WM_KEYDOWN, VK_DELETE, 0x01530001);
    printf("  \"123456\" sel(2,4), WM_KEYDOWN VK_DELETE: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 6, 6);
    SendMessageA(g_edit, WM_KEYDOWN, VK_DELETE, 0x01530001);
    printf("  \"123456\" caret 6 (end), WM_KEYDOWN VK_DELETE: \"%s\" %s\n", txt(g_edit),
           sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 2, 2);
    SendMessageA(g_edit, WM_KEYDOWN, VK_DELETE, 0x01530001);
    printf("  \"123456\" caret 2, WM_KEYDOWN VK_DELETE: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    /* The selection is given backwards, caret at 2 and anchor at 4, to see whether the deletion
       and the resulting caret depend on the direction. */
    setup(g_edit, "123456", 4, 2);
    SendMessageA(g_edit, WM_KEYDOWN, VK_DELETE, 0x01530001);
    printf("  \"123456\" EM_SETSEL(4,2), WM_KEYDOWN VK_DELETE: \"%s\" %s\n", txt(g_edit),
           sel(g_edit));
    printlog("notifications");

    printf("  same with SendInput:\n");
    /* Real keys need the foreground window and a pump before the result is read; 100 ms leaves
       time for the input to pass through the system and the queue. */
    foreground(g_edit);
    setup(g_edit, "123456", 2, 4);
    tap(VK_BACK);
    pump(100);
    printf("  \"123456\" sel(2,4), SendInput Backspace: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 0, 0);
    tap(VK_BACK);
    pump(100);
    printf("  \"123456\" caret 0, SendInput Backspace: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 6, 6);
    tap(VK_DELETE);
    pump(100);
    printf("  \"123456\" caret 6, SendInput Delete: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 2, 4);
    tap(VK_DELETE);
    pump(100);
    printf("  \"123456\" sel(2,4), SendInput Delete: \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
}

static void probe_replacesel(void) {
    printf("\n[d] EM_REPLACESEL with empty text\n");
    setup(g_edit, "123456", 3, 3);
    /* FALSE says that the change need not be undoable. Replacing nothing with nothing asks whether
       the control still notifies a change when the text stays as it was; the next case, with a
       selection, makes the same call a deletion. */
    SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "");
    printf("  \"123456\" caret 3, EM_REPLACESEL \"\": \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 2, 4);
    SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "");
    printf("  \"123456\" sel(2,4), EM_REPLACESEL \"\": \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 4, 2);
    SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "ab");
    printf("  \"123456\" EM_SETSEL(4,2), EM_REPLACESEL \"ab\": \"%s\" %s\n", txt(g_edit),
           sel(g_edit));
    printlog("notifications");
}

static void probe_typing(void) {
    printf("\n[e] typing a character\n");
    /* The first two cases send WM_CHAR alone; the last presses the key, so pump()'s
       TranslateMessage() makes the character. The same text and caret position are used in the
       first and last, and their logs can be compared directly. */
    SetFocus(g_edit);
    setup(g_edit, "123456", 6, 6);
    SendMessageA(g_edit, WM_CHAR, '7', 0x00080001);
    printf("  \"123456\" caret 6, WM_CHAR '7': \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    setup(g_edit, "123456", 2, 4);
    SendMessageA(g_edit, WM_CHAR, '7', 0x00080001);
    printf("  \"123456\" sel(2,4), WM_CHAR '7': \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
    foreground(g_edit);
    setup(g_edit, "123456", 6, 6);
    tap('7');
    pump(100);
    printf("  \"123456\" caret 6, SendInput '7': \"%s\" %s\n", txt(g_edit), sel(g_edit));
    printlog("notifications");
}

static void probe_narrow(HINSTANCE hi) {
    HWND n;
    int i;
    printf("\n[x] single-line edit WITHOUT ES_AUTOHSCROLL, 60 px wide: typing past the width\n");
    n = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 320, 10, 60,
                        24, g_main, (HMENU)ID_NARROW, hi, NULL);
    SetFocus(n);
    pump(20);
    clearlog();
    /* Twenty digits, 0 to 9 twice, against a width of 60 pixels and no horizontal scrolling. The
       length that remains is what the width let in, since nothing here sets a limit. */
    for (i = 0; i < 20; i++) {
        SendMessageA(n, WM_CHAR, '0' + i % 10, 0x00010001);
    }
    printf("  after 20 x WM_CHAR: \"%s\" (%d chars) %s\n", txt(n), GetWindowTextLengthA(n), sel(n));
    printlog("notifications");
    clearlog();
    /* The program's own insertion, first into a field that is already filled by typing and then
       into an empty one, shows whether EM_REPLACESEL is held to the width in the same way as typed
       characters. */
    SendMessageA(n, EM_SETSEL, 0, 0);
    SendMessageA(n, EM_REPLACESEL, FALSE, (LPARAM) "ABCDEFGHIJKLMNOP");
    printf("  EM_REPLACESEL 16 chars at 0: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    clearlog();
    SetWindowTextA(n, "");
    /* Emptying the field sends notifications of its own; they are dropped so that the next log
       belongs to the insertion alone. */
    clearlog();
    SendMessageA(n, EM_REPLACESEL, FALSE, (LPARAM) "ABCDEFGHIJKLMNOP");
    printf("  empty, EM_REPLACESEL 16 chars: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    clearlog();
    SetWindowTextA(n, "SetWindowText may set a long text");
    printf("  SetWindowTextA long: \"%s\" %s\n", txt(n), sel(n));
    printlog("notifications");
    /* The focus leaves the temporary field before that field is destroyed, so g_edit holds it when
       the next probe starts. */
    SetFocus(g_edit);
    DestroyWindow(n);
    pump(20);
}

/* Presses the keys in the order given and releases them in reverse: for {VK_MENU, VK_SHIFT, 'D'}
   that is Alt, Shift, D down, then D, Shift, Alt up. Modifiers come first in the array. The label
   is printed before the pump, since pump() may log the key messages under it. */
static void keyseq(const char* label, const WORD* vks, int nvk) {
    int i;
    printf("  %s\n", label);
    clearlog();
    for (i = 0; i < nvk; i++) {
        key(vks[i], 0);
    }
    for (i = nvk - 1; i >= 0; i--) {
        key(vks[i], 1);
    }
    pump(200);
    printlog("WM_COMMAND at parent");
}

static void probe_keys(void) {
    /* The first entry has no FVIRTKEY, so 'd' is a character and is compared with character
       messages; with FALT it needs Alt. The second names a virtual key, with no modifier flags.
       The two kinds are matched against different messages, which is what the cases below bring
       out. */
    ACCEL acc[2] = {{FALT, 'd', 301}, {FVIRTKEY, VK_INSERT, 5014}};
    WORD altShiftD[] = {VK_MENU, VK_SHIFT, 'D'};
    WORD altD[] = {VK_MENU, 'D'};
    WORD alt0[] = {VK_MENU, '0'};
    WORD altNum0[] = {VK_MENU, VK_NUMPAD0};
    WORD ins[] = {VK_INSERT};
    WORD shIns[] = {VK_SHIFT, VK_INSERT};
    WORD ctlIns[] = {VK_CONTROL, VK_INSERT};
    WORD shD[] = {VK_SHIFT, 'D'};
    int i;

    printf("\n[f] keyboard translation and accelerators (SendInput, logged before "
           "TranslateMessage)\n");
    foreground(g_edit);
    SetWindowTextA(g_edit, "");
    /* From here to the reset below, pump() prints the keyboard messages it takes, before anything
       translates them. */
    g_logkeys = 1;
    printf("  -- without accelerator table --\n");
    keyseq("Alt+Shift+D (Alt, Shift, D down; up in reverse):", altShiftD, 3);
    keyseq("Alt+D (lower case, Caps Lock off):", altD, 2);
    keyseq("Alt+0:", alt0, 2);
    /* the toggle state can be stale when a previous run left Num Lock on
       in the same wineserver, so check again after each press */
    for (i = 0; i < 2 && !(GetKeyState(VK_NUMLOCK) & 1); i++) {
        tap(VK_NUMLOCK);
        pump(50);
    }
    printf("  (Num Lock toggled state: %d)\n", GetKeyState(VK_NUMLOCK) & 1);
    keyseq("Alt+Numpad0 (Num Lock on):", altNum0, 2);
    keyseq("Shift+D (plain, for reference):", shD, 2);
    printf("  -- with accelerator table {FALT,'d',301} {FVIRTKEY,VK_INSERT,5014} --\n");
    /* Once this is set, pump() offers each key message to the table, so the same key sequences as
       before now also show what is eaten and which commands result. */
    g_accel = CreateAcceleratorTableA(acc, 2);
    keyseq("Alt+D:", altD, 2);
    keyseq("Alt+Shift+D:", altShiftD, 3);
    keyseq("Insert:", ins, 1);
    keyseq("Shift+Insert:", shIns, 2);
    keyseq("Ctrl+Insert:", ctlIns, 2);
    g_logkeys = 0;
    /* direct call, to check synchronous delivery and the codes */
    {
        /* A message built by hand goes to TranslateAcceleratorA() without the queue. Bit 29 of
           lParam is the context code, which says that Alt was down when the key was pressed; the
           variants below change that bit and the message type one at a time. */
        MSG m = {.hwnd = g_edit, .message = WM_SYSCHAR, .wParam = 'd', .lParam = 0x20200001};
        int r;
        clearlog();
        g_ctx = "inside TranslateAcceleratorA";
        r = TranslateAcceleratorA(g_main, g_accel, &m);
        g_ctx = "";
        printf("  hand-made MSG WM_SYSCHAR 'd' (lParam bit 29 set) -> TranslateAcceleratorA %d\n",
               r);
        printlog("WM_COMMAND");
        m.message = WM_CHAR;
        m.lParam = 0x00200001;
        clearlog();
        r = TranslateAcceleratorA(g_main, g_accel, &m);
        printf("  hand-made MSG WM_CHAR 'd' (no Alt) -> TranslateAcceleratorA %d\n", r);
        m.message = WM_SYSCHAR;
        /* Bit 29 is taken away while the message stays WM_SYSCHAR, so the result tells whether the
           message type or the bit is what counts for FALT. */
        m.lParam = 0x00200001;
        r = TranslateAcceleratorA(g_main, g_accel, &m);
        printf("  hand-made MSG WM_SYSCHAR 'd' WITHOUT lParam bit 29 -> TranslateAcceleratorA %d\n",
               r);
        /* Now Alt is really down as well, pumped so that the thread's key state knows of it. This
           separates a check of the message's own bit from a check of the keyboard state. Alt is
           released again before the probe goes on. */
        key(VK_MENU, 0);
        pump(50);
        m.message = WM_SYSCHAR;
        m.lParam = 0x20200001;
        clearlog();
        g_ctx = "inside TranslateAcceleratorA";
        r = TranslateAcceleratorA(g_main, g_accel, &m);
        g_ctx = "";
        printf("  same hand-made WM_SYSCHAR 'd' while Alt is really held down (SendInput) -> "
               "TranslateAcceleratorA %d\n",
               r);
        printlog("WM_COMMAND");
        m.message = WM_CHAR;
        m.lParam = 0x00200001;
        clearlog();
        r = TranslateAcceleratorA(g_main, g_accel, &m);
        printf("  hand-made WM_CHAR 'd' while Alt is held -> TranslateAcceleratorA %d\n", r);
        key(VK_MENU, 1);
        pump(50);
        {
            MSG em;
            /* A command that was sent has already reached mainproc() and is in the log; one that
               was posted would still wait in the queue. Taking WM_COMMAND out by filter shows
               which way it was delivered. */
            int posted = PeekMessageA(&em, g_main, WM_COMMAND, WM_COMMAND, PM_REMOVE);
            printf("  WM_COMMAND in queue afterwards: %s\n", posted ? "yes (posted)" : "no");
        }
    }
    DestroyAcceleratorTable(g_accel);
    /* pump() tests this pointer, so it must be NULL before the next pump, or the destroyed table
       would be used. */
    g_accel = NULL;
    SetWindowTextA(g_edit, "");
}

static void probe_static(void) {
    RECT r;
    printf("\n[g] SS_NOTIFY static, clicked with SendInput\n");
    foreground(g_edit);
    /* The rectangle of the enabled static also serves for the disabled one, as main() creates both
       100 by 20. */
    GetClientRect(g_stOn, &r);
    clearlog();
    click(g_stOn, r.right / 2, r.bottom / 2, 1);
    pump(200);
    printf("  enabled static (id %d):\n", ID_ST_ON);
    printlog("parent got");
    pump(600); /* stay clear of double-click time */
    clearlog();
    /* A disabled window gets no mouse input of its own. The log shows what the parent gets
       instead: mainproc() records WM_LBUTTONDOWN and WM_PARENTNOTIFY for this purpose. */
    click(g_stOff, r.right / 2, r.bottom / 2, 1);
    pump(200);
    printf("  disabled static (id %d):\n", ID_ST_OFF);
    printlog("parent got");
    pump(600);
    clearlog();
    click(g_stOn, r.right / 2, r.bottom / 2, 2);
    pump(200);
    printf("  enabled static, double click:\n");
    printlog("parent got");
    {
        /* Asks the system directly which window it finds at the middle of the disabled static,
           which helps to explain where the click above went. */
        POINT p = {r.right / 2, r.bottom / 2};
        ClientToScreen(g_stOff, &p);
        printf("  WindowFromPoint over disabled static: %s\n",
               WindowFromPoint(p) == g_stOff  ? "the static"
               : WindowFromPoint(p) == g_main ? "the parent"
                                              : "other");
    }
    pump(600);
}

static void probe_limit(HINSTANCE hi) {
    /* New controls are used instead of g_edit, so no earlier EM_SETLIMITTEXT can colour the
       answer. They are not visible, and nothing has to be drawn for a limit to be read. */
    HWND e = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | WS_TABSTOP, 0, 0, 50, 20, g_main,
                             (HMENU)999, hi, NULL);
    printf("\n[h] default text limit\n");
    printf("  fresh single-line edit: EM_GETLIMITTEXT = %ld\n",
           (long)SendMessageA(e, EM_GETLIMITTEXT, 0, 0));
    DestroyWindow(e);
    e = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_MULTILINE, 0, 0, 50, 20, g_main,
                        (HMENU)999, hi, NULL);
    printf("  fresh multi-line edit:  EM_GETLIMITTEXT = %ld\n",
           (long)SendMessageA(e, EM_GETLIMITTEXT, 0, 0));
    DestroyWindow(e);
}

static void probe_focus(HINSTANCE hi) {
    HWND fresh;
    printf("\n[i] SetFocus on an edit\n");
    /* The focus goes elsewhere first; if g_edit already had it, SetFocus(g_edit) would change
       nothing and notify nothing. */
    SetFocus(g_edit2);
    pump(20);
    SetWindowTextA(g_edit, "123456");
    SendMessageA(g_edit, EM_SETSEL, 2, 4);
    pump(20);
    clearlog();
    /* The log is printed once right after SetFocus(), with the tag, and once more after a pump.
       The first part is what was sent during the call, the second what came later through the
       queue. */
    g_ctx = "inside SetFocus";
    SetFocus(g_edit);
    g_ctx = "";
    printlog("during SetFocus");
    clearlog();
    pump(50);
    printlog("after SetFocus, from the queue");
    printf("  edit with sel(2,4), after SetFocus: %s\n", sel(g_edit));
    fresh = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 320, 40,
                            100, 24, g_main, (HMENU)ID_NARROW, hi, NULL);
    SetWindowTextA(fresh, "abcdef");
    printf("  fresh edit, SetWindowTextA \"abcdef\", before focus: %s\n", sel(fresh));
    SetFocus(fresh);
    pump(20);
    printf("  fresh edit after SetFocus: %s\n", sel(fresh));
    SetFocus(g_edit);
    DestroyWindow(fresh);
    pump(20);
}

static void probe_click(void) {
    LRESULT p;
    int x, y;
    printf("\n[j] mouse clicks in an edit (SendInput)\n");
    SetWindowTextA(g_edit, "123456");
    SendMessageA(g_edit, EM_SETSEL, 0, 0);
    /* The focus starts in another edit, so the click has to move it as well as place the caret,
       and the notifications of both appear in one log. */
    foreground(g_edit2);
    p = SendMessageA(g_edit, EM_POSFROMCHAR, 3, 0);
    /* The two halves are signed: a character scrolled out to the left has a negative x, and the
       cast to short keeps it negative. */
    x = (short)LOWORD(p);
    y = (short)HIWORD(p);
    printf("  EM_POSFROMCHAR(3) = (%d,%d), EM_POSFROMCHAR(4) x = %d\n", x, y,
           (short)LOWORD(SendMessageA(g_edit, EM_POSFROMCHAR, 4, 0)));
    clearlog();
    /* One pixel to the right of the boundary and a few pixels below the top of the line lies
       within the character at index 3, close to its left edge, so the caret should be judged
       against position 3. */
    click(g_edit, x + 1, y + 5, 1);
    pump(200);
    printf("  click at x=%d (just right of the 3|4 boundary) of \"123456\", edit not focused "
           "before: %s\n",
           x + 1, sel(g_edit));
    printlog("notifications");
    /* Longer than the usual double-click time, so the double click that follows is not taken
       together with this click. The other waits of 600 ms in the mouse probes have the same
       reason. */
    pump(600);
    /* In "hello world foo" index 8 is the 'r', 5 the first space and 13 the first 'o' of the last
       word. The three double clicks show how far a word's selection reaches, its trailing space
       included or not. */
    p = SendMessageA(g_edit3, EM_POSFROMCHAR, 8, 0);
    x = (short)LOWORD(p) + 2;
    y = (short)HIWORD(p) + 5;
    click(g_edit3, x, y, 2);
    pump(200);
    printf("  double click on 'r' of \"hello world foo\": %s\n", sel(g_edit3));
    pump(600);
    p = SendMessageA(g_edit3, EM_POSFROMCHAR, 13, 0);
    click(g_edit3, (short)LOWORD(p) + 2, (short)HIWORD(p) + 5, 2);
    pump(200);
    printf("  double click on the last word 'foo': %s\n", sel(g_edit3));
    pump(600);
    p = SendMessageA(g_edit3, EM_POSFROMCHAR, 5, 0);
    click(g_edit3, (short)LOWORD(p) + 1, (short)HIWORD(p) + 5, 2);
    pump(200);
    printf("  double click on the space after 'hello': %s\n", sel(g_edit3));
    pump(600);
}

static void probe_gettext(void) {
    char buf[16];
    LRESULT r;
    UINT u;
    printf("\n[k] WM_GETTEXT with a small buffer\n");
    SetWindowTextA(g_edit, "123456");
    /* The buffer is filled with 'x' and closed with a NUL at its end before each call, so bytes
       that the call did not write stay visible and printing stops in any case. */
    memset(buf, 'x', sizeof buf);
    buf[15] = 0;
    /* The size given counts the terminating NUL, so with 4 at most three characters can be stored.
       The bytes are printed one by one, to show where the NUL went and that byte 4 was left alone
       or not. */
    r = SendMessageA(g_edit, WM_GETTEXT, 4, (LPARAM)buf);
    printf("  WM_GETTEXT(4) on \"123456\": returns %ld, buffer \"%s\" (bytes %02x %02x %02x %02x "
           "%02x)\n",
           (long)r, buf, buf[0], buf[1], buf[2], buf[3], buf[4]);
    memset(buf, 'x', sizeof buf);
    buf[15] = 0;
    /* The same cut through two other functions, to see whether their return values agree with that
       of the message. */
    u = GetDlgItemTextA(g_main, ID_EDIT, buf, 4);
    printf("  GetDlgItemTextA(4): returns %u, buffer \"%s\"\n", u, buf);
    memset(buf, 'x', sizeof buf);
    buf[15] = 0;
    r = GetWindowTextA(g_edit, buf, 4);
    printf("  GetWindowTextA(4): returns %ld, buffer \"%s\"\n", (long)r, buf);
    memset(buf, 'x', sizeof buf);
    buf[15] = 0;
    /* With size 0 there is no room even for the NUL; the first byte printed as 78 would mean that
       the buffer was left as it was. */
    r = SendMessageA(g_edit, WM_GETTEXT, 0, (LPARAM)buf);
    printf("  WM_GETTEXT(0): returns %ld, buffer[0] = 0x%02x\n", (long)r, buf[0]);
    printf("  WM_GETTEXTLENGTH: %ld\n", (long)SendMessageA(g_edit, WM_GETTEXTLENGTH, 0, 0));
}

static void probe_linelength(void) {
    printf("\n[l] EM_LINELENGTH on a single-line edit\n");
    SetWindowTextA(g_edit, "123456");
    /* The selection matters for the last call: -1 asks about the characters outside the selection
       on its line, while 0 and 3 are character positions whose line is measured. */
    SendMessageA(g_edit, EM_SETSEL, 2, 4);
    printf("  \"123456\" sel(2,4): EM_LINELENGTH(0) = %ld, EM_LINELENGTH(3) = %ld, "
           "EM_LINELENGTH(-1) = %ld\n",
           (long)SendMessageA(g_edit, EM_LINELENGTH, 0, 0),
           (long)SendMessageA(g_edit, EM_LINELENGTH, 3, 0),
           (long)SendMessageA(g_edit, EM_LINELENGTH, (WPARAM)-1, 0));
}

static void probe_caret(void) {
    BOOL r;
    /* The blink time belongs to the whole session and not to this program, so it is read first and
       put back at the end of the probe. */
    UINT blink = GetCaretBlinkTime();
    printf("\n[m] ShowCaret / HideCaret (caret blink time set to 5000 ms for the test)\n");
    SetCaretBlinkTime(5000);
    /* The focus leaves g_edit and comes back, so the caret that the rows below observe is one made
       after the blink time was changed. caretstep() needs it to stay in one phase while the pixel
       is read. */
    SetFocus(g_edit2);
    SetWindowTextA(g_edit, "12");
    foreground(g_edit);
    SendMessageA(g_edit, EM_SETSEL, 2, 2);
    pump(50);
    caretstep("focused edit, caret at end", -1);
    /* The system counts hide calls, and the caret shows again only after as many show calls. The
       rows go two down, two up, one extra up, then down and up again, to tell whether the extra
       ShowCaret() is counted too. */
    r = HideCaret(g_edit);
    caretstep("HideCaret(edit) #1", r);
    r = HideCaret(g_edit);
    caretstep("HideCaret(edit) #2", r);
    r = ShowCaret(g_edit);
    caretstep("ShowCaret(edit) #1", r);
    r = ShowCaret(g_edit);
    caretstep("ShowCaret(edit) #2", r);
    r = ShowCaret(g_edit);
    caretstep("ShowCaret(edit) #3 (extra)", r);
    r = HideCaret(g_edit);
    caretstep("HideCaret(edit) after extra", r);
    r = ShowCaret(g_edit);
    caretstep("ShowCaret(edit)", r);
    /* A value that no call sets by itself, so the GetLastError() printed afterwards tells an error
       set by the call from one left untouched. */
    SetLastError(0xdead);
    r = HideCaret(g_main);
    printf("    HideCaret(main window, not caret owner) -> %d, GetLastError %lu\n", r,
           GetLastError());
    SetLastError(0xdead);
    r = ShowCaret(g_main);
    printf("    ShowCaret(main window, not caret owner) -> %d, GetLastError %lu\n", r,
           GetLastError());
    /* NULL stands for whatever window of this thread owns the caret, here still g_edit. */
    r = HideCaret(NULL);
    caretstep("HideCaret(NULL)", r);
    r = ShowCaret(NULL);
    caretstep("ShowCaret(NULL)", r);
    /* An edit gives up its caret when it loses the focus, so these calls name a window that no
       longer owns one. */
    SetFocus(g_edit2);
    SetLastError(0xdead);
    r = ShowCaret(g_edit);
    printf("    ShowCaret(edit) after focus moved away -> %d, GetLastError %lu\n", r,
           GetLastError());
    SetLastError(0xdead);
    r = HideCaret(g_edit);
    printf("    HideCaret(edit) after focus moved away -> %d, GetLastError %lu\n", r,
           GetLastError());
    SetCaretBlinkTime(blink);
    SetFocus(g_edit);
    pump(20);
}

static void probe_combo(void) {
    char buf[32];
    LRESULT r;
    printf("\n[n] CBS_DROPDOWNLIST combo box, 3 items\n");
    buf[0] = 0;
    /* No item has been chosen yet, neither by main() nor by an earlier probe in the default run,
       so this reads the text of a combo box without a selection. The order in main() matters for
       it. */
    r = SendMessageA(g_combo, WM_GETTEXT, sizeof buf, (LPARAM)buf);
    printf("  no selection: CB_GETCURSEL %ld, WM_GETTEXT -> %ld \"%s\"\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0), (long)r, buf);
    foreground(g_combo);
    clearlog();
    /* Four presses of Down on three items: the first starts from no selection, and the last finds
       the selection at the end already, which shows whether a key that moves nothing still
       notifies. */
    tap(VK_DOWN);
    pump(200);
    r = SendMessageA(g_combo, WM_GETTEXT, sizeof buf, (LPARAM)buf);
    printf("  SendInput Down: CB_GETCURSEL %ld, WM_GETTEXT -> %ld \"%s\"\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0), (long)r, buf);
    printlog("notifications");
    clearlog();
    tap(VK_DOWN);
    pump(200);
    r = SendMessageA(g_combo, WM_GETTEXT, sizeof buf, (LPARAM)buf);
    printf("  SendInput Down again: CB_GETCURSEL %ld, WM_GETTEXT -> %ld \"%s\"\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0), (long)r, buf);
    printlog("notifications");
    clearlog();
    tap(VK_DOWN);
    pump(200);
    printf("  SendInput Down (to the last item): CB_GETCURSEL %ld\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0));
    printlog("notifications");
    clearlog();
    tap(VK_DOWN);
    pump(200);
    printf("  SendInput Down on the last item: CB_GETCURSEL %ld\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0));
    printlog("notifications");
    clearlog();
    /* Sent and not typed, so the result can be read without a pump. */
    SendMessageA(g_combo, WM_KEYDOWN, VK_UP, 0x01480001);
    printf("  sent WM_KEYDOWN VK_UP: CB_GETCURSEL %ld\n",
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0));
    printlog("notifications");
    clearlog();
    /* Changing the selection by message, so the log tells whether the program's own change is
       notified like a user's. */
    SendMessageA(g_combo, CB_SETCURSEL, 0, 0);
    printf("  CB_SETCURSEL 0: CB_GETCURSEL %ld\n", (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0));
    printlog("notifications");
    clearlog();
    memset(buf, 'x', sizeof buf);
    /* The size 3 counts the NUL, so "alpha" can give two characters at most. The 'x' filling shows
       which bytes were written. */
    r = SendMessageA(g_combo, WM_GETTEXT, 3, (LPARAM)buf);
    printf("  WM_GETTEXT(3) on item \"alpha\": returns %ld, buffer \"%.3s\" (bytes %02x %02x %02x "
           "%02x)\n",
           (long)r, buf, buf[0], buf[1], buf[2], buf[3]);
    SetFocus(g_edit);
    pump(20);
}

/* EnumWindows() calls this for each top-level window of the desktop; those of other processes are
   skipped by their process id. It returns TRUE to have the enumeration go on. */
static BOOL CALLBACK listwin(HWND h, LPARAM l) {
    DWORD pid;
    char cls[64], title[64];
    GetWindowThreadProcessId(h, &pid);
    if (pid == GetCurrentProcessId()) {
        GetClassNameA(h, cls, sizeof cls);
        GetWindowTextA(h, title, sizeof title);
        printf("    window class \"%s\" title \"%s\" %s\n", cls, title,
               IsWindowVisible(h) ? "visible" : "hidden");
    }
    (void)l;
    return TRUE;
}

static void probe_htmlhelp(void) {
    HWND r;
    printf("\n[o] HtmlHelpA(\"nosuch.chm::/Home.html\", HH_DISPLAY_TOPIC)\n");
    /* The call that follows may block, so the heading is pushed out first and the output shows
       which probe was running. */
    fflush(stdout);
    r = HtmlHelpA(GetDesktopWindow(), "nosuch.chm::/Home.html", HH_DISPLAY_TOPIC, 0);
    printf("  returned %p\n", (void*)r);
    pump(500);
    printf("  top-level windows of this process afterwards:\n");
    EnumWindows(listwin, 0);
}

/* ---- the controls as a user drives them (probe.exe controls) ---------- */

#define ID_CHECK 400
#define ID_AUTO 401
#define ID_PUSH 402

/* The selection with its active end: the character boundary under the caret. */
static const char* selcaret(HWND h) {
    /* EM_GETSEL gives a sorted pair, so (4,1) and (1,4) look the same in it. The caret's place is
       turned back into a character position to tell them apart: "(1,4) caret 1" is a selection
       made backwards. */
    static char buf[64];
    DWORD s = 0, e = 0;
    POINT p;
    int at;
    SendMessageA(h, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    /* GetCaretPos() answers for the caret of the calling thread, in the client coordinates of its
       owner. h must therefore be the control that has the focus, or the position belongs to
       another window. Two pixels are added to fall inside the line. */
    GetCaretPos(&p);
    at = LOWORD(SendMessageA(h, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y + 2)));
    sprintf(buf, "(%ld,%ld) caret %d", (long)s, (long)e, at);
    return buf;
}

/* One key with its modifiers: Control, Alt, Shift go down in that order and up in reverse. Unlike
   key() and tap() it pumps at the end. When the key opens a menu, the menu's loop runs inside this
   call, so a second thread has to be there to close it. */
static void press(WORD vk, int shift, int control, int alt) {
    if (control) {
        key(VK_CONTROL, 0);
    }
    if (alt) {
        key(VK_MENU, 0);
    }
    if (shift) {
        key(VK_SHIFT, 0);
    }
    tap(vk);
    if (shift) {
        key(VK_SHIFT, 1);
    }
    if (alt) {
        key(VK_MENU, 1);
    }
    if (control) {
        key(VK_CONTROL, 1);
    }
    pump(60);
}

/* Names for the labels. Keys without an entry are printed as a character, which holds for digits
   and capital letters, whose virtual key codes equal their ASCII codes. The result may lie in a
   static buffer that the next call overwrites. */
static const char* keyname(WORD vk) {
    static char buf[16];
    switch (vk) {
        case VK_UP:
            return "Up";
        case VK_DOWN:
            return "Down";
        case VK_LEFT:
            return "Left";
        case VK_RIGHT:
            return "Right";
        case VK_HOME:
            return "Home";
        case VK_END:
            return "End";
        case VK_PRIOR:
            return "PageUp";
        case VK_NEXT:
            return "PageDown";
        case VK_RETURN:
            return "Enter";
        case VK_ESCAPE:
            return "Escape";
        case VK_F4:
            return "F4";
        case VK_TAB:
            return "Tab";
        case VK_SPACE:
            return "Space";
        case VK_BACK:
            return "Backspace";
        case VK_DELETE:
            return "Delete";
    }
    sprintf(buf, "'%c'", vk);
    return buf;
}

/* Prints selection, text and dropped state in one row, then the log, and empties the log. A run of
   steps can thus call it after each step and see just that step's notifications. */
static void combo_state(const char* label) {
    printf("  %-36s -> sel %ld, text \"%s\", dropped %ld\n", label,
           (long)SendMessageA(g_combo, CB_GETCURSEL, 0, 0), txt(g_combo),
           (long)SendMessageA(g_combo, CB_GETDROPPEDSTATE, 0, 0));
    printlog("notifications");
    clearlog();
}

/* Closes a list that a case left open and throws its notifications away, so the next case starts
   with a closed list and an empty log. With the list already closed only the log is emptied. */
static void combo_close_quietly(void) {
    if (SendMessageA(g_combo, CB_GETDROPPEDSTATE, 0, 0)) {
        SendMessageA(g_combo, CB_SHOWDROPDOWN, FALSE, 0);
        pump(60);
    }
    clearlog();
}

/* [y] The drop-down list's keys, closed and opened. */
static void probe_combo_keys(void) {
    /* Pairs of a key and whether Alt is held. F4, Alt+Down and Alt+Up are the keys that open or
       close a list; the rest move in it, end it or might do nothing. */
    static const struct {
        WORD vk;
        int alt;
    } closed[] = {
        {VK_UP, 0},    {VK_DOWN, 0},  {VK_LEFT, 0}, {VK_RIGHT, 0},  {VK_HOME, 0},
        {VK_END, 0},   {VK_PRIOR, 0}, {VK_NEXT, 0}, {VK_RETURN, 0}, {VK_ESCAPE, 0},
        {VK_SPACE, 0}, {VK_F4, 0},    {VK_DOWN, 1}, {VK_UP, 1},
    };
    static const struct {
        WORD vk;
        int alt;
    } opened[] = {
        {VK_UP, 0},     {VK_DOWN, 0},   {VK_LEFT, 0}, {VK_RIGHT, 0}, {VK_HOME, 0}, {VK_END, 0},
        {VK_RETURN, 0}, {VK_ESCAPE, 0}, {VK_F4, 0},   {VK_DOWN, 1},  {VK_UP, 1},   {VK_SPACE, 0},
    };
    /* -1 means that no item is selected. Each key is tried from there and from each of the three
       items, so the cases at both ends of the list are covered. */
    static const int starts[] = {-1, 0, 1, 2};
    char label[96];
    unsigned i, s;
    printf("\n[y] drop-down list keys, items \"8 bit\" \"16 bit\" \"32 bit\" (SendInput)\n");
    SendMessageA(g_combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "8 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "16 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "32 bit");
    /* Parks the pointer away from the window, so it does not lie over the opened list, where it
       could highlight an item and mix with the keys. The mouse probes do the same when they are
       done. */
    SetCursorPos(1200, 1000);
    foreground(g_combo);
    for (i = 0; i < sizeof closed / sizeof closed[0]; i++) {
        for (s = 0; s < sizeof starts / sizeof starts[0]; s++) {
            SendMessageA(g_combo, CB_SETCURSEL, (WPARAM)starts[s], 0);
            clearlog();
            press(closed[i].vk, 0, 0, closed[i].alt);
            pump(100);
            sprintf(label, "closed, sel %d, %s%s", starts[s], closed[i].alt ? "Alt+" : "",
                    keyname(closed[i].vk));
            combo_state(label);
            combo_close_quietly();
        }
    }
    for (i = 0; i < sizeof opened / sizeof opened[0]; i++) {
        for (s = 0; s < sizeof starts / sizeof starts[0]; s++) {
            SendMessageA(g_combo, CB_SETCURSEL, (WPARAM)starts[s], 0);
            /* Alt+Down opens the list from the chosen start. Its notifications are cleared before
               the key under test is pressed, so the log starts with the list already open. */
            press(VK_DOWN, 0, 0, 1);
            pump(100);
            clearlog();
            press(opened[i].vk, 0, 0, opened[i].alt);
            pump(100);
            sprintf(label, "opened at sel %d, %s%s", starts[s], opened[i].alt ? "Alt+" : "",
                    keyname(opened[i].vk));
            combo_state(label);
            combo_close_quietly();
        }
    }
    /* Moves in the opened list, then the key that closes it. */
    {
        static const WORD enders[] = {VK_RETURN, VK_ESCAPE, VK_F4, VK_TAB};
        /* Four of the rounds take their closing key from enders; the fifth, i = 4, uses Alt+Up,
           which needs a modifier and so is written out separately. */
        for (i = 0; i < 5; i++) {
            SendMessageA(g_combo, CB_SETCURSEL, 0, 0);
            /* The focus is set again in each round, because the key that ended the one before may
               have moved it. Whether it did is printed after each round. */
            SetFocus(g_combo);
            pump(60);
            press(VK_DOWN, 0, 0, 1);
            clearlog();
            press(VK_DOWN, 0, 0, 0);
            press(VK_DOWN, 0, 0, 0);
            pump(100);
            combo_state("opened at 0, Down, Down");
            if (i < 4) {
                press(enders[i], 0, 0, 0);
                sprintf(label, "  then %s", keyname(enders[i]));
            } else {
                press(VK_UP, 0, 0, 1);
                sprintf(label, "  then Alt+Up");
            }
            pump(100);
            combo_state(label);
            printf("    focus %s\n", GetFocus() == g_combo ? "combo" : "other");
            combo_close_quietly();
        }
    }
    /* The focus taken away while the list is open. */
    SendMessageA(g_combo, CB_SETCURSEL, 1, 0);
    SetFocus(g_combo);
    pump(60);
    /* Opens the list, so that the focus is then taken away by the program while a choice is still
       pending. */
    press(VK_DOWN, 0, 0, 1);
    clearlog();
    SetFocus(g_edit);
    pump(100);
    combo_state("opened at 1, SetFocus(edit)");
    SetFocus(g_combo);
    pump(60);
    clearlog();
}

/* [y2] The drop-down list with the mouse. */
static void probe_combo_mouse(void) {
    RECT box, list;
    int item;
    printf("\n[y2] drop-down list with the mouse (SendInput)\n");
    SendMessageA(g_combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "8 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "16 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "32 bit");
    SendMessageA(g_combo, CB_SETCURSEL, 0, 0);
    foreground(g_edit);
    clearlog();
    GetClientRect(g_combo, &box);
    /* The edit has the focus, so this click both moves the focus and opens the list, and the log
       shows the order of the two. */
    click(g_combo, box.right / 2, box.bottom / 2, 1);
    pump(200);
    combo_state("click on the closed box (edit focused)");
    SendMessageA(g_combo, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&list);
    item = (int)SendMessageA(g_combo, CB_GETITEMHEIGHT, 0, 0);
    printf("    list %ld,%ld-%ld,%ld, item height %d\n", (long)list.left, (long)list.top,
           (long)list.right, (long)list.bottom, item);
    {
        POINT p = {(list.left + list.right) / 2, 0};
        /* the list's first item starts below the box, in screen coordinates */
        POINT origin = {0, box.bottom};
        ClientToScreen(g_combo, &origin);
        /* The middle of the third item, index 2: two whole items, half an item, and one pixel for
           the list's border, below the bottom of the box. With items 16 high that is 32 + 8 + 1 =
           41 pixels. */
        p.y = origin.y + 2 * item + item / 2 + 1;
        /* Moving and clicking are separate steps, so the output shows what the pointer does to the
           selection on its own, before the button is pressed. */
        SetCursorPos(p.x, p.y);
        pump(200);
        combo_state("pointer over item 2");
        press_button(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        pump(200);
        combo_state("click on item 2");
    }
    pump(600);
    click(g_combo, box.right / 2, box.bottom / 2, 1);
    pump(200);
    clearlog();
    /* The list is open at this point; a click on the box itself and, in the next round, one on the
       parent show the two ways to close it without choosing. */
    click(g_combo, box.right / 2, box.bottom / 2, 1);
    pump(200);
    combo_state("opened, click on the box");
    pump(600);
    click(g_combo, box.right / 2, box.bottom / 2, 1);
    pump(200);
    clearlog();
    /* This point lies to the right of the controls, on the bare client area of the main window. */
    click(g_main, 450, 20, 1);
    pump(200);
    combo_state("opened, click on the parent");
    printf("    focus %s\n", GetFocus() == g_combo ? "combo" : "other");
    pump(600);
    SetCursorPos(1200, 1000);
}

/* An open popup menu, read from a second thread: its items, the highlighted one. */
static HWND menu_window(void) {
    HWND m = NULL;
    int i;
    /* Looks up to 20 times, 50 ms apart, so it waits about one second at the most and gives NULL
       if no menu came. The window is assigned inside the condition, which ends the loop as soon as
       it is found. */
    for (i = 0; i < 20 && !(m = FindWindowA("#32768", NULL)); i++) {
        Sleep(50);
    }
    return m;
}

static void print_menu(HWND m, const char* label) {
    HMENU menu;
    int i, n;
    /* A menu window that exists but is hidden counts as closed, as does none at all. */
    if (!m || !IsWindowVisible(m)) {
        printf("      %-24s menu closed\n", label);
        return;
    }
    /* The message goes to the thread that shows the menu, which answers from within the menu's
       loop. The HMENU it returns gives access to items, texts and states by position. */
    menu = (HMENU)SendMessageA(m, MN_GETHMENU, 0, 0);
    n = GetMenuItemCount(menu);
    printf("      %-24s", label);
    for (i = 0; i < n; i++) {
        char text[64] = "";
        UINT state = GetMenuState(menu, (UINT)i, MF_BYPOSITION);
        GetMenuStringA(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        /* Separators print as a bar. Other items are printed with "(grey)" when they cannot be
           chosen and in brackets when highlighted, so "[Copy (grey)]" is a highlighted item that
           is not available. */
        if (state & MF_SEPARATOR) {
            printf(" |");
        } else {
            printf(" %s%s%s%s", state & MF_HILITE ? "[" : "", text,
                   state & (MF_GRAYED | MF_DISABLED) ? " (grey)" : "",
                   state & MF_HILITE ? "]" : "");
        }
    }
    printf("\n");
}

/* [z] The edit control's context menu: which items can be chosen. */
static DWORD WINAPI menustate_thread(LPVOID unused) {
    HWND m;
    (void)unused;
    m = menu_window();
    /* The window can be found a little before the menu is completely set up, so there is a short
       wait between finding and reading it. */
    Sleep(100);
    if (!m) {
        printf("    (no menu window)\n");
    } else {
        print_menu(m, "");
    }
    /* Ends the menu's loop, in which the main thread is held. Without it that thread would not
       come back from its pump. */
    tap(VK_ESCAPE);
    return 0;
}

static void menu_states(HWND h, const char* text, int s, int e, const char* clip) {
    setup(h, text, s, e);
    /* NULL and "" are different cases here: NULL empties the clipboard, so it offers no text
       format, while "" puts an empty text on it. Both may matter for whether Paste is available. */
    if (clip) {
        setclip(clip);
    } else if (OpenClipboard(g_main)) {
        EmptyClipboard();
        CloseClipboard();
    }
    printf("  \"%s\" EM_SETSEL(%d,%d), clipboard %s:\n", text, s, e, clip ? clip : "(empty)");
    /* Five pixels from the right edge lies past these short texts, so the right click does not
       fall on the selected characters. */
    right_click_with(h, -5, menustate_thread, 900);
    printf("    after: \"%s\" %s\n", txt(h), selcaret(h));
}

static void probe_menu_states(HINSTANCE hi) {
    HWND ro;
    printf("\n[z] the edit's context menu, items that can be chosen (SendInput)\n");
    foreground(g_edit);
    menu_states(g_edit, "", 0, 0, "789");
    menu_states(g_edit, "", 0, 0, NULL);
    menu_states(g_edit, "123", 1, 1, "789");
    menu_states(g_edit, "123", 1, 1, NULL);
    menu_states(g_edit, "123", 0, 0, "789");
    menu_states(g_edit, "123", 3, 3, "789");
    menu_states(g_edit, "123", 1, 2, NULL);
    /* The same selection given backwards, so the "after" line can show whether the menu changes
       which end is active. */
    menu_states(g_edit, "123", 2, 1, "789");
    menu_states(g_edit, "123", 0, 2, "789");
    menu_states(g_edit, "123", 1, 3, "789");
    menu_states(g_edit, "123", 0, 3, "789");
    menu_states(g_edit, "123", 3, 0, "789");
    menu_states(g_edit, "123", 0, 3, "");
    ro = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, 320, 40,
                         100, 24, g_main, (HMENU)ID_NARROW, hi, NULL);
    /* selcaret() reads the caret of the focused control, so the read-only field has to have the
       focus before its cases are run. */
    SetFocus(ro);
    pump(30);
    printf("  read-only:\n");
    menu_states(ro, "123", 1, 2, "789");
    menu_states(ro, "123", 0, 3, "789");
    DestroyWindow(ro);
    /* after a change, for Undo */
    foreground(g_edit);
    setup(g_edit, "123", 3, 3);
    /* Typed with a real key after setup(), so there is a change for the menu's Undo item to offer;
       the cases before it start from a text just set. */
    tap('4');
    pump(60);
    printf("  after typing '4' at the end of \"123\":\n");
    right_click_with(g_edit, -5, menustate_thread, 900);
    SetCursorPos(1200, 1000);
}

/* [aa] Keys and the mouse in an edit, with the caret's end of the selection. */
static void edit_key(const char* text, int s, int e, WORD vk, int shift, int control) {
    /* One row for one key: fresh text and selection, the key, then the text, the selection with
       its active end, and the log that setup() had emptied. It works on g_edit, which must have
       the focus. */
    setup(g_edit, text, s, e);
    press(vk, shift, control, 0);
    printf("  \"%s\" EM_SETSEL(%d,%d), %s%s%s: \"%s\" %s\n", text, s, e, control ? "Ctrl+" : "",
           shift ? "Shift+" : "", keyname(vk), txt(g_edit), selcaret(g_edit));
    printlog("notifications");
}

static void probe_edit_keys(void) {
    static const WORD moves[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END};
    unsigned i;
    int shift, control;
    printf("\n[aa] keys in an edit (SendInput), selection and the caret's position\n");
    foreground(g_edit);
    /* Six keys, with and without Control and Shift, each from a bare caret, a selection forwards
       and the same selection backwards: 6 x 2 x 2 x 3 = 72 rows. */
    for (i = 0; i < sizeof moves / sizeof moves[0]; i++) {
        for (control = 0; control < 2; control++) {
            for (shift = 0; shift < 2; shift++) {
                edit_key("ab cd ef", 4, 4, moves[i], shift, control);
                edit_key("ab cd ef", 1, 4, moves[i], shift, control);
                edit_key("ab cd ef", 4, 1, moves[i], shift, control);
            }
        }
    }
    /* Extending twice, and turning back over the anchor. */
    setup(g_edit, "123456", 3, 3);
    /* The anchor is at 3. If each press moves the active end by one, two to the left bring it to 1
       and three to the right then to 4, across the anchor, so the selection would turn from (1,3)
       into (3,4). */
    press(VK_LEFT, 1, 0, 0);
    press(VK_LEFT, 1, 0, 0);
    printf("  \"123456\" caret 3, Shift+Left twice: %s\n", selcaret(g_edit));
    press(VK_RIGHT, 1, 0, 0);
    press(VK_RIGHT, 1, 0, 0);
    press(VK_RIGHT, 1, 0, 0);
    printf("    then Shift+Right three times: %s\n", selcaret(g_edit));
    press(VK_HOME, 1, 0, 0);
    printf("    then Shift+Home: %s\n", selcaret(g_edit));
    press(VK_END, 1, 0, 0);
    printf("    then Shift+End: %s\n", selcaret(g_edit));
    /* Control characters and clipboard keys. */
    setclip("xy");
    /* 'A' with Control, once from a caret and once with the whole text already selected. */
    edit_key("123", 1, 1, 'A', 0, 1);
    edit_key("123", 0, 3, 'A', 0, 1);
    edit_key("12 45", 5, 5, VK_BACK, 0, 1);
    edit_key("12 45", 1, 3, VK_BACK, 0, 1);
    /* "xy" is put back before each case that may copy or paste, so an unchanged "xy" afterwards
       means that the key copied nothing. */
    setclip("xy");
    edit_key("12345", 1, 3, 'C', 0, 1);
    printf("    clipboard %s\n", getclip());
    setclip("xy");
    edit_key("12345", 2, 2, 'C', 0, 1);
    printf("    clipboard %s\n", getclip());
    setclip("xy");
    edit_key("12345", 1, 3, 'X', 0, 1);
    printf("    clipboard %s\n", getclip());
    setclip("xy");
    edit_key("12345", 2, 2, 'X', 0, 1);
    printf("    clipboard %s\n", getclip());
    setclip("xy");
    edit_key("12345", 1, 3, 'V', 0, 1);
    setclip("xy");
    edit_key("12345", 3, 1, 'V', 0, 1);
    setclip("xy");
    /* Shift+Insert and Ctrl+Insert are the older keys for paste and copy, tested beside the
       letters. */
    edit_key("12345", 2, 2, VK_INSERT, 1, 0);
    setclip("xy");
    edit_key("12345", 1, 3, VK_INSERT, 0, 1);
    printf("    clipboard %s\n", getclip());
    /* Keys that a single-line edit outside a dialog may ignore, take as a character or answer
       otherwise. pump() does not call IsDialogMessage(), so Tab and Enter reach the control
       itself. */
    edit_key("12345", 2, 2, VK_RETURN, 0, 0);
    edit_key("12345", 2, 2, VK_ESCAPE, 0, 0);
    edit_key("12345", 2, 2, VK_TAB, 0, 0);
    edit_key("12345", 2, 2, VK_RETURN, 0, 1);
    edit_key("12345", 2, 2, VK_SPACE, 0, 1);
    /* Sent clipboard messages with nothing selected. */
    setclip("xy");
    setup(g_edit, "12345", 2, 2);
    /* Three messages in a row on the same bare caret; if none of them does anything, text, caret
       and clipboard come out as they were put in. */
    SendMessageA(g_edit, WM_COPY, 0, 0);
    SendMessageA(g_edit, WM_CUT, 0, 0);
    SendMessageA(g_edit, WM_CLEAR, 0, 0);
    printf("  \"12345\" caret 2, WM_COPY, WM_CUT, WM_CLEAR: \"%s\" %s, clipboard %s\n", txt(g_edit),
           selcaret(g_edit), getclip());
    printlog("notifications");
    setclip("xy");
    setup(g_edit, "12345", 3, 1);
    SendMessageA(g_edit, WM_CLEAR, 0, 0);
    printf("  \"12345\" EM_SETSEL(3,1), WM_CLEAR: \"%s\" %s, clipboard %s\n", txt(g_edit),
           selcaret(g_edit), getclip());
    printlog("notifications");
    setup(g_edit, "12345", 3, 1);
    SendMessageA(g_edit, WM_CUT, 0, 0);
    printf("  \"12345\" EM_SETSEL(3,1), WM_CUT: \"%s\" %s, clipboard %s\n", txt(g_edit),
           selcaret(g_edit), getclip());
    printlog("notifications");
    setclip("");
    setup(g_edit, "12345", 1, 3);
    SendMessageA(g_edit, WM_PASTE, 0, 0);
    printf("  \"12345\" EM_SETSEL(1,3), WM_PASTE of \"\": \"%s\" %s\n", txt(g_edit),
           selcaret(g_edit));
    printlog("notifications");
    /* The case before this pastes an empty string that is present as CF_TEXT; here there is no
       CF_TEXT at all. With a selection in place the two can differ in whether the selected
       characters are removed. */
    if (OpenClipboard(g_main)) {
        EmptyClipboard();
        CloseClipboard();
    }
    setup(g_edit, "12345", 1, 3);
    SendMessageA(g_edit, WM_PASTE, 0, 0);
    printf("  \"12345\" EM_SETSEL(1,3), WM_PASTE of an empty clipboard: \"%s\" %s\n", txt(g_edit),
           selcaret(g_edit));
    printlog("notifications");
}

/* Gives the x of the boundary before character pos, also for pos at or beyond the end, where there
   is no character to ask about. The text must not be empty, since the estimate starts from its
   last character. */
static int xof(HWND h, int pos) {
    int n = GetWindowTextLengthA(h);
    if (pos < n) {
        return (short)LOWORD(SendMessageA(h, EM_POSFROMCHAR, pos, 0));
    }
    {
        LRESULT last = SendMessageA(h, EM_POSFROMCHAR, n - 1, 0);
        LRESULT before = n > 1 ? SendMessageA(h, EM_POSFROMCHAR, n - 2, 0) : 0;
        /* The last character's width is taken to be that of the one before it, which holds for
           digits of equal width; a single character counts as 6 pixels. Each position past the end
           adds another 6. In "123456", position 6 is the left edge of '6' plus the width of '5'. */
        int w = n > 1 ? (short)LOWORD(last) - (short)LOWORD(before) : 6;
        return (short)LOWORD(last) + w + (pos - n) * 6;
    }
}

/* The pointer is placed, and the display's answer to the move taken, before Shift goes down: a
   move event from the X server carries the modifiers that it knows of, and Wine would take Shift
   as released. */
static void shift_click(HWND h, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(h, &p);
    SetCursorPos(p.x, p.y);
    /* Longer pumps than in click(): the move has to be finished before Shift goes down, and Shift
       has to be known before the button does. */
    pump(300);
    key(VK_SHIFT, 0);
    pump(200);
    press_button(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    pump(200);
    key(VK_SHIFT, 1);
    pump(100);
}

static void drag(HWND h, int x0, int x1, int y) {
    /* Presses at x0, passes through the middle, goes on to x1 and releases there, pumping after
       each step, so the control sees a press, moves with the button held, and a release. x1 may
       lie outside the window, as the edit captures the mouse. */
    POINT p = {x0, y}, q = {x1, y};
    INPUT in;
    ClientToScreen(h, &p);
    ClientToScreen(h, &q);
    SetCursorPos(p.x, p.y);
    pump(30);
    memset(&in, 0, sizeof in);
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &in, sizeof in);
    pump(60);
    SetCursorPos((p.x + q.x) / 2, q.y);
    /* SetCursorPos() is followed by an input event with a move of 0, which makes a mouse move at
       the new place with the button still down. The same event is sent again after the second
       SetCursorPos(), since only the flags and distances are set here. */
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    in.mi.dx = 0;
    in.mi.dy = 0;
    SendInput(1, &in, sizeof in);
    pump(60);
    SetCursorPos(q.x, q.y);
    SendInput(1, &in, sizeof in);
    pump(60);
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    pump(100);
}

static void probe_edit_mouse(void) {
    /* Each row is the start and end given to EM_SETSEL and the boundary to click with Shift held.
       The clicks fall inside, outside and on the other side of the anchor, for selections made in
       both directions. */
    static const int cases[][3] = {{2, 2, 5}, {4, 1, 5}, {1, 4, 2},
                                   {1, 4, 0}, {0, 0, 4}, {3, 3, 1}};
    int y = 8, i;
    printf("\n[ab] the mouse in an edit (SendInput)\n");
    foreground(g_edit);
    for (i = 0; i < 6; i++) {
        setup(g_edit, "123456", cases[i][0], cases[i][1]);
        shift_click(g_edit, xof(g_edit, cases[i][2]), y);
        printf("  \"123456\" EM_SETSEL(%d,%d), Shift+click at %d: %s\n", cases[i][0], cases[i][1],
               cases[i][2], selcaret(g_edit));
        pump(600);
    }
    setup(g_edit, "123456", 0, 0);
    drag(g_edit, xof(g_edit, 1), xof(g_edit, 5), y);
    /* Also asks for the mouse capture after the release, which should be over by then if the
       control gave it up. */
    printf("  \"123456\" drag from 1 to 5: %s, capture %s\n", selcaret(g_edit),
           GetCapture() ? "held" : "none");
    pump(600);
    setup(g_edit, "123456", 0, 0);
    drag(g_edit, xof(g_edit, 5), xof(g_edit, 2), y);
    printf("  \"123456\" drag from 5 to 2: %s;", selcaret(g_edit));
    /* Extending by one more key after a drag to the left shows which end the drag left active. */
    press(VK_RIGHT, 1, 0, 0);
    printf(" Shift+Right: %s\n", selcaret(g_edit));
    pump(600);
    setup(g_edit, "123456", 0, 0);
    /* A negative client x is fine for ClientToScreen(), so the drag ends outside the control's
       left edge. */
    drag(g_edit, xof(g_edit, 4), -30, y);
    printf("  \"123456\" drag from 4 to 30 px left of the edit: %s\n", selcaret(g_edit));
    pump(600);
    setup(g_edit, "123456", 0, 0);
    drag(g_edit, xof(g_edit, 2), xof(g_edit, 6) + 40, y);
    printf("  \"123456\" drag from 2 to 40 px past the end: %s\n", selcaret(g_edit));
    pump(600);
    /* double click in an edit that has no focus, and the anchor it leaves */
    setup(g_edit3, "hello world foo", 0, 0);
    /* The focus is put in the other edit on purpose, so the first of the two clicks has to fetch
       it and the second still has to select the word. */
    SetFocus(g_edit);
    pump(30);
    clearlog();
    click(g_edit3, xof(g_edit3, 8) + 2, y, 2);
    pump(200);
    printf("  double click on 'r' of \"hello world foo\", focus in another edit: %s, focus %s\n",
           selcaret(g_edit3), GetFocus() == g_edit3 ? "moved" : "not moved");
    printlog("notifications");
    /* After a word is selected by double click, Shift with an arrow moves one end of it; which one
       tells where the anchor was left. The next case does the same in the other direction. */
    press(VK_LEFT, 1, 0, 0);
    printf("    then Shift+Left: %s\n", selcaret(g_edit3));
    pump(600);
    setup(g_edit3, "hello world foo", 0, 0);
    click(g_edit3, xof(g_edit3, 8) + 2, y, 2);
    pump(200);
    press(VK_RIGHT, 1, 0, 0);
    printf("  double click on 'r', then Shift+Right: %s\n", selcaret(g_edit3));
    pump(600);
    SetFocus(g_edit);
}

/* [ac] Buttons: Space and clicks. */
static void button_step(const char* label, HWND b) {
    /* Prints the check mark, the state bits and the focus, then the log, and empties the log as
       combo_state() does. */
    printf("  %-52s -> check %ld, state 0x%lx, focus %s\n", label,
           (long)SendMessageA(b, BM_GETCHECK, 0, 0), (long)SendMessageA(b, BM_GETSTATE, 0, 0),
           GetFocus() == b        ? "button"
           : GetFocus() == g_edit ? "edit"
                                  : "other");
    printlog("notifications");
    clearlog();
}

static void probe_buttons(HINSTANCE hi) {
    HWND check =
        CreateWindowExA(0, "BUTTON", "&Zero", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 250,
                        80, 80, 20, g_main, (HMENU)ID_CHECK, hi, NULL);
    HWND autob =
        CreateWindowExA(0, "BUTTON", "&Auto", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                        340, 80, 80, 20, g_main, (HMENU)ID_AUTO, hi, NULL);
    HWND push = CreateWindowExA(0, "BUTTON", "&Push", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 250, 110,
                                80, 24, g_main, (HMENU)ID_PUSH, hi, NULL);
    /* The same steps run over all three kinds of button, so their rows can be compared one to one. */
    HWND all[3];
    int i;
    all[0] = check;
    all[1] = autob;
    all[2] = push;
    printf("\n[ac] buttons: Space and the mouse (SendInput)\n");
    for (i = 0; i < 3; i++) {
        HWND b = all[i];
        RECT r;
        GetClientRect(b, &r);
        printf(" %s:\n", i == 0 ? "BS_CHECKBOX" : i == 1 ? "BS_AUTOCHECKBOX" : "BS_PUSHBUTTON");
        /* The focus goes back to the edit for each button, so the first click always finds the
           button without it. */
        foreground(g_edit);
        clearlog();
        click(b, r.right / 2, r.bottom / 2, 1);
        pump(200);
        button_step("click, edit focused before", b);
        pump(600);
        click(b, r.right / 2, r.bottom / 2, 2);
        pump(200);
        button_step("double click", b);
        pump(600);
        /* The key's press and release are separate steps, with the state printed between them,
           because a button reacts to both halves. */
        key(VK_SPACE, 0);
        pump(100);
        button_step("Space down", b);
        key(VK_SPACE, 1);
        pump(100);
        button_step("Space up", b);
        /* The focus is taken away between press and release; the row tells whether the click is
           dropped, carried out, or finished when the focus leaves. */
        key(VK_SPACE, 0);
        pump(100);
        SetFocus(g_edit);
        pump(60);
        key(VK_SPACE, 1);
        pump(100);
        button_step("Space down, SetFocus(edit), Space up", b);
        SetFocus(b);
        pump(60);
        clearlog();
        press(VK_RETURN, 0, 0, 0);
        button_step("Enter", b);
        /* 'Z' is the marked letter of the first button, "&Zero". The key goes straight to the
           button without a dialog manager, so this shows whether a button reacts to its own
           mnemonic. */
        press('Z', 0, 0, 0);
        button_step("'z'", b);
        {
            POINT p = {r.right / 2, r.bottom / 2};
            INPUT in;
            ClientToScreen(b, &p);
            SetCursorPos(p.x, p.y);
            pump(30);
            memset(&in, 0, sizeof in);
            in.type = INPUT_MOUSE;
            in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            SendInput(1, &in, sizeof in);
            pump(60);
            button_step("mouse down", b);
            /* 200 by 100 pixels away from its middle is well outside a button 80 wide, with the
               mouse button still held. The state is printed out there and again after coming back. */
            SetCursorPos(p.x + 200, p.y + 100);
            in.mi.dwFlags = MOUSEEVENTF_MOVE;
            SendInput(1, &in, sizeof in);
            pump(60);
            button_step("moved out", b);
            SetCursorPos(p.x, p.y);
            SendInput(1, &in, sizeof in);
            pump(60);
            button_step("moved back in", b);
            in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(1, &in, sizeof in);
            pump(100);
            button_step("released inside", b);
        }
        pump(600);
        SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
        button_step("BM_SETCHECK checked", b);
        SendMessageA(b, BM_SETCHECK, BST_UNCHECKED, 0);
        /* The uncheck is only there to restore the button, so what it notified is dropped. */
        clearlog();
        printf("  WM_GETDLGCODE 0x%lx\n", (long)SendMessageA(b, WM_GETDLGCODE, 0, 0));
    }
    {
        /* The two arrays run in parallel, one style and its printable name in each place; a style
           added to one needs its name at the same index in the other. */
        static const DWORD styles[] = {BS_DEFPUSHBUTTON, BS_GROUPBOX, BS_AUTORADIOBUTTON,
                                       BS_RADIOBUTTON,   BS_3STATE,   BS_AUTO3STATE};
        static const char* names[] = {"BS_DEFPUSHBUTTON", "BS_GROUPBOX", "BS_AUTORADIOBUTTON",
                                      "BS_RADIOBUTTON",   "BS_3STATE",   "BS_AUTO3STATE"};
        unsigned k;
        for (k = 0; k < sizeof styles / sizeof styles[0]; k++) {
            /* The buttons share one place and one id, as each is destroyed before the next is
               created. */
            HWND b = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | styles[k], 250, 140,
                                     80, 24, g_main, (HMENU)ID_PUSH, hi, NULL);
            printf("  %s WM_GETDLGCODE 0x%lx\n", names[k],
                   (long)SendMessageA(b, WM_GETDLGCODE, 0, 0));
            DestroyWindow(b);
        }
    }
    printf("  edit WM_GETDLGCODE 0x%lx, combo 0x%lx, static 0x%lx\n",
           (long)SendMessageA(g_edit, WM_GETDLGCODE, 0, 0),
           (long)SendMessageA(g_combo, WM_GETDLGCODE, 0, 0),
           (long)SendMessageA(g_stOn, WM_GETDLGCODE, 0, 0));
    DestroyWindow(check);
    DestroyWindow(autob);
    DestroyWindow(push);
    SetFocus(g_edit);
    pump(30);
}

/* [ad] The tab order, and the static's enabled state. */
static const char* whichwin(HWND h) {
    /* Turns a handle into the short names of the output. NULL is an answer of its own, and windows
       that main() did not create as a child come out as "other". */
    if (h == g_edit) {
        return "edit";
    }
    if (h == g_edit2) {
        return "edit2";
    }
    if (h == g_edit3) {
        return "edit3";
    }
    if (h == g_combo) {
        return "combo";
    }
    if (h == g_stOn) {
        return "static on";
    }
    if (h == g_stOff) {
        return "static off";
    }
    if (h == NULL) {
        return "NULL";
    }
    return "other";
}

static void probe_taborder(void) {
    /* Starts with NULL, which asks for the first or last tab stop, and includes a static, which is
       no tab stop itself, as a starting point. */
    HWND items[] = {NULL, g_edit, g_edit2, g_stOn, g_combo, g_edit3};
    int i, prev;
    printf(
        "\n[ad] GetNextDlgTabItem over the probe's window (edit, edit2, statics, combo, edit3)\n");
    /* prev is passed on as the direction flag, so 0 walks forwards and 1 backwards. */
    for (prev = 0; prev < 2; prev++) {
        for (i = 0; i < 6; i++) {
            printf("  from %-10s %s -> %s\n", whichwin(items[i]), prev ? "backwards" : "forwards ",
                   whichwin(GetNextDlgTabItem(g_main, items[i], prev)));
        }
    }
    /* A hidden and then a disabled control, to show whether each is skipped and whether one can
       still be the starting point. edit2 is restored after each step, because later probes use it. */
    ShowWindow(g_edit2, SW_HIDE);
    printf("  edit2 hidden: from edit forwards -> %s\n",
           whichwin(GetNextDlgTabItem(g_main, g_edit, FALSE)));
    ShowWindow(g_edit2, SW_SHOW);
    EnableWindow(g_edit2, FALSE);
    printf("  edit2 disabled: from edit forwards -> %s\n",
           whichwin(GetNextDlgTabItem(g_main, g_edit, FALSE)));
    printf("  edit2 disabled: from edit2 forwards -> %s, backwards -> %s\n",
           whichwin(GetNextDlgTabItem(g_main, g_edit2, FALSE)),
           whichwin(GetNextDlgTabItem(g_main, g_edit2, TRUE)));
    EnableWindow(g_edit2, TRUE);
    clearlog();
    EnableWindow(g_stOn, FALSE);
    printlog("static SS_NOTIFY disabled");
    clearlog();
    EnableWindow(g_stOn, TRUE);
    printlog("static SS_NOTIFY enabled");
    clearlog();
    /* The static is already enabled here, so this shows whether a call that changes nothing is
       notified again. */
    EnableWindow(g_stOn, TRUE);
    printlog("static SS_NOTIFY enabled again");
    clearlog();
}

static void probe_showdropdown(void) {
    printf("\n[y3] CB_SHOWDROPDOWN\n");
    SendMessageA(g_combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "8 bit");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "16 bit");
    SendMessageA(g_combo, CB_SETCURSEL, 1, 0);
    SetCursorPos(1200, 1000);
    foreground(g_combo);
    clearlog();
    /* Each direction is sent twice, so the second call finds the list already in the state it asks
       for. */
    SendMessageA(g_combo, CB_SHOWDROPDOWN, TRUE, 0);
    combo_state("CB_SHOWDROPDOWN TRUE");
    SendMessageA(g_combo, CB_SHOWDROPDOWN, TRUE, 0);
    combo_state("CB_SHOWDROPDOWN TRUE again");
    SendMessageA(g_combo, CB_SHOWDROPDOWN, FALSE, 0);
    combo_state("CB_SHOWDROPDOWN FALSE");
    SendMessageA(g_combo, CB_SHOWDROPDOWN, FALSE, 0);
    combo_state("CB_SHOWDROPDOWN FALSE again");
    /* Same message while the edit has the focus; the line after it tells whether opening the list
       by message moves the focus. */
    foreground(g_edit);
    clearlog();
    SendMessageA(g_combo, CB_SHOWDROPDOWN, TRUE, 0);
    combo_state("edit focused, CB_SHOWDROPDOWN TRUE");
    printf("    focus %s\n", GetFocus() == g_combo  ? "combo"
                             : GetFocus() == g_edit ? "edit"
                                                    : "other");
    SendMessageA(g_combo, CB_SHOWDROPDOWN, FALSE, 0);
    combo_state("CB_SHOWDROPDOWN FALSE");
}

/* Set by probe_menu_focus() before it starts the thread below, which needs it to ask about the
   main thread's focus. */
static DWORD g_mainthread;
static DWORD WINAPI focus_thread(LPVOID unused) {
    HWND m = NULL;
    int i;
    GUITHREADINFO gi = {.cbSize = sizeof gi};
    (void)unused;
    /* Up to 40 looks at 50 ms, about two seconds in all; after that the thread goes on and reports
       "none". */
    for (i = 0; i < 40 && !(m = FindWindowA("#32768", NULL)); i++) {
        Sleep(50);
    }
    Sleep(100);
    /* GetFocus() answers for the calling thread only, which here has no windows.
       GetGUIThreadInfo() reads the focus of the main thread while that is held in the menu's loop. */
    GetGUIThreadInfo(g_mainthread, &gi);
    printf("    menu %s, focus %s\n", m ? "open" : "none",
           gi.hwndFocus == g_edit2  ? "edit2 (the clicked one)"
           : gi.hwndFocus == g_edit ? "edit (the one focused before)"
                                    : "other");
    tap(VK_ESCAPE);
    return 0;
}

/* [z2] A right click in an edit that has no focus. */
static void probe_menu_focus(void) {
    POINT pt;
    HANDLE t;
    printf("\n[z2] a right click in an edit without the focus\n");
    g_mainthread = GetCurrentThreadId();
    foreground(g_edit);
    setup(g_edit2, "123456", 1, 3);
    /* Boundary 5 lies outside the selection (1,3), so the final selection also tells whether the
       right click changed it. */
    pt.x = xof(g_edit2, 5);
    pt.y = 8;
    ClientToScreen(g_edit2, &pt);
    SetCursorPos(pt.x, pt.y);
    pump(200);
    /* The thread is started before the button is pressed, for the same reason as in
       right_click_with(): the main thread is not free again until the menu closes. */
    t = CreateThread(NULL, 0, focus_thread, NULL, 0, NULL);
    press_button(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    pump(900);
    WaitForSingleObject(t, 3000);
    CloseHandle(t);
    printf("  after Escape: edit2 %s, focus %s\n", selcaret(g_edit2),
           GetFocus() == g_edit2  ? "edit2"
           : GetFocus() == g_edit ? "edit"
                                  : "other");
    printlog("notifications");
    SetFocus(g_edit);
    pump(30);
}

static void probe_chars(void) {
    /* Each row is a label, a virtual key and the modifiers to hold. The label is only printed; the
       key and the two flags decide what is pressed. */
    static const struct {
        const char* name;
        WORD vk;
        int shift, control;
    } k[] = {
        {"Ctrl+Space", VK_SPACE, 0, 1},
        {"Ctrl+Backspace", VK_BACK, 0, 1},
        {"Ctrl+Enter", VK_RETURN, 0, 1},
        {"Ctrl+[", VK_OEM_4, 0, 1},
        {"Ctrl+]", VK_OEM_6, 0, 1},
        {"Ctrl+\\", VK_OEM_5, 0, 1},
        {"Ctrl+Shift+2", '2', 1, 1},
        {"Ctrl+Shift+6", '6', 1, 1},
        {"Ctrl+Shift+-", VK_OEM_MINUS, 1, 1},
        {"Ctrl+-", VK_OEM_MINUS, 0, 1},
        {"Shift+Tab", VK_TAB, 1, 0},
        {"Ctrl+Tab", VK_TAB, 0, 1},
        {"Shift+Space", VK_SPACE, 1, 0},
        {"Shift+Enter", VK_RETURN, 1, 0},
        {"Shift+Backspace", VK_BACK, 1, 0},
        {"Shift+Escape", VK_ESCAPE, 1, 0},
        {"Ctrl+1", '1', 0, 1},
        {"Ctrl+Shift+A", 'A', 1, 1},
        {"keypad *", VK_MULTIPLY, 0, 0},
        {"keypad +", VK_ADD, 0, 0},
        {"keypad -", VK_SUBTRACT, 0, 0},
        {"keypad /", VK_DIVIDE, 0, 0},
        {"keypad .", VK_DECIMAL, 0, 0},
        {"Ctrl+keypad 5", VK_NUMPAD5, 0, 1},
        {"Shift+keypad 5", VK_NUMPAD5, 1, 0},
        {"Ctrl+keypad -", VK_SUBTRACT, 0, 1},
        {"Ctrl+;", VK_OEM_1, 0, 1},
        {"Ctrl+'", VK_OEM_7, 0, 1},
        {"Ctrl+`", VK_OEM_3, 0, 1},
        {"Ctrl+Shift+[", VK_OEM_4, 1, 1},
        {"Ctrl+keypad *", VK_MULTIPLY, 0, 1},
        {"Ctrl+keypad +", VK_ADD, 0, 1},
        {"Ctrl+keypad /", VK_DIVIDE, 0, 1},
        {"Ctrl+keypad .", VK_DECIMAL, 0, 1},
        {"Ctrl+Shift+keypad -", VK_SUBTRACT, 1, 1},
        {"Ctrl+keypad 0", VK_NUMPAD0, 0, 1},
        {"keypad 5", VK_NUMPAD5, 0, 0},
        {"Ctrl+Shift+Backspace", VK_BACK, 1, 1},
        {"Ctrl+Shift+Space", VK_SPACE, 1, 1},
        {"Ctrl+Shift+Enter", VK_RETURN, 1, 1},
    };
    unsigned i;
    int pass;
    printf("\n[f2] characters that TranslateMessage makes (SendInput, Num Lock %s)\n",
           GetKeyState(VK_NUMLOCK) & 1 ? "on" : "off");
    foreground(g_edit);
    /* This probe has its own message loop and prints just the characters, so the key log of pump()
       is kept off. */
    g_logkeys = 0;
    /* The table runs twice, the second time with Num Lock switched over, because the keypad's keys
       can give different characters in the two states. */
    for (pass = 0; pass < 2; pass++) {
        if (pass) {
            tap(VK_NUMLOCK);
            pump(100);
            printf("  Num Lock %s:\n", GetKeyState(VK_NUMLOCK) & 1 ? "on" : "off");
        }
        for (i = 0; i < sizeof k / sizeof k[0]; i++) {
            MSG msg;
            DWORD end;
            int chars = 0;
            if (k[i].control) {
                key(VK_CONTROL, 0);
            }
            if (k[i].shift) {
                key(VK_SHIFT, 0);
            }
            /* The whole combination is queued, releases included, before any message is taken.
               TranslateMessage() works with the key state that goes along with the messages as
               they are removed, so the modifiers still count for this key. */
            tap(k[i].vk);
            if (k[i].shift) {
                key(VK_SHIFT, 1);
            }
            if (k[i].control) {
                key(VK_CONTROL, 1);
            }
            printf("  %-16s:", k[i].name);
            end = GetTickCount() + 150;
            /* Collects for 150 ms in all, with the same signed difference as in pump(), so a
               wrapped tick count does not end or prolong it. */
            while ((LONG)(end - GetTickCount()) > 0) {
                while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
                        printf(" %s %d", msg.message == WM_CHAR ? "WM_CHAR" : "WM_SYSCHAR",
                               (int)msg.wParam);
                        chars++;
                        /* The character is printed but not dispatched, so the edit's text stays as
                           it was through the whole table. */
                        continue;
                    }
                    TranslateMessage(&msg);
                    /* Key-down messages are translated but kept from the windows, so a key cannot
                       act on a control, for instance by moving the caret. Key releases and the
                       remaining messages are delivered as usual. */
                    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
                        DispatchMessageA(&msg);
                    }
                }
                Sleep(10);
            }
            printf("%s\n", chars ? "" : " none");
        }
    }
}

/* [ae] Alt+F4 with the focus in a control, in a window of its own that stays open. */
static LRESULT CALLBACK keepopen_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    /* Prints the command with its low four bits masked off, since Windows uses those bits itself.
       Everything but WM_CLOSE goes on to DefWindowProcA(), which turns the close command into
       WM_CLOSE. */
    if (m == WM_SYSCOMMAND) {
        printf("    parent: WM_SYSCOMMAND 0x%04lx\n", (long)(w & 0xFFF0));
    }
    if (m == WM_CLOSE) {
        printf("    parent: WM_CLOSE\n");
        /* Returning without DefWindowProcA() keeps the window from being destroyed, so the same
           window can serve for the next key. */
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

static void probe_altf4(HINSTANCE hi) {
    /* A class of its own, so the close request meets keepopen_proc() and not mainproc().
       Notifications of the two controls go there as well and do not appear in the log. */
    WNDCLASSA wc = {0};
    HWND w, e, c;
    printf("\n[ae] F4 with the focus in a control (SendInput)\n");
    wc.lpfnWndProc = keepopen_proc;
    wc.hInstance = hi;
    wc.lpszClassName = "VantrelProbeKeep";
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    w = CreateWindowExA(0, "VantrelProbeKeep", "keep", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 400,
                        400, 200, NULL, NULL, hi, NULL);
    e = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 24, w,
                        (HMENU)1, hi, NULL);
    c = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 50, 100,
                        100, w, (HMENU)2, hi, NULL);
    SetForegroundWindow(w);
    SetFocus(e);
    pump(300);
    printf("  edit, Alt+F4:\n");
    /* The four cases differ in the modifier and in the focused control. The drop-down list matters
       because F4 alone is a key of its own there. */
    press(VK_F4, 0, 0, 1);
    pump(300);
    printf("  edit, F4:\n");
    press(VK_F4, 0, 0, 0);
    pump(300);
    printf("  edit, Ctrl+F4:\n");
    press(VK_F4, 0, 1, 0);
    pump(300);
    SetFocus(c);
    pump(100);
    printf("  drop-down list, Alt+F4:\n");
    press(VK_F4, 0, 0, 1);
    pump(300);
    /* WM_CLOSE is swallowed by the window procedure, so the window is destroyed directly. */
    DestroyWindow(w);
    pump(100);
}

/* [af] Where a click between two boundaries puts the caret, a click on a plain static, and the
   keys of a read-only edit. */
static void probe_clicks_readonly(HINSTANCE hi) {
    HWND ro, label;
    int i;
    int y = 8;
    printf("\n[af] clicks between boundaries (SendInput), \"123456\"\n");
    foreground(g_edit2);
    for (i = 1; i <= 5; i++) {
        int left = xof(g_edit, i - 1), right = xof(g_edit, i);
        int xs[4], k;
        /* Four points in one character: just inside its left edge, the middle rounded down and
           rounded up, and just inside its right edge. For a span of 10 to 17 these are 11, 13, 14
           and 16, so the place where the caret changes side lies between two neighbouring results. */
        xs[0] = left + 1;
        xs[1] = (left + right) / 2;
        xs[2] = (left + right + 1) / 2;
        xs[3] = right - 1;
        for (k = 0; k < 4; k++) {
            setup(g_edit, "123456", 0, 0);
            click(g_edit, xs[k], y, 1);
            pump(150);
            printf("  character %d spans x %d to %d; click at %d: %s\n", i - 1, left, right, xs[k],
                   selcaret(g_edit));
            /* Together with the pump before it this exceeds the usual double-click time, so each
               click is taken as a single one. */
            pump(500);
        }
    }
    printf("\n[af2] a click on a static without SS_NOTIFY\n");
    label = CreateWindowExA(0, "STATIC", "label", WS_CHILD | WS_VISIBLE, 250, 10, 60, 20, g_main,
                            (HMENU)ID_NARROW, hi, NULL);
    clearlog();
    /* This static has no SS_NOTIFY. The log shows what the parent gets, because mainproc() records
       a button press that arrives there. */
    click(label, 10, 10, 1);
    pump(200);
    printlog("the parent saw");
    printf("  WM_NCHITTEST of it: %ld\n",
           (long)SendMessageA(label, WM_NCHITTEST, 0, MAKELPARAM(260, 20)));
    DestroyWindow(label);
    pump(600);
    printf("\n[af3] keys in a read-only edit (SendInput)\n");
    ro = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, 320, 40,
                         100, 24, g_main, (HMENU)ID_NARROW, hi, NULL);
    {
        static const struct {
            WORD vk;
            int shift, control;
        } k[] = {
            {'7', 0, 0}, {VK_BACK, 0, 0}, {VK_DELETE, 0, 0}, {VK_DELETE, 1, 0}, {VK_DELETE, 0, 1},
            {'X', 0, 1}, {'V', 0, 1},     {VK_INSERT, 1, 0}, {'C', 0, 1},       {VK_LEFT, 1, 0},
        };
        unsigned j;
        SetFocus(ro);
        pump(60);
        /* Each key gets a new clipboard marker, text and selection, so a key that did change the
           field or the clipboard would not affect the next row. */
        for (j = 0; j < sizeof k / sizeof k[0]; j++) {
            setclip("xy");
            setup(ro, "12345", 1, 3);
            press(k[j].vk, k[j].shift, k[j].control, 0);
            printf("  \"12345\" (1,3) %s%s%s: \"%s\" %s, clipboard %s\n",
                   k[j].control ? "Ctrl+" : "", k[j].shift ? "Shift+" : "", keyname(k[j].vk),
                   txt(ro), selcaret(ro), getclip());
            printlog("notifications");
        }
        setclip("xy");
        setup(ro, "12345", 1, 3);
        /* The same changes asked for by message, to tell whether the read-only style blocks them
           as it does the keys. EM_REPLACESEL stands apart, being meant for the program and not for
           the user. */
        SendMessageA(ro, WM_PASTE, 0, 0);
        printf("  WM_PASTE: \"%s\"\n", txt(ro));
        setup(ro, "12345", 1, 3);
        SendMessageA(ro, WM_CUT, 0, 0);
        printf("  WM_CUT: \"%s\", clipboard %s\n", txt(ro), getclip());
        setclip("xy");
        setup(ro, "12345", 1, 3);
        SendMessageA(ro, WM_CLEAR, 0, 0);
        printf("  WM_CLEAR: \"%s\"\n", txt(ro));
        setup(ro, "12345", 1, 3);
        SendMessageA(ro, EM_REPLACESEL, 0, (LPARAM) "ab");
        printf("  EM_REPLACESEL \"ab\": \"%s\"\n", txt(ro));
        printlog("notifications");
    }
    DestroyWindow(ro);
    SetFocus(g_edit);
    pump(60);
}

/* ---- [ag]..[ak]: undo, pasted line breaks, menus by keys, the system menu ---- */

/* A text with its control characters written as \r, \n, \t or \xNN. */
static const char* shown(const char* t) {
    /* One static buffer, so two results cannot be used in the same printf; probe_paste_breaks()
       prints its two texts in separate calls for that reason. */
    static char buf[256];
    char* o = buf;
    /* Stops 8 bytes before the end, which leaves room for the longest escape, four characters such
       as \xE9, and the NUL. A longer text is cut there. */
    for (; *t && o < buf + sizeof buf - 8; t++) {
        /* Taken as unsigned, so codes from 128 up compare as greater than 126 and print as two hex
           digits. */
        unsigned char c = (unsigned char)*t;
        if (c == '\r' || c == '\n' || c == '\t') {
            *o++ = '\\';
            *o++ = c == '\r' ? 'r' : c == '\n' ? 'n' : 't';
        } else if (c < 32 || c > 126) {
            o += sprintf(o, "\\x%02X", c);
        } else {
            *o++ = (char)c;
        }
    }
    *o = 0;
    return buf;
}

/* Shows text, selection with caret, and whether there is something to undo. It reads g_edit, which
   must have the focus for the caret to be right. */
static void undo_state(const char* label) {
    printf("    %-44s \"%s\" %s, EM_CANUNDO %ld\n", label, txt(g_edit), selcaret(g_edit),
           (long)SendMessageA(g_edit, EM_CANUNDO, 0, 0));
}

/* Called twice in a row by many cases: the second call tells whether an undo can itself be undone,
   which brings the changed text back. */
static void undo_by_message(void) {
    LRESULT r = SendMessageA(g_edit, EM_UNDO, 0, 0);
    pump(30);
    printf("      EM_UNDO returned %ld\n", (long)r);
    undo_state("after EM_UNDO");
}

/* Types through the keyboard, with '\b' for Backspace. The characters serve as virtual key codes,
   so the text may hold digits and capital letters but not, say, punctuation. The keys are queued
   together and pumped once at the end. */
static void type_text(const char* t) {
    for (; *t; t++) {
        tap(*t == '\b' ? VK_BACK : (WORD)(unsigned char)*t);
    }
    pump(60);
}

/* [ag] The edit's one-level undo: what each kind of change leaves to undo, and the ways to ask
   for it. Typing is real input (SendInput) into the focused edit; a fresh text (WM_SETTEXT) and
   a selection (EM_SETSEL) start each case. */
static void probe_undo(void) {
    printf("\n[ag] the edit's undo (EM_UNDO, EM_CANUNDO)\n");
    foreground(g_edit);
    /* The first row is the state before any typing, so it shows what EM_CANUNDO says right after a
       fresh text. */
    setup(g_edit, "123", 3, 3);
    undo_state("WM_SETTEXT \"123\", caret 3");
    printf("  typing \"45\" at the end of \"123\":\n");
    type_text("45");
    undo_state("typed");
    undo_by_message();
    undo_by_message();
    printf("  typing \"4\", Left, \"5\" at the end of \"123\":\n");
    setup(g_edit, "123", 3, 3);
    /* The caret moves between the two typed characters, to see whether both belong to one undo
       step or the move starts a new one. */
    type_text("4");
    press(VK_LEFT, 0, 0, 0);
    type_text("5");
    undo_state("typed");
    undo_by_message();
    printf("  typing \"98\" over the selection (1,4) of \"123456\":\n");
    /* Typing over a selection both deletes and inserts; the undo tells whether the two are kept as
       one change. */
    setup(g_edit, "123456", 1, 4);
    type_text("98");
    undo_state("typed");
    undo_by_message();
    undo_by_message();
    printf("  three Backspaces at the end of \"123456\":\n");
    setup(g_edit, "123456", 6, 6);
    type_text("\b\b\b");
    undo_state("after the Backspaces");
    undo_by_message();
    printf("  two Deletes at the start of \"123456\":\n");
    setup(g_edit, "123456", 0, 0);
    press(VK_DELETE, 0, 0, 0);
    press(VK_DELETE, 0, 0, 0);
    undo_state("after the Deletes");
    undo_by_message();
    printf("  typing \"45\" then a Backspace at the end of \"123\":\n");
    setup(g_edit, "123", 3, 3);
    /* Typing followed by Backspace, and below it Backspace followed by typing, show how opposite
       changes at the same place are joined or replace each other. */
    type_text("45\b");
    undo_state("typed");
    undo_by_message();
    printf("  Backspace then \"7\" at the end of \"123\":\n");
    setup(g_edit, "123", 3, 3);
    type_text("\b7");
    undo_state("typed");
    undo_by_message();
    printf("  WM_PASTE of \"789\" over the selection (1,3) of \"123456\":\n");
    setclip("789");
    setup(g_edit, "123456", 1, 3);
    SendMessageA(g_edit, WM_PASTE, 0, 0);
    undo_state("pasted");
    undo_by_message();
    undo_by_message();
    printf("  typing \"4\" at the end of \"123\", then WM_PASTE of \"789\":\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    /* A paste right after a typed character, without a new setup(), to see whether the undo takes
       back the paste alone or the character as well. */
    SendMessageA(g_edit, WM_PASTE, 0, 0);
    undo_state("pasted");
    undo_by_message();
    printf("  WM_CUT and WM_CLEAR of the selection (1,3) of \"123456\":\n");
    setup(g_edit, "123456", 1, 3);
    SendMessageA(g_edit, WM_CUT, 0, 0);
    undo_state("after WM_CUT");
    undo_by_message();
    setup(g_edit, "123456", 1, 3);
    SendMessageA(g_edit, WM_CLEAR, 0, 0);
    undo_state("after WM_CLEAR");
    undo_by_message();
    printf("  EM_REPLACESEL of \"x\" over (1,2) of \"123\", fCanUndo TRUE and FALSE:\n");
    setup(g_edit, "123", 1, 2);
    /* The same replacement with fCanUndo TRUE and then FALSE; the flag says whether the change
       should be kept for undoing. */
    SendMessageA(g_edit, EM_REPLACESEL, TRUE, (LPARAM) "x");
    undo_state("EM_REPLACESEL TRUE");
    undo_by_message();
    setup(g_edit, "123", 1, 2);
    SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "x");
    undo_state("EM_REPLACESEL FALSE");
    undo_by_message();
    printf("  typing \"4\", then WM_SETTEXT, EM_SETSEL, EM_EMPTYUNDOBUFFER:\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SetWindowTextA(g_edit, "999");
    undo_state("after WM_SETTEXT \"999\"");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, EM_SETSEL, 0, 1);
    undo_state("after EM_SETSEL(0,1)");
    undo_by_message();
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, EM_EMPTYUNDOBUFFER, 0, 0);
    undo_state("after EM_EMPTYUNDOBUFFER");
    printf("  a character refused at the limit (EM_SETLIMITTEXT 3, \"123\" caret 3, '4'):\n");
    setup(g_edit, "123", 3, 3);
    /* The limit goes to the length the text already has, so the typed character must be refused.
       Setting it to 0 after the case gives g_edit its default maximum back for the cases that
       follow. */
    SendMessageA(g_edit, EM_SETLIMITTEXT, 3, 0);
    type_text("4");
    undo_state("typed");
    SendMessageA(g_edit, EM_SETLIMITTEXT, 0, 0);
    printf("  the keys and the menu after typing \"4\" at the end of \"123\":\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    /* Each press has its own row: Ctrl+Z twice, Alt+Backspace, and the letter of the menu's item.
       They can be compared with the result of the EM_UNDO message above. */
    press('Z', 0, 1, 0);
    undo_state("Ctrl+Z");
    press('Z', 0, 1, 0);
    undo_state("Ctrl+Z again");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    press(VK_BACK, 0, 0, 1);
    undo_state("Alt+Backspace");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    context_menu_then(g_edit, 'U');
    undo_state("the context menu's Undo ('U')");
}

/* One case of the further undo rows: a fresh text and selection, then `steps`, each a typed
   character, '\b' (Backspace), '<' (Left), '>' (Right), 'D' (Delete) or 'U' (EM_UNDO). */
static void undo_case(const char* text, int s, int e, const char* steps) {
    /* Example: with "123", caret 3 and steps "4U5", it types 4, sends EM_UNDO and prints that
       state, types 5, prints the final state and then undoes twice. Because 'D' and 'U' are
       commands, those letters cannot be typed in a case. */
    const char* p;
    printf("  \"%s\" (%d,%d), steps \"%s\":\n", text, s, e, shown(steps));
    setup(g_edit, text, s, e);
    for (p = steps; *p; p++) {
        if (*p == '<' || *p == '>' || *p == 'D') {
            press(*p == '<' ? VK_LEFT : *p == '>' ? VK_RIGHT : VK_DELETE, 0, 0, 0);
        } else if (*p == 'U') {
            undo_by_message();
            /* undo_by_message() has already pumped and printed, so the loop goes straight to the
               next step. */
            continue;
        } else {
            /* type_text() takes a string, so the single character gets a NUL of its own. '\b'
               passes through here too and becomes Backspace there. */
            char one[2] = {*p, 0};
            type_text(one);
        }
    }
    undo_state("after the steps");
    undo_by_message();
    undo_by_message();
}

/* [ag2] More of the undo: where typing joins the change to undo, where an empty undo leaves the
   caret, what EM_UNDO notifies, the program's own EM_REPLACESEL and WM_SETTEXT, and the
   messages of Ctrl+Z and Alt+Backspace. */
/* [ag3] WM_SETTEXT after a change: what it leaves to undo when it writes the text that the
   control already holds, the empty one among them. */
static void probe_settext_undo(void) {
    /* Start text, what is typed at its end, and the text then written. In {"4", "\b", ""} the
       Backspace has already emptied the control when "" is written, so nothing changes; {"4",
       "\b", "5"} writes a different text for comparison. */
    static const struct {
        const char* text;
        const char* typed;
        const char* written;
    } cases[] = {{"4", "\b", ""}, {"4", "\b", "5"}, {"45", "\b", "4"}, {"", "7", "7"}};
    unsigned i;
    printf("\n[ag3] WM_SETTEXT after a change (typed at the end of the text)\n");
    foreground(g_edit);
    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        char label[64];
        /* The caret goes to the end of the start text; for the empty one that is 0. */
        const int end = (int)strlen(cases[i].text);
        setup(g_edit, cases[i].text, end, end);
        type_text(cases[i].typed);
        SetWindowTextA(g_edit, cases[i].written);
        snprintf(label, sizeof label, "\"%s\", %s, WM_SETTEXT \"%s\"", cases[i].text,
                 cases[i].typed[0] == '\b' ? "Backspace" : cases[i].typed, cases[i].written);
        undo_state(label);
        undo_by_message();
    }
}

static void probe_undo_more(void) {
    printf("\n[ag2] more of the edit's undo\n");
    foreground(g_edit);
    /* The strings use the step letters of undo_case(). The first group moves the caret away and
       partly back between typed characters, the ones after it mix Backspace, Delete and typing at
       the same place and over a selection. */
    undo_case("123", 3, 3, "45<6");
    undo_case("123", 3, 3, "4<<5");
    undo_case("123", 3, 3, "4<5>6");
    undo_case("123", 3, 3, "\b\b7");
    undo_case("123", 3, 3, "\b78");
    undo_case("123", 3, 3, "\b<7");
    undo_case("123", 3, 3, "\b7\b");
    undo_case("123456", 1, 4, "98\b");
    undo_case("123456", 3, 3, "D\b");
    undo_case("123456", 3, 3, "\bD");
    undo_case("123456", 3, 3, "\b<\b");
    undo_case("1234", 1, 1, "9D");
    undo_case("123", 3, 3, "4U5");
    undo_case("123", 3, 3, "4U<5");
    undo_case("123456", 2, 4, "D");
    undo_case("123456", 2, 4, "\b\b");
    undo_case("123456", 2, 4, "D7");
    printf("  a deletion next to the last one, then typing over a selection:\n");
    setup(g_edit, "123456", 6, 6);
    /* Backspace leaves "12345", so the selection (3,5) set next covers its last two characters and
       ends exactly where the deletion took place. */
    type_text("\b");
    SendMessageA(g_edit, EM_SETSEL, 3, 5);
    type_text("9");
    undo_state("\"123456\", Backspace, (3,5), '9'");
    undo_by_message();
    printf("  EM_UNDO with nothing to undo:\n");
    setup(g_edit, "123", 2, 2);
    undo_state("WM_SETTEXT \"123\", (2,2)");
    undo_by_message();
    setup(g_edit, "123", 2, 2);
    type_text("4");
    SendMessageA(g_edit, EM_SETSEL, 0, 0);
    /* A new text after a typed character, and below it an emptied undo buffer, are two ways to
       have nothing left to undo. The caret is placed after each, so the rows show whether EM_UNDO
       still moves it. */
    SetWindowTextA(g_edit, "999");
    SendMessageA(g_edit, EM_SETSEL, 3, 3);
    undo_state("'4' at 2, WM_SETTEXT \"999\", (3,3)");
    undo_by_message();
    setup(g_edit, "123", 2, 2);
    type_text("4");
    SendMessageA(g_edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageA(g_edit, EM_SETSEL, 0, 0);
    undo_state("'4' at 2, EM_EMPTYUNDOBUFFER, (0,0)");
    undo_by_message();
    {
        /* In new controls, where no change was made before. */
        HWND kept = g_edit;
        static const char* const labels[] = {"new \"123\", (1,2)",
                                             "new \"123\", (1,2), EM_REPLACESEL FALSE \"x\""};
        int i;
        for (i = 0; i < 2; i++) {
            /* undo_state() and undo_by_message() act on g_edit, so the variable is pointed at the
               new control for the length of the loop. The true handle must be put back afterwards,
               as this one is destroyed. The control gets no focus, so the caret column does not
               describe it. */
            g_edit = CreateWindowExA(0, "EDIT", "123", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 200,
                                     200, 24, g_main, (HMENU)(INT_PTR)ID_NARROW, NULL, NULL);
            SendMessageA(g_edit, EM_SETSEL, 1, 2);
            if (i == 1) {
                SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "x");
            }
            undo_state(labels[i]);
            undo_by_message();
            DestroyWindow(g_edit);
        }
        g_edit = kept;
    }
    printf("  what EM_UNDO notifies, and EM_GETMODIFY:\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    /* The flag is cleared after the typing, so the value read below is the work of EM_UNDO alone. */
    SendMessageA(g_edit, EM_SETMODIFY, FALSE, 0);
    clearlog();
    SendMessageA(g_edit, EM_UNDO, 0, 0);
    printlog("EM_UNDO of '4'");
    printf("    EM_GETMODIFY %ld\n", (long)SendMessageA(g_edit, EM_GETMODIFY, 0, 0));
    setup(g_edit, "123", 3, 3);
    clearlog();
    SendMessageA(g_edit, EM_UNDO, 0, 0);
    printlog("EM_UNDO with nothing to undo");
    printf("    EM_GETMODIFY %ld\n", (long)SendMessageA(g_edit, EM_GETMODIFY, 0, 0));
    printf("  the program's own EM_REPLACESEL after typing:\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    /* The program removes the character that was just typed. Whether FALSE leaves the earlier undo
       record, changes it or drops it is what the row shows; the following cases replace at other
       places and with TRUE. */
    SendMessageA(g_edit, EM_SETSEL, 3, 4);
    SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "");
    undo_state("'4', (3,4), EM_REPLACESEL FALSE \"\"");
    undo_by_message();
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, EM_SETSEL, 0, 0);
    SendMessageA(g_edit, EM_REPLACESEL, FALSE, (LPARAM) "");
    undo_state("'4', (0,0), EM_REPLACESEL FALSE \"\"");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, EM_SETSEL, 1, 2);
    SendMessageA(g_edit, EM_REPLACESEL, TRUE, (LPARAM) "");
    undo_state("'4', (1,2), EM_REPLACESEL TRUE \"\"");
    undo_by_message();
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, EM_SETSEL, 4, 4);
    SendMessageA(g_edit, EM_REPLACESEL, TRUE, (LPARAM) "56");
    undo_state("'4', (4,4), EM_REPLACESEL TRUE \"56\"");
    undo_by_message();
    printf("  Ctrl+Z and Alt+Backspace as messages:\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    /* 26 is the character that Ctrl+Z gives, as Z is the 26th letter. The message alone is tested
       first, then the key-down of 'Z' without Control, then both forms for Alt+Backspace, to find
       which message the edit acts on. */
    SendMessageA(g_edit, WM_CHAR, 26, 0x002C0001);
    undo_state("WM_CHAR 26");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, WM_KEYDOWN, 'Z', 0x002C0001);
    undo_state("WM_KEYDOWN 'Z' (Control up)");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, WM_SYSKEYDOWN, VK_BACK, 0x200E0001);
    undo_state("WM_SYSKEYDOWN VK_BACK, Alt bit");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    SendMessageA(g_edit, WM_SYSCHAR, 8, 0x200E0001);
    undo_state("WM_SYSCHAR 8, Alt bit");
    printf("  Ctrl+Z and Alt+Backspace by SendInput, the messages logged:\n");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    /* The key log is on just for this one press, so the output holds the messages of the
       combination and not those of the typing before it. */
    g_logkeys = 1;
    press('Z', 0, 1, 0);
    g_logkeys = 0;
    undo_state("Ctrl+Z");
    setup(g_edit, "123", 3, 3);
    type_text("4");
    g_logkeys = 1;
    press(VK_BACK, 0, 0, 1);
    g_logkeys = 0;
    undo_state("Alt+Backspace");
    printf("  a paste cut at the limit (EM_SETLIMITTEXT 5, \"123\" caret 3, \"6789\"):\n");
    setup(g_edit, "123", 3, 3);
    /* With three characters present and a limit of 5, two of the four pasted ones fit. The undo
       then has to take back what went in and not what was on the clipboard. */
    SendMessageA(g_edit, EM_SETLIMITTEXT, 5, 0);
    setclip("6789");
    SendMessageA(g_edit, WM_PASTE, 0, 0);
    undo_state("pasted");
    undo_by_message();
    undo_by_message();
    printf("  the limit lowered below the text to undo (\"12345\", select all, '9', limit 2):\n");
    setup(g_edit, "12345", 0, 5);
    /* The limit of 5 from the case before is lifted first, then lowered to 2 once the '9' has
       replaced the text. Undoing would bring back five characters, more than the limit now allows.
       The last line restores the default. */
    SendMessageA(g_edit, EM_SETLIMITTEXT, 0, 0);
    type_text("9");
    SendMessageA(g_edit, EM_SETLIMITTEXT, 2, 0);
    undo_state("typed, limit 2");
    undo_by_message();
    SendMessageA(g_edit, EM_SETLIMITTEXT, 0, 0);
}

/* [aj2] How far PageUp and PageDown move in a drop-down list: five items, lists of several
   heights, at the prefix's display scale; the keys sent to the box, closed and opened. */
static void probe_combo_page_size(void) {
    /* Heights given to CreateWindowExA(). For a drop-down list this figure includes the list and
       not just the closed box, so it governs how many items can show at once and with that,
       perhaps, the size of a page. */
    static const int heights[] = {40, 65, 80, 100, 130, 200};
    static const char* const items[] = {"one", "two", "three", "four", "five"};
    unsigned h, i;
    int opened;
    printf("\n[aj2] PageUp and PageDown by the list's height (five items)\n");
    for (h = 0; h < sizeof heights / sizeof heights[0]; h++) {
        /* Each height is tried twice with a new control, first closed and then opened, so no state
           is carried from one to the other. */
        for (opened = 0; opened < 2; opened++) {
            HWND c = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                                     10, 200, 100, heights[h], g_main, NULL, NULL, NULL);
            COMBOBOXINFO info;
            RECT box, list;
            int at[4];
            for (i = 0; i < 5; i++) {
                SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)items[i]);
            }
            SetFocus(c);
            SendMessageA(c, CB_SETCURSEL, 0, 0);
            if (opened) {
                SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
            }
            pump(30);
            /* Sent to the box, so no pump is needed between the key and the reading of the
               selection. From item 0 the sequence is two pages down and two up, with the index
               kept after each. */
            SendMessageA(c, WM_KEYDOWN, VK_NEXT, 0x01510001);
            at[0] = (int)SendMessageA(c, CB_GETCURSEL, 0, 0);
            SendMessageA(c, WM_KEYDOWN, VK_NEXT, 0x01510001);
            at[1] = (int)SendMessageA(c, CB_GETCURSEL, 0, 0);
            SendMessageA(c, WM_KEYDOWN, VK_PRIOR, 0x01490001);
            at[2] = (int)SendMessageA(c, CB_GETCURSEL, 0, 0);
            SendMessageA(c, WM_KEYDOWN, VK_PRIOR, 0x01490001);
            at[3] = (int)SendMessageA(c, CB_GETCURSEL, 0, 0);
            memset(&info, 0, sizeof info);
            /* GetComboBoxInfo() wants the structure's size filled in. It gives the handle of the
               list window, whose height is printed beside that of the box and of one item. */
            info.cbSize = sizeof info;
            GetComboBoxInfo(c, &info);
            GetWindowRect(c, &box);
            GetWindowRect(info.hwndList, &list);
            printf("  height %3d %s: box %ld, item %ld, list %ld high; PageDown 0 -> %d -> %d, "
                   "PageUp -> %d -> %d\n",
                   heights[h], opened ? "opened" : "closed ", (long)(box.bottom - box.top),
                   (long)SendMessageA(c, CB_GETITEMHEIGHT, 0, 0), (long)(list.bottom - list.top),
                   at[0], at[1], at[2], at[3]);
            SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
            pump(30);
            DestroyWindow(c);
        }
    }
    SetFocus(g_edit);
}

/* [ah] Line breaks and tabs pasted into a single-line edit. */
static void probe_paste_breaks(void) {
    /* Carriage return, line feed, both together and a tab, in the middle, at the start and at the
       end of the text, since a cut at the first break would look different in each place. */
    static const char* const texts[] = {"90\r12", "90\n12", "90\r\n12", "90\t12",
                                        "\r\n12", "12\r\n", "9\n0\n12", "\n12"};
    unsigned i;
    printf("\n[ah] pasted line breaks (WM_PASTE into \"\" and into \"ab\" at 1)\n");
    for (i = 0; i < sizeof texts / sizeof texts[0]; i++) {
        setclip(texts[i]);
        setup(g_edit, "", 0, 0);
        SendMessageA(g_edit, WM_PASTE, 0, 0);
        /* Printed in two calls because shown() uses one static buffer: in a single printf the
           second result would overwrite the first. */
        printf("  \"%s\"", shown(texts[i]));
        printf(" -> \"%s\" %s", shown(txt(g_edit)), selcaret(g_edit));
        setup(g_edit, "ab", 1, 1);
        SendMessageA(g_edit, WM_PASTE, 0, 0);
        printf("; into \"ab\": \"%s\"\n", shown(txt(g_edit)));
    }
}

/* The keys given to the open menu one by one, the menu read after each. */
static const WORD* g_menukeys;
/* Set together with g_menukeys before the thread starts, and left alone until it has ended. The
   array it describes must live that long; the callers use static arrays. */
static int g_menukeycount;
static DWORD WINAPI menukeys_thread(LPVOID unused) {
    HWND m;
    int i;
    (void)unused;
    m = menu_window();
    Sleep(100);
    print_menu(m, "opened:");
    /* Each key is followed by a pause and a fresh look for the menu window, so the output is a
       trace of the highlighted item key by key. */
    for (i = 0; i < g_menukeycount; i++) {
        tap(g_menukeys[i]);
        Sleep(150);
        m = FindWindowA("#32768", NULL);
        print_menu(m, keyname(g_menukeys[i]));
        if (!m || !IsWindowVisible(m)) {
            /* The menu has closed, so the thread ends without the final Escape, which would
               otherwise go to the edit as an ordinary key. */
            return 0;
        }
    }
    tap(VK_ESCAPE);
    return 0;
}

/* A key (with Shift when `shift`), with `reader` started on a second thread first, as
   right_click_with does. */
static void press_with(WORD vk, int shift, LPTHREAD_START_ROUTINE reader, DWORD ms) {
    /* press() pumps, so the menu opens inside it and holds the main thread there. The reader must
       already exist by then, or nobody would close the menu. */
    HANDLE t = CreateThread(NULL, 0, reader, NULL, 0, NULL);
    press(vk, shift, 0, 0);
    pump(ms);
    WaitForSingleObject(t, 4000);
    CloseHandle(t);
}

/* Opens the edit's menu (by a right click, or by the keys of `opener`) and gives it `keys`. */
static void menu_keys(const char* label, const char* text, int s, int e, const WORD* keys, int n,
                      WORD opener, int openerShift) {
    setup(g_edit, text, s, e);
    if (OpenClipboard(g_main)) {
        EmptyClipboard();
        CloseClipboard();
    }
    /* "77" is on the clipboard so that Paste is available, and as a marker: after a copy or a cut
       the printed clipboard differs from it. */
    setclip("77");
    printf("  %s, \"%s\" EM_SETSEL(%d,%d), clipboard \"77\":\n", label, text, s, e);
    g_menukeys = keys;
    g_menukeycount = n;
    if (opener) {
        /* The time grows with the number of keys, since menukeys_thread() spends 150 ms and a
           little more on each: for seven keys it is 400 + 1400 = 1800 ms. An opener of 0 means a
           right click. */
        press_with(opener, openerShift, menukeys_thread, 400 + 200 * (DWORD)n);
    } else {
        right_click_with(g_edit, 40, menukeys_thread, 400 + 200 * (DWORD)n);
    }
    pump(100);
    printf("      after: \"%s\" %s, clipboard %s, focus %s\n", txt(g_edit), selcaret(g_edit),
           getclip(), GetFocus() == g_edit ? "edit" : "other");
}

/* A click made while the menu is open, at the place of character `at` of the edit. */
static int g_clickx, g_clicky;
/* Unlike the other readers this one does not press Escape: the click outside is itself what should
   close the menu, and the last line printed tells whether it did. */
static DWORD WINAPI menuclick_thread(LPVOID unused) {
    HWND m;
    (void)unused;
    m = menu_window();
    Sleep(100);
    print_menu(m, "opened:");
    SetCursorPos(g_clickx, g_clicky);
    Sleep(50);
    press_button(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    Sleep(200);
    m = FindWindowA("#32768", NULL);
    print_menu(m, "after the click:");
    return 0;
}

static void menu_then_click(HWND target, int at) {
    POINT p;
    /* The place of the click is worked out and turned into screen coordinates before the thread
       starts, so the thread only has to move the pointer there while the main thread is held in
       the menu. */
    LRESULT r = SendMessageA(target, EM_POSFROMCHAR, (WPARAM)at, 0);
    p.x = (short)LOWORD(r) + 1;
    p.y = (short)HIWORD(r) + 4;
    ClientToScreen(target, &p);
    g_clickx = p.x;
    g_clicky = p.y;
    setup(g_edit, "1234", 4, 4);
    printf("  \"1234\" caret 4, a right click, then a click at character %d of the %s:\n", at,
           target == g_edit ? "same edit" : "other edit");
    right_click_with(g_edit, 60, menuclick_thread, 900);
    pump(100);
    printf("      after: \"%s\" %s, focus %s\n", txt(g_edit), selcaret(g_edit),
           GetFocus() == g_edit    ? "the edit"
           : GetFocus() == g_edit2 ? "the other edit"
                                   : "other");
    /* For a click in the other edit its selection is printed too, which tells whether the click
       that closed the menu was also passed on to the window under it. */
    if (target != g_edit) {
        printf("      the other edit: %s\n", selcaret(target));
    }
}

/* [ai] The edit's context menu by keys: letters of grey items, Up and Down over grey items, the
   keys that open it, and a click outside it. */
static void probe_menu_keys(void) {
    static const WORD letterC[] = {'C'};
    static const WORD letterT[] = {'T'};
    static const WORD letterP[] = {'P'};
    static const WORD letterA[] = {'A'};
    /* Seven steps down are enough to pass the menu's entries and to show whether the highlight
       goes round at the end. */
    static const WORD downs[] = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN};
    static const WORD up[] = {VK_UP, VK_UP, VK_UP};
    static const WORD downUp[] = {VK_DOWN, VK_UP, VK_UP};
    static const WORD home[] = {VK_END, VK_HOME, VK_RIGHT, VK_LEFT};
    static const WORD enter[] = {VK_RETURN};
    /* C has no empty arrays, so this holds one entry, but it is passed with a count of 0 and the
       entry is not read. It serves the cases where only the opening key matters. */
    static const WORD none[] = {0};
    printf("\n[ai] the edit's context menu by keys (SendInput; [item] is the highlighted one)\n");
    foreground(g_edit);
    /* The caret cases (2,2) have nothing selected, which leaves Copy and Cut grey; the pairs with
       (0,2) and (0,1) give the same keys a menu with a selection. The last two arguments name an
       opening key and its Shift, or 0 for a right click. */
    menu_keys("'C' with Copy grey", "42", 2, 2, letterC, 1, 0, 0);
    menu_keys("'T' with Cut grey", "42", 2, 2, letterT, 1, 0, 0);
    menu_keys("'C' with Copy enabled", "42", 0, 2, letterC, 1, 0, 0);
    menu_keys("'P' (Paste)", "42", 2, 2, letterP, 1, 0, 0);
    menu_keys("'A' (Select All)", "42", 2, 2, letterA, 1, 0, 0);
    menu_keys("Down seven times", "42", 2, 2, downs, 7, 0, 0);
    menu_keys("Down seven times, all enabled", "42", 0, 1, downs, 7, 0, 0);
    menu_keys("Up three times", "42", 2, 2, up, 3, 0, 0);
    menu_keys("Up three times, all enabled", "42", 0, 1, up, 3, 0, 0);
    menu_keys("Down, Up, Up", "42", 2, 2, downUp, 3, 0, 0);
    menu_keys("End, Home, Right, Left", "42", 2, 2, home, 4, 0, 0);
    menu_keys("Enter with nothing highlighted", "42", 2, 2, enter, 1, 0, 0);
    menu_keys("Shift+F10", "42", 1, 1, none, 0, VK_F10, 1);
    menu_keys("the Applications key", "42", 1, 1, none, 0, VK_APPS, 0);
    menu_then_click(g_edit, 1);
    menu_then_click(g_edit2, 0);
}

/* [ai2] Space in the edit's open menu: with nothing highlighted, on a greyed item, on one that
   can be chosen. */
static void probe_menu_space(void) {
    /* The three sequences put the highlight nowhere, on the first item and on the last one before
       Space is pressed. */
    static const WORD space[] = {VK_SPACE};
    static const WORD downSpace[] = {VK_DOWN, VK_SPACE};
    static const WORD upSpace[] = {VK_UP, VK_SPACE};
    printf("\n[ai2] Space in the edit's context menu (SendInput; [item] is the highlighted one)\n");
    foreground(g_edit);
    menu_keys("Space with nothing highlighted", "42", 2, 2, space, 1, 0, 0);
    menu_keys("Down (Undo, grey), Space", "42", 2, 2, downSpace, 2, 0, 0);
    menu_keys("Up (Select All), Space", "42", 2, 2, upSpace, 2, 0, 0);
}

/* [aj] The drop-down list's PageUp and PageDown, opened and closed, with 3 items. */
static void probe_combo_pages(void) {
    static const WORD keys[] = {VK_NEXT, VK_PRIOR};
    unsigned k;
    int from;
    printf("\n[aj] PageUp and PageDown in the drop-down list (SendInput)\n");
    foreground(g_combo);
    /* Both keys from each of the three items, with the list opened anew each time. The indices 0
       to 2 assume that the combo box holds at least three items, as main() leaves it. */
    for (k = 0; k < 2; k++) {
        for (from = 0; from < 3; from++) {
            combo_close_quietly();
            SendMessageA(g_combo, CB_SETCURSEL, (WPARAM)from, 0);
            press(VK_DOWN, 0, 0, 1);
            clearlog();
            press(keys[k], 0, 0, 0);
            printf("  opened at %d, %s", from, keyname(keys[k]));
            combo_state("");
            combo_close_quietly();
        }
    }
}

/* [ak] Alt+Space: the system menu of a window of the program's style. */
static void probe_system_menu(HINSTANCE hi) {
    static const WORD downs[] = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN};
    /* The class is that of the main window, so mainproc() handles it and leaves the system
       commands to DefWindowProcA(), which shows the system menu. A caption and WS_SYSMENU are
       needed for that menu to exist. */
    HWND w = CreateWindowExA(0, "VantrelProbe", "style",
                             WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 560,
                             40, 300, 200, NULL, NULL, hi, NULL);
    HWND e = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, w,
                             (HMENU)ID_NARROW, hi, NULL);
    HANDLE t;
    printf("\n[ak] Alt+Space in a window of style POPUP|CAPTION|SYSMENU|MINIMIZEBOX\n");
    SetForegroundWindow(w);
    SetFocus(e);
    pump(100);
    g_menukeys = downs;
    g_menukeycount = 4;
    t = CreateThread(NULL, 0, menukeys_thread, NULL, 0, NULL);
    /* Alt+Space is handled in press()'s own pump, so the menu's loop runs in there. The thread
       started one line earlier walks the menu and closes it. */
    press(VK_SPACE, 0, 0, 1);
    pump(1500);
    WaitForSingleObject(t, 4000);
    CloseHandle(t);
    pump(100);
    /* Also tells whether the window still exists, since one of the menu's commands would close it. */
    printf("  after: focus %s, window %s\n", GetFocus() == e ? "the edit" : "other",
           IsWindow(w) ? "open" : "gone");
    DestroyWindow(w);
    pump(50);
}

/* [al] Where the open menu lies: its window and each item, relative to the point of the right
   click or, for Shift+F10, to the edit's client area. */
static POINT g_menuorigin;
/* Reads the rectangles from the second thread while the menu is open. They are in screen
   coordinates and are printed less g_menuorigin, so they do not depend on where the window stands
   on the screen. */
static DWORD WINAPI menugeometry_thread(LPVOID unused) {
    HWND m;
    RECT r;
    HMENU menu;
    int i, n;
    (void)unused;
    m = menu_window();
    Sleep(100);
    if (!m) {
        printf("    (no menu window)\n");
        return 0;
    }
    GetWindowRect(m, &r);
    printf("    menu window (%ld,%ld)-(%ld,%ld), %ldx%ld\n", r.left - g_menuorigin.x,
           r.top - g_menuorigin.y, r.right - g_menuorigin.x, r.bottom - g_menuorigin.y,
           r.right - r.left, r.bottom - r.top);
    menu = (HMENU)SendMessageA(m, MN_GETHMENU, 0, 0);
    n = GetMenuItemCount(menu);
    for (i = 0; i < n; i++) {
        char text[64] = "";
        GetMenuStringA(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        /* Positions count separators as items too. An item for which no rectangle is given is left
           out of the output. */
        if (GetMenuItemRect(NULL, menu, (UINT)i, &r)) {
            printf("      item %d \"%s\": (%ld,%ld)-(%ld,%ld)\n", i, shown(text),
                   r.left - g_menuorigin.x, r.top - g_menuorigin.y, r.right - g_menuorigin.x,
                   r.bottom - g_menuorigin.y);
        }
    }
    tap(VK_ESCAPE);
    return 0;
}

static void menu_geometry(const char* label, int byKeys) {
    RECT r;
    POINT p;
    setup(g_edit, "42", 1, 1);
    GetClientRect(g_edit, &r);
    /* This must be the same point that right_click_with() computes from its argument 40, because
       the printed distances are measured from it. */
    p.x = 40;
    p.y = r.bottom / 2;
    if (byKeys) {
        p.x = 0;
        p.y = 0;
    }
    ClientToScreen(g_edit, &p);
    g_menuorigin = p;
    printf("  %s (relative to %s):\n", label, byKeys ? "the edit's client origin" : "the click");
    if (byKeys) {
        POINT caret;
        /* The caret's place is printed for the keyboard case, so it can be seen whether the menu
           is put at the caret or somewhere else in the control. */
        GetCaretPos(&caret);
        printf("    caret at (%ld,%ld) of the client area\n", caret.x, caret.y);
        press_with(VK_F10, 1, menugeometry_thread, 900);
    } else {
        right_click_with(g_edit, 40, menugeometry_thread, 900);
    }
    pump(100);
}

static void probe_menu_geometry(void) {
    printf("\n[al] where the edit's context menu lies\n");
    foreground(g_edit);
    menu_geometry("a right click at (40, middle) of the edit", 0);
    menu_geometry("Shift+F10", 1);
}

/* [am] Clicks on the items of the open menu: a greyed item, a separator, an enabled item. */
static DWORD WINAPI itemclicks_thread(LPVOID unused) {
    /* Zero-based positions with separators counted, each described by the label at the same index.
       The enabled item comes last, because choosing it is expected to close the menu. */
    static const int items[] = {3, 1, 7};
    static const char* const labels[] = {"greyed Copy", "the separator", "Select All"};
    HWND m;
    HMENU menu;
    int i;
    (void)unused;
    m = menu_window();
    Sleep(100);
    print_menu(m, "opened:");
    menu = (HMENU)SendMessageA(m, MN_GETHMENU, 0, 0);
    for (i = 0; i < 3; i++) {
        RECT r;
        INPUT in[2];
        /* Screen coordinates of one item; the click goes to its middle. The menu is looked up
           again after each click, and the thread ends once it is gone. */
        if (!GetMenuItemRect(NULL, menu, (UINT)items[i], &r)) {
            printf("      (no rectangle for item %d)\n", items[i]);
            return 0;
        }
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Sleep(50);
        memset(in, 0, sizeof in);
        in[0].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].type = INPUT_MOUSE;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof in[0]);
        Sleep(200);
        m = FindWindowA("#32768", NULL);
        print_menu(m, labels[i]);
        if (!m || !IsWindowVisible(m)) {
            return 0;
        }
    }
    tap(VK_ESCAPE);
    return 0;
}

/* The system menu's window and items, relative to the top-left corner of the window. */
static RECT g_sysrect;
/* The counterpart of menugeometry_thread() for the system menu: it measures from the top-left
   corner in g_sysrect, which the probe must have filled before starting it. */
static DWORD WINAPI sysgeometry_thread(LPVOID unused) {
    HWND m;
    RECT r;
    HMENU menu;
    int i, n;
    (void)unused;
    m = menu_window();
    Sleep(100);
    if (!m) {
        printf("    (no menu window)\n");
        return 0;
    }
    GetWindowRect(m, &r);
    printf("    menu window (%ld,%ld)-(%ld,%ld), %ldx%ld\n", r.left - g_sysrect.left,
           r.top - g_sysrect.top, r.right - g_sysrect.left, r.bottom - g_sysrect.top,
           r.right - r.left, r.bottom - r.top);
    menu = (HMENU)SendMessageA(m, MN_GETHMENU, 0, 0);
    n = GetMenuItemCount(menu);
    for (i = 0; i < n; i++) {
        char text[64] = "";
        GetMenuStringA(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        if (GetMenuItemRect(NULL, menu, (UINT)i, &r)) {
            printf("      item %d \"%s\": (%ld,%ld)-(%ld,%ld)\n", i, shown(text),
                   r.left - g_sysrect.left, r.top - g_sysrect.top, r.right - g_sysrect.left,
                   r.bottom - g_sysrect.top);
        }
    }
    tap(VK_ESCAPE);
    return 0;
}

/* Move from the system menu by keys: 'M', then the keys given, the window read after each. */
static HWND g_movewindow;
/* Chooses Move by its letter and then gives the arrow keys, which move the window from the
   keyboard. There is no Escape at the end: the key list has to finish with Enter or Escape itself,
   or the main thread stays in the move loop. */
static DWORD WINAPI move_thread(LPVOID unused) {
    HWND m;
    int i;
    POINT p;
    (void)unused;
    m = menu_window();
    Sleep(100);
    tap('M');
    Sleep(200);
    /* Where the pointer is put when a move by keys begins, relative to the window's corner. After
       each key both the window and the pointer are printed, so it can be seen whether they move
       together. */
    GetCursorPos(&p);
    printf("      after 'M': pointer at (%ld,%ld) of the window\n", p.x - g_sysrect.left,
           p.y - g_sysrect.top);
    for (i = 0; i < g_menukeycount; i++) {
        RECT r;
        tap(g_menukeys[i]);
        Sleep(150);
        GetWindowRect(g_movewindow, &r);
        GetCursorPos(&p);
        printf("      %-8s window at (%ld,%ld), pointer (%ld,%ld)\n", keyname(g_menukeys[i]),
               r.left, r.top, p.x, p.y);
    }
    (void)m;
    return 0;
}

static void probe_menu_clicks(HINSTANCE hi) {
    /* The first list ends with Enter, which keeps the new place, the second with Escape, which
       should give it up. The printed window positions show both. */
    static const WORD moveKeys[] = {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN};
    static const WORD moveBack[] = {VK_LEFT, VK_UP, VK_ESCAPE};
    HANDLE t;
    HWND w, e;
    printf("\n[am] clicks on the items of the edit's menu\n");
    foreground(g_edit);
    /* A bare caret, so nothing can be copied and the item labelled as greyed is indeed not
       available. */
    setup(g_edit, "42", 2, 2);
    right_click_with(g_edit, 40, itemclicks_thread, 1500);
    pump(100);
    printf("      after: \"%s\" %s\n", txt(g_edit), selcaret(g_edit));

    w = CreateWindowExA(0, "VantrelProbe", "style",
                        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 560, 40,
                        300, 200, NULL, NULL, hi, NULL);
    e = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, w,
                        (HMENU)ID_NARROW, hi, NULL);
    g_movewindow = w;
    SetForegroundWindow(w);
    SetFocus(e);
    pump(100);
    /* The corner that both threads below measure from. It is read again before the second move,
       because the first one has left the window in another place. */
    GetWindowRect(w, &g_sysrect);
    {
        POINT origin = {0, 0};
        ClientToScreen(w, &origin);
        printf("  the system menu (window (%ld,%ld)-(%ld,%ld), client origin (%ld,%ld) of it):\n",
               g_sysrect.left, g_sysrect.top, g_sysrect.right, g_sysrect.bottom,
               origin.x - g_sysrect.left, origin.y - g_sysrect.top);
    }
    t = CreateThread(NULL, 0, sysgeometry_thread, NULL, 0, NULL);
    press(VK_SPACE, 0, 0, 1);
    pump(900);
    WaitForSingleObject(t, 3000);
    CloseHandle(t);
    pump(100);
    printf("  Move by keys, then Enter:\n");
    g_menukeys = moveKeys;
    g_menukeycount = 4;
    t = CreateThread(NULL, 0, move_thread, NULL, 0, NULL);
    /* The thread waits for the menu, and press() both opens it and is held by the menu and by the
       move that follows. 2000 ms of pumping and the wait after it let the thread finish before its
       handle is closed. */
    press(VK_SPACE, 0, 0, 1);
    pump(2000);
    WaitForSingleObject(t, 3000);
    CloseHandle(t);
    pump(100);
    GetWindowRect(w, &g_sysrect);
    printf("  Move by keys, then Escape:\n");
    g_menukeys = moveBack;
    g_menukeycount = 3;
    t = CreateThread(NULL, 0, move_thread, NULL, 0, NULL);
    press(VK_SPACE, 0, 0, 1);
    pump(2000);
    WaitForSingleObject(t, 3000);
    CloseHandle(t);
    pump(100);
    printf("  after: focus %s\n", GetFocus() == e ? "the edit" : "other");
    DestroyWindow(w);
    pump(50);
}

/* [an] The keyboard's menu mode after Escape in the system menu, and a letter that no item has.
   The beeps are counted by the display: `xkbevd` writes a line for each bell to the file named
   by the environment variable VANTREL_BELLS (platform/probe/README.md). */
static int bells(void) {
    /* The result is -1 when the variable is not set, so that nothing can be counted, and 0 when
       the file does not open, as before the first bell. Otherwise it is the number of lines. */
    char path[260];
    char line[256];
    int n = 0;
    FILE* f;
    if (!GetEnvironmentVariableA("VANTREL_BELLS", path, sizeof path)) {
        return -1;
    }
    f = fopen(path, "r");
    if (!f) {
        return 0;
    }
    while (fgets(line, sizeof line, f)) {
        n++;
    }
    fclose(f);
    return n;
}

/* The window's former procedure, to which menulog_proc() hands the messages on. It must be set
   before such a message arrives by way of the new procedure. */
static WNDPROC g_styleproc;
/* Written by the window's thread when a menu loop begins or ends and read by escape_thread(), so
   it is volatile and neither thread may assume that it keeps its value. */
static volatile LONG g_menuloop;
/* Put in front of mainproc() for the window of the Escape cases. It prints the menu messages in
   the order in which they come and passes them on, so the window behaves as it would without it. */
static LRESULT CALLBACK menulog_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_ENTERMENULOOP:
            printf("      (WM_ENTERMENULOOP)\n");
            g_menuloop = 1;
            break;
        case WM_EXITMENULOOP:
            printf("      (WM_EXITMENULOOP)\n");
            g_menuloop = 0;
            break;
        case WM_MENUCHAR:
            printf("      (WM_MENUCHAR '%c')\n", (char)LOWORD(w));
            break;
        case WM_SYSCOMMAND:
            printf("      (WM_SYSCOMMAND 0x%04x, %ld)\n", (unsigned)(w & 0xFFF0), (long)l);
            break;
        case WM_CLOSE:
            printf("      (WM_CLOSE, not passed on)\n");
            /* Swallowed, so a key that chooses Close does not take away the window that the
               remaining cases need. */
            return 0;
    }
    return CallWindowProcA(g_styleproc, h, m, w, l);
}

/* After the system menu opens: the keys, each followed by the menu's state, the edit's text and
   the bells so far. */
static HWND g_escapeedit, g_escapeedit2;
/* The thread that owns the edits, for GetGUIThreadInfo(); set before escape_thread() is started. */
static DWORD g_escapethread;
/* In the keys of escape_thread: a left click in the middle of the first or the second edit. */
enum { ClickFirstEdit = 0xFFF0, ClickSecondEdit = 0xFFF1 };
static DWORD WINAPI escape_thread(LPVOID unused) {
    HWND m;
    int i;
    (void)unused;
    m = menu_window();
    Sleep(100);
    print_menu(m, "opened:");
    for (i = 0; i < g_menukeycount; i++) {
        char text[64] = "";
        char text2[64] = "";
        GUITHREADINFO info;
        const WORD k = g_menukeys[i];
        /* The two click codes lie above the one-byte range of virtual keys, so they can share the
           key list without being mistaken for a key. */
        if (k == ClickFirstEdit || k == ClickSecondEdit) {
            HWND target = k == ClickFirstEdit ? g_escapeedit : g_escapeedit2;
            RECT r;
            GetWindowRect(target, &r);
            SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            Sleep(50);
            press_button(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        } else {
            tap(k);
        }
        Sleep(200);
        m = FindWindowA("#32768", NULL);
        print_menu(m, k == ClickFirstEdit    ? "a click in the edit"
                      : k == ClickSecondEdit ? "a click in the second edit"
                                             : keyname(k));
        /* Sent with a time limit of 500 ms, so this thread is not stuck if the main thread does
           not answer. The text then stays empty, as it was initialised. */
        SendMessageTimeoutA(g_escapeedit, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_NORMAL, 500,
                            NULL);
        if (g_escapeedit2) {
            SendMessageTimeoutA(g_escapeedit2, WM_GETTEXT, sizeof text2, (LPARAM)text2, SMTO_NORMAL,
                                500, NULL);
        }
        memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        /* Gives both the focus and the menu-mode flag of the main thread. The flag can be set
           although no menu window is visible, which is the state after Escape that these cases
           look for. */
        GetGUIThreadInfo(g_escapethread, &info);
        printf("        edit \"%s\", second edit \"%s\", focus %s, menu mode %s, bells %d\n", text,
               text2,
               info.hwndFocus == g_escapeedit                     ? "the edit"
               : g_escapeedit2 && info.hwndFocus == g_escapeedit2 ? "the second edit"
               : info.hwndFocus == NULL                           ? "none"
                                                                  : "other",
               (info.flags & GUI_INMENUMODE) ? "yes" : "no", bells());
    }
    /* Whatever mode is left is ended before the next case. */
    for (i = 0; i < 4 && g_menuloop; i++) {
        /* Up to four Escapes, each followed by a pause in which WM_EXITMENULOOP can reset
           g_menuloop. With the mode left on, the keys of the next case would go to the menu bar
           and not to the edit. */
        tap(VK_ESCAPE);
        Sleep(200);
    }
    return 0;
}

static void escape_keys(HWND w, const char* label, const WORD* keys, int n) {
    HANDLE t;
    printf("  %s:\n", label);
    /* Each case starts with "5" and the caret behind it, so digits that reach the edit show up
       after it and a key that does not arrive leaves the text alone. */
    SetWindowTextA(g_escapeedit, "5");
    SendMessageA(g_escapeedit, EM_SETSEL, 1, 1);
    SetForegroundWindow(w);
    SetFocus(g_escapeedit);
    pump(100);
    g_menukeys = keys;
    g_menukeycount = n;
    t = CreateThread(NULL, 0, escape_thread, NULL, 0, NULL);
    press(VK_SPACE, 0, 0, 1);
    /* The time grows with the number of keys, 300 ms for each on top of 1200; the thread itself
       spends 200 ms and some messages on one key. It is waited for afterwards in any case, for up
       to 6 seconds. */
    pump(1200 + 300 * (DWORD)n);
    WaitForSingleObject(t, 6000);
    CloseHandle(t);
    pump(200);
    printf("      after: \"%s\", focus %s\n", txt(g_escapeedit),
           GetFocus() == g_escapeedit ? "the edit" : "other");
}

static void probe_menu_escape(HINSTANCE hi) {
    static const WORD escDigit[] = {VK_ESCAPE, '6', VK_ESCAPE, '7'};
    static const WORD escDown[] = {VK_ESCAPE, VK_DOWN};
    static const WORD escEnter[] = {VK_ESCAPE, VK_RETURN};
    static const WORD escSpace[] = {VK_ESCAPE, VK_SPACE};
    static const WORD escAlt[] = {VK_ESCAPE, VK_MENU, '6'};
    static const WORD escLetter[] = {VK_ESCAPE, 'C'};
    static const WORD escLeft[] = {VK_ESCAPE, VK_LEFT, VK_RIGHT};
    static const WORD letterZ[] = {'Z', '2', VK_ESCAPE, '3'};
    static const WORD zContext[] = {'Z', 'Q', VK_ESCAPE};
    static const WORD escClick[] = {VK_ESCAPE, ClickFirstEdit, '6'};
    static const WORD escClickOther[] = {VK_ESCAPE, ClickSecondEdit, '6'};
    HWND w, e;
    printf("\n[an] Escape in the system menu; a letter that no item has (bells %d)\n", bells());
    /* A known beep first: if the count does not rise from the heading to the next line, the bell
       counts in the rows below say nothing. */
    MessageBeep(MB_OK);
    pump(300);
    printf("  MessageBeep(MB_OK): bells %d\n", bells());
    w = CreateWindowExA(0, "VantrelProbe", "style",
                        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 560, 40,
                        300, 200, NULL, NULL, hi, NULL);
    e = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, w,
                        (HMENU)ID_NARROW, hi, NULL);
    g_escapeedit = e;
    g_escapeedit2 = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 50, 200,
                                    24, w, (HMENU)ID_EDIT2, hi, NULL);
    /* The edits belong to this thread; its id is kept for escape_thread() before the first case
       runs. */
    g_escapethread = GetCurrentThreadId();
    /* The old procedure is returned by the call that installs the new one. It is done after the
       window and its edits are made, so their creation is not part of the output. */
    g_styleproc = (WNDPROC)SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)menulog_proc);
    escape_keys(w, "Escape, '6', Escape, '7'", escDigit, 4);
    escape_keys(w, "Escape, Down", escDown, 2);
    escape_keys(w, "Escape, Enter", escEnter, 2);
    escape_keys(w, "Escape, Space", escSpace, 2);
    escape_keys(w, "Escape, Alt, '6'", escAlt, 3);
    escape_keys(w, "Escape, 'C'", escLetter, 2);
    escape_keys(w, "Escape, Left, Right", escLeft, 3);
    escape_keys(w, "'Z' (no item), '2', Escape, '3'", letterZ, 4);
    escape_keys(w, "Escape, a click in the edit, '6'", escClick, 3);
    escape_keys(w, "Escape, a click in the second edit, '6'", escClickOther, 3);
    DestroyWindow(w);
    /* The second edit went with its window. escape_thread() tests this handle before it sends to
       it, so it must be NULL for the last case. */
    g_escapeedit2 = NULL;
    pump(50);
    printf("  the edit's menu, 'Z' (no item), 'Q' (no item), Escape:\n");
    foreground(g_edit);
    setup(g_edit, "42", 2, 2);
    /* The last case uses the same thread on the edit of the main window, opened by a right click.
       That window is not subclassed, so no menu messages are printed for it. */
    g_escapeedit = g_edit;
    g_menukeys = zContext;
    g_menukeycount = 3;
    right_click_with(g_edit, 40, escape_thread, 1500);
    pump(100);
    printf("      after: \"%s\" %s, bells %d\n", txt(g_edit), selcaret(g_edit), bells());
}

/* Run by the mode "gaps". probe_combo_pages() relies on the three items that main() put into the
   combo box, and none of the probes before it here changes them. */
static void probe_gaps(HINSTANCE hi) {
    probe_undo();
    probe_paste_breaks();
    probe_menu_keys();
    probe_combo_pages();
    probe_menu_geometry();
    probe_system_menu(hi);
}

/* Run by the mode "controls". The combo probes fill the list themselves, so they do not depend on
   their order. probe_chars() comes last and switches Num Lock over for its second pass. */
static void probe_controls(HINSTANCE hi) {
    probe_combo_keys();
    probe_showdropdown();
    probe_combo_mouse();
    probe_menu_states(hi);
    probe_menu_focus();
    probe_edit_keys();
    probe_edit_mouse();
    probe_buttons(hi);
    probe_taborder();
    probe_altf4(hi);
    probe_clicks_readonly(hi);
    probe_chars();
}

int main(int argc, char** argv) {
    HINSTANCE hi = GetModuleHandleA(NULL);
    WNDCLASSA wc = {0};

    /* Unbuffered, so the lines printed so far are out if a probe hangs, and those of the second
       threads appear in the right order among the main thread's. */
    setvbuf(stdout, NULL, _IONBF, 0);
    /* This mode and the next need no window, so they are handled before one is created. */
    if (argc > 1 && !strcmp(argv[1], "font")) {
        probe_font_widths();
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "hh")) {
        probe_htmlhelp();
        return 0;
    }

    wc.lpfnWndProc = mainproc;
    wc.hInstance = hi;
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    /* A class background may be a system colour number plus 1 in place of a brush. */
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "VantrelProbe";
    RegisterClassA(&wc);
    g_main = CreateWindowExA(0, "VantrelProbe", "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                             500, 300, NULL, NULL, hi, NULL);
/* Creates a visible child of g_main. It uses the local hi, so it works only inside this function,
   and the style is in parentheses because callers pass several flags joined with |. */
#define CHILD(cls, text, style, x, y, w, h, id)                                                    \
    CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | (style), x, y, w, h, g_main,             \
                    (HMENU)(id), hi, NULL)
    g_edit = CHILD("EDIT", "", WS_BORDER | WS_TABSTOP, 10, 10, 200, 24, ID_EDIT);
    g_edit2 = CHILD("EDIT", "", WS_BORDER | WS_TABSTOP, 10, 40, 200, 24, ID_EDIT2);
    g_stOn = CHILD("STATIC", "enabled", SS_NOTIFY, 10, 80, 100, 20, ID_ST_ON);
    g_stOff = CHILD("STATIC", "disabled", SS_NOTIFY | WS_DISABLED, 120, 80, 100, 20, ID_ST_OFF);
    /* The height of 200 includes the drop-down list; the closed box takes its own height from the
       font. */
    g_combo = CHILD("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10, 110, 150, 200,
                    ID_COMBO);
    g_edit3 = CHILD("EDIT", "hello world foo", WS_BORDER | WS_TABSTOP, 10, 150, 300, 24, ID_EDIT3);
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "alpha");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "beta");
    SendMessageA(g_combo, CB_ADDSTRING, 0, (LPARAM) "gamma");
    UpdateWindow(g_main);
    SetForegroundWindow(g_main);
    SetFocus(g_edit);
    /* Lets the window appear and take the focus before the first probe, since real input needs it
       in the foreground. */
    pump(300);
    /* Each mode below runs its probes, destroys the window and returns. A word that matches none
       of them falls through to the full run at the end, as does no argument. */
    if (argc > 1 && !strcmp(argv[1], "capacity")) {
        probe_field_capacity(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "dblclick")) {
        probe_doubleclick_end();
        probe_field_capacity(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "controls")) {
        probe_controls(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "menugeometry")) {
        probe_menu_geometry();
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "menuclicks")) {
        probe_menu_clicks(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "menuescape")) {
        probe_menu_escape(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "gaps")) {
        probe_gaps(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "pages")) {
        probe_combo_page_size();
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "undo")) {
        probe_undo_more();
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "menuspace")) {
        probe_menu_space();
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "settextundo")) {
        probe_settext_undo();
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "advances")) {
        probe_char_advances(hi);
        DestroyWindow(g_main);
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "words")) {
        /* The words after the mode are texts to try in place of the built-in list, so the whole
           argument vector is handed on. */
        probe_word_moves(argc, argv);
        DestroyWindow(g_main);
        return 0;
    }

    probe_limit(hi); /* before anything changes the limit */
    probe_settext();
    probe_setsel();
    probe_delete();
    probe_replacesel();
    probe_typing();
    probe_narrow(hi);
    probe_keys();
    probe_static();
    probe_focus(hi);
    probe_click();
    probe_gettext();
    probe_linelength();
    probe_caret();
    /* Must stay before probe_combo_chars(), which replaces the items: this probe expects "alpha",
       "beta" and "gamma" and a combo box in which nothing has been selected yet. */
    probe_combo();
    probe_textlimit(hi);
    probe_clipboard_keys();
    probe_combo_chars();
    /* No arguments are passed on, so the built-in texts are used. */
    probe_word_moves(0, NULL);
    probe_doubleclick_end();

    printf("\ndone\n");
    DestroyWindow(g_main);
    return 0;
}
