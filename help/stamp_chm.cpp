// Gives a compiled help file a fixed time stamp, so that the same sources always make the same
// file: chmcmd writes the time of the compilation into the file's header and into the entry of
// its #SYSTEM file that holds a time stamp, and nowhere else.
// Usage: stamp_chm FILE SECONDS
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t Read32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
uint64_t Read64(const Bytes& b, size_t at) {
    return uint64_t(Read32(b, at)) | uint64_t(Read32(b, at + 4)) << 32;
}
void Write32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// A variable-length number of the directory: seven bits a byte, the high bit set on all but the
// last. False when it runs past `end`.
bool ReadEncoded(const Bytes& b, size_t& at, size_t end, uint64_t& value) {
    value = 0;
    while (at < end) {
        const unsigned char c = b[at++];
        value = value << 7 | (c & 0x7F);
        if ((c & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

bool Fail(const char* file, const char* why) {
    std::fprintf(stderr, "stamp_chm: %s: %s\n", file, why);
    return false;
}

// Finds the offset and length of a file of the uncompressed section in the directory's listing
// chunks.
bool FindFile(const Bytes& b, const std::string& wanted, uint64_t& offset, uint64_t& length) {
    const uint64_t directory = Read64(b, 0x48);
    if (directory + 0x54 > b.size() || std::memcmp(&b[directory], "ITSP", 4) != 0) {
        return false;
    }
    const uint32_t chunkSize = Read32(b, directory + 0x10);
    const uint32_t headerLength = Read32(b, directory + 0x08);
    for (size_t chunk = directory + headerLength; chunkSize >= 20 && chunk + chunkSize <= b.size();
         chunk += chunkSize) {
        if (std::memcmp(&b[chunk], "PMGL", 4) != 0) {
            continue;
        }
        const uint32_t freeSpace = Read32(b, chunk + 4);
        if (freeSpace > chunkSize - 20) {
            return false;
        }
        const size_t end = chunk + chunkSize - freeSpace;
        size_t at = chunk + 20;
        while (at < end) {
            uint64_t nameLength = 0;
            uint64_t section = 0;
            if (!ReadEncoded(b, at, end, nameLength) || nameLength > end - at) {
                return false;
            }
            const std::string name(b.begin() + at, b.begin() + at + nameLength);
            at += nameLength;
            if (!ReadEncoded(b, at, end, section) || !ReadEncoded(b, at, end, offset) ||
                !ReadEncoded(b, at, end, length)) {
                return false;
            }
            if (name == wanted && section == 0) {
                return true;
            }
        }
    }
    return false;
}

bool Stamp(const char* file, uint32_t seconds) {
    std::ifstream in(file, std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) {
        return Fail(file, "cannot read it");
    }
    if (b.size() < 0x60 || std::memcmp(b.data(), "ITSF", 4) != 0 || Read32(b, 4) != 3) {
        return Fail(file, "not a compiled help file of version 3");
    }
    // The header's stamp is stored with its most significant byte first.
    for (int i = 0; i < 4; ++i) {
        b[0x10 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
    }

    uint64_t offset = 0;
    uint64_t length = 0;
    if (!FindFile(b, "/#SYSTEM", offset, length)) {
        return Fail(file, "no #SYSTEM file in its directory");
    }
    const uint64_t content = Read64(b, 0x58);
    if (content > b.size() || offset > b.size() - content || length > b.size() - content - offset) {
        return Fail(file, "#SYSTEM lies outside the file");
    }
    // Version, then entries of a 16-bit code, a 16-bit length and the data; code 10 is the stamp.
    size_t at = content + offset + 4;
    const size_t end = content + offset + length;
    bool stamped = false;
    while (at + 4 <= end) {
        const unsigned code = b[at] | b[at + 1] << 8;
        const unsigned size = b[at + 2] | b[at + 3] << 8;
        at += 4;
        if (size > end - at) {
            return Fail(file, "an entry of #SYSTEM runs past its end");
        }
        if (code == 10 && size >= 4) {
            Write32(b, at, seconds);
            stamped = true;
        }
        at += size;
    }
    if (!stamped) {
        return Fail(file, "no time stamp in #SYSTEM");
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return out.good() || Fail(file, "cannot write it");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stamp_chm FILE SECONDS\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long long seconds = std::strtoull(argv[2], &end, 10);
    if (*argv[2] == 0 || *end != 0 || seconds > 0xFFFFFFFFull) {
        std::fprintf(stderr, "stamp_chm: %s is not a time in seconds\n", argv[2]);
        return 2;
    }
    return Stamp(argv[1], static_cast<uint32_t>(seconds)) ? 0 : 1;
}
