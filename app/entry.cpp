// The process entry of the Windows build. The program links no C run-time library: nothing of it
// is needed before WinMain (the program has no static constructors and reads no arguments), and
// the four routines below are all that the program and the compiler call of it.
#include <windows.h>

#include <cstddef>

// The compiler emits calls to these for block copies and fills as well as for the program's own
// calls, so they keep their standard names and meanings. Each is one string instruction, which
// cannot be turned back into a call to itself.
extern "C" void* memcpy(void* destination, const void* source, size_t count) {
    void* result = destination;
    asm volatile("rep movsb" : "+D"(destination), "+S"(source), "+c"(count) : : "memory");
    return result;
}

extern "C" void* memset(void* destination, int value, size_t count) {
    void* result = destination;
    asm volatile("rep stosb" : "+D"(destination), "+c"(count) : "a"(value) : "memory");
    return result;
}

// Start-up's three buffers come from the process heap, which the platform makes before the
// program runs; the program never frees them, and allocates nothing after start-up.
extern "C" void* malloc(size_t size) {
    return HeapAlloc(GetProcessHeap(), 0, size);
}

extern "C" int strcmp(const char* left, const char* right) {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(left);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(right);
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a - *b;
}

namespace {

// The command line after the program's name, as the C run-time library would hand it to WinMain:
// the name ends at the closing quote if it starts with one, else at the first blank, and the
// blanks after it are skipped.
LPSTR ArgumentsOf(LPSTR commandLine) {
    char* p = commandLine;
    if (*p == '"') {
        ++p;
        while (*p != 0 && *p != '"') {
            ++p;
        }
        if (*p == '"') {
            ++p;
        }
    } else {
        while (*p != 0 && *p != ' ' && *p != '\t') {
            ++p;
        }
    }
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

} // namespace

// Named by the linker as the entry point. The platform calls it once on the main thread; the
// process ends with WinMain's result as its exit code.
extern "C" void VantrelEntry();

void VantrelEntry() {
    STARTUPINFOA startup;
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
    ExitProcess(static_cast<UINT>(
        WinMain(GetModuleHandleA(nullptr), nullptr, ArgumentsOf(GetCommandLineA()), show)));
}
