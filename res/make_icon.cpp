// Build tool: turns the text pictures of res/icon.txt into a 16-colour .ico file, or one of them
// into a PNG file of a size that desktops use.
// Usage: make_icon <picture.txt> <out.ico>
//        make_icon --png <size> <picture.txt> <out.png>
// A PNG is drawn from the largest picture whose size divides <size>, each of its pixels made a
// square of <size> / picture-size pixels: the 16 x 16 picture for 16 and 48, the 32 x 32 one for
// 32, 64, 128 and 256.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    PutBig32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// The zlib stream of `data` in stored (uncompressed) deflate blocks: the package's archive
// compresses the file anyway.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = std::min<size_t>(data.size() - at, 0xFFFF);
        out.push_back(at + length == data.size() ? 1 : 0);
        Put16(out, static_cast<uint32_t>(length));
        Put16(out, static_cast<uint32_t>(~length & 0xFFFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, b << 16 | a);
    return out;
}

// An 8-bit indexed PNG of `size` x `size` pixels: the 16 colours, then index 16, transparent.
std::vector<uint8_t> Png(const Picture& p, int size) {
    const int scale = size / p.size;
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(size));
    PutBig32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 3, 0, 0, 0});
    std::vector<uint8_t> palette;
    std::vector<uint8_t> alpha;
    for (const auto& rgb : Palette) {
        palette.insert(palette.end(), {rgb[0], rgb[1], rgb[2]});
        alpha.push_back(255);
    }
    palette.insert(palette.end(), {0, 0, 0});
    alpha.push_back(0);
    std::vector<uint8_t> rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back(0); // filter: none
        const std::string& row = p.rows[static_cast<size_t>(y / scale)];
        for (int x = 0; x < size; ++x) {
            const int index = PaletteIndex(row[static_cast<size_t>(x / scale)]);
            rows.push_back(static_cast<uint8_t>(index < 0 ? 16 : index));
        }
    }
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "PLTE", palette);
    PutChunk(file, "tRNS", alpha);
    PutChunk(file, "IDAT", Stored(rows));
    PutChunk(file, "IEND", {});
    return file;
}

bool Write(const char* path, const std::vector<uint8_t>& file) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

int MainPng(int argc, char** argv) {
    std::vector<Picture> pictures;
    const int size = argc == 5 ? std::atoi(argv[2]) : 0;
    if (size <= 0 || size > 1024 || !ReadPictures(argv[3], pictures)) {
        std::cerr << "usage: make_icon --png <size> <picture.txt> <out.png>\n";
        return 1;
    }
    const Picture* best = nullptr;
    for (const Picture& p : pictures) {
        if (size % p.size == 0 && (best == nullptr || p.size > best->size)) {
            best = &p;
        }
    }
    if (best == nullptr) {
        std::cerr << argv[3] << ": no picture whose size divides " << size << "\n";
        return 1;
    }
    return Write(argv[4], Png(*best, size)) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--png") {
        return MainPng(argc, argv);
    }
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
    return Write(argv[2], file) ? 0 : 1;
}
