// What the page's script holds of the window, and its comparison with the stand-in.
#include "tests/fuzz/page/model.h"

#include <standin.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/fuzz/page/json.h"
#include "tests/fuzz/text.h"

namespace page {

namespace {

// Counts each call of Take and goes on across Forget, which replaces only the model.
uint64_t descriptions = 0;
std::string lastDescription;

// What the script holds of the window: the last state of the window itself, and each control's
// members as the descriptions left them.
struct PageModel {
    json::Value frame;
    // Set by the first description that brings a frame; later ones may leave it out, and the held
    // frame is then compared again.
    bool framed = false;
    // Keyed by window handle, then by member name, so that a later description can replace single
    // members and leave the others standing.
    std::map<int64_t, std::map<std::string, json::Value>> controls;
    bool advanced = false;
};

PageModel model;

// Fail ends in abort, so the dereference is reached only when the member exists. The result refers
// into `object` and must not outlive it.
const json::Value& Need(const json::Value& object, const std::string& name, json::Value::Type type,
                        const std::string& where) {
    const json::Value* member = object.Member(name);
    if (!member || member->type != type) {
        Fail(where + " has no " + name + " of the right type");
    }
    return *member;
}

int64_t Integer(const json::Value& value, const std::string& what) {
    if (value.type != json::Value::Number || !value.integer) {
        Fail(what + " is not an integer that the script reads exactly");
    }
    return value.number;
}

// Refusing characters above U+00FF matters because Bytes would turn them into '?', which could
// then match a real question mark in the window's text.
std::string TextOf(const json::Value& value, const std::string& what) {
    if (value.type != json::Value::String || !value.bytes) {
        Fail(what + " is not a text of bytes");
    }
    return value.Bytes();
}

// In each overload the page's value comes before the true one; swapped, the comparison would still
// work but the message would mislead.
void Expect(const std::string& what, const std::string& shown, const std::string& truth) {
    if (shown != truth) {
        Fail(what + " comes back as " + fuzz::Quoted(shown) + " instead of " + fuzz::Quoted(truth));
    }
}

void Expect(const std::string& what, int64_t shown, int64_t truth) {
    if (shown != truth) {
        Fail(what + " comes back as " + std::to_string(shown) + " instead of " +
             std::to_string(truth));
    }
}

void Expect(const std::string& what, const json::Value& value, bool truth) {
    if (value.type != json::Value::Bool || value.boolean != truth) {
        Fail(what + " does not come back as " + (truth ? "true" : "false"));
    }
}

// A null window becomes 0. Since Integer accepts at most 2^53 in size, a handle has to lie in that
// range to compare equal.
int64_t HandleOf(HWND window) {
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(window));
}

// Folds only the ASCII letters of `name`, so `upper` must already be in capitals: "Edit" matches
// "EDIT".
bool SameClass(const std::string& name, const char* upper) {
    if (name.size() != std::string(upper).size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 32) : name[i];
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

// Compares the held frame with what standin reports now. Without a window only the handle, 0, is
// compared, and the other members may be missing.
void CheckFrame(HWND window) {
    const json::Value& f = model.frame;
    const std::string w = "the window's state";
    Expect("the window", Integer(Need(f, "window", json::Value::Number, w), "window"),
           HandleOf(window));
    if (!window) {
        return;
    }
    const RECT placed = standin::WindowRect(window);
    const RECT client = standin::ClientRect(window);
    Expect("left", Integer(Need(f, "left", json::Value::Number, w), "left"), placed.left);
    Expect("top", Integer(Need(f, "top", json::Value::Number, w), "top"), placed.top);
    // The position comes from the outer rectangle but the size from the client area, whose left
    // and top are 0, so that right and bottom are its width and height.
    Expect("width", Integer(Need(f, "width", json::Value::Number, w), "width"), client.right);
    Expect("height", Integer(Need(f, "height", json::Value::Number, w), "height"), client.bottom);
    Expect("focus", Integer(Need(f, "focus", json::Value::Number, w), "focus"),
           HandleOf(standin::Focus()));
    Expect("caretOwner", Integer(Need(f, "caretOwner", json::Value::Number, w), "caretOwner"),
           HandleOf(standin::CaretOwner()));
    Expect("caretShown", Need(f, "caretShown", json::Value::Bool, w), standin::CaretShown());
    Expect("topmost", Need(f, "topmost", json::Value::Bool, w), standin::Topmost(window));
    Expect("active", Need(f, "active", json::Value::Bool, w), standin::ActiveWindow() == window);
    Expect("menuOpen", Need(f, "menuOpen", json::Value::Bool, w), standin::MenuOpen());
    // The open menu where the platform lays it out, in the window's client coordinates.
    POINT origin{0, 0};
    // Gives the screen position of the client area's corner. Subtracting it turns screen
    // coordinates into client ones: with the corner at (100, 50), a left edge of 110 becomes 10.
    ClientToScreen(window, &origin);
    // Reads four consecutive values from `edges`, so callers must check the array's length
    // beforehand.
    const auto expectEdges = [&](const std::string& what, const json::Value* edges, const RECT& r) {
        const LONG expected[] = {r.left - origin.x, r.top - origin.y, r.right - origin.x,
                                 r.bottom - origin.y};
        for (size_t k = 0; k < 4; ++k) {
            Expect(what, Integer(edges[k], what), expected[k]);
        }
    };
    const json::Value& menuRect = Need(f, "menuRect", json::Value::Array, w);
    if (menuRect.items.size() != 4) {
        Fail("the menu's rectangle is not [left, top, right, bottom]");
    }
    expectEdges("the menu's rectangle", menuRect.items.data(), standin::OpenMenuRect());
    const std::vector<standin::MenuEntry> menu = standin::OpenMenu();
    const json::Value& entries = Need(f, "menu", json::Value::Array, w);
    // The lengths must agree before the loop, which walks the true menu and indexes the page's
    // entries with the same i.
    Expect("the menu's length", static_cast<int64_t>(entries.items.size()),
           static_cast<int64_t>(menu.size()));
    for (size_t i = 0; i < menu.size(); ++i) {
        const json::Value& e = entries.items[i];
        if (e.type != json::Value::Array || e.items.size() != 8) {
            Fail("a menu entry is not [text, enabled, highlighted, separator, left, top, right, "
                 "bottom]");
        }
        Expect("a menu entry's text", TextOf(e.items[0], "a menu entry's text"), menu[i].text);
        Expect("a menu entry's enabled", e.items[1], menu[i].enabled);
        Expect("a menu entry's highlighted", e.items[2], menu[i].highlighted);
        Expect("a menu entry's separator", e.items[3], menu[i].separator);
        // The edges are elements 4 to 7 of the entry, which the test for eight elements
        // guarantees.
        expectEdges("a menu entry's rectangle", e.items.data() + 4, menu[i].rect);
    }
    Expect("beeps", Integer(Need(f, "beeps", json::Value::Number, w), "beeps"),
           static_cast<int64_t>(standin::Beeps().size()));
    const auto& calls = standin::HelpCalls();
    const json::Value& help = Need(f, "help", json::Value::Array, w);
    // As with the menu, equal lengths are what keep help.items[i] in range below.
    Expect("the help calls", static_cast<int64_t>(help.items.size()),
           static_cast<int64_t>(calls.size()));
    for (size_t i = 0; i < calls.size(); ++i) {
        const json::Value& call = help.items[i];
        if (call.type != json::Value::Array || call.items.size() != 2) {
            Fail("a help call is not [file, command]");
        }
        Expect("a help call's file", TextOf(call.items[0], "a help call's file"), calls[i].file);
        Expect("a help call's command", Integer(call.items[1], "a help call's command"),
               static_cast<int64_t>(calls[i].command));
    }
    Expect("the caption", TextOf(Need(f, "caption", json::Value::String, w), "the caption"),
           standin::Text(window));
}

// Checks the members gathered over all descriptions since the last Forget, not just the latest. A
// change that no description mentioned therefore shows up here as an outdated value.
void CheckControl(HWND window, HWND child) {
    const auto found = model.controls.find(HandleOf(child));
    if (found == model.controls.end()) {
        Fail("the page has never had control " + std::to_string(GetDlgCtrlID(child)));
    }
    const std::map<std::string, json::Value>& c = found->second;
    const std::string name = "control " + std::to_string(GetDlgCtrlID(child)) + "'s ";
    // A member that no description has brought for this control ends the run, so the references
    // returned always point into the held map.
    auto member = [&](const char* what) -> const json::Value& {
        const auto m = c.find(what);
        if (m == c.end()) {
            Fail(name + what + " has never come");
        }
        return m->second;
    };
    auto number = [&](const char* what) { return Integer(member(what), name + what); };
    // The class decides which further members are required below. It is compared with the true
    // class first, so a wrong name cannot lead to the wrong set of checks.
    const std::string className = TextOf(member("className"), name + "class");
    Expect(name + "class", className, standin::ClassName(child));
    Expect(name + "text", TextOf(member("text"), name + "text"), standin::Text(child));
    Expect(name + "id", number("id"), GetDlgCtrlID(child));
    Expect(name + "style", number("style"), GetWindowLongA(child, GWL_STYLE));
    // Child positions are held relative to the parent's client area, while WindowRect is
    // subtracted here as screen coordinates. Width and height are differences and need no origin.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const RECT r = standin::WindowRect(child);
    Expect(name + "x", number("x"), r.left - origin.x);
    Expect(name + "y", number("y"), r.top - origin.y);
    Expect(name + "w", number("w"), r.right - r.left);
    Expect(name + "h", number("h"), r.bottom - r.top);
    Expect(name + "visible", member("visible"), standin::Visible(child));
    Expect(name + "enabled", member("enabled"), standin::Enabled(child));
    if (SameClass(className, "EDIT")) {
        const standin::Selection s = standin::EditSelection(child);
        Expect(name + "selStart", number("selStart"), s.start);
        Expect(name + "selEnd", number("selEnd"), s.end);
        Expect(name + "caret", number("caret"), s.caret);
        Expect(name + "limit", number("limit"), standin::EditLimit(child));
    } else if (SameClass(className, "BUTTON")) {
        Expect(name + "check", number("check"), standin::CheckState(child));
        Expect(name + "pushed", member("pushed"), standin::Pushed(child));
    } else if (SameClass(className, "COMBOBOX")) {
        Expect(name + "selection", number("selection"), standin::ComboSelection(child));
        Expect(name + "dropped", member("dropped"), standin::ComboDropped(child));
        const json::Value& items = member("items");
        const std::vector<std::string> truth = standin::ComboItems(child);
        // Type and count are tested together before the loop, which indexes the page's items by
        // the true list.
        if (items.type != json::Value::Array || items.items.size() != truth.size()) {
            Fail(name + "items do not come back as many as they are");
        }
        for (size_t i = 0; i < truth.size(); ++i) {
            Expect(name + "item", TextOf(items.items[i], name + "item"), truth[i]);
        }
    }
}

// The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass as
// below 0x80.
bool IsAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

// Must not return: Need, CheckControl and others go on as if the failed condition held. The
// description printed is the one Take stored last.
void Fail(const std::string& what) {
    std::fprintf(stderr, "\npage fuzz: %s\n  in the description %s\n", what.c_str(),
                 fuzz::Quoted(lastDescription).c_str());
    std::abort();
}

// Afterwards the next description must again bring the window's state and, if there is a window,
// the advances and every member of each child that CheckControl reads.
void Forget() {
    model = PageModel();
}

uint64_t Descriptions() {
    return descriptions;
}

// Works in three steps: validate the text, merge it into the model, then compare the whole model
// with standin. The text is stored before the first check so that any Fail can show it.
void Take(const std::string& text, HWND window) {
    ++descriptions;
    lastDescription = text;
    if (!IsAscii(text)) {
        Fail("the description is not ASCII, which the script reads byte by byte");
    }
    json::Value d;
    std::string error;
    if (!json::Parse(text, &d, &error)) {
        Fail("the description is not JSON: " + error);
    }
    if (d.type != json::Value::Object) {
        Fail("the description is not an object");
    }
    if (const json::Value* frame = d.Member("frame")) {
        if (frame->type != json::Value::Object) {
            Fail("the window's state is not an object");
        }
        // The frame is replaced whole, unlike the controls, so each frame sent must be complete.
        model.frame = *frame;
        model.framed = true;
    }
    if (!model.framed) {
        Fail("the first description has no window's state");
    }
    const json::Value& controls = Need(d, "controls", json::Value::Array, "the description");
    for (const json::Value& c : controls.items) {
        if (c.type != json::Value::Object) {
            Fail("a control is not an object");
        }
        const int64_t hwnd = Integer(Need(c, "hwnd", json::Value::Number, "a control"), "hwnd");
        // Merges member by member: after text "a" and x 1, a description with only text "b" leaves
        // x at 1. Entries are not removed here, but only the window's present children are
        // compared.
        for (const auto& m : c.members) {
            model.controls[hwnd][m.first] = m.second;
        }
    }
    // Optional once they have come. The index is the character's byte value, and each width is
    // compared at once, so only the fact of their arrival is kept.
    if (const json::Value* advances = d.Member("advances")) {
        if (advances->type != json::Value::Array || advances->items.size() != 256) {
            Fail("the advances are not 256 numbers");
        }
        for (size_t i = 0; i < 256; ++i) {
            Expect("an advance", Integer(advances->items[i], "an advance"),
                   standin::CharacterWidth(static_cast<unsigned char>(i)));
        }
        model.advanced = true;
    }
    // Compared with the clipboard at this moment and not held; a description without it is
    // accepted.
    if (const json::Value* copied = d.Member("copied")) {
        Expect("the copied text", TextOf(*copied, "the copied text"), standin::ClipboardText());
    }

    CheckFrame(window);
    if (!window) {
        return;
    }
    // Asked only when there is a window, so descriptions without one may come before the advances.
    if (!model.advanced) {
        Fail("the page has no advances to draw the fields by");
    }
    // Walks the true children rather than the page's controls, so a child that was never described
    // is found too.
    for (HWND child : standin::Children(window)) {
        CheckControl(window, child);
    }
}

} // namespace page
