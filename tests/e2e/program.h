// The program under test as a separate process: started fresh, found by its window, settled after
// each step, read from outside and closed.
#pragma once

#include <windows.h>

#include <string>

#include "tests/e2e/marker.h"

// The marker hook that Program::Start sets on the program under test: e2e_hook.dll, in the
// folder of the running test program, where the build puts it.
std::string HookBesideThisProgram();

class Program {
  public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // Ends the process if it is still running.
    ~Program();

    // Starts the program, waits for its converter window and sets the marker hook on its thread:
    // the procedure of that name in the DLL at `hookPath`, which does the marker's work.
    bool Start(const std::string& exePath, const std::string& hookPath, std::string& error,
               const char* hookProcedure = "MarkerHook");
    // Makes the hook inside the program count its beeps and help calls and answer questions
    // about its open menu (see marker.h); called before Start.
    bool CountDetails();
    // What the hook has counted so far; null without CountDetails.
    const ::Details* Details() const { return details_; }
    // Asks the hook for the open menu's items and waits until it has answered.
    bool ReadOpenMenu(DWORD timeoutMs);

  private:
    bool LoadTemplateFont(const std::string& exePath);

  public:
    // Gives the marker and waits until the program's loop has taken it and has gone back for the
    // next message: everything given before has been handled. False after `timeoutMs`.
    bool Settle(DWORD timeoutMs, std::string& error);

    // Makes the converter window the foreground window if it is not, so that keys reach it.
    bool BringToFront();

    // Waits for the process to end; false after `timeoutMs`.
    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);

    HWND Dialog() const { return dialog_; }
    DWORD Thread() const { return thread_; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }

    // The text of a window of the program through WM_GETTEXT, which also reads a combo box.
    std::string Text(HWND window) const;
    // The selection of an edit control: the lower position, then the higher.
    void Selection(HWND edit, int& start, int& end) const;
    HWND Focus() const;
    // A visible top-level window of the program with this class, other than the converter.
    HWND FindWindowOfClass(const char* className) const;
    // The advance of a character in an edit control in the font that the window's template
    // names, as the platform's control gives it (some characters, a tab among them, take no
    // room there, where the font gives them some).
    int CharacterWidth(char c) const;
    // The size in points of the font that the window's template names.
    int TemplatePoints() const { return points_; }

  private:
    PROCESS_INFORMATION process_ = {};
    HANDLE markerTaken_ = nullptr;
    HHOOK hook_ = nullptr;
    HMODULE hookModule_ = nullptr;
    HWND dialog_ = nullptr;
    DWORD thread_ = 0;
    HFONT font_ = nullptr;
    mutable HWND measure_ = nullptr; // an edit control of the runner's own, in that font
    int points_ = 0;
    HANDLE detailsMapping_ = nullptr;
    ::Details* details_ = nullptr;
};
