// Level links: raw DEFLATE through zlib, then base64url without padding.
#include "level/level_link.h"

#include <zlib.h>

#include <cstring>

#include "core/level_records.h"
#include "level/tile_codes.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size * 4 + 2) / 3);
    for (size_t i = 0; i < size; i += 3) {
        const uint32_t b0 = data[i], b1 = i + 1 < size ? data[i + 1] : 0, b2 = i + 2 < size ? data[i + 2] : 0;
        const uint32_t word = b0 << 16 | b1 << 8 | b2;
        out += kAlphabet[word >> 18 & 63];
        out += kAlphabet[word >> 12 & 63];
        if (i + 1 < size) out += kAlphabet[word >> 6 & 63];
        if (i + 2 < size) out += kAlphabet[word & 63];
    }
    return out;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Decodes base64url without padding; false on a character outside the alphabet or a length
// no encoder makes (one character left over, or stray bits set in the last one).
bool unbase64url(const char* text, size_t length, std::string* out) {
    if (length % 4 == 1) return false;
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < length; ++i) {
        const int v = base64Value(text[i]);
        if (v < 0) return false;
        bits = bits << 6 | uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out->push_back(char(bits >> count & 0xFF));
        }
    }
    return (bits & ((1u << count) - 1)) == 0;
}

std::string deflateRaw(const uint8_t* data, size_t size) {
    z_stream z{};
    // Window 2^15, raw (no zlib header): the stream is as short as it gets and any inflater reads it.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&z, uLong(size)), '\0');
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(result == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

LinkError inflateLevel(const std::string& stream, uint8_t bytes[kLevelFileSize]) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return LinkError::NotDeflate;
    uint8_t out[kLevelFileSize + 1];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = uInt(stream.size());
    z.next_out = out;
    z.avail_out = sizeof out;
    const int result = inflate(&z, Z_FINISH);
    const size_t produced = z.total_out, left = z.avail_in;
    inflateEnd(&z);
    // The room is one byte more than a level: a stream that fills it makes too much.
    if (produced > size_t(kLevelFileSize)) return LinkError::WrongSize;
    if (result != Z_STREAM_END) return LinkError::NotDeflate;
    if (left != 0) return LinkError::TrailingData;
    if (produced != size_t(kLevelFileSize)) return LinkError::WrongSize;
    std::memcpy(bytes, out, kLevelFileSize);
    return LinkError::None;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "C,R,W,H" in decimal, the rectangle inside the grid and at least one cell.
bool parseCells(const char* text, size_t length, CellRect* rect) {
    int values[4] = {};
    size_t i = 0;
    for (int n = 0; n < 4; ++n) {
        if (n > 0) {
            if (i >= length || text[i] != ',') return false;
            ++i;
        }
        const size_t start = i;
        while (i < length && text[i] >= '0' && text[i] <= '9' && i - start < 3)
            values[n] = values[n] * 10 + (text[i++] - '0');
        if (i == start) return false;
    }
    if (i != length) return false;
    *rect = {values[0], values[1], values[2], values[3]};
    return rect->width >= 1 && rect->height >= 1 && rect->column + rect->width <= kLevelColumns &&
           rect->row + rect->height <= kLevelRows;
}

}  // namespace

std::string levelCode(const uint8_t bytes[kLevelFileSize]) {
    const std::string stream = deflateRaw(bytes, kLevelFileSize);
    return base64url(reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
}

std::string levelLink(const uint8_t bytes[kLevelFileSize], const std::string& page) {
    return page + "#l=" + levelCode(bytes);
}

std::string cellsLink(const uint8_t bytes[kLevelFileSize], CellRect rect, const std::string& page) {
    uint8_t only[kLevelFileSize];
    std::memcpy(only, bytes, kLevelFileSize);
    for (int row = 0; row < kLevelRows; ++row)
        for (int column = 0; column < kLevelColumns; ++column) {
            const bool inside = column >= rect.column && column < rect.column + rect.width && row >= rect.row &&
                                row < rect.row + rect.height;
            if (!inside) only[row * kLevelColumns + column] = uint8_t(kEmptyCode);
        }
    return levelLink(only, page) + "&c=" + std::to_string(rect.column) + "," + std::to_string(rect.row) + "," +
           std::to_string(rect.width) + "," + std::to_string(rect.height);
}

LinkError decodeLevelLink(const char* text, size_t length, DecodedLink* out) {
    while (length > 0 && isSpace(*text)) ++text, --length;
    while (length > 0 && isSpace(text[length - 1])) --length;
    if (length == 0) return LinkError::Empty;
    if (length > kLevelLinkMaxChars) return LinkError::TooLong;
    // An address: what follows its "#l=" (the last one, so a page address may hold anything).
    const char* code = text;
    size_t codeLength = length;
    for (size_t i = length; i >= 3; --i)
        if (std::memcmp(text + i - 3, "#l=", 3) == 0) {
            code = text + i;
            codeLength = length - i;
            break;
        }
    DecodedLink decoded;
    for (size_t i = 0; i < codeLength; ++i)
        if (code[i] == '&') {
            if (codeLength - i < 3 || std::memcmp(code + i, "&c=", 3) != 0 ||
                !parseCells(code + i + 3, codeLength - i - 3, &decoded.rect))
                return LinkError::BadCells;
            decoded.hasCells = true;
            codeLength = i;
            break;
        }
    std::string stream;
    if (codeLength == 0 || !unbase64url(code, codeLength, &stream)) return LinkError::NotBase64;
    const LinkError error = inflateLevel(stream, decoded.bytes);
    if (error != LinkError::None) return error;
    *out = decoded;
    return LinkError::None;
}

const char* linkErrorText(LinkError error) {
    switch (error) {
    case LinkError::None: return "level link read";
    case LinkError::Empty: return "not a level link: nothing there";
    case LinkError::TooLong: return "not a level link: too long";
    case LinkError::NotBase64: return "not a level link: not a level code";
    case LinkError::NotDeflate: return "not a level link: damaged code";
    case LinkError::WrongSize: return "not a level link: not one level";
    case LinkError::TrailingData: return "not a level link: extra data after the level";
    case LinkError::BadCells: return "not a level link: bad cell range";
    }
    return "not a level link";
}
