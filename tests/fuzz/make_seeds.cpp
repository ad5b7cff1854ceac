// Turns the scenario files into fuzzer inputs: what the person does in each story, in the fuzzer's
// input language, with the expectations left out. Usage: make_seeds <scenario folder> <out folder>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "convert/convert.h"
#include "state/state.h"
#include "tests/fuzz/actions.h"
#include "tests/scenario/scenario.h"

namespace {

[[noreturn]] void Stop(const std::string& why) {
    std::fprintf(stderr, "make_seeds: %s\n", why.c_str());
    std::exit(1);
}

int FieldIndex(const std::string& name) {
    for (int i = 0; i < FieldCount; ++i) {
        if (name == scenario::FieldNames[i]) {
            return i;
        }
    }
    return -1;
}

int Field(const scenario::Step& step) {
    const int field = FieldIndex(step.words[0]);
    if (field < 0) {
        Stop("line " + std::to_string(step.line) + ": not a value field: " + step.words[0]);
    }
    return field;
}

int Number(const std::string& word) {
    return std::atoi(word.c_str());
}

unsigned Modifiers(const scenario::Key& key) {
    return (key.shift ? 1u : 0u) | (key.control ? 2u : 0u) | (key.alt ? 4u : 0u);
}

void Write(const scenario::Step& step, fuzz::Writer& out) {
    const auto& w = step.words;
    const std::string& verb = step.verb;
    scenario::Key key;
    if (verb == "type") {
        for (char c : w[0]) {
            out.Type(c);
        }
    } else if (verb == "press") {
        for (const std::string& word : w) {
            scenario::ParseKey(word, key);
            out.Press(key.virtualKey, Modifiers(key));
        }
    } else if (verb == "hold" || verb == "release") {
        scenario::ParseKey(w[0], key);
        if (verb == "hold") {
            out.KeyDown(key.virtualKey);
        } else {
            out.KeyUp(key.virtualKey);
        }
    } else if (verb == "paste") {
        // A long paste is as long as a field can take: the rest would be cut off all the same.
        scenario::Paste paste;
        std::string error;
        scenario::ReadPaste(step, paste, error);
        out.Paste(paste.text.substr(0, 256), paste.fromMenu);
    } else if (verb == "click" && w.size() == 3) {
        out.Edit(fuzz::Op::EditClick, Field(step), Number(w[2]));
    } else if (verb == "click" && w[0] == "menu") {
        // A click on an item of the open menu, which the input language does not name: its
        // menu comes from a right click, which it does not name either.
    } else if (verb == "click") {
        out.ClickNamed(scenario::ControlId(w[0]));
    } else if (verb == "doubleclick") {
        out.Edit(fuzz::Op::EditDoubleClick, Field(step), Number(w[2]));
    } else if (verb == "drag") {
        out.EditDrag(Field(step), Number(w[2]), Number(w[4]));
    } else if (verb == "mouse-down") {
        out.Edit(fuzz::Op::EditMouseDown, Field(step), Number(w[2]));
    } else if (verb == "mouse-move") {
        out.Edit(fuzz::Op::EditMouseMove, Field(step), Number(w[2]));
    } else if (verb == "mouse-up") {
        out.Edit(fuzz::Op::EditMouseUp, Field(step), Number(w[2]));
    } else if (verb == "choose") {
        for (int i = 0; i < FormatCount; ++i) {
            if (w[1] == FormatNames[i]) {
                out.ChooseWidth(i);
            }
        }
    } else if (verb == "close") {
        out.Press(VK_F4, 4);
    } else if (verb == "desktop") {
        // The desktop's size is no action of a person: the program starts again on it.
        fuzz::StartUp start;
        start.width = Number(w[0]);
        start.height = Number(w[1]);
        out.Restart(start);
    }
    // Expectations are nothing that a person does; the steps the input language has no words
    // for (the menus' right-click, menu and click menu, tripleclick, drag-across) are left out.
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Stop("usage: make_seeds <scenario folder> <out folder>");
    }
    for (const std::string& path : scenario::ScenarioFiles(argv[1])) {
        std::string text;
        std::string error;
        scenario::Scenario story;
        const std::string name =
            path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5);
        if (!scenario::ReadFile(path, text) || !scenario::Parse(name, text, story, error)) {
            Stop(path + ": " + error);
        }
        fuzz::Writer out;
        for (const scenario::Step& step : story.steps) {
            Write(step, out);
        }
        std::ofstream file(std::string(argv[2]) + "/" + name, std::ios::binary);
        file << out.Bytes();
        if (!file) {
            Stop("cannot write the seed of " + name);
        }
    }
    return 0;
}
