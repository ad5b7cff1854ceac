// The page's fuzz target: the page's own code (front/web/web.cpp) built for the host, its calls of
// the page's script answered here. For every input the program starts on a fresh stand-in, on a
// desktop of the input's size, and the page's events come from the input in batches, as the
// page queues them while the program sleeps; at the end the page closes the window. Each
// description that the page's code hands to the script is checked:
// - it is ASCII and JSON, read strictly;
// - merged into what the page holds, as the script merges it (the window's state whole, each
//   control member by member), it agrees with the stand-in: every text (the caption, each
//   control's text and class, the width box's items, the open menu's entries, the help calls'
//   files, the copied text) comes back byte for byte, and so does every other member;
// and the program ends with 0 when the page closes the window.
#include <windows.h>

#include <htmlhelp.h>
#include <standin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "state/state.h"
#include "tests/fuzz/actions.h"
#include "tests/fuzz/page/model.h"
#include "tests/scenario/program.h"

// The page's code, whole, with its entry point renamed for the target to call.
int VantrelPageMain();
#define main VantrelPageMain
#include "front/web/web.cpp"
#undef main

namespace {

uint64_t inputsRun = 0;

void Report() {
    std::fprintf(stderr, "page fuzz: %llu inputs, %llu descriptions\n",
                 static_cast<unsigned long long>(inputsRun),
                 static_cast<unsigned long long>(page::Descriptions()));
}

// The page's events, read from the input: a byte for the kind (its top bit set on the last
// event of a batch) and the bytes of its numbers and text. Past the end the page closes the
// window.
class Events {
  public:
    Events(const uint8_t* data, size_t size) : input_(data, size) {}
    fuzz::Reader& Input() { return input_; }

    // web_next: the next event, or -1 between two batches.
    int Next(int* fields) {
        for (int i = 0; i < 6; ++i) {
            fields[i] = 0;
        }
        text_.clear();
        if (batchEnded_) {
            batchEnded_ = false;
            return -1;
        }
        if (input_.AtEnd()) {
            if (++closes_ > 3) {
                page::Fail("the window is still open after the page closed it three times");
            }
            fields[0] = Close;
            batchEnded_ = true;
            return 0;
        }
        const uint8_t kind = input_.Next();
        batchEnded_ = (kind & 0x80) != 0;
        fields[0] = (kind & 0x7F) % Close + 1;
        switch (fields[0]) {
            case Key:
                fields[1] = static_cast<int>(fuzz::Keys[input_.Next() % fuzz::KeyCount]);
                fields[2] = input_.Next() & (Shift | Control | Alt);
                break;
            case KeyDown:
            case KeyUp:
                fields[1] = static_cast<int>(fuzz::Keys[input_.Next() % fuzz::KeyCount]);
                break;
            case Text:
            case Clipboard:
                TextFrom();
                break;
            case Paste:
                // Ctrl+V, Shift+Insert or any key, with the browser's clipboard or without.
                fields[1] = static_cast<int>(fuzz::Keys[input_.Next() % fuzz::KeyCount]);
                fields[2] = input_.Next() & (Shift | Control | Alt);
                fields[3] = input_.Next() & 1;
                if (fields[3]) {
                    TextFrom();
                }
                break;
            case MouseDown:
            case MouseMove:
            case MouseUp: {
                PointFrom(fields);
                const uint8_t held = input_.Next();
                fields[3] = held & (Shift | Control | Alt);
                // The second press of a double click.
                fields[4] = fields[0] == MouseDown ? (held >> 3) & 1 : 0;
                break;
            }
            case RightClick:
                PointFrom(fields);
                fields[3] = input_.Next() & 1;
                if (fields[3]) {
                    TextFrom();
                }
                break;
            default:
                break;
        }
        return static_cast<int>(text_.size());
    }

    const std::string& Bytes() const { return text_; }

  private:
    // A text of up to 255 bytes of any value.
    void TextFrom() {
        const size_t length = input_.Next();
        for (size_t i = 0; i < length; ++i) {
            text_.push_back(static_cast<char>(input_.Next()));
        }
    }

    // A point of the window's client area, or a little outside it.
    void PointFrom(int* fields) {
        HWND window = front::ProgramWindow();
        const RECT client = window ? standin::ClientRect(window) : RECT{0, 0, 0, 0};
        const int margin = 8;
        fields[1] = input_.Next() * (client.right + 2 * margin) / 256 - margin;
        fields[2] = input_.Next() * (client.bottom + 2 * margin) / 256 - margin;
    }

    fuzz::Reader input_;
    std::string text_;
    bool batchEnded_ = false;
    int closes_ = 0;
};

Events* events = nullptr;
int desktopSize[2] = {0, 0};
int exitCode = -1;

} // namespace

// The page's script, as the page's code calls it.
extern "C" void web_draw(const char* json, int length) {
    page::Take(std::string(json, static_cast<size_t>(length)), front::ProgramWindow());
}

extern "C" void web_wait() {}

extern "C" int web_next(int* fields) {
    return events->Next(fields);
}

extern "C" void web_text(char* buffer) {
    const std::string& text = events->Bytes();
    text.copy(buffer, text.size());
}

extern "C" void web_closed(int code) {
    exitCode = code;
}

extern "C" void web_desktop(int* size) {
    size[0] = desktopSize[0];
    size[1] = desktopSize[1];
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(Report);
    return 0;
}

// The input: two bytes for the desktop's size (the browser's window; 0 keeps the stand-in's),
// then the events.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    program::Reset();
    Events input(data, size);
    desktopSize[0] = input.Input().Next() * 8;
    desktopSize[1] = input.Input().Next() * 6;
    events = &input;
    exitCode = -1;
    ThePage = Page();
    page::Forget();
    const int returned = VantrelPageMain();
    if (returned != 0 || exitCode != 0) {
        page::Fail("the program ended with " + std::to_string(returned) +
                   ", and the page was told " + std::to_string(exitCode));
    }
    events = nullptr;
    ++inputsRun;
    program::Reset();
    return 0;
}
