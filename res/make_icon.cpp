// Build tool: turns the text pictures of res/icon.txt into a 16-colour .ico file, or into a PNG
// of any size for the web page's icons (the picture of that size, else the largest one scaled).
// Usage: make_icon <picture.txt> <out.ico>
//        make_icon <picture.txt> <out.png> <size>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Reads square pictures written as one character per pixel and writes them all into one icon file,
// or one of them, scaled, into a PNG. ReadPictures checks the shape and the characters first, and
// the encoders index rows and columns relying on that. Both outputs are built as byte vectors in
// memory and written in one go at the end. For the PNG, the indexed rows pass through a small
// deflate encoder, and each chunk gets its own checksum.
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

// Lowest byte first, dropping anything above 16 bits: 0x0102 becomes 02 01.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Gives -1 for anything but 0 to 9 and capital A to F. The encoders take a negative index as a
// transparent pixel, which is how '.' works.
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
    // Two pixels to a byte, rounded up to 4 bytes: 16 pixels need 8 bytes and 24 need 12. The mask
    // has eight to a byte, so 16 pixels need 2 bytes, padded to 4.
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
        // The icon's palette wants blue first and a zero fourth byte.
        out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<size_t>(colourRow), 0);
        for (int x = 0; x < n; ++x) {
            const int index = PaletteIndex(p.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            // Transparent pixels keep colour 0, because the colour is combined by XOR with the
            // background that the mask lets through.
            if (index > 0) {
                // The left pixel of a pair takes the high four bits.
                row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<size_t>(maskRow), 0);
        for (int x = 0; x < n; ++x) {
            if (PaletteIndex(p.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) < 0) {
                // A set bit means transparent, the leftmost pixel being the top bit: x = 10 sets
                // 0x20 in byte 1.
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// PNG numbers are big-endian.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

// Deflate's bits: its numbers from the lowest bit up, its Huffman codes from the highest.
class Bits {
  public:
    // Keeps a reference, so the vector must outlive this object. Bytes may be appended to it
    // directly only before the first bit or after Flush.
    explicit Bits(std::vector<uint8_t>& out) : out_(out) {}
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            Bit((value >> i) & 1);
        }
    }
    void PutCode(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            Bit((code >> i) & 1);
        }
    }
    // Fills a started byte with zero bits, and does nothing on a byte boundary. Without it the
    // last bits would never reach the output.
    void Flush() {
        while (count_ != 0) {
            Bit(0);
        }
    }

  private:
    void Bit(uint32_t bit) {
        // Bytes fill from the lowest bit up, whichever way round the caller sends its bits.
        byte_ |= static_cast<uint8_t>(bit << count_);
        if (++count_ == 8) {
            out_.push_back(byte_);
            byte_ = 0;
            count_ = 0;
        }
    }
    std::vector<uint8_t>& out_;
    uint8_t byte_ = 0;
    int count_ = 0;
};

// A literal byte, the end of the block (256) or a length symbol (257 to 285) in deflate's fixed
// code.
void PutSymbol(Bits& bits, int symbol) {
    // Each range has its own first code and length: 65 goes out as 0x71 in 8 bits, 144 as 0x190 in
    // 9, and 256 as seven zero bits.
    if (symbol < 144) {
        bits.PutCode(static_cast<uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        bits.PutCode(static_cast<uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        bits.PutCode(static_cast<uint32_t>(symbol - 256), 7);
    } else {
        bits.PutCode(static_cast<uint32_t>(0xC0 + symbol - 280), 8);
    }
}

// Entry l belongs to symbol 257 + l: the shortest length it stands for, and below it the number of
// extra bits that are added to that length.
const int LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same pairing for distances, with the entry number itself as the code.
const int DistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                              33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The copy of `length` (3 to 258) bytes from `distance` (1 to 32768) back.
void PutMatch(Bits& bits, int length, int distance) {
    // Searches down from the longest, so 258 gets its own symbol and not 227 plus 31. Length 20
    // stops at base 19, entry 12: symbol 269, then 1 in two extra bits.
    int l = 28;
    while (LengthBase[l] > length) {
        --l;
    }
    PutSymbol(bits, 257 + l);
    bits.Put(static_cast<uint32_t>(length - LengthBase[l]), LengthExtra[l]);
    int d = 29;
    while (DistanceBase[d] > distance) {
        --d;
    }
    // Distance codes all have five bits, sent highest first like the other codes, while the extra
    // bits go lowest first.
    bits.PutCode(static_cast<uint32_t>(d), 5);
    bits.Put(static_cast<uint32_t>(distance - DistanceBase[d]), DistanceExtra[d]);
}

// `data` as a zlib stream of one deflate block with the fixed codes, looking for matches at the
// two distances given.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& data, int near, int far) {
    std::vector<uint8_t> out = {0x78, 0x01};
    Bits bits(out);
    bits.Put(1, 1); // the last block
    bits.Put(1, 2); // fixed codes
    const size_t n = data.size();
    for (size_t i = 0; i < n;) {
        size_t best = 0;
        int bestDistance = 0;
        for (int distance : {near, far}) {
            // Nothing lies that far back yet.
            if (static_cast<size_t>(distance) > i) {
                continue;
            }
            size_t length = 0;
            // The match may run past its own start, since a decoder copies byte by byte: ten equal
            // bytes become one literal and a match of length 9 at distance 1. 258 is the longest
            // that deflate can express.
            while (length < 258 && i + length < n &&
                   data[i + length] == data[i + length - distance]) {
                ++length;
            }
            // On a tie the first distance stays, which is the nearer one and takes no more extra
            // bits.
            if (length > best) {
                best = length;
                bestDistance = distance;
            }
        }
        // Deflate has no match shorter than 3 bytes.
        if (best >= 3) {
            PutMatch(bits, static_cast<int>(best), bestDistance);
            i += best;
        } else {
            PutSymbol(bits, data[i]);
            ++i;
        }
    }
    PutSymbol(bits, 256);
    bits.Flush();
    // The Adler-32 checksum that ends a zlib stream, taken over the uncompressed bytes. Reducing
    // at each step keeps both sums within 16 bits, so they fit together in one number.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, b << 16 | a);
    return out;
}

// The CRC that PNG uses, worked out bit by bit without a table, lowest bit first.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, but the checksum covers the four type letters as well, hence
// the start noted after the length.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// The PNG of `p` at `size` pixels square, each pixel the nearest of the picture's: 8-bit indices
// into the palette, with one more entry for the transparent pixels. A match is looked for at two
// distances only, the pixel before and the row above: a scaled picture is runs of one colour and
// rows repeated.
std::vector<uint8_t> Png(const Picture& p, int size) {
    const int Transparent = 16;
    // Each row starts with a filter byte, left at 0 for no filtering. The pixel above is therefore
    // size + 1 bytes back, which is the far distance given to Zlib.
    const size_t stride = static_cast<size_t>(size) + 1;
    std::vector<uint8_t> rows(stride * static_cast<size_t>(size), 0);
    for (int y = 0; y < size; ++y) {
        // Integer division picks the source row and never passes the end: from 16 to 40 pixels,
        // row 39 takes 39 * 16 / 40 = 15.
        const std::string& row = p.rows[static_cast<size_t>(y * p.size / size)];
        for (int x = 0; x < size; ++x) {
            const int index = PaletteIndex(row[static_cast<size_t>(x * p.size / size)]);
            rows[static_cast<size_t>(y) * stride + 1 + static_cast<size_t>(x)] =
                static_cast<uint8_t>(index < 0 ? Transparent : index);
        }
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(size));
    PutBig32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit palette indices, no interlacing
    PutChunk(out, "IHDR", header);
    std::vector<uint8_t> palette, alpha;
    for (const auto& rgb : Palette) {
        palette.insert(palette.end(), {rgb[0], rgb[1], rgb[2]});
        // Alpha values pair with palette entries by position: sixteen opaque ones, then a 0 for
        // entry 16.
        alpha.push_back(255);
    }
    palette.insert(palette.end(), {0, 0, 0});
    alpha.push_back(0);
    // PNG requires the palette before the transparency, and both before the image data.
    PutChunk(out, "PLTE", palette);
    PutChunk(out, "tRNS", alpha);
    PutChunk(out, "IDAT", Zlib(rows, 1, static_cast<int>(stride)));
    PutChunk(out, "IEND", {});
    return out;
}

// Returns true only for at least one picture, each with as many rows as its size and each row as
// wide. A file that can't be opened yields no lines and so fails at the end.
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
        // A row before the first "icon" line is refused here too, having no picture to belong to.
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
    // Row counts are checked last, because only the next heading or the end of the file closes a
    // picture.
    for (const Picture& p : pictures) {
        if (p.rows.size() != static_cast<size_t>(p.size)) {
            std::cerr << path << ": picture " << p.size << " has " << p.rows.size() << " rows\n";
            return false;
        }
    }
    return !pictures.empty();
}

// Binary mode keeps bytes that look like line ends unchanged. A failed open also ends in false, as
// writing to such a stream leaves it failed.
bool Write(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The picture drawn at `size`, else the largest.
const Picture& PictureFor(const std::vector<Picture>& pictures, int size) {
    // Needs at least one picture, which a successful ReadPictures ensures.
    const Picture* best = &pictures.front();
    for (const Picture& p : pictures) {
        if (p.size == size) {
            return p;
        }
        if (p.size > best->size) {
            best = &p;
        }
    }
    return *best;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Picture> pictures;
    const int size = argc == 4 ? std::atoi(argv[3]) : 0;
    // The arguments are tested before the file is read. A size that isn't a number becomes 0 and
    // is refused, and the usage is also shown when reading fails.
    if ((argc != 3 && (argc != 4 || size < 1 || size > 4096)) || !ReadPictures(argv[1], pictures)) {
        std::cerr << "usage: make_icon <picture.txt> <out.ico>\n"
                     "       make_icon <picture.txt> <out.png> <size>\n";
        return 1;
    }
    if (argc == 4) {
        return Write(argv[2], Png(PictureFor(pictures, size), size)) ? 0 : 1;
    }
    std::vector<std::vector<uint8_t>> images;
    for (const Picture& p : pictures) {
        images.push_back(Image(p));
    }
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<uint32_t>(images.size()));
    // The first image follows the 6-byte header and one 16-byte entry per image, so two images
    // start at 38.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = pictures[i].size;
        // Width and height have one byte each; 256 is cut to 0, which the format reads as 256.
        file.insert(file.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n), 16, 0});
        Put16(file, 1);
        Put16(file, 4);
        Put32(file, static_cast<uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    // The images must follow in the order of their entries, since the offsets were added up that
    // way.
    for (const auto& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    return Write(argv[2], file) ? 0 : 1;
}
