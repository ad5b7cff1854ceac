// The process entry point of a host program: runs the program's WinMain with the stand-in's
// module instance and the command line joined from the arguments.
#include <windows.h>

#include "standin.h"

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    return WinMain(standin::ModuleInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
