// Declarations of the HTML Help API for the Linux stand-in, written by hand from the platform's
// documentation.
#pragma once

#include <windows.h>

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

#ifdef __cplusplus
extern "C" {
#endif

// Shows a help topic; returns the viewer's window, or null when no viewer opens.
HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

#ifdef __cplusplus
}
#endif
