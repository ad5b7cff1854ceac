// The driver's marker inside the program: a message hook that the driver sets on the program's
// thread, which signals a named event when the program's loop takes the driver's marker key.
//
// The driver ends the input of every step with the release of a key that no scenario uses. Input
// reaches the loop in the order it was given, and the loop asks for the next message only after
// it has handled the one before, posted characters included; so once the loop takes the marker,
// everything given before it has been handled.
#include <windows.h>

#include "tests/e2e/marker.h"

LRESULT CALLBACK MarkerHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (message->message == WM_KEYUP && message->wParam == MarkerKey) {
            static HANDLE taken = OpenEventA(EVENT_MODIFY_STATE, FALSE, MarkerEventName);
            if (taken != nullptr) {
                SetEvent(taken);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
