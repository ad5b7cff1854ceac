// The four operations on the edit control of the active value field.
#include "editing/active.h"

#include "state/state.h"

namespace {

HWND ActiveEdit() {
    return State.valueEdits[State.activeField];
}

} // namespace

uint32_t ActiveGetSel() {
    return static_cast<uint32_t>(SendMessageA(ActiveEdit(), EM_GETSEL, 0, 0));
}

// Both words are zero-extended: a start of 65535 must not become -1, which would drop the
// selection instead of placing it.
void ActiveSetSel(uint32_t selection) {
    SendMessageA(ActiveEdit(), EM_SETSEL, selection & 0xFFFFu,
                 static_cast<LPARAM>(selection >> 16));
}

int32_t ActiveLineLength() {
    return static_cast<int32_t>(SendMessageA(ActiveEdit(), EM_LINELENGTH, 0, 0));
}

void ActiveDeleteSel() {
    SendMessageA(ActiveEdit(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}
