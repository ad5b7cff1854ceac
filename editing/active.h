// The operations on the edit control of the active value field.
#pragma once

#include <windows.h>

#include <cstdint>

// One edit-control message each, sent to the active field whether or not it has the focus.
// Selections are packed: start in the low 16 bits, end in the high 16 bits.
uint32_t ActiveGetSel();
void ActiveSetSel(uint32_t selection);
int32_t ActiveLineLength();
void ActiveDeleteSel();

// Packs a selection, each position cut to 16 bits.
inline uint32_t PackSelection(uint32_t start, uint32_t end) {
    return (end & 0xFFFFu) << 16 | (start & 0xFFFFu);
}
