// Declarations of the Windows API for the Linux stand-in, written by hand from the platform's
// documentation. Only what the program uses is declared; the values are the platform's own.
#pragma once

#include <stdint.h>

// Handles are pointers to distinct incomplete structures, as with STRICT on Windows.
#define DECLARE_HANDLE(name)                                                                       \
    struct name##__;                                                                               \
    typedef struct name##__* name

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HACCEL);
