// The converter in a web page: the program's own WinMain runs on the stand-in, compiled to
// WebAssembly. Each time the program waits for input, the window tree is handed to the page as
// one JSON text to draw (the window, and the controls that changed since the last one), and the
// loop sleeps (Asyncify) until the page has queued input; that input is then given to the stand-in
// through its driver, as a keyboard and a mouse would.
#include <windows.h>

#include <emscripten.h>
#include <htmlhelp.h>
#include <standin.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "front/common/program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// The page's side of the calls below: front/web/page/program.js, the drawing in draw.js.
// The description is ASCII (AppendString escapes every other byte), so it becomes a string from
// its bytes directly, which costs less than a call of the decoder for the short text of a key;
// in pieces, as a call takes only so many arguments (the first description, of all the controls,
// is more than one piece).
EM_JS(void, web_draw, (const char* json, int length), {
    let text = "";
    for (let at = json, end = json + length; at < end; at += 4096) {
        text += String.fromCharCode.apply(null, HEAPU8.subarray(at, Math.min(at + 4096, end)));
    }
    Module.vantrelDraw(text);
});
EM_ASYNC_JS(void, web_wait, (), { await Module.vantrelWait(); });
// Fills `fields` (kind and up to five numbers) with the next queued event and returns the
// length of its text, or -1 when the queue is empty.
EM_JS(int, web_next, (int* fields), { return Module.vantrelNext(fields, HEAP32); });
// Copies the text of the event that web_next gave into `buffer`, one byte a character.
EM_JS(void, web_text, (char* buffer), { Module.vantrelText(buffer, HEAPU8); });
EM_JS(void, web_closed, (int code), { Module.vantrelClosed(code); });
// The size of the browser's window, which stands for the desktop.
EM_JS(void, web_desktop, (int* size), { Module.vantrelDesktop(size, HEAP32); });

// The page has no file system: the stand-in's question for the running executable's path (whose
// answer SetModulePath replaces below) is answered here, as a system without /proc would.
extern "C" ssize_t readlink(const char*, char*, size_t) {
    return -1;
}

namespace {

// The kinds of event that the page queues, with their numbers.
enum EventKind {
    Key = 1,         // virtual key, modifiers: pressed and released
    KeyDown = 2,     // virtual key
    KeyUp = 3,       // virtual key
    Text = 4,        // text: each character typed
    Paste = 5,       // virtual key, modifiers, with text: the clipboard gets the text, then the key
    Clipboard = 6,   // text: the clipboard gets it, no key
    MouseDown = 7,   // x, y in the window's client area, modifiers, second press of a double click
    MouseMove = 8,   // x, y, modifiers
    MouseUp = 9,     // x, y, modifiers
    RightClick = 10, // x, y, with text: the clipboard gets the text first
    Close = 11,
    AltText = 12, // modifiers, with text: each character typed with Alt and the modifiers held
};

enum PageModifier { Shift = 1, Control = 2, Alt = 4 };

unsigned DriverModifiers(int page) {
    unsigned m = standin::NoModifier;
    if (page & Shift) {
        m |= standin::WithShift;
    }
    if (page & Control) {
        m |= standin::WithControl;
    }
    if (page & Alt) {
        m |= standin::WithAlt;
    }
    return m;
}

// JSON string of window text: the platform's texts are bytes of the ANSI code page, which for
// the printable range of this program is Latin-1; every byte outside ASCII is escaped, so the
// whole description is ASCII. The bytes that need no escape go in as runs.
void AppendString(std::string& out, const std::string& text) {
    out += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            continue;
        }
        out.append(run, static_cast<size_t>(p - run));
        run = p + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            const char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(escaped, sizeof escaped);
        }
    }
    out.append(run, static_cast<size_t>(end - run));
    out += '"';
}

// A number's decimal digits, with a minus sign in front of a negative one.
void AppendDigits(std::string& out, long value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned long magnitude =
        value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--p = '-';
    }
    out.append(p, static_cast<size_t>(end - p));
}

// `"name":` with the name's length known where it is written.
template <size_t N>
void AppendName(std::string& out, const char (&name)[N]) {
    out += '"';
    out.append(name, N - 1);
    out.append("\":", 2);
}

template <size_t N>
void AppendNumber(std::string& out, const char (&name)[N], long value) {
    AppendName(out, name);
    AppendDigits(out, value);
    out += ',';
}

template <size_t N>
void AppendBool(std::string& out, const char (&name)[N], bool value) {
    AppendName(out, name);
    if (value) {
        out.append("true,", 5);
    } else {
        out.append("false,", 6);
    }
}

long Handle(HWND window) {
    return static_cast<long>(reinterpret_cast<uintptr_t>(window));
}

// Presses (down) or releases the modifier keys of `modifiers` in the order that PressKey gives
// them: Control, Alt, Shift down, and the reverse up.
void HoldKeys(unsigned modifiers, bool down) {
    const UINT keys[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
    const unsigned flags[] = {standin::WithControl, standin::WithAlt, standin::WithShift};
    for (int n = 0; n < 3; ++n) {
        const int i = down ? n : 2 - n;
        if (modifiers & flags[i]) {
            if (down) {
                standin::KeyDown(keys[i]);
            } else {
                standin::KeyUp(keys[i]);
            }
        }
    }
}

class Page {
  public:
    // The stand-in's idle handler: every message is handled; draw, then wait for input.
    bool Idle() {
        Draw();
        int fields[6];
        int length = web_next(fields);
        while (length < 0) {
            web_wait();
            length = web_next(fields);
        }
        do {
            std::string text(static_cast<size_t>(length), '\0');
            if (length > 0) {
                web_text(&text[0]);
            }
            Give(fields, text);
            length = web_next(fields);
        } while (length >= 0);
        return true;
    }

  private:
    void Give(const int* f, const std::string& text) {
        HWND window = front::ProgramWindow();
        if (!window) {
            return;
        }
        const POINT point{f[1], f[2]};
        switch (f[0]) {
            case Key:
                standin::PressKey(static_cast<UINT>(f[1]), DriverModifiers(f[2]));
                break;
            case KeyDown:
                standin::KeyDown(static_cast<UINT>(f[1]));
                break;
            case KeyUp:
                standin::KeyUp(static_cast<UINT>(f[1]));
                break;
            case Text:
                for (char c : text) {
                    const unsigned char u = static_cast<unsigned char>(c);
                    if ((u >= 0x20 && u < 0x7f) || c == '\t' || c == '\n' || c == '\b') {
                        standin::TypeText(std::string(1, c));
                    } else {
                        standin::TypeCharacter(u);
                    }
                }
                break;
            case AltText:
                // A character that the person's layout types where the US layout's key of that
                // place types another: as a character that no key makes, which TranslateMessage
                // turns into WM_SYSCHAR while Alt is held.
                HoldKeys(DriverModifiers(f[1]) | standin::WithAlt, true);
                for (char c : text) {
                    standin::TypeCharacter(static_cast<unsigned char>(c));
                }
                HoldKeys(DriverModifiers(f[1]) | standin::WithAlt, false);
                break;
            case Paste:
                if (f[3]) {
                    output_.GiveClipboardText(text);
                }
                standin::PressKey(static_cast<UINT>(f[1]), DriverModifiers(f[2]));
                break;
            case Clipboard:
                output_.GiveClipboardText(text);
                break;
            case MouseDown:
                standin::HoldModifiers(DriverModifiers(f[3]), true);
                if (f[4]) {
                    standin::DoubleClickDown(window, point);
                } else {
                    standin::MouseDown(window, point);
                }
                standin::HoldModifiers(DriverModifiers(f[3]), false);
                break;
            case MouseMove:
                standin::HoldModifiers(DriverModifiers(f[3]), true);
                standin::MouseMove(window, point);
                standin::HoldModifiers(DriverModifiers(f[3]), false);
                break;
            case MouseUp:
                standin::HoldModifiers(DriverModifiers(f[3]), true);
                standin::MouseUp(window, point);
                standin::HoldModifiers(DriverModifiers(f[3]), false);
                break;
            case RightClick:
                // With the text of the browser's clipboard where the page could read it.
                if (f[3]) {
                    output_.GiveClipboardText(text);
                }
                standin::RightClick(window, point);
                break;
            case Close:
                standin::CloseWindow(window);
                break;
            default:
                break;
        }
    }

    // What a control shows, read from the stand-in: compared with what the page last had before
    // any description is written, so that an unchanged control costs no text.
    struct Shown {
        enum Kind { Other, Edit, Button, Combo };
        HWND hwnd = nullptr;
        Kind kind = Other;
        std::string className;
        RECT rect{};
        LONG style = 0;
        int id = 0;
        bool visible = false;
        bool enabled = false;
        standin::Selection selection{0, 0, 0};
        int limit = 0;
        UINT check = 0;
        bool pushed = false;
        int chosen = 0;
        bool dropped = false;
        std::vector<std::string> items;
        std::string text;
    };

    // Reads `child` into `s`, which holds what the page last had of it; the class (which a window
    // keeps for its life) only when the window is new to `s`, which then starts afresh.
    static void Read(HWND child, Shown& s) {
        if (s.hwnd != child) {
            s = Shown();
            s.hwnd = child;
            s.className = standin::ClassName(child);
            const std::string& c = s.className;
            s.kind = c == "EDIT" || c == "Edit"           ? Shown::Edit
                     : c == "BUTTON" || c == "Button"     ? Shown::Button
                     : c == "COMBOBOX" || c == "ComboBox" ? Shown::Combo
                                                          : Shown::Other;
        }
        s.rect = standin::WindowRect(child);
        s.style = GetWindowLongA(child, GWL_STYLE);
        s.id = GetDlgCtrlID(child);
        s.visible = standin::Visible(child);
        s.enabled = standin::Enabled(child);
        s.text = standin::Text(child);
        switch (s.kind) {
            case Shown::Edit:
                s.selection = standin::EditSelection(child);
                s.limit = standin::EditLimit(child);
                break;
            case Shown::Button:
                s.check = standin::CheckState(child);
                s.pushed = standin::Pushed(child);
                break;
            case Shown::Combo:
                s.chosen = standin::ComboSelection(child);
                s.dropped = standin::ComboDropped(child);
                s.items = standin::ComboItems(child);
                break;
            case Shown::Other:
                break;
        }
    }

    // The members of `s` that differ from `before` (all of them for a control new to the page):
    // the page keeps the others. Writes nothing, and answers false, when none differs.
    static bool Describe(const Shown& s, const Shown& before, POINT origin, std::string& out) {
        const bool all = before.hwnd != s.hwnd;
        const size_t start = out.size();
        out += '{';
        AppendNumber(out, "hwnd", Handle(s.hwnd));
        const size_t named = out.size();
        if (all || s.id != before.id) {
            AppendNumber(out, "id", s.id);
        }
        if (all || s.style != before.style) {
            AppendNumber(out, "style", s.style);
        }
        if (all || s.rect.left != before.rect.left || s.rect.top != before.rect.top ||
            s.rect.right != before.rect.right || s.rect.bottom != before.rect.bottom) {
            AppendNumber(out, "x", s.rect.left - origin.x);
            AppendNumber(out, "y", s.rect.top - origin.y);
            AppendNumber(out, "w", s.rect.right - s.rect.left);
            AppendNumber(out, "h", s.rect.bottom - s.rect.top);
        }
        if (all || s.visible != before.visible) {
            AppendBool(out, "visible", s.visible);
        }
        if (all || s.enabled != before.enabled) {
            AppendBool(out, "enabled", s.enabled);
        }
        switch (s.kind) {
            case Shown::Edit:
                if (all || s.selection.start != before.selection.start ||
                    s.selection.end != before.selection.end ||
                    s.selection.caret != before.selection.caret) {
                    AppendNumber(out, "selStart", s.selection.start);
                    AppendNumber(out, "selEnd", s.selection.end);
                    AppendNumber(out, "caret", s.selection.caret);
                }
                if (all || s.limit != before.limit) {
                    AppendNumber(out, "limit", s.limit);
                }
                break;
            case Shown::Button:
                if (all || s.check != before.check) {
                    AppendNumber(out, "check", static_cast<long>(s.check));
                }
                if (all || s.pushed != before.pushed) {
                    AppendBool(out, "pushed", s.pushed);
                }
                break;
            case Shown::Combo:
                if (all || s.chosen != before.chosen) {
                    AppendNumber(out, "selection", s.chosen);
                }
                if (all || s.dropped != before.dropped) {
                    AppendBool(out, "dropped", s.dropped);
                }
                if (all || s.items != before.items) {
                    out += "\"items\":[";
                    bool firstItem = true;
                    for (const std::string& item : s.items) {
                        if (!firstItem) {
                            out += ',';
                        }
                        firstItem = false;
                        AppendString(out, item);
                    }
                    out += "],";
                }
                break;
            case Shown::Other:
                break;
        }
        if (all) {
            out += "\"className\":";
            AppendString(out, s.className);
            out += ',';
        }
        if (all || s.text != before.text) {
            out += "\"text\":";
            AppendString(out, s.text);
            out += ',';
        }
        if (out.size() == named) {
            out.resize(start);
            return false;
        }
        out.back() = '}';
        return true;
    }

    // The window's own state (frame_), written to `out` when the page does not have it yet.
    void PassFrame(std::string& out) {
        if (frame_ != shownFrame_) {
            shownFrame_ = frame_;
            out += "\"frame\":";
            out += frame_;
            out += ',';
        }
    }

    void Draw() {
        HWND window = front::ProgramWindow();
        std::string& out = json_;
        out.clear();
        out += '{';
        // The window's own state goes to the page when it changed; the page keeps the last one.
        std::string& frame = frame_;
        frame.clear();
        frame += '{';
        if (!window) {
            frame += "\"window\":0}";
            PassFrame(out);
            out += "\"controls\":[]}";
            web_draw(out.data(), static_cast<int>(out.size()));
            return;
        }
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const RECT client = standin::ClientRect(window);
        HWND focus = standin::Focus();
        const RECT placed = standin::WindowRect(window);
        AppendNumber(frame, "window", Handle(window));
        AppendNumber(frame, "left", placed.left);
        AppendNumber(frame, "top", placed.top);
        AppendNumber(frame, "width", client.right);
        AppendNumber(frame, "height", client.bottom);
        AppendNumber(frame, "focus", Handle(focus));
        AppendNumber(frame, "caretOwner", Handle(standin::CaretOwner()));
        AppendBool(frame, "caretShown", standin::CaretShown());
        AppendBool(frame, "topmost", standin::Topmost(window));
        AppendBool(frame, "active", standin::ActiveWindow() == window);
        AppendBool(frame, "menuOpen", standin::MenuOpen());
        // The open menu (the field's, or the window's system menu) where the platform lays it
        // out, in the client area's pixels: its rectangle, frame included, then each item's text,
        // whether it can be chosen, whether it is highlighted, whether it is a separator, and
        // its rectangle.
        const RECT menu = standin::OpenMenuRect();
        frame += "\"menuRect\":[";
        AppendDigits(frame, menu.left - origin.x);
        frame += ',';
        AppendDigits(frame, menu.top - origin.y);
        frame += ',';
        AppendDigits(frame, menu.right - origin.x);
        frame += ',';
        AppendDigits(frame, menu.bottom - origin.y);
        frame += "],\"menu\":[";
        bool firstEntry = true;
        for (const standin::MenuEntry& entry : standin::OpenMenu()) {
            frame += firstEntry ? "[" : ",[";
            firstEntry = false;
            AppendString(frame, entry.text);
            frame += entry.enabled ? ",true" : ",false";
            frame += entry.highlighted ? ",true" : ",false";
            frame += entry.separator ? ",true" : ",false";
            for (const LONG edge : {entry.rect.left - origin.x, entry.rect.top - origin.y,
                                    entry.rect.right - origin.x, entry.rect.bottom - origin.y}) {
                frame += ',';
                AppendDigits(frame, edge);
            }
            frame += ']';
        }
        frame += "],";
        AppendNumber(frame, "beeps", static_cast<long>(standin::Beeps().size()));
        frame += "\"help\":[";
        const auto& calls = standin::HelpCalls();
        for (size_t i = 0; i < calls.size(); ++i) {
            frame += i ? ",[" : "[";
            AppendString(frame, calls[i].file);
            frame += ',';
            AppendDigits(frame, static_cast<long>(calls[i].command));
            frame += ']';
        }
        frame += "],\"caption\":";
        AppendString(frame, standin::Text(window));
        frame += '}';
        PassFrame(out);
        std::string copied;
        if (output_.NewClipboardText(&copied)) {
            // The program put text there (a copy or a cut): the page passes it on.
            out += "\"copied\":";
            AppendString(out, copied);
            out += ',';
        }
        out += "\"controls\":[";
        // Only the controls that show something new since the last drawing: the page keeps the
        // rest. A window whose children changed is described whole, with the advance of each
        // character in the platform's font (which the page draws the fields' text by).
        const std::vector<HWND> children = standin::Children(window);
        const bool whole = window != shownWindow_ || children.size() != shown_.size();
        if (whole) {
            shownWindow_ = window;
            shown_.assign(children.size(), Shown());
        }
        bool first = true;
        for (size_t i = 0; i < children.size(); ++i) {
            reading_ = shown_[i];
            Read(children[i], reading_);
            const size_t before = out.size();
            if (!first) {
                out += ',';
            }
            if (Describe(reading_, shown_[i], origin, out)) {
                first = false;
                std::swap(shown_[i], reading_);
            } else {
                out.resize(before);
            }
        }
        out += ']';
        if (whole) {
            out += ",\"advances\":[";
            for (int c = 0; c < 256; ++c) {
                out += c == 0 ? "" : ",";
                AppendDigits(out, standin::CharacterWidth(static_cast<unsigned char>(c)));
            }
            out += ']';
        }
        out += '}';
        web_draw(out.data(), static_cast<int>(out.size()));
    }

    std::string json_;
    std::string frame_;
    std::string shownFrame_; // the window's own state as the page last had it
    HWND shownWindow_ = nullptr;
    std::vector<Shown> shown_; // what each child showed when the page last had it
    Shown reading_;
    // Only the clipboard's part: the page reports every beep and help call in the window's state
    // (frame_), and its script takes the new ones from there.
    front::ProgramOutput output_;
};

Page ThePage;

} // namespace

int main() {
    // The page stands for a program installed where Windows programs are.
    standin::SetModulePath("C:\\Program Files\\Vantrel\\vantrel.exe");
    int desktop[2] = {0, 0};
    web_desktop(desktop);
    if (desktop[0] > 0 && desktop[1] > 0) {
        standin::SetDesktopSize(desktop[0], desktop[1]);
    }
    standin::SetIdleHandler([] { return ThePage.Idle(); });
    char commandLine[] = "";
    const int code = WinMain(standin::ModuleInstance(), nullptr, commandLine, SW_SHOWNORMAL);
    // Drawn once more, so that the page shows that the window is gone.
    web_closed(code);
    return code;
}
