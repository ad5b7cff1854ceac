// The paint clock inside the measured program (see paint_clock.h): a message hook on the
// program's thread that stops the clock once the last watched field's WM_PAINT has returned.
#include "bench/startup/paint_clock.h"

#include "tests/e2e/marker.h"

namespace {

PaintClock* Clock() {
    static PaintClock* clock = [] {
        HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, PaintClockName);
        return mapping != nullptr ? static_cast<PaintClock*>(MapViewOfFile(
                                        mapping, FILE_MAP_WRITE, 0, 0, sizeof(PaintClock)))
                                  : nullptr;
    }();
    return clock;
}

int WatchedField(const PaintClock& clock, HWND window) {
    for (int i = 0; i < clock.fieldCount && i < MaxWatchedFields; ++i) {
        if (clock.fields[i] == window) {
            return i;
        }
    }
    return -1;
}

bool FieldLeftToPaint(const PaintClock& clock) {
    for (int i = 0; i < clock.fieldCount && i < MaxWatchedFields; ++i) {
        if (GetUpdateRect(clock.fields[i], nullptr, FALSE)) {
            return true;
        }
    }
    return false;
}

void Watch(PaintClock& clock, MSG& message) {
    static const UINT returned = RegisterWindowMessageA(PaintReturnedMessage);
    if (clock.state == PaintClockArmed && message.message == WM_KEYDOWN) {
        clock.paintedFields = 0;
        InterlockedExchange(&clock.state, PaintClockWatching);
        return;
    }
    if (clock.state != PaintClockWatching) {
        return;
    }
    const LONG all = (1 << clock.fieldCount) - 1;
    if (message.message == WM_PAINT) {
        const int field = WatchedField(clock, message.hwnd);
        if (field >= 0) {
            clock.paintedFields |= 1 << field;
            if (clock.paintedFields == all) {
                PostThreadMessageA(GetCurrentThreadId(), returned, 0, 0);
            }
        }
    } else if (message.message == returned && message.hwnd == nullptr) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        message.message = WM_NULL;
        // Asked only once the clock has been read, so that the question costs the measured
        // paints nothing. A field changed again meanwhile: its paint posts the message again.
        if (!FieldLeftToPaint(clock)) {
            clock.stopCounter = now;
            InterlockedExchange(&clock.state, PaintClockStopped);
            static HANDLE stopped = OpenEventA(EVENT_MODIFY_STATE, FALSE, PaintStoppedEventName);
            if (stopped != nullptr) {
                SetEvent(stopped);
            }
        }
    }
}

} // namespace

LRESULT CALLBACK PaintClockHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        PaintClock* clock = Clock();
        if (clock != nullptr) {
            Watch(*clock, *reinterpret_cast<MSG*>(lParam));
        }
    }
    return MarkerHook(code, wParam, lParam);
}
