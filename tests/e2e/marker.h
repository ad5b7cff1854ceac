// What the driver and its hook inside the program agree on: the marker key and the event that
// tells the driver the program's loop has taken it, and the questions about the window's class and
// a control's font.
#pragma once

#include <windows.h>

// F24: on no keyboard a person types on, and named by no scenario.
const WPARAM MarkerKey = VK_F24;
// Named objects belong to one prefix's server: drivers in other prefixes never share it.
const char MarkerEventName[] = "VantrelE2EMarkerTaken";

// What only the program's own process can read of its window: the icons of its class. The driver
// posts this registered message to the converter window; the hook answers it with a property of
// the window for each icon: the icon's width in the low 12 bits, its height in the next 12, and
// bit 24 set (0: no icon).
const char ClassIconsQuestion[] = "VantrelE2EClassIcons";
const char LargeIconProperty[] = "VantrelE2ELargeIcon";
const char SmallIconProperty[] = "VantrelE2ESmallIcon";

// The font that a control of the program draws its text in, which only the program's process can
// select. The driver posts this registered message to the control; the hook answers it with a
// property of the control: the font's height less its internal leading, in pixels, in the low 12
// bits, its whole height in the next 12, and bit 24 set (0: no answer).
const char FontQuestion[] = "VantrelE2EFont";
const char FontProperty[] = "VantrelE2EFont";

// What the hook counts and reads inside the program for the differential run, in a shared
// mapping of this name that the driver makes before it starts the program; without the mapping
// the hook counts nothing and patches nothing. The hook counts the program's calls of MessageBeep
// and of HtmlHelpA (each call still goes through), and answers the registered message
// OpenMenuQuestion, posted to the program's thread, with the items of the popup menu that is
// open, if any.
const char DetailsMappingName[] = "VantrelE2EDetails";
const char OpenMenuQuestion[] = "VantrelE2EOpenMenu";
const int MostBeeps = 256;
const int MostMenuItems = 32;
struct MenuItemSeen {
    char text[64]; // with the '&' before its letter
    UINT state;    // MFS_ flags
    UINT type;     // MFT_ flags
    RECT screen;
};
struct Details {
    DWORD driver; // the driver's process id: the driver's own copy of the hook patches nothing
    LONG beeps;   // MessageBeep calls so far, and the kind each gave, the first MostBeeps
    UINT beepKinds[MostBeeps];
    LONG helpCalls;
    LONG menuAnswers; // questions answered so far
    int menuItems;    // of the open menu; -1 when none is open
    MenuItemSeen items[MostMenuItems];
};

// The hook procedure of tests/e2e/hook.cpp, exported by e2e_hook.dll under this plain name.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    MarkerHook(int code, WPARAM wParam, LPARAM lParam);
