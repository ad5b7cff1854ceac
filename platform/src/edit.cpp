// The single-line edit control: text, selection, typed characters, editing keys, the mouse, the
// clipboard commands, the caret and the notifications to the parent.
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace standin {

namespace {

// The advance of every character code of the ANSI code page in the platform's font (probed,
// platform/probe/FINDINGS.md, w and ao): a tab, the line breaks, the separators 1C to 1F, DEL,
// the soft hyphen and the codes that the code page leaves undefined take no room; NUL never is
// in a text.
constexpr uint8_t Advances[256] = {
    0,  3, 3, 3, 3, 3, 3,  3,  3, 0,  0, 3, 3,  0, 3, 3, // 00
    3,  3, 3, 3, 3, 3, 3,  3,  3, 3,  3, 3, 0,  0, 0, 0, // 10
    3,  3, 5, 7, 6, 8, 6,  2,  3, 3,  4, 6, 3,  3, 3, 5, // 20
    6,  6, 6, 6, 6, 6, 6,  6,  6, 6,  3, 3, 6,  6, 6, 6, // 30
    11, 7, 7, 7, 8, 7, 6,  8,  8, 3,  5, 7, 6,  9, 8, 8, // 40
    7,  8, 8, 7, 7, 8, 7,  11, 7, 7,  7, 3, 5,  3, 6, 6, // 50
    3,  6, 6, 6, 6, 6, 3,  6,  6, 2,  2, 6, 2,  8, 6, 6, // 60
    6,  6, 3, 5, 3, 6, 6,  8,  5, 5,  5, 4, 2,  4, 7, 0, // 70
    6,  0, 3, 3, 5, 6, 5,  5,  3, 11, 7, 6, 10, 0, 7, 0, // 80
    0,  3, 3, 4, 4, 6, 5,  6,  3, 9,  5, 6, 10, 0, 5, 7, // 90
    3,  3, 6, 6, 6, 6, 2,  6,  3, 9,  4, 6, 6,  0, 8, 6, // A0
    4,  6, 3, 3, 3, 6, 6,  3,  3, 3,  4, 6, 8,  8, 8, 6, // B0
    7,  7, 7, 7, 7, 7, 10, 7,  7, 7,  7, 7, 3,  3, 3, 3, // C0
    8,  8, 8, 8, 8, 8, 8,  6,  8, 8,  8, 8, 8,  7, 7, 6, // D0
    6,  6, 6, 6, 6, 6, 10, 6,  6, 6,  6, 6, 2,  4, 4, 4, // E0
    6,  6, 6, 6, 6, 6, 6,  6,  6, 6,  6, 6, 6,  5, 6, 5, // F0
};

EditState* State(HWND hwnd) {
    return StateOf<EditState>(hwnd);
}

// The control a message is for, looked up once. It stays valid until the control sends a message
// or changes the focus or capture: what the parent does then may destroy it.
// Two pointers, passed in registers.
struct Edit {
    Window* w;
    EditState* e;
    HWND Handle() const { return w->handle; }
    int Length() const { return static_cast<int>(w->text.size()); }
};

bool ReadOnly(Edit edit) {
    return (edit.w->style & ES_READONLY) != 0;
}

int SelMin(const EditState* e) {
    return std::min(e->anchor, e->caret);
}
int SelMax(const EditState* e) {
    return std::max(e->anchor, e->caret);
}

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int Width(const char* text, size_t count) {
    int width = 0;
    for (size_t i = 0; i < count; ++i) {
        width += Advances[static_cast<unsigned char>(text[i])];
    }
    return width;
}

// How many of the `size` characters at `text` fit the control's width, put in place of the
// `removed` characters at `at`, when it does not scroll sideways: the whole text may be as wide
// as the client area less the margins.
// `before` is set to the width of the text before `at` when it is measured, else -1.
size_t CharactersThatFit(Edit edit, size_t at, size_t removed, const char* text, size_t size,
                         int* before) {
    *before = -1;
    if (edit.w->style & (ES_AUTOHSCROLL | ES_MULTILINE)) {
        return size;
    }
    const WindowText& current = edit.w->text;
    *before = Width(current.data(), at);
    int room = static_cast<int>(ClientRectOf(*edit.w).right) - EditTextMargins - *before -
               Width(current.data() + at + removed, current.size() - at - removed);
    size_t fit = 0;
    while (fit < size && (room -= Advances[static_cast<unsigned char>(text[fit])]) >= 0) {
        ++fit;
    }
    return fit;
}

// The client x of the boundary before character `position`.
int XOf(Edit edit, int position) {
    const WindowText& text = edit.w->text;
    return EditTextLeft + Width(text.data(), std::min(static_cast<size_t>(position), text.size()));
}

bool HasCaret(const Window* w) {
    const World& world = W();
    return world.caretExists && world.caret.owner == w->handle;
}

__attribute__((noinline)) void MoveCaret(Edit edit) {
    W().caret.position = POINT{XOf(edit, edit.e->caret), 1};
}

void PlaceCaret(Edit edit) {
    if (HasCaret(edit.w)) {
        MoveCaret(edit);
    }
}

// EN_UPDATE, then EN_CHANGE for a control that is still there: the parent may destroy it when
// it hears of the update.
void NotifyChange(Window* w) {
    const uint64_t freed = TheStandIn().windowsFreed;
    const HWND hwnd = w->handle;
    NotifyParent(*w, EN_UPDATE);
    if (TheStandIn().windowsFreed == freed) {
        NotifyParent(*w, EN_CHANGE);
    } else {
        NotifyParent(hwnd, EN_CHANGE);
    }
}

// What a change does to the one change that EM_UNDO takes back: joins it or starts a new one,
// empties it (EM_REPLACESEL that cannot be undone), or, for EM_UNDO itself, changes places with
// it.
enum class Undo { Record, Forget, Swap };

bool CanUndo(const EditState* e) {
    return (e->undoInserted | e->undoRemoved) != 0;
}

// Empties the change to undo; where it was stays, for the caret of an EM_UNDO with nothing to
// undo.
void ForgetUndo(EditState* e) {
    e->undoInserted = 0;
    e->undoRemoved = 0;
}

// The characters `from` to `to` of the text about to be deleted. A deletion that meets the
// text that deletions before it removed (Backspace after Backspace, Delete after Delete) adds to
// it, as long as nothing was inserted since; any other starts a new change.
void RecordDeletion(Edit edit, int from, int to) {
    EditState* e = edit.e;
    WindowText& removed = e->undoTexts[e->undoSlot];
    const char* text = edit.w->text.data() + from;
    const size_t count = static_cast<size_t>(to - from);
    // The slot holds more than the change's characters only when they are none: what emptied
    // the change left the slot as it was.
    const bool joins = e->undoInserted == 0 && e->undoRemoved > 0;
    if (joins && from == e->undoAt) {
        removed.Replace(removed.size(), 0, text, count);
    } else if (joins && to == e->undoAt) {
        removed.Replace(0, 0, text, count);
        e->undoAt = from;
    } else {
        removed.Assign(text, count);
        e->undoAt = from;
    }
    e->undoRemoved = static_cast<int>(removed.size());
    e->undoInserted = 0;
}

// `count` characters about to be inserted at `at`: at either end of what the change inserted
// (or where its deletion was) they join it, elsewhere they start a new change.
void RecordInsertion(EditState* e, int at, int count) {
    if (at != e->undoAt && at != e->undoAt + e->undoInserted) {
        e->undoRemoved = 0;
        e->undoAt = at;
        e->undoInserted = 0;
    }
    e->undoInserted += count;
}

void Select(Edit edit, int anchor, int caret) {
    int length = edit.Length();
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
    edit.e->anchor = anchor;
    edit.e->caret = caret;
    edit.e->packed = static_cast<DWORD>(MAKELONG(std::min(anchor, caret), std::max(anchor, caret)));
    PlaceCaret(edit);
}

// Replaces the selection with the `size` characters at `text` as typing, pasting and
// EM_REPLACESEL do: cut to the text limit and then, without ES_AUTOHSCROLL, to the width, with
// one EN_MAXTEXT for each cut. The selection is deleted even when nothing of the new text fits.
// Notifies EN_UPDATE and EN_CHANGE unless there was nothing to delete and nothing to insert.
// The change to undo follows `undo`; after a swap the text put in stays selected.
void ReplaceSelection(Edit edit, const char* text, size_t size, Undo undo) {
    EditState* e = edit.e;
    int from = SelMin(e), to = SelMax(e);
    if (from == to && size == 0) {
        return;
    }
    int remaining = edit.Length() - (to - from);
    int cuts = 0;
    const size_t limitRoom = static_cast<size_t>(std::max(0, e->limit - remaining));
    if (size > limitRoom) {
        size = limitRoom;
        ++cuts;
    }
    int before;
    const size_t widthRoom = CharactersThatFit(edit, static_cast<size_t>(from),
                                               static_cast<size_t>(to - from), text, size, &before);
    if (size > widthRoom) {
        size = widthRoom;
        ++cuts;
    }
    if (undo == Undo::Record) {
        if (to > from) {
            RecordDeletion(edit, from, to);
        }
        if (size > 0) {
            RecordInsertion(e, from, static_cast<int>(size));
        }
    } else if (undo == Undo::Forget) {
        if (to > from || size > 0) {
            ForgetUndo(e);
        }
    } else {
        // `text` is the change's own removed text, in the slot that becomes the spare one.
        e->undoTexts[1 - e->undoSlot].Assign(edit.w->text.data() + from,
                                             static_cast<size_t>(to - from));
    }
    edit.w->text.Replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text, size);
    if (undo == Undo::Swap) {
        e->undoSlot = 1 - e->undoSlot;
        e->undoRemoved = to - from;
        e->undoAt = from;
        e->undoInserted = static_cast<int>(size);
    }
    e->modified = true;
    // The caret goes after what was put in; where that is follows from the width measured.
    const int caret = from + static_cast<int>(size);
    const int anchor = undo == Undo::Swap ? from : caret;
    if (before >= 0) {
        e->anchor = anchor;
        e->caret = caret;
        e->packed = static_cast<DWORD>(MAKELONG(anchor, caret));
        if (HasCaret(edit.w)) {
            W().caret.position = POINT{EditTextLeft + before + Width(text, size), 1};
        }
    } else {
        Select(edit, anchor, caret);
    }
    if (cuts == 0) {
        NotifyChange(edit.w);
        return;
    }
    HWND hwnd = edit.Handle();
    NotifyParent(*edit.w, EN_MAXTEXT);
    if (cuts > 1) {
        NotifyParent(hwnd, EN_MAXTEXT);
    }
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

void DeleteSelection(Edit edit) {
    ReplaceSelection(edit, "", 0, Undo::Record);
}

// EM_UNDO: the change's inserted characters give way to the text it removed, cut to the limit
// and the width as any insertion, which stays selected; the two change places, so that a second
// EM_UNDO does the change again. With nothing to undo the caret goes to where the last change
// was. Either way EN_CHANGE follows once more.
LRESULT UndoChange(Edit edit) {
    EditState* e = edit.e;
    const HWND hwnd = edit.Handle();
    const int length = edit.Length();
    const int at = std::min(e->undoAt, length);
    const int end = std::min(at + e->undoInserted, length);
    Select(edit, at, end);
    ReplaceSelection(edit, e->undoTexts[e->undoSlot].data(), static_cast<size_t>(e->undoRemoved),
                     Undo::Swap);
    NotifyParent(hwnd, EN_CHANGE);
    return TRUE;
}

// Word moves of Ctrl+Left and Ctrl+Right: a word is a run of non-space characters with the
// spaces that follow it.
int WordStartBefore(const WindowText& text, int pos) {
    while (pos > 0 && IsSpace(text[static_cast<size_t>(pos - 1)])) {
        --pos;
    }
    while (pos > 0 && !IsSpace(text[static_cast<size_t>(pos - 1)])) {
        --pos;
    }
    return pos;
}

int WordStartAfter(const WindowText& text, int pos) {
    int n = static_cast<int>(text.size());
    while (pos < n && !IsSpace(text[static_cast<size_t>(pos)])) {
        ++pos;
    }
    while (pos < n && IsSpace(text[static_cast<size_t>(pos)])) {
        ++pos;
    }
    return pos;
}

// The character boundary nearest to a client x coordinate; a point on the middle of a character
// goes to its right: from half its width, rounded up, into it.
int PositionAt(Edit edit, int x) {
    const WindowText& text = edit.w->text;
    int left = EditTextLeft;
    for (size_t i = 0; i < text.size(); ++i) {
        const int width = CharacterWidth(static_cast<unsigned char>(text[i]));
        if (x < left + (width + 1) / 2) {
            return static_cast<int>(i);
        }
        left += width;
    }
    return edit.Length();
}

// The character under a client x coordinate, the first or the last beyond the text's ends.
int CharacterAt(Edit edit, int x) {
    const WindowText& text = edit.w->text;
    int right = EditTextLeft;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        right += CharacterWidth(static_cast<unsigned char>(text[i]));
        if (x < right) {
            return static_cast<int>(i);
        }
    }
    return std::max(0, edit.Length() - 1);
}

void Copy(Edit edit) {
    EditState* e = edit.e;
    if (SelMin(e) != SelMax(e)) {
        PutOnClipboard(edit.w->text.substr(static_cast<size_t>(SelMin(e)),
                                           static_cast<size_t>(SelMax(e) - SelMin(e))));
    }
}

void Paste(Edit edit) {
    const std::string& text = W().clipboard;
    // A single-line control takes the clipboard text up to its first line break, a line feed
    // or a carriage return and a line feed; a carriage return alone stays in the text. A text
    // cut to nothing still replaces the selection.
    size_t size = std::min(text.find('\n'), text.size());
    if (size > 0 && size < text.size() && text[size - 1] == '\r') {
        --size;
    }
    if (!text.empty()) {
        ReplaceSelection(edit, text.data(), size, Undo::Record);
    }
}

// The control's own context menu, with the platform's items and letters.
// Written out in EditProcGeneral, a function of the menu's path that a front end waiting in the
// idle handler knows by name.
// `at` is where the right button was released (screen), or -1 from the keyboard: then the menu
// opens at the middle of the control.
inline __attribute__((always_inline)) void ContextMenu(HWND hwnd, LPARAM at) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
    }
    EditState* e = State(hwnd);
    if (!e) {
        return;
    }
    const bool selected = SelMin(e) != SelMax(e);
    const bool writable = !(Find(hwnd)->style & ES_READONLY);
    const int length = static_cast<int>(Find(hwnd)->text.size());
    const MenuItem items[] = {
        {"&Undo", EM_UNDO, CanUndo(e)},
        {nullptr, 0, false},
        {"Cu&t", WM_CUT, selected && writable},
        {"&Copy", WM_COPY, selected},
        {"&Paste", WM_PASTE, writable && !W().clipboard.empty()},
        {"&Delete", WM_CLEAR, selected && writable},
        {nullptr, 0, false},
        {"Select &All", EM_SETSEL, length > 0 && SelMax(e) - SelMin(e) < length},
    };
    POINT place{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))};
    if (at == -1) {
        RECT client;
        GetClientRect(hwnd, &client);
        place = POINT{client.right / 2, client.bottom / 2};
        ClientToScreen(hwnd, &place);
    }
    const int chosen =
        TrackMenu(items, static_cast<int>(sizeof items / sizeof items[0]), place, 91);
    if (chosen == EM_SETSEL) {
        SendMessageA(hwnd, EM_SETSEL, 0, -1);
    } else if (chosen != 0 && IsWindow(hwnd)) {
        SendMessageA(hwnd, static_cast<UINT>(chosen), 0, 0);
    }
}

// WM_KEYDOWN of the keys that do something in the control.
__attribute__((noinline)) LRESULT EditingKey(Edit edit, WPARAM vk) {
    HWND hwnd = edit.Handle();
    EditState* e = edit.e;
    const WindowText& text = edit.w->text;
    bool shift = ShiftHeld(), control = ControlHeld();
    int length = static_cast<int>(text.size());
    // Moves take the caret (the selection's active end) and keep the anchor only with Shift.
    auto move = [&](int to) { Select(edit, shift ? e->anchor : to, to); };
    switch (vk) {
        case VK_LEFT:
        case VK_UP:
            move(control ? WordStartBefore(text, e->caret) : std::max(0, e->caret - 1));
            break;
        case VK_RIGHT:
        case VK_DOWN:
            move(control ? WordStartAfter(text, e->caret) : std::min(length, e->caret + 1));
            break;
        case VK_HOME:
            move(0);
            break;
        case VK_END:
            move(length);
            break;
        case VK_DELETE:
            // A selection: Shift cuts it, otherwise it is deleted. Nothing selected: the
            // character after the caret, with Shift the one before it (and nothing goes to the
            // clipboard), with Ctrl all the text after the caret. Ctrl+Shift does nothing, and
            // none of them does anything in a read-only field.
            if ((shift && control) || ReadOnly(edit)) {
                break;
            } else if (SelMin(e) != SelMax(e)) {
                if (shift) {
                    SendMessageA(hwnd, WM_CUT, 0, 0);
                } else {
                    DeleteSelection(edit);
                }
            } else if (shift) {
                if (e->caret > 0) {
                    Select(edit, e->caret, e->caret - 1);
                    DeleteSelection(edit);
                }
            } else if (e->caret < length) {
                Select(edit, e->caret, control ? length : e->caret + 1);
                DeleteSelection(edit);
            }
            break;
        case VK_INSERT:
            if (shift) {
                SendMessageA(hwnd, WM_PASTE, 0, 0);
            } else if (control) {
                SendMessageA(hwnd, WM_COPY, 0, 0);
            }
            break;
        default:
            break;
    }
    return 0;
}

// WM_KEYDOWN: the keys that move, delete and copy, the others do nothing.
LRESULT KeyDown(Edit edit, WPARAM vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_DELETE:
        case VK_INSERT:
            return EditingKey(edit, vk);
        default:
            return 0;
    }
}

// WM_CHAR.
__attribute__((noinline)) LRESULT Character(Edit edit, WPARAM c) {
    HWND hwnd = edit.Handle();
    EditState* e = edit.e;
    // A read-only field takes no character but the copy's.
    if (ReadOnly(edit) && c != 3) {
        return 0;
    }
    switch (c) {
        case 8:
            // With Control held the Backspace character deletes nothing, as on the platform.
            if (ControlHeld()) {
                return 0;
            } else if (SelMin(e) != SelMax(e)) {
                DeleteSelection(edit);
            } else if (e->caret > 0) {
                Select(edit, e->caret - 1, e->caret);
                DeleteSelection(edit);
            }
            return 0;
        case 3:
            SendMessageA(hwnd, WM_COPY, 0, 0);
            return 0;
        case 22:
            SendMessageA(hwnd, WM_PASTE, 0, 0);
            return 0;
        case 24:
            SendMessageA(hwnd, WM_CUT, 0, 0);
            return 0;
        case 26:
            SendMessageA(hwnd, EM_UNDO, 0, 0);
            return 0;
        default:
            break;
    }
    if (c < 32 || c == 127 || c > 255) {
        return 0;
    }
    const char character = static_cast<char>(c);
    ReplaceSelection(edit, &character, 1, Undo::Record);
    return 0;
}

void SelectWordAt(Edit edit, int x) {
    const WindowText& text = edit.w->text;
    int n = static_cast<int>(text.size());
    if (n == 0) {
        return;
    }
    // The character under the pointer, then the word it belongs to with its trailing spaces; a
    // space belongs to the word before it.
    int at = CharacterAt(edit, x);
    int start = at;
    while (start > 0 && IsSpace(text[static_cast<size_t>(start)])) {
        --start;
    }
    start = WordStartBefore(text, start + 1);
    int end = WordStartAfter(text, start);
    Select(edit, start, end);
}

// EM_SETSEL.
__attribute__((noinline)) LRESULT SetSelection(Edit edit, WPARAM wParam, LPARAM lParam) {
    EditState* e = edit.e;
    int length = edit.Length();
    int start = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(wParam)));
    int end = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(lParam)));
    // A negative start drops the selection and leaves the caret where it was; a negative end is
    // the end of the text; positions past the text are clamped to it. The anchor is the first
    // position and the caret the second, in whichever order they come.
    if (start < 0) {
        Select(edit, e->caret, e->caret);
        return TRUE;
    }
    if (end < 0 || end > length) {
        end = length;
    }
    Select(edit, std::min(start, length), end);
    return TRUE;
}

} // namespace

int CharacterWidth(unsigned char c) {
    return Advances[c];
}

int TextWidth(const std::string& text, size_t count) {
    return Width(text.data(), std::min(count, text.size()));
}

Selection EditSelection(HWND edit) {
    EditState* e = State(edit);
    if (!e) {
        return Selection{0, 0, 0};
    }
    return Selection{SelMin(e), SelMax(e), e->caret};
}

int EditLimit(HWND edit) {
    EditState* e = State(edit);
    return e ? e->limit : 0;
}

namespace {

// A message for a window of the class that has no state of an edit control yet: its creation,
// or whatever comes before it.
__attribute__((noinline)) LRESULT WithoutState(Window* w, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto state = std::make_unique<EditState>();
        w->editState = state.get();
        w->control = std::move(state);
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
            w->text.Assign(cs->lpszName);
        }
        return TRUE;
    }
    return DefWindowProcA(w->handle, message, wParam, lParam);
}

} // namespace

// WM_SETTEXT: the caret at the start and the change told, also when the text is the same. It
// replaces the whole text as an EM_REPLACESEL that cannot be undone does, which empties the
// change to undo only when it deletes or inserts something: the empty text written over the
// empty text keeps it.
BOOL SetEditText(Window* w, EditState* e, LPCSTR text) {
    if (!w->text.empty() || text[0] != '\0') {
        ForgetUndo(e);
    }
    w->text.Assign(text);
    e->modified = false;
    e->anchor = e->caret = 0;
    e->packed = 0;
    if (HasCaret(w)) {
        W().caret.position = POINT{EditTextLeft, 1};
    }
    NotifyChange(w);
    return TRUE;
}

namespace {

// WM_GETTEXT.
__attribute__((noinline)) LRESULT GetText(Edit edit, WPARAM size, LPARAM buffer) {
    LRESULT copied;
    CopyText(edit.w->text.data(), edit.w->text.size(), reinterpret_cast<LPSTR>(buffer), size,
             &copied);
    return copied;
}

LRESULT PackedSelection(const EditState* e) {
    return static_cast<LRESULT>(e->packed);
}

} // namespace

// Every message to a control that has its state.
__attribute__((noinline)) LRESULT EditProcGeneral(Window* w, EditState* e, UINT message,
                                                  WPARAM wParam, LPARAM lParam) {
    const Edit edit{w, e};
    const HWND hwnd = w->handle;
    switch (message) {
        case WM_NCCREATE:
            return WithoutState(w, message, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETFOCUS:
            CreateCaret(hwnd, nullptr, 1, BaseUnitY);
            PlaceCaret(edit);
            ShowCaret(hwnd);
            NotifyParent(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (CaretOwner() == hwnd) {
                DestroyCaret();
            }
            NotifyParent(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: {
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            // The focus change may have destroyed the control.
            const Edit focused{Find(hwnd), State(hwnd)};
            if (!focused.e) {
                return 0;
            }
            int pos = PositionAt(focused, static_cast<int>(static_cast<int16_t>(LOWORD(lParam))));
            Select(focused, (wParam & MK_SHIFT) ? focused.e->anchor : pos, pos);
            SetCapture(hwnd);
            if (EditState* captured = State(hwnd)) {
                captured->dragging = true;
            }
            return 0;
        }
        case WM_CONTEXTMENU:
            ContextMenu(hwnd, lParam);
            return 0;
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            const Edit focused{Find(hwnd), State(hwnd)};
            if (focused.e) {
                SelectWordAt(focused, static_cast<int>(static_cast<int16_t>(LOWORD(lParam))));
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (e->dragging && GetCapture() == hwnd) {
                Select(edit, e->anchor,
                       PositionAt(edit, static_cast<int>(static_cast<int16_t>(LOWORD(lParam)))));
            }
            return 0;
        case WM_LBUTTONUP:
            if (e->dragging) {
                e->dragging = false;
                if (GetCapture() == hwnd) {
                    ReleaseCapture();
                }
            }
            return 0;
        case WM_CAPTURECHANGED:
            e->dragging = false;
            return 0;
        case EM_GETSEL:
            if (wParam) {
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelMin(e));
            }
            if (lParam) {
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelMax(e));
            }
            return PackedSelection(e);
        case EM_REPLACESEL: {
            const char* text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            ReplaceSelection(edit, text, std::strlen(text), wParam ? Undo::Record : Undo::Forget);
            return 0;
        }
        case EM_UNDO:
        case WM_UNDO:
            return UndoChange(edit);
        case EM_CANUNDO:
            return CanUndo(e);
        case EM_EMPTYUNDOBUFFER: {
            ForgetUndo(e);
            return 0;
        }
        case EM_LINELENGTH:
            return static_cast<LRESULT>(w->text.size());
        case EM_GETLINECOUNT:
            return 1;
        case EM_LIMITTEXT:
            e->limit = wParam == 0 || wParam > 0x7FFFFFFE ? 0x7FFFFFFE : static_cast<int>(wParam);
            return 0;
        case EM_GETLIMITTEXT:
            return e->limit;
        case EM_GETMODIFY:
            return e->modified;
        case EM_SETMODIFY:
            e->modified = wParam != 0;
            return 0;
        case EM_SETREADONLY:
            w->style =
                wParam ? w->style | ES_READONLY : w->style & ~static_cast<DWORD>(ES_READONLY);
            return TRUE;
        case EM_GETRECT:
            // The formatting rectangle: where the text stands, as wide as it may grow, one line.
            if (lParam != 0) {
                RECT client{};
                GetClientRect(hwnd, &client);
                *reinterpret_cast<RECT*>(lParam) =
                    RECT{EditTextLeft, 1, EditTextLeft + client.right - EditTextMargins,
                         std::min<LONG>(client.bottom, 1 + BaseUnitY)};
            }
            return 0;
        case EM_POSFROMCHAR:
            if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) > edit.Length()) {
                return -1;
            }
            return MAKELRESULT(XOf(edit, static_cast<int>(wParam)), 1);
        case EM_CHARFROMPOS:
            return PositionAt(edit, static_cast<int>(static_cast<int16_t>(LOWORD(lParam))));
        case WM_COPY:
            Copy(edit);
            return 0;
        case WM_CUT:
            // A read-only field copies what is cut and keeps it.
            if (SelMin(e) != SelMax(e)) {
                Copy(edit);
                if (!ReadOnly(edit)) {
                    DeleteSelection(edit);
                }
            }
            return 0;
        case WM_CLEAR:
            if (!ReadOnly(edit)) {
                DeleteSelection(edit);
            }
            return 0;
        case WM_PASTE:
            if (!ReadOnly(edit)) {
                Paste(edit);
            }
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    return w ? EditProc(w, message, wParam, lParam) : 0;
}

LRESULT EditProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* e = w->editState;
    if (!e) {
        return WithoutState(w, message, wParam, lParam);
    }
    // What a program sends and a person types most, each handed straight to its own function,
    // so that this part keeps nothing aside; the reads around each message first, in the order
    // of how often they come.
    if (message == EM_LINELENGTH) {
        return static_cast<LRESULT>(w->text.size());
    }
    if (message == EM_GETSEL && wParam == 0 && lParam == 0) {
        return PackedSelection(e);
    }
    const Edit edit{w, e};
    if (message == WM_SETTEXT) {
        return SetEditText(w, e, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
    }
    switch (message) {
        case WM_GETTEXT:
            return GetText(edit, wParam, lParam);
        case EM_SETSEL:
            return SetSelection(edit, wParam, lParam);
        case WM_KEYDOWN:
            return KeyDown(edit, wParam);
        case WM_CHAR:
            return Character(edit, wParam);
        case WM_KEYUP:
            // The control does nothing with a key's release.
            return DefWindowProcA(w->handle, message, wParam, lParam);
        default:
            break;
    }
    return EditProcGeneral(w, e, message, wParam, lParam);
}

} // namespace standin
