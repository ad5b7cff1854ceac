// Turns the 24-bit BMP that the screenshot helper writes into a PNG, with zlib; a tool of the
// build machine.
//
//   bmp_to_png IN.bmp OUT.png
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Assembles a little-endian value, the byte order of BMP headers. It checks no bounds, so the
// caller must make sure that at + 3 lies inside the data.
uint32_t Read32(const std::vector<unsigned char>& data, size_t at) {
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
}

// Appends the highest byte first, as PNG wants its numbers: 640 (0x280) goes out as 00 00 02 80.
void Put32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// The length counts the body alone, while the checksum covers the four type letters and the body.
// `start` is an index because the inserts may move the buffer.
void PutChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, uInt(out.size() - start))));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.bmp OUT.png\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // The size test must come first: it keeps the byte tests here and the header reads below, up
    // to byte 25, inside the data.
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M' || bmp[28] != 24) {
        std::fprintf(stderr, "%s is not a 24-bit BMP\n", argv[1]);
        return 1;
    }
    const uint32_t offset = Read32(bmp, 10);
    const int32_t width = static_cast<int32_t>(Read32(bmp, 18));
    const int32_t height = static_cast<int32_t>(Read32(bmp, 22));
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) &
    // ~3 makes 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    // A negative height, which marks a BMP stored top-down, is refused too, so the loop below can
    // rely on bottom-up rows.
    if (width <= 0 || height <= 0 || offset + stride * size_t(height) > bmp.size()) {
        std::fprintf(stderr, "%s has no rows of the size it names\n", argv[1]);
        return 1;
    }

    // PNG rows run top-down in RGB order, each behind its filter byte (0: none).
    std::vector<unsigned char> raw;
    raw.reserve((size_t(width) * 3 + 1) * size_t(height));
    for (int32_t y = height - 1; y >= 0; --y) {
        const unsigned char* row = bmp.data() + offset + stride * size_t(y);
        raw.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            // BMP keeps each pixel as blue, green, red, hence the reversed indices.
            raw.push_back(row[x * 3 + 2]);
            raw.push_back(row[x * 3 + 1]);
            raw.push_back(row[x * 3]);
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the length used, to which the
    // resize trims.
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) {
        std::fprintf(stderr, "cannot compress the image\n");
        return 1;
    }
    packed.resize(packedSize);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return out ? 0 : 1;
}
