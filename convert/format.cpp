// The six field formatters: a value as unsigned or two's complement text in radix 10, 16 or 2.
#include "convert/convert.h"

#include <cstring>

const int32_t HexDigitsByFormat[3] = {2, 4, 8};
const int32_t BinDigitsByFormat[3] = {8, 16, 32};

namespace {

// The digit count is known before the first digit is written (from the bit length, or from the
// decimal magnitude), so the digits go straight to their place in the output, least significant
// first from its end, and zero filling is a plain fill in front of them.

struct PairTable {
    char text[200];
};

constexpr PairTable MakeDecimalPairs() {
    PairTable table{};
    for (int i = 0; i < 100; ++i) {
        table.text[2 * i] = static_cast<char>('0' + i / 10);
        table.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}

struct HexPairTable {
    char text[512];
};

constexpr HexPairTable MakeHexPairs() {
    constexpr char digits[] = "0123456789ABCDEF";
    HexPairTable table{};
    for (int i = 0; i < 256; ++i) {
        table.text[2 * i] = digits[i >> 4];
        table.text[2 * i + 1] = digits[i & 15];
    }
    return table;
}

// The four binary digits of every nibble, most significant first.
struct NibbleTable {
    char text[16][4];
};

constexpr NibbleTable MakeNibbles() {
    NibbleTable table{};
    for (int i = 0; i < 16; ++i) {
        for (int bit = 0; bit < 4; ++bit) {
            table.text[i][bit] = (i >> (3 - bit)) & 1 ? '1' : '0';
        }
    }
    return table;
}

constexpr PairTable DecimalPairs = MakeDecimalPairs();
constexpr HexPairTable HexPairs = MakeHexPairs();
constexpr NibbleTable Nibbles = MakeNibbles();

int DecimalLength(uint32_t n) {
    if (n < 100000) {
        return n < 100 ? (n < 10 ? 1 : 2) : n < 1000 ? 3 : n < 10000 ? 4 : 5;
    }
    return n < 10000000 ? (n < 1000000 ? 6 : 7) : n < 100000000 ? 8 : n < 1000000000 ? 9 : 10;
}

// Number of significant bits, at least 1 so that 0 is written as one digit.
int BitLength(uint32_t n) {
    return 32 - __builtin_clz(n | 1);
}

void WriteDecimal(uint32_t n, char* out) {
    char* p = out + DecimalLength(n);
    *p = 0;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, &DecimalPairs.text[2 * (n % 100)], 2);
        n /= 100;
    }
    if (n >= 10) {
        std::memcpy(p - 2, &DecimalPairs.text[2 * n], 2);
    } else {
        p[-1] = static_cast<char>('0' + n);
    }
}

// Writes `count` '0' characters when `count` is positive; returns the position after them.
char* WriteZeros(char* out, int32_t count) {
    if (count <= 0) {
        return out;
    }
    std::memset(out, '0', static_cast<size_t>(count));
    return out + count;
}

void WriteHex(uint32_t n, char* out, int32_t fillTo) {
    const int digits = (BitLength(n) + 3) >> 2;
    char* p = WriteZeros(out, fillTo - digits) + digits;
    *p = 0;
    for (int left = digits; left >= 2; left -= 2) {
        p -= 2;
        std::memcpy(p, &HexPairs.text[2 * (n & 0xFF)], 2);
        n >>= 8;
    }
    if (digits & 1) {
        p[-1] = HexPairs.text[2 * n + 1];
    }
}

void WriteBinary(uint32_t n, char* out, int32_t fillTo) {
    const int digits = BitLength(n);
    char* p = WriteZeros(out, fillTo - digits) + digits;
    *p = 0;
    for (int left = digits; left >= 4; left -= 4) {
        p -= 4;
        std::memcpy(p, Nibbles.text[n & 15], 4);
        n >>= 4;
    }
    for (int left = digits & 3; left > 0; --left) {
        *--p = static_cast<char>('0' + (n & 1));
        n >>= 1;
    }
}

// Reads the value as a two's complement number of the format's width. For a negative value it
// writes the '-' and returns its magnitude; any other value comes back unchanged.
uint32_t SignAndMagnitude(uint32_t value, int32_t format, char*& out) {
    uint32_t signBit = 0x80000000u;
    uint32_t mask = 0xFFFFFFFFu;
    if (format == 0) {
        signBit = 0x80u;
        mask = 0xFFu;
    } else if (format == 1) {
        signBit = 0x8000u;
        mask = 0xFFFFu;
    }
    if (value < signBit) {
        return value;
    }
    *out++ = '-';
    return (0u - value) & mask;
}

int32_t FillWidth(const int32_t* digitsByFormat, int32_t format, int32_t zeroFill) {
    return zeroFill != 0 ? digitsByFormat[format] : 0;
}

} // namespace

void FormatUnsignedDec(uint32_t value, char* out, int32_t, int32_t) {
    WriteDecimal(value, out);
}

void FormatUnsignedHex(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    WriteHex(value, out, FillWidth(HexDigitsByFormat, format, zeroFill));
}

void FormatUnsignedBin(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    WriteBinary(value, out, FillWidth(BinDigitsByFormat, format, zeroFill));
}

void FormatSignedDec(uint32_t value, char* out, int32_t format, int32_t) {
    const uint32_t magnitude = SignAndMagnitude(value, format, out);
    WriteDecimal(magnitude, out);
}

void FormatSignedHex(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    const uint32_t magnitude = SignAndMagnitude(value, format, out);
    WriteHex(magnitude, out, FillWidth(HexDigitsByFormat, format, zeroFill));
}

void FormatSignedBin(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    const uint32_t magnitude = SignAndMagnitude(value, format, out);
    WriteBinary(magnitude, out, FillWidth(BinDigitsByFormat, format, zeroFill));
}
