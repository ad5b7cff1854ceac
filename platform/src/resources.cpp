// The module's resources: the bytes of a .res file that windres made, and the KERNEL and USER
// functions that find, load and lock them, load accelerator tables and icons.
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace standin {

namespace {

// The value is put together byte by byte, low byte first, so `p` needs no alignment and the host's
// byte order plays no part. Neither this nor Dword checks bounds; callers make sure that the bytes
// are there.
uint16_t Word(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Dword(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}

// Reads a type or name field of a resource header: 0xFFFF and a number, or a NUL-terminated
// UTF-16 string. Returns the key form ("#5", "VN") and advances `p`; false when it runs past `end`.
bool ReadNameField(const uint8_t*& p, const uint8_t* end, std::string& key) {
    // Each read is preceded by a check of the bytes left, here and in the loop below. The bytes FF
    // FF 05 00 give "#5" and advance `p` by 4. On failure `p` and `key` may already have changed,
    // so the caller has to give up the entry.
    if (end - p < 2) {
        return false;
    }
    if (Word(p) == 0xFFFF) {
        if (end - p < 4) {
            return false;
        }
        key = "#" + std::to_string(Word(p + 2));
        p += 4;
        return true;
    }
    key.clear();
    for (;;) {
        if (end - p < 2) {
            return false;
        }
        uint16_t c = Word(p);
        p += 2;
        if (c == 0) {
            break;
        }
        // Keys are kept in upper case because lookups compare them exactly. The test for ASCII
        // comes first, which keeps toupper within its valid range; names that differ only in other
        // characters get the same key.
        key += c < 0x80 ? static_cast<char>(std::toupper(c)) : '?';
    }
    return true;
}

} // namespace

// Brings the ways to write a name to the form that ReadNameField stores: the number 7, "#7" and
// "#007" all become "#7". A null pointer counts as the number 0, so FindModuleResource turns null
// away before it calls this.
std::string ResourceKey(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return "#" + std::to_string(static_cast<unsigned>(LOWORD(name)));
    }
    if (name[0] == '#') {
        return "#" + std::to_string(std::strtoul(name + 1, nullptr, 10));
    }
    return Upper(name);
}

// Walks the entries and appends one Resource for each. The records point into `data`, which is not
// copied and must therefore stay in place as long as the resources are used. A malformed entry
// ends the walk, and the entries before it stay registered.
void RegisterModuleResources(const void* data, size_t size) {
    auto& resources = TheStandIn().resources;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const uint8_t* end = p + size;
    while (end - p >= 8) {
        const uint8_t* header = p;
        uint32_t dataSize = Dword(p);
        uint32_t headerSize = Dword(p + 4);
        // 16 is the smallest header: two sizes of 4 bytes, then a type and a name that are both
        // numbers, 4 bytes each. The order of the tests matters: the subtraction cannot wrap once
        // headerSize is known to fit in what is left.
        if (headerSize < 16 || headerSize > static_cast<size_t>(end - header) ||
            dataSize > static_cast<size_t>(end - header) - headerSize) {
            break;
        }
        const uint8_t* field = header + 8;
        Resource r;
        if (!ReadNameField(field, header + headerSize, r.type) ||
            !ReadNameField(field, header + headerSize, r.name)) {
            break;
        }
        r.data = header + headerSize;
        r.size = dataSize;
        // The first entry of every .res file is an empty one of type 0.
        if (r.type != "#0") {
            resources.push_back(r);
        }
        // Entries start at multiples of 4, so 5 bytes of data take up 8. The entry is stored
        // before this check, so a last one without its padding is still kept.
        size_t advance = headerSize + ((dataSize + 3) & ~3u);
        if (advance > static_cast<size_t>(end - header)) {
            break;
        }
        p = header + advance;
    }
}

// The first match in order of registration wins. The pointer goes into the resources vector, so
// registering more resources may invalidate it, and with it any HRSRC made from it.
const Resource* FindModuleResource(LPCSTR name, LPCSTR type) {
    if (!name || !type) {
        return nullptr;
    }
    std::string nameKey = ResourceKey(name);
    std::string typeKey = ResourceKey(type);
    for (const Resource& r : TheStandIn().resources) {
        if (r.name == nameKey && r.type == typeKey) {
            return &r;
        }
    }
    return nullptr;
}

HINSTANCE ModuleInstance() {
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
}

namespace {

bool IsModule(HINSTANCE instance) {
    return instance == nullptr || instance == ModuleInstance();
}

// Picks the image of an icon group closest to the wanted size, preferring more colours.
HICON LoadIconGroup(HINSTANCE instance, LPCSTR name, int cx, int cy) {
    if (!IsModule(instance)) {
        return nullptr;
    }
    const Resource* group = FindModuleResource(name, RT_GROUP_ICON);
    if (!group || group->size < 6) {
        return nullptr;
    }
    const uint8_t* d = group->data;
    int count = Word(d + 4);
    // A group is a 6-byte header with the count at offset 4, followed by 14 bytes per image; 3
    // images need 48 bytes.
    if (group->size < 6u + 14u * static_cast<unsigned>(count)) {
        return nullptr;
    }
    IconImage best;
    int bestScore = -1;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = d + 6 + 14 * i;
        // A size of 256 does not fit in a byte and is stored as 0.
        int width = e[0] ? e[0] : 256;
        int height = e[1] ? e[1] : 256;
        int bits = Word(e + 6);
        // An image whose RT_ICON resource is not registered cannot be chosen, however well it
        // fits.
        if (!FindModuleResource(MAKEINTRESOURCEA(Word(e + 12)), RT_ICON)) {
            continue;
        }
        int distance = std::abs(width - cx) + std::abs(height - cy);
        // A pixel of difference costs 100, so colour depths up to 32 bits only decide between
        // images equally close. For 32 by 32, an image of that size with 4 bits scores 100004 and
        // a 48 by 48 one with 32 bits scores 96832. On a tie the earlier image stays.
        int score = 100000 - distance * 100 + bits;
        if (score > bestScore) {
            bestScore = score;
            best = IconImage{width, height, bits};
        }
    }
    if (bestScore < 0) {
        return nullptr;
    }
    // Each successful load takes a new handle, also for the same icon; a failed one has returned
    // before using up a number.
    HICON handle = reinterpret_cast<HICON>(NewHandle());
    W().icons[reinterpret_cast<uintptr_t>(handle)] = best;
    return handle;
}

} // namespace

IconInfo IconOf(HICON icon) {
    auto it = W().icons.find(reinterpret_cast<uintptr_t>(icon));
    if (it == W().icons.end()) {
        return IconInfo{0, 0, 0};
    }
    return IconInfo{it->second.width, it->second.height, it->second.bitCount};
}

} // namespace standin

using namespace standin;

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (module != nullptr && module != ModuleInstance()) {
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<Resource*>(FindModuleResource(name, type)));
}

// The handle is simply the address of the registered bytes, which is why LockResource can return
// its argument unchanged.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) {
    if (!resource) {
        return nullptr;
    }
    return const_cast<uint8_t*>(reinterpret_cast<const Resource*>(resource)->data);
}

LPVOID WINAPI LockResource(HGLOBAL data) {
    return data;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) {
    return resource ? reinterpret_cast<const Resource*>(resource)->size : 0;
}

// Besides keeping the entries in their order, this builds the index by kind and key that
// AcceleratorTable describes. For character 65, virtual key 65 and character 65 again, `order`
// becomes 0, 2, 1.
HACCEL WINAPI CreateAcceleratorTableA(LPACCEL entries, int count) {
    if (!entries || count <= 0) {
        return nullptr;
    }
    HACCEL handle = reinterpret_cast<HACCEL>(NewHandle());
    auto table = std::make_unique<AcceleratorTable>();
    table->entries.assign(entries, entries + count);
    // A counting sort of the entries by kind and low byte, which keeps the table's order.
    const auto kind = [](const ACCEL& a) { return (a.fVirt & FVIRTKEY) ? 1 : 0; };
    // Counts go one place beyond their byte, so that the running sums below turn them into
    // starting positions.
    for (const ACCEL& a : table->entries) {
        ++table->first[kind(a)][(a.key & 0xFF) + 1];
    }
    for (int k = 0; k < 2; ++k) {
        // Virtual keys follow the characters in `order`. Kind 0 must be summed first, since its
        // last element is then the number of character entries.
        const uint32_t before = k == 0 ? 0 : table->first[0][256];
        table->first[k][0] = before;
        for (int b = 1; b <= 256; ++b) {
            table->first[k][b] += table->first[k][b - 1];
        }
    }
    table->order.resize(table->entries.size());
    // The filling advances these copies, because `first` has to keep the starts for lookups.
    uint32_t next[2][256];
    for (int k = 0; k < 2; ++k) {
        std::copy(table->first[k], table->first[k] + 256, next[k]);
    }
    for (uint32_t i = 0; i < table->entries.size(); ++i) {
        const ACCEL& a = table->entries[i];
        table->order[next[kind(a)][a.key & 0xFF]++] = i;
    }
    auto& tables = W().accelerators;
    const uintptr_t slot = SlotOf(handle);
    // Windows, icons and cursors draw on the same handle numbers, so the table may have to grow by
    // several slots; those between stay null and FindAccelerators finds nothing there.
    if (slot >= tables.size()) {
        tables.resize(slot + 1);
    }
    tables[slot] = std::move(table);
    return handle;
}

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    if (instance != ModuleInstance()) {
        return nullptr;
    }
    const Resource* r = FindModuleResource(name, RT_ACCELERATOR);
    if (!r) {
        return nullptr;
    }
    // Each entry of the resource is four words: flags, key, command and padding; the flag 0x80
    // marks the last one.
    std::vector<ACCEL> table;
    // The bound ends the loop even when no entry carries the end mark, and leaves out an
    // incomplete entry at the end. With no entry at all, CreateAcceleratorTableA gets a count of 0
    // and the result is null.
    for (DWORD offset = 0; offset + 8 <= r->size; offset += 8) {
        const uint8_t* e = r->data + offset;
        uint16_t flags = Word(e);
        table.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), Word(e + 2), Word(e + 4)});
        if (flags & 0x80) {
            break;
        }
    }
    return CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}

int WINAPI CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
    const AcceleratorTable* found = FindAccelerators(table);
    if (!found) {
        return 0;
    }
    const std::vector<ACCEL>& all = found->entries;
    // Without a buffer the call asks for the number of entries, and `count` is ignored.
    if (!entries) {
        return static_cast<int>(all.size());
    }
    int n = std::min(count, static_cast<int>(all.size()));
    for (int i = 0; i < n; ++i) {
        entries[i] = all[static_cast<size_t>(i)];
    }
    return n;
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!instance) {
        // Without an instance only numeric names in this range are accepted. No resource is looked
        // up: the icon is recorded as 32 by 32 with 32 bits.
        if (!IS_INTRESOURCE(name) || LOWORD(name) < 32512 || LOWORD(name) > 32518) {
            return nullptr;
        }
        HICON handle = reinterpret_cast<HICON>(NewHandle());
        W().icons[reinterpret_cast<uintptr_t>(handle)] = standin::IconImage{32, 32, 32};
        return handle;
    }
    return LoadIconGroup(instance, name, 32, 32);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name) || LOWORD(name) < 32512 || LOWORD(name) > 32651) {
        return nullptr;
    }
    // System cursors are shared: every load gives the same handle.
    if (!W().arrowCursor) {
        // One handle serves all accepted names, so cursors cannot be told apart by it. It is made
        // on the first load and kept in World, so it goes with a Reset.
        W().arrowCursor = reinterpret_cast<HCURSOR>(NewHandle());
    }
    return W().arrowCursor;
}

HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_CURSOR && !instance) {
        return LoadCursorA(nullptr, name);
    }
    if (type != IMAGE_ICON) {
        return nullptr;
    }
    if (cx == 0 && cy == 0 && (flags & LR_DEFAULTSIZE)) {
        cx = cy = 32;
    }
    // A single missing dimension takes the value of the other: 0 by 16 becomes 16 by 16. If both
    // are still 0, the last line falls back to 32.
    if (cx == 0) {
        cx = cy;
    }
    if (cy == 0) {
        cy = cx;
    }
    if (!instance) {
        return LoadIconA(nullptr, name);
    }
    return LoadIconGroup(instance, name, cx ? cx : 32, cy ? cy : 32);
}

namespace {
char userModuleTag; // any address that is no other module's
} // namespace

HMODULE standin::UserModule() {
    return reinterpret_cast<HMODULE>(&userModuleTag);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    if (name && strcasecmp(name, "user32.dll") == 0) {
        return UserModule();
    }
    return name ? nullptr : ModuleInstance();
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    // A size of 0 must be refused here, as `size - 1` below would wrap around.
    if ((module && module != ModuleInstance()) || !buffer || size == 0) {
        return 0;
    }
    const std::string& path = TheStandIn().modulePath;
    // As on Windows XP and later: a path that does not fit is cut, still terminated, and the
    // result is the buffer size.
    if (path.size() >= size) {
        // A path of 10 characters needs 11 bytes. With a size of 10, 9 characters and the NUL are
        // written and 10 is returned, whereas a full copy returns the length without the NUL.
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
