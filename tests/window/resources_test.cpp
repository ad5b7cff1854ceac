// The program's resources as the window is built from them: dialog template 100 control by
// control, accelerator table 200 entry by entry, the two images of the icon "VN", and the
// application manifest.
#include <gtest/gtest.h>

#include <standin.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <strings.h>
#include <vector>

#include "res/version.h"

namespace {

const char RulerText[] = "        ^      ^      ^      ^      ^      ^      ^      ^";

struct ControlRow {
    int id; // -1 for 0xFFFF
    const char* className;
    DWORD style;
    short x, y, cx, cy;
    const char* text;
};

const ControlRow TemplateControls[] = {
    {5001, "EDIT", 0x50810000, 28, 11, 60, 13, ""},
    {5002, "EDIT", 0x50810000, 112, 11, 60, 13, ""},
    {5003, "EDIT", 0x50810000, 28, 29, 145, 13, ""},
    {5004, "EDIT", 0x50810000, 28, 60, 60, 13, ""},
    {5005, "EDIT", 0x50810000, 112, 60, 60, 13, ""},
    {5006, "EDIT", 0x50810000, 28, 78, 145, 13, ""},
    {5009, "COMBOBOX", 0x50010003, 86, 103, 41, 40, ""},
    {5011, "BUTTON", 0x50010F02, 5, 103, 48, 12, "&Zero filling"},
    {5008, "BUTTON", 0x50010F02, 5, 119, 40, 12, "&Topmost"},
    {5010, "BUTTON", 0x50030300, 138, 103, 41, 13, "Hel&p"},
    {-1, "STATIC", 0x50020000, 9, 13, 17, 9, "&Dec :"},
    {-1, "STATIC", 0x50020000, 93, 13, 17, 9, "&Hex :"},
    {-1, "STATIC", 0x50020000, 9, 30, 16, 9, "&Bin :"},
    {-1, "BUTTON", 0x50000007, 4, 50, 176, 49, "Signed"},
    {-1, "STATIC", 0x50020000, 9, 62, 17, 9, "De&c :"},
    {-1, "STATIC", 0x50020000, 93, 62, 17, 9, "He&x :"},
    {-1, "STATIC", 0x50020000, 9, 79, 16, 9, "Bi&n :"},
    {-1, "STATIC", 0x50020200, 58, 104, 28, 9, "&Format :"},
    {5014, "STATIC", 0x50820301, 150, 119, 29, 12, "INS"},
    {-1, "BUTTON", 0x50000007, 4, 1, 175, 48, "Unsigned"},
    {5012, "STATIC", 0x58020100, 28, 42, 145, 4, RulerText},
    {5013, "STATIC", 0x58020100, 28, 91, 145, 4, RulerText},
    {5101, "STATIC", 0x50820201, 86, 119, 41, 12, "-"},
    {-1, "STATIC", 0x50020200, 56, 120, 28, 9, "Weight :"},
};

// Reads the classic template's variable parts: an ordinal (0xFFFF, value) or a UTF-16 string.
struct Reader {
    const uint8_t* p;
    WORD Word() {
        WORD w;
        std::memcpy(&w, p, 2);
        p += 2;
        return w;
    }
    DWORD Dword() {
        DWORD d;
        std::memcpy(&d, p, 4);
        p += 4;
        return d;
    }
    std::string NameOrOrdinal() {
        if (WORD first = Word(); first == 0xFFFF) {
            return "#" + std::to_string(Word());
        } else {
            std::string text;
            for (WORD c = first; c != 0; c = Word()) {
                text += static_cast<char>(c);
            }
            return text;
        }
    }
    void AlignTo4(const uint8_t* base) {
        while ((p - base) % 4 != 0) {
            ++p;
        }
    }
};

const uint8_t* Resource(LPCSTR name, LPCSTR type, DWORD* size) {
    HINSTANCE module = standin::ModuleInstance();
    HRSRC found = FindResourceA(module, name, type);
    if (found == nullptr) {
        return nullptr;
    }
    *size = SizeofResource(module, found);
    return static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
}

TEST(Resources, DialogTemplate) {
    DWORD size = 0;
    const uint8_t* base = Resource(MAKEINTRESOURCEA(100), RT_DIALOG, &size);
    ASSERT_NE(nullptr, base);
    Reader r{base};
    EXPECT_EQ(0x90CA0040u, r.Dword()) << "style";
    EXPECT_EQ(0u, r.Dword()) << "extended style";
    const WORD count = r.Word();
    ASSERT_EQ(24, count);
    const short frame[4] = {static_cast<short>(r.Word()), static_cast<short>(r.Word()),
                            static_cast<short>(r.Word()), static_cast<short>(r.Word())};
    EXPECT_EQ(0, frame[0]);
    EXPECT_EQ(0, frame[1]);
    EXPECT_EQ(183, frame[2]);
    EXPECT_EQ(135, frame[3]);
    EXPECT_EQ("", r.NameOrOrdinal()) << "menu";
    // The resource compiler writes the class name in upper case; class names compare without case.
    EXPECT_EQ(0, strcasecmp("DialogClass", r.NameOrOrdinal().c_str()));
    EXPECT_EQ(VANTREL_TITLE, r.NameOrOrdinal());
    EXPECT_EQ(8, r.Word()) << "font size";
    EXPECT_EQ("MS Sans Serif", r.NameOrOrdinal());

    for (const ControlRow& row : TemplateControls) {
        r.AlignTo4(base);
        const std::string at = "control " + std::to_string(row.id) + " " + row.text;
        EXPECT_EQ(row.style, r.Dword()) << at;
        EXPECT_EQ(0u, r.Dword()) << at;
        EXPECT_EQ(row.x, static_cast<short>(r.Word())) << at;
        EXPECT_EQ(row.y, static_cast<short>(r.Word())) << at;
        EXPECT_EQ(row.cx, static_cast<short>(r.Word())) << at;
        EXPECT_EQ(row.cy, static_cast<short>(r.Word())) << at;
        EXPECT_EQ(static_cast<WORD>(row.id), r.Word()) << at;
        EXPECT_EQ(0, strcasecmp(row.className, r.NameOrOrdinal().c_str())) << at;
        EXPECT_EQ(row.text, r.NameOrOrdinal()) << at;
        r.p += r.Word(); // creation data
    }
    EXPECT_LE(static_cast<size_t>(r.p - base), static_cast<size_t>(size));
}

struct AcceleratorRow {
    BYTE flags;
    WORD key;
    WORD command;
};

TEST(Resources, AcceleratorTable) {
    const AcceleratorRow rows[] = {
        {0x12, '0', 310},        {0x12, '1', 311}, {0x03, VK_INSERT, 5014}, {0x13, VK_NUMPAD0, 310},
        {0x13, VK_NUMPAD1, 311}, {0x12, 'b', 303}, {0x12, 'c', 304},        {0x12, 'd', 301},
        {0x12, 'f', 300},        {0x12, 'h', 302}, {0x12, 'n', 306},        {0x12, 'p', 5010},
        {0x12, 't', 308},        {0x12, 'x', 305}, {0x92, 'z', 309},
    };
    DWORD size = 0;
    const uint8_t* base = Resource(MAKEINTRESOURCEA(200), RT_ACCELERATOR, &size);
    ASSERT_NE(nullptr, base);
    ASSERT_EQ(sizeof rows / sizeof rows[0] * 8, size);
    Reader r{base};
    for (const AcceleratorRow& row : rows) {
        EXPECT_EQ(row.flags, r.Word()) << "command " << row.command;
        EXPECT_EQ(row.key, r.Word()) << "command " << row.command;
        EXPECT_EQ(row.command, r.Word()) << "command " << row.command;
        r.Word();
    }
    EXPECT_NE(nullptr, LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(200)));
}

TEST(Resources, IconImages) {
    HINSTANCE module = standin::ModuleInstance();
    const standin::IconInfo large = standin::IconOf(LoadIconA(module, "VN"));
    EXPECT_EQ(32, large.width);
    EXPECT_EQ(32, large.height);
    EXPECT_EQ(4, large.bitCount);
    const standin::IconInfo small =
        standin::IconOf(static_cast<HICON>(LoadImageA(module, "VN", IMAGE_ICON, 16, 16, 0)));
    EXPECT_EQ(16, small.width);
    EXPECT_EQ(16, small.height);
    EXPECT_EQ(4, small.bitCount);
}

// One element of the manifest: its attributes as written, and the text inside it.
struct Element {
    bool found = false;
    std::string attributes;
    std::string text;
};

Element Find(const std::string& xml, const std::string& name) {
    Element element;
    const size_t open = xml.find("<" + name);
    if (open == std::string::npos) {
        return element;
    }
    const size_t attributesAt = open + 1 + name.size();
    const size_t close = xml.find('>', attributesAt);
    if (close == std::string::npos ||
        (xml[attributesAt] != ' ' && xml[attributesAt] != '>' && xml[attributesAt] != '/')) {
        return element;
    }
    element.found = true;
    element.attributes = xml.substr(attributesAt, close - attributesAt);
    if (xml[close - 1] != '/') {
        const size_t end = xml.find("</" + name + ">", close);
        element.text = end == std::string::npos ? "" : xml.substr(close + 1, end - close - 1);
    }
    return element;
}

std::string ManifestText() {
    DWORD size = 0;
    const uint8_t* data = Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24), &size);
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), size) : "";
}

TEST(Resources, ManifestSettings) {
    const std::string xml = ManifestText();
    ASSERT_EQ(0u, xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"")) << "no manifest, or a BOM";
    struct Row {
        const char* element;
        const char* attribute; // must be among its attributes
        const char* text;      // what the element holds
    };
    const Row rows[] = {
        {"assembly", "manifestVersion=\"1.0\"", nullptr},
        {"requestedExecutionLevel", "level=\"asInvoker\"", nullptr},
        {"supportedOS", "Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"", nullptr},
        {"dpiAware", "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\"", "true"},
        {"dpiAwareness", "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\"",
         "PerMonitorV2"},
    };
    for (const Row& row : rows) {
        const Element element = Find(xml, row.element);
        ASSERT_TRUE(element.found) << row.element;
        EXPECT_NE(std::string::npos, element.attributes.find(row.attribute)) << row.element;
        if (row.text != nullptr) {
            EXPECT_EQ(row.text, element.text) << row.element;
        }
    }
    // The program draws with the platform's classic controls.
    EXPECT_EQ(std::string::npos, xml.find("Common-Controls"));
    EXPECT_FALSE(Find(xml, "dependency").found);
}

// The platform picks a resource by its language too; the manifest carries the language of all
// the others. Read from the headers of the compiled resource file.
TEST(Resources, OneLanguage) {
    std::ifstream file(VANTREL_RESOURCE_FILE, std::ios::binary);
    ASSERT_TRUE(file) << VANTREL_RESOURCE_FILE;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    std::vector<std::pair<std::string, WORD>> languages; // type and name, language
    size_t at = 0;
    while (bytes.size() - at >= 32) {
        Reader r{&bytes[at]};
        const DWORD dataSize = r.Dword();
        const DWORD headerSize = r.Dword();
        ASSERT_LE(headerSize + dataSize, bytes.size() - at);
        const std::string type = r.NameOrOrdinal();
        const std::string name = r.NameOrOrdinal();
        r.AlignTo4(&bytes[at]);
        r.Dword(); // data version
        r.Word();  // memory flags
        const WORD language = r.Word();
        if (type != "#0") {
            languages.push_back({type + " " + name, language});
        }
        at += (headerSize + dataSize + 3) & ~size_t{3};
    }
    ASSERT_FALSE(languages.empty());
    bool manifest = false;
    for (const auto& [resource, language] : languages) {
        manifest = manifest || resource == "#24 #1";
        EXPECT_EQ(languages.front().second, language) << resource;
    }
    EXPECT_TRUE(manifest);
}

} // namespace
