// Draws the icon of the test resource script: a .ico file with a 32 x 32 and a 16 x 16 image,
// both with 16 colours, written to the path given as the argument.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A bitmap header, a 16-colour palette, the colour rows (4 bits a pixel) and the mask rows
// (1 bit a pixel), each row padded to 4 bytes; a diagonal stripe for a picture.
std::vector<uint8_t> Image(int size) {
    std::vector<uint8_t> out;
    int colourRow = ((size * 4 + 31) / 32) * 4;
    int maskRow = ((size + 31) / 32) * 4;
    Put32(out, 40);
    Put32(out, unsigned(size));
    Put32(out, unsigned(size * 2));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, unsigned((colourRow + maskRow) * size));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (int i = 0; i < 16; ++i)
        Put32(out, (i & 1 ? 0x800000u : 0) | (i & 2 ? 0x8000u : 0) | (i & 4 ? 0x80u : 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < colourRow; ++x)
            out.push_back(x * 2 == y ? 0x9C : 0x11);
    out.insert(out.end(), size_t(maskRow * size), 0);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::vector<uint8_t> large = Image(32), small = Image(16);
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 2);
    unsigned offset = 6 + 2 * 16;
    for (const auto* image : {&large, &small}) {
        int size = image == &large ? 32 : 16;
        out.push_back(uint8_t(size));
        out.push_back(uint8_t(size));
        out.push_back(16);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 4);
        Put32(out, unsigned(image->size()));
        Put32(out, offset);
        offset += unsigned(image->size());
    }
    out.insert(out.end(), large.begin(), large.end());
    out.insert(out.end(), small.begin(), small.end());
    FILE* f = std::fopen(argv[1], "wb");
    if (!f)
        return 1;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
