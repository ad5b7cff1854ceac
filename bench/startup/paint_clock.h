// What the typing benchmark and its hook inside the measured program agree on: the clock that
// stops when the fields have painted what a key changed.
//
// The benchmark writes the fields to watch into a block of memory that both processes map, arms
// the clock and types a key that changes every one of them. The hook (paint_hook.cpp) sees the
// program's loop take each message: from the key's WM_KEYDOWN on, it notes each watched field
// whose WM_PAINT is taken; once all of them have been, it posts itself a message, which the loop
// takes next, after that last WM_PAINT has returned (a posted message goes before any further
// paint). Taking it, the hook reads the performance counter and only then asks whether a watched
// field has been changed again and is left to paint; if none is, it keeps the reading in the
// block and signals the benchmark's event. Until the clock is read, the hook asks nothing of the
// program's windows.
#pragma once

#include <windows.h>

// Named objects belong to one prefix's server: programs in other prefixes never share them.
const char PaintClockName[] = "VantrelBenchPaintClock";
const char PaintStoppedEventName[] = "VantrelBenchPaintStopped";
// The message the hook posts itself after the last watched field's WM_PAINT; the loop is given
// WM_NULL in its place.
const char PaintReturnedMessage[] = "VantrelBenchPaintReturned";

const int MaxWatchedFields = 6;

enum PaintClockState : LONG {
    PaintClockIdle,     // the hook watches nothing
    PaintClockArmed,    // waits for the key's WM_KEYDOWN
    PaintClockWatching, // the key has been taken: watches the fields' paints
    PaintClockStopped,  // stopCounter holds the time of the stop
};

struct PaintClock {
    volatile LONG state;
    LONG fieldCount;
    HWND fields[MaxWatchedFields];
    // Bit i: field i has been painted since the key (its WM_PAINT taken by the loop).
    volatile LONG paintedFields;
    // QueryPerformanceCounter when the loop took the posted message: the last paint returned.
    LARGE_INTEGER stopCounter;
};

// The hook procedure of paint_hook.cpp, a WH_GETMESSAGE hook exported by bench_hook.dll under
// this plain name. It also does the end-to-end marker's work (tests/e2e/hook.cpp), so that the
// program's loop runs one hook whichever clock is used.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    PaintClockHook(int code, WPARAM wParam, LPARAM lParam);

// The witness of the check of the clock (bench.cpp, paint-check): the paint witness floor
// (floors.cpp) counts each WM_PAINT of its six fields that has returned, and keeps the
// performance counter of the last one's return, in a block of this name.
const char PaintWitnessName[] = "VantrelBenchPaintWitness";

struct PaintWitness {
    volatile LONG paints[MaxWatchedFields];
    LARGE_INTEGER lastReturn[MaxWatchedFields];
};
