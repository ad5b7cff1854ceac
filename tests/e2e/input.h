// Real input for the program under test: keys and mouse buttons through SendInput, as a keyboard
// and a mouse give them, and text on the clipboard.
#pragma once

#include <windows.h>

#include <string>

#include "tests/scenario/scenario.h"

namespace input {

void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
// Holds the key's modifiers (Ctrl, Alt, Shift), presses and releases the key, then lets the
// modifiers go in the reverse order.
void Press(const scenario::Key& key);
// Types each character with the key that makes it on the keyboard layout, with Shift where the
// character needs it and Shift is not already held. False for a character no key makes.
bool TypeText(const std::string& text);
// The release of the marker key; see tests/e2e/hook.cpp.
void Marker();

// The left button at a point of the screen. A press that is not meant as the second of a double
// click waits until it cannot be taken for one, as a person's separate clicks are.
void MouseDown(POINT screen, bool secondOfDouble = false);
void MouseMove(POINT screen);
void MouseUp(POINT screen);
void RightClick(POINT screen);
// One notch of the wheel with the pointer at a point; a positive delta turns it away from the
// person, which scrolls up.
void Wheel(POINT screen, int delta);

// Puts text on the clipboard as CF_TEXT.
bool SetClipboardText(const std::string& text);
// Opens the clipboard for the runner, waiting a second at most while another program holds it.
bool OpenClipboardWaiting();

} // namespace input
