// The version resource, which the file's properties show: the fixed part and the strings carry
// the project's version (res/version.h) and name the product, the file, what it is and its
// copyright. On the stand-in it is read from the module's resources, as the program carries them;
// in the Windows build (version_tests.exe PROGRAM, run under Wine by scripts/test-windows and
// scripts/test-package) the platform reads it from the program's file with GetFileVersionInfoA and
// VerQueryValueA, as the properties dialog does.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef _WIN32
#include <standin.h>
#include <strings.h>
#endif

#include "res/version.h"

namespace {

using Bytes = std::vector<uint8_t>;

#ifdef _WIN32

const char* ProgramPath = "vantrel.exe";

Bytes VersionBlock() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(ProgramPath, &ignored);
    Bytes block(size);
    if (size == 0 || !GetFileVersionInfoA(ProgramPath, 0, size, block.data())) {
        block.clear();
    }
    return block;
}

// The file's name as the system has it, after the last separator of the path.
std::string ProgramFileName() {
    const std::string path = ProgramPath;
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Query(const Bytes& block, const std::string& path, const void** value, UINT* size) {
    void* found = nullptr;
    if (block.empty() || !VerQueryValueA(block.data(), path.c_str(), &found, size)) {
        return false;
    }
    *value = found;
    return true;
}

Bytes Binary(const Bytes& block, const std::string& path) {
    const void* value = nullptr;
    UINT size = 0;
    if (!Query(block, path, &value, &size)) {
        return {};
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    return Bytes(bytes, bytes + size);
}

// A string value, as the system gives it to a program in the ANSI code page.
std::string Text(const Bytes& block, const std::string& path) {
    const void* value = nullptr;
    UINT size = 0;
    if (!Query(block, path, &value, &size)) {
        return "<none>";
    }
    return std::string(static_cast<const char*>(value),
                       strnlen(static_cast<const char*>(value), size));
}

#else

Bytes VersionBlock() {
    HINSTANCE module = standin::ModuleInstance();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_VERSION);
    if (found == nullptr) {
        return {};
    }
    const uint8_t* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    return Bytes(data, data + SizeofResource(module, found));
}

std::string ProgramFileName() {
    return "vantrel.exe";
}

WORD Word(const uint8_t* p) {
    return static_cast<WORD>(p[0] | p[1] << 8);
}

// One node of the block's tree: a length, the value's length (in characters for a text), its
// type (1 for a text), a UTF-16 key, then the value and the children, each on a 32-bit boundary
// of the block.
struct Node {
    std::string key;
    const uint8_t* value = nullptr;
    size_t valueBytes = 0;
    bool text = false;
    const uint8_t* children = nullptr;
    const uint8_t* end = nullptr;
};

const uint8_t* Aligned(const uint8_t* base, const uint8_t* p) {
    return base + ((p - base + 3) & ~ptrdiff_t{3});
}

bool ReadNode(const uint8_t* base, const uint8_t* p, const uint8_t* end, Node& node) {
    if (end - p < 6 || Word(p) < 6 || Word(p) > end - p) {
        return false;
    }
    node.end = p + Word(p);
    node.text = Word(p + 4) == 1;
    node.valueBytes = Word(p + 2) * (node.text ? 2u : 1u);
    node.key.clear();
    const uint8_t* q = p + 6;
    for (; node.end - q >= 2 && Word(q) != 0; q += 2) {
        node.key += static_cast<char>(Word(q));
    }
    q = Aligned(base, q + 2);
    if (q > node.end || node.valueBytes > static_cast<size_t>(node.end - q)) {
        return false;
    }
    node.value = q;
    node.children = Aligned(base, q + node.valueBytes);
    return true;
}

// The node at a path of keys ("\\StringFileInfo\\040904B0\\FileVersion"; "\\" is the root).
bool Find(const Bytes& block, const std::string& path, Node& node) {
    const uint8_t* base = block.data();
    if (block.empty() || !ReadNode(base, base, base + block.size(), node)) {
        return false;
    }
    size_t at = 1;
    while (at < path.size()) {
        const size_t next = std::min(path.find('\\', at), path.size());
        const std::string key = path.substr(at, next - at);
        const uint8_t* end = node.end;
        Node child;
        bool found = false;
        for (const uint8_t* p = node.children; !found && p < end; p = Aligned(base, child.end)) {
            if (!ReadNode(base, p, end, child)) {
                return false;
            }
            found = strcasecmp(child.key.c_str(), key.c_str()) == 0;
        }
        if (!found) {
            return false;
        }
        node = child;
        at = next + 1;
    }
    return true;
}

Bytes Binary(const Bytes& block, const std::string& path) {
    Node node;
    if (!Find(block, path, node) || node.text) {
        return {};
    }
    return Bytes(node.value, node.value + node.valueBytes);
}

// A string value, its UTF-16 characters to the end or to its terminating NUL.
std::string Text(const Bytes& block, const std::string& path) {
    Node node;
    if (!Find(block, path, node) || !node.text) {
        return "<none>";
    }
    std::string text;
    for (size_t i = 0; i + 1 < node.valueBytes && Word(node.value + i) != 0; i += 2) {
        text += static_cast<char>(Word(node.value + i));
    }
    return text;
}

#endif

DWORD DwordAt(const Bytes& bytes, size_t offset) {
    DWORD value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

// The parts of the version text "MAJOR.MINOR" as numbers: "1.02" is 1 and 2.
DWORD VersionNumbers() {
    char* end = nullptr;
    const unsigned long major = std::strtoul(VANTREL_VERSION, &end, 10);
    EXPECT_EQ('.', *end) << VANTREL_VERSION;
    const unsigned long minor = std::strtoul(end + 1, &end, 10);
    EXPECT_EQ('\0', *end) << VANTREL_VERSION;
    return static_cast<DWORD>(major << 16 | minor);
}

TEST(VersionResource, TheFixedPartHoldsTheProjectsVersionOfAWindowsProgram) {
    const Bytes fixed = Binary(VersionBlock(), "\\");
    ASSERT_GE(fixed.size(), 52u) << "no fixed part";
    EXPECT_EQ(0xFEEF04BDu, DwordAt(fixed, 0)) << "signature";
    const DWORD version = VersionNumbers();
    EXPECT_EQ(version, DwordAt(fixed, 8)) << "file version, first two parts";
    EXPECT_EQ(0u, DwordAt(fixed, 12)) << "file version, last two parts";
    EXPECT_EQ(version, DwordAt(fixed, 16)) << "product version, first two parts";
    EXPECT_EQ(0u, DwordAt(fixed, 20)) << "product version, last two parts";
    EXPECT_EQ(0x00040004u, DwordAt(fixed, 32)) << "for 32-bit Windows";
    EXPECT_EQ(1u, DwordAt(fixed, 36)) << "an application";
}

TEST(VersionResource, TheStringsNameTheProductItsVersionAndTheFile) {
    const Bytes block = VersionBlock();
    // The one translation names the string table that the properties read.
    const Bytes translation = Binary(block, "\\VarFileInfo\\Translation");
    ASSERT_EQ(4u, translation.size());
    char table[16];
    std::snprintf(table, sizeof table, "%04X%04X", translation[0] | translation[1] << 8,
                  translation[2] | translation[3] << 8);
    EXPECT_STREQ("040904B0", table) << "US English, Unicode";
    const std::string strings = std::string("\\StringFileInfo\\") + table + "\\";

    const std::string title = VANTREL_TITLE;
    const std::string product = title.substr(0, title.find(' '));
    struct Row {
        const char* key;
        std::string value;
    };
    const Row rows[] = {
        {"FileVersion", VANTREL_VERSION},
        {"ProductVersion", VANTREL_VERSION},
        {"ProductName", product},
        {"OriginalFilename", ProgramFileName()},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.value, Text(block, strings + row.key)) << row.key;
    }
    const std::string description = Text(block, strings + "FileDescription");
    EXPECT_EQ(0u, description.find(product + " ")) << description;
    // The licence's line, as the build found it there.
    const std::string copyright = Text(block, strings + "LegalCopyright");
    EXPECT_EQ(0u, copyright.find("Copyright (c) 2")) << copyright;
    EXPECT_NE(std::string::npos, copyright.find(" the " + product + " developers")) << copyright;
}

} // namespace

#ifdef _WIN32
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: version_tests.exe PROGRAM.exe\n");
        return 2;
    }
    ProgramPath = argv[1];
    return RUN_ALL_TESTS();
}
#endif
