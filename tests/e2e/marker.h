// What the driver and its hook inside the program agree on: the marker key and the event that
// tells the driver the program's loop has taken it.
#pragma once

#include <windows.h>

// F24: on no keyboard a person types on, and named by no scenario.
const WPARAM MarkerKey = VK_F24;
// Named objects belong to one prefix's server: drivers in other prefixes never share it.
const char MarkerEventName[] = "VantrelE2EMarkerTaken";

// The hook procedure of tests/e2e/hook.cpp, exported by e2e_hook.dll under this plain name.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    MarkerHook(int code, WPARAM wParam, LPARAM lParam);
