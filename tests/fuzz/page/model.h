// What the page's script holds of the window, for the page's fuzz target: each description that
// the page's code hands to the script, read strictly as JSON and merged as the script merges it
// (the window's state whole, each control member by member), then compared with the stand-in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace page {

// A fresh page, which holds nothing yet.
void Forget();

// Takes one description as the script does and checks that what the page then holds agrees
// with `window` (null once it is gone) and its controls: every text byte for byte (the caption,
// each control's text and class, the width box's items, the open menu's entries, the help
// calls' files, the copied text), and every other member. A failure is reported and aborts.
void Take(const std::string& description, HWND window);

// The descriptions taken so far.
uint64_t Descriptions();

// Reports `what` with the last description taken, and aborts.
[[noreturn]] void Fail(const std::string& what);

} // namespace page
