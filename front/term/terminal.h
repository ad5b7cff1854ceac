// The controlling terminal: raw input, the alternate screen, mouse reporting and bracketed
// paste while the window is shown, and the terminal as it was after exit, a stop signal or a
// crash.
#pragma once

#include <string>

namespace term {

class Terminal {
  public:
    // Takes over the terminal on standard input and output; false when they are not one.
    bool Open();
    // Puts the terminal back as Open found it. Safe to call more than once.
    void Close();
    // Gives the terminal back for a while (to run a pager) and takes it again.
    void Suspend();
    void Resume();
    // Stops the program as the terminal's suspend key does, with the terminal given back first;
    // returns once the program is continued, with the terminal taken again.
    void StopProgram();
    // Takes the terminal's modes again (after the program was stopped and continued by another
    // means than StopProgram).
    void Retake();

    void Write(const std::string& bytes);
    void Size(int* columns, int* rows) const;

    enum Event {
        Bytes,     // input arrived
        Timeout,   // nothing came in time
        Resized,   // the terminal changed its size
        Stop,      // SIGINT, SIGTERM or SIGHUP arrived
        StopAsked, // SIGTSTP arrived: the program is asked to stop
        Continued, // SIGCONT arrived: the program was stopped and goes on
        End        // the input ended (the terminal is gone)
    };
    // Waits up to `timeout` milliseconds (-1: without end) for input or a signal; appends what
    // was read to `bytes`.
    Event Wait(int timeout, std::string* bytes);
    // The stop signal that arrived, 0 for none.
    int StopSignal() const;
};

} // namespace term
