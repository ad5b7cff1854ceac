// The controlling terminal: raw input, the alternate screen, mouse reporting and bracketed
// paste while the window is shown, and the terminal as it was after exit, a stop signal or a
// crash.
#pragma once

#include <string>

namespace term {

// A terminal as the session (session.h) uses it: Terminal below on the real one; a test's model of
// one in its place.
class Console {
  public:
    virtual ~Console() = default;

    virtual void Write(const std::string& bytes) = 0;
    virtual void Size(int* columns, int* rows) const = 0;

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
    virtual Event Wait(int timeout, std::string* bytes) = 0;

    // Stops the program as the terminal's suspend key does, with the terminal given back first;
    // returns once the program is continued, with the terminal taken again. False, at once, for
    // a program that leads its own session (started by the terminal itself): it has no shell to
    // go back to, and would never be continued.
    virtual bool StopProgram() = 0;
    // Takes the terminal's modes again (after the program was stopped and continued by another
    // means than StopProgram).
    virtual void Retake() = 0;

    // The pager that shows a help page ($PAGER, else less), empty when it is not found.
    virtual std::string Pager() const = 0;
    // Runs `pager` with `text` on its standard input, the terminal given back meanwhile; false
    // when the pager did not run.
    virtual bool RunPager(const std::string& pager, const std::string& text) = 0;
};

// The controlling terminal.
class Terminal final : public Console {
  public:
    // Takes over the terminal on standard input and output; false when they are not one.
    bool Open();
    // Puts the terminal back as Open found it. Safe to call more than once.
    void Close();
    // Gives the terminal back for a while (to run a pager) and takes it again.
    void Suspend();
    void Resume();

    void Write(const std::string& bytes) override;
    void Size(int* columns, int* rows) const override;
    Event Wait(int timeout, std::string* bytes) override;
    bool StopProgram() override;
    void Retake() override;
    std::string Pager() const override;
    bool RunPager(const std::string& pager, const std::string& text) override;

    // The stop signal that arrived, 0 for none.
    int StopSignal() const;
};

} // namespace term
