// A fresh platform for each test, with the test dialog made from the embedded resources and a
// record of the notifications that reach the dialog's window procedure.
#pragma once

#include <windows.h>

#include "standin.h"
#include "test_resource.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct Notification {
    int id;
    int code;
    bool operator==(const Notification& other) const {
        return id == other.id && code == other.code;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Notification& n) {
    return out << "{" << n.id << ", " << n.code << "}";
}

class PlatformTest : public ::testing::Test {
  protected:
    // What the dialog's window procedure saw: WM_COMMAND ids and codes, and other messages.
    static std::vector<Notification>& Commands() {
        static std::vector<Notification> commands;
        return commands;
    }
    static std::vector<UINT>& Messages() {
        static std::vector<UINT> messages;
        return messages;
    }
    static LRESULT& InitDialogResult() {
        static LRESULT result = 0;
        return result;
    }

    static LRESULT CALLBACK TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Messages().push_back(message);
        if (message == WM_COMMAND) {
            Commands().push_back(Notification{LOWORD(wParam), HIWORD(wParam)});
        }
        if (message == WM_INITDIALOG) {
            return InitDialogResult();
        }
        if (message == WM_DESTROY) {
            PostQuitMessage(7);
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    void SetUp() override {
        standin::Reset();
        Commands().clear();
        Messages().clear();
        InitDialogResult() = 0;
    }

    static ATOM RegisterTestClass() {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = TestProc;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hInstance = standin::ModuleInstance();
        wc.lpszClassName = "TestClass";
        return RegisterClassExA(&wc);
    }

    static const DLGTEMPLATE* TestTemplate() {
        HINSTANCE instance = standin::ModuleInstance();
        HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(IDD_TEST), RT_DIALOG);
        return static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, found)));
    }

    // Registers the class and creates the test dialog; the focus is put into IDC_FIRST.
    HWND MakeDialog() {
        RegisterTestClass();
        dialog = CreateDialogIndirectParamA(standin::ModuleInstance(), TestTemplate(), nullptr,
                                            nullptr, 0);
        SetFocus(Item(IDC_FIRST));
        Commands().clear();
        Messages().clear();
        standin::ClearRecords();
        return dialog;
    }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }

    // Runs the queued input through a plain message loop.
    static void Pump(HACCEL accelerators = nullptr, HWND target = nullptr) {
        standin::PumpMessages(accelerators, target);
    }

    HWND dialog = nullptr;
};
