// Dialogs: windows made from a classic in-memory DLGTEMPLATE, dialog units, the dialog-item
// functions and the tab order.
#include "platform.h"

#include <cstring>

namespace standin {

namespace {

// A reader of the words of a template, which holds UTF-16 strings and 16-bit ordinals.
struct TemplateReader {
    const uint8_t* base;
    const uint8_t* p;

    uint16_t Word() {
        uint16_t v = static_cast<uint16_t>(p[0] | p[1] << 8);
        p += 2;
        return v;
    }
    uint32_t Dword() {
        uint32_t lo = Word();
        return lo | static_cast<uint32_t>(Word()) << 16;
    }
    std::string String() {
        std::string s;
        for (uint16_t c = Word(); c != 0; c = Word()) {
            s += c < 0x100 ? static_cast<char>(c) : '?';
        }
        return s;
    }
    // A field that is empty (0), an ordinal (0xFFFF and a number) or a string.
    struct NameOrOrdinal {
        bool isOrdinal = false;
        uint16_t ordinal = 0;
        std::string name;
    };
    NameOrOrdinal Field() {
        NameOrOrdinal f;
        uint16_t first = static_cast<uint16_t>(p[0] | p[1] << 8);
        if (first == 0xFFFF) {
            p += 2;
            f.isOrdinal = true;
            f.ordinal = Word();
        } else {
            f.name = String();
        }
        return f;
    }
    void AlignDword() {
        size_t offset = static_cast<size_t>(p - base);
        p += (4 - offset % 4) % 4;
    }
};

const char* PredefinedClass(uint16_t ordinal) {
    switch (ordinal) {
        case 0x0080:
            return "Button";
        case 0x0081:
            return "Edit";
        case 0x0082:
            return "Static";
        case 0x0083:
            return "ListBox";
        case 0x0084:
            return "ScrollBar";
        case 0x0085:
            return "ComboBox";
        default:
            return nullptr;
    }
}

int DialogX(int units) {
    return (units * BaseUnitX + (units >= 0 ? 2 : -2)) / 4;
}
int DialogY(int units) {
    return (units * BaseUnitY + (units >= 0 ? 4 : -4)) / 8;
}

bool IsTabStop(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

} // namespace

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w && w->dialogProc) {
        INT_PTR handled = w->dialogProc(hwnd, message, wParam, lParam);
        if (message == WM_INITDIALOG || handled) {
            return handled;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace standin

using namespace standin;

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                       HWND parent, DLGPROC dialogProc, LPARAM initParam) {
    if (!dialogTemplate) {
        return nullptr;
    }
    TemplateReader r{reinterpret_cast<const uint8_t*>(dialogTemplate),
                     reinterpret_cast<const uint8_t*>(dialogTemplate)};
    // The extended form starts with the version 1 and the signature 0xFFFF; only the classic
    // form is read.
    if (r.p[0] == 1 && r.p[1] == 0 && r.p[2] == 0xFF && r.p[3] == 0xFF) {
        return nullptr;
    }
    DWORD style = r.Dword();
    DWORD exStyle = r.Dword();
    int count = r.Word();
    int x = static_cast<int16_t>(r.Word()), y = static_cast<int16_t>(r.Word());
    int cx = static_cast<int16_t>(r.Word()), cy = static_cast<int16_t>(r.Word());
    TemplateReader::NameOrOrdinal menu = r.Field();
    TemplateReader::NameOrOrdinal cls = r.Field();
    std::string caption = r.String();
    if (style & DS_SETFONT) {
        r.Word(); // point size: the stand-in uses its fixed dialog font whatever is named
        r.String();
    }
    (void)menu;

    std::string className = "#32770";
    if (cls.isOrdinal) {
        className = ClassNameOf(MAKEINTATOM(cls.ordinal));
    } else if (!cls.name.empty()) {
        className = cls.name;
    }

    // The template gives the client area; the window grows by its frame and caption.
    RECT insets = NonClientInsets(style, exStyle);
    int clientWidth = DialogX(cx), clientHeight = DialogY(cy);
    int width = clientWidth + insets.left + insets.right;
    int height = clientHeight + insets.top + insets.bottom;
    int left, top;
    if (style & WS_CHILD) {
        left = DialogX(x);
        top = DialogY(y);
    } else if (style & DS_CENTER) {
        left = (W().desktopWidth - width) / 2;
        top = (W().desktopHeight - height) / 2;
    } else {
        // The client area stands at the template's position, kept on the desktop.
        POINT origin{0, 0};
        if (parent) {
            ClientToScreen(parent, &origin);
        }
        left = std::max(0, origin.x + DialogX(x) - static_cast<int>(insets.left));
        top = std::max(0, origin.y + DialogY(y) - static_cast<int>(insets.top));
    }

    HWND dialog = CreateWindowExA(exStyle, className.c_str(), caption.c_str(),
                                  style & ~static_cast<DWORD>(WS_VISIBLE), left, top, width, height,
                                  parent, nullptr, instance, nullptr);
    if (!dialog) {
        return nullptr;
    }
    Find(dialog)->dialogProc = dialogProc;

    for (int i = 0; i < count; ++i) {
        r.AlignDword();
        DWORD itemStyle = r.Dword();
        DWORD itemExStyle = r.Dword();
        int ix = static_cast<int16_t>(r.Word()), iy = static_cast<int16_t>(r.Word());
        int icx = static_cast<int16_t>(r.Word()), icy = static_cast<int16_t>(r.Word());
        int id = r.Word();
        TemplateReader::NameOrOrdinal itemClass = r.Field();
        TemplateReader::NameOrOrdinal itemText = r.Field();
        uint16_t extra = r.Word();
        const void* creationData = extra ? r.p - 2 : nullptr;
        r.p += extra;

        std::string itemClassName;
        if (itemClass.isOrdinal) {
            const char* predefined = PredefinedClass(itemClass.ordinal);
            if (!predefined) {
                DestroyWindow(dialog);
                return nullptr;
            }
            itemClassName = predefined;
        } else {
            itemClassName = itemClass.name;
        }
        std::string text = itemText.isOrdinal ? std::string() : itemText.name;
        HWND item =
            CreateWindowExA(itemExStyle, itemClassName.c_str(), text.c_str(), itemStyle | WS_CHILD,
                            DialogX(ix), DialogY(iy), DialogX(icx), DialogY(icy), dialog,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), instance,
                            const_cast<void*>(creationData));
        if (!item && !(style & DS_NOFAILCREATE)) {
            DestroyWindow(dialog);
            return nullptr;
        }
        if (item && (style & DS_SETFONT)) {
            SendMessageA(item, WM_SETFONT, 0, FALSE);
        }
    }

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT setFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!Find(dialog)) {
        return nullptr;
    }
    if (setFocus && first) {
        // As the dialog manager does when it gives an edit control the focus: select its text.
        SetFocus(first);
        if (SendMessageA(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
            SendMessageA(first, EM_SETSEL, 0, -1);
        }
    }
    if (Find(dialog) && (style & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    return Find(dialog) ? dialog : nullptr;
}

namespace standin {

namespace {

// The slot of the first child with the id, or an empty one. The table is never full, so the
// search ends at the id or at an empty slot.
inline const Window::Item* ItemOf(HWND parent, int id) {
    const Window* w = Find(parent);
    if (!w) {
        return nullptr;
    }
    const Window::Item* items = w->items.data();
    for (size_t i = ItemSlot(*w, id);; i = (i + 1) & w->itemMask) {
        if (items[i].id == id || !items[i].item) {
            return &items[i];
        }
    }
}

} // namespace

Window* ItemWindow(HWND parent, int id) {
    const Window::Item* item = ItemOf(parent, id);
    return item ? item->window : nullptr;
}

} // namespace standin

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    const Window::Item* item = ItemOf(dialog, id);
    return item ? item->item : nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && (w->style & WS_CHILD) ? w->id : 0;
}

// These two are SetWindowTextA and GetWindowTextA on the item, with the item's window in hand;
// an edit control with the class's procedure has its WM_SETTEXT handled at once.
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    Window* item = ItemWindow(dialog, id);
    if (!item) {
        return FALSE;
    }
    text = text ? text : "";
    if (item->proc == W().directEdit && item->editState) {
        return SetEditText(item, item->editState, text);
    }
    return static_cast<BOOL>(DeliverTo(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), true));
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    Window* item = ItemWindow(dialog, id);
    if (!buffer || size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (!item) {
        return 0;
    }
    return static_cast<UINT>(DeliverTo(item, WM_GETTEXT, static_cast<WPARAM>(size),
                                       reinterpret_cast<LPARAM>(buffer), true));
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        return FALSE;
    }
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window* w = Find(dialog);
    if (!w) {
        return nullptr;
    }
    const std::vector<HWND>& items = w->children;
    int n = static_cast<int>(items.size());
    if (n == 0) {
        return nullptr;
    }
    int start = -1;
    for (int i = 0; i < n; ++i) {
        if (items[static_cast<size_t>(i)] == control) {
            start = i;
        }
    }
    // Without a starting control the search starts beside the first or the last one.
    if (start < 0) {
        start = previous ? 0 : n - 1;
    }
    for (int step = 1; step <= n; ++step) {
        int i = previous ? (start - step + n * 2) % n : (start + step) % n;
        if (IsTabStop(items[static_cast<size_t>(i)])) {
            return items[static_cast<size_t>(i)];
        }
    }
    return control;
}
