// Build tool: turns the text pictures of res/icon.txt into a 16-colour .ico file.
// Usage: make_icon <picture.txt> <out.ico>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Picture {
    int size = 0;
    std::vector<std::string> rows;
};

// The standard 16-colour palette, as red, green, blue.
const uint8_t Palette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

int PaletteIndex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One icon image: a BITMAPINFOHEADER of twice the height (colour bits and mask), the palette,
// the 4-bit colour rows and the 1-bit mask rows, both bottom-up with rows padded to 4 bytes.
std::vector<uint8_t> Image(const Picture& p) {
    std::vector<uint8_t> out;
    const int n = p.size;
    const int colourRow = (n / 2 + 3) / 4 * 4;
    const int maskRow = (n / 8 + 3) / 4 * 4;
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(n));
    Put32(out, static_cast<uint32_t>(2 * n));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>((colourRow + maskRow) * n));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (const auto& rgb : Palette) {
        out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<size_t>(colourRow), 0);
        for (int x = 0; x < n; ++x) {
            const int index = PaletteIndex(p.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            if (index > 0) {
                row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<size_t>(maskRow), 0);
        for (int x = 0; x < n; ++x) {
            if (PaletteIndex(p.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) < 0) {
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool ReadPictures(const char* path, std::vector<Picture>& pictures) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.compare(0, 5, "icon ") == 0) {
            pictures.push_back(Picture{std::stoi(line.substr(5)), {}});
            continue;
        }
        if (pictures.empty() || line.size() != static_cast<size_t>(pictures.back().size)) {
            std::cerr << path << ": row of the wrong width: " << line << "\n";
            return false;
        }
        for (char c : line) {
            if (c != '.' && PaletteIndex(c) < 0) {
                std::cerr << path << ": no such colour '" << c << "'\n";
                return false;
            }
        }
        pictures.back().rows.push_back(line);
    }
    for (const Picture& p : pictures) {
        if (p.rows.size() != static_cast<size_t>(p.size)) {
            std::cerr << path << ": picture " << p.size << " has " << p.rows.size() << " rows\n";
            return false;
        }
    }
    return !pictures.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Picture> pictures;
    if (argc != 3 || !ReadPictures(argv[1], pictures)) {
        std::cerr << "usage: make_icon <picture.txt> <out.ico>\n";
        return 1;
    }
    std::vector<std::vector<uint8_t>> images;
    for (const Picture& p : pictures) {
        images.push_back(Image(p));
    }
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<uint32_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = pictures[i].size;
        file.insert(file.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n), 16, 0});
        Put16(file, 1);
        Put16(file, 4);
        Put32(file, static_cast<uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return out ? 0 : 1;
}
