// What must hold of the converter window between any two messages, checked from the stand-in's
// loop hook: right after the program's after-message pass of each message it retrieved.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "state/state.h"

namespace fuzz {

// One per run of the program; its Check is the loop hook. A failed check prints what failed and
// the window's state, and aborts, which the fuzzer reports as a crash with the input.
class Checker {
  public:
    // Called each time the program's loop asks for the next message.
    void Check();
    // Called when the queue is empty, where the platform paints: the rulers paint their marks
    // on the nibble boundaries of their binary fields.
    void Paint();
    // The window was moved to a monitor of another scale and given `suggested`.
    void Placed(const RECT& suggested);
    // The loop has asked for a message: the window was made.
    bool Started() const { return started_; }
    // The messages that the loop has retrieved and finished with so far.
    uint64_t Messages() const { return messages_; }

  private:
    void Start();
    void CheckBuffers() const;
    void CheckCaretCalls();
    void NoteParses();
    void CheckRequests() const;
    void CheckFields();
    void CheckFieldsAfterOverflow(const std::string* texts) const;
    void CheckFieldsAfterParse(const std::string* texts) const;
    void CheckCaption() const;
    void CheckSelection() const;
    void CheckCaret() const;
    void CheckRuler() const;
    void CheckFrame() const;
    void CheckMarks(HWND ruler, HWND field, size_t from, size_t to, int32_t shift) const;

    bool started_ = false;
    uint64_t messages_ = 0;
    int32_t rulerX_ = 0;
    int32_t rulerY_ = 0;
    // Where start-up centred the window, or where the last change of scale put it.
    RECT frame_{};
    const char* buffers_[3] = {};
    size_t caretCallsSeen_ = 0;
    // The field whose text the program parsed last, once it has parsed one.
    bool parsed_ = false;
    int parsedField_ = 0;
    // The fields' texts at the last check after an after-message pass.
    std::string texts_[FieldCount];
};

} // namespace fuzz
