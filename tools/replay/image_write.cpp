// BMP and PNG (stored, uncompressed deflate) writers for screenshots.
#include "tools/replay/image_write.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/surface.h"

namespace {

// Turns a surface into an image file in three steps: the pixels are read into a plain RGB buffer,
// that buffer is encoded as BMP or PNG in memory, and the bytes are written at once. Both encoders
// take the same top-down, unpadded RGB rows and do their own reordering and padding. BMP fields
// use the little-endian helpers; PNG needs big-endian ones, except for the block lengths inside
// its deflate stream.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void put32be(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

std::vector<uint8_t> rgbRows(const Surface& s, int width, int height) {
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // ColorRef holds red in its lowest byte, so the three pushes below give R, G, B
            // whatever the surface's depth.
            const ColorRef c = pixelToColorRef(s.pixelAt(x, y), s.bitsPerPixel());
            rgb.push_back(uint8_t(c));
            rgb.push_back(uint8_t(c >> 8));
            rgb.push_back(uint8_t(c >> 16));
        }
    return rgb;
}

std::vector<uint8_t> encodeBmp(const std::vector<uint8_t>& rgb, int width, int height) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to
    // 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // The pixels start after 54 bytes, a 14-byte file header and a 40-byte info header.
    put32(b, uint32_t(54 + rowBytes * height));
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(height));
    put16(b, 1);
    put16(b, 24);
    for (int i = 0; i < 6; ++i) put32(b, 0);
    // A positive height in the header means the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            // BMP stores blue, green, red, so the RGB triple is written backwards.
            b.push_back(row[x * 3 + 2]);
            b.push_back(row[x * 3 + 1]);
            b.push_back(row[x * 3]);
        }
        for (int p = width * 3; p < rowBytes; ++p) b.push_back(0);
    }
    return b;
}

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The mask is all ones when the low bit is set and zero otherwise, which applies the
        // polynomial without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The length covers the data alone, while the CRC covers the type and the data, hence the joined
// body.
void pngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32be(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(body.data(), body.size()));
}

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgb, int width, int height) {
    std::vector<uint8_t> raw;  // each row: filter byte 0, then the pixels
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + size_t(y) * width * 3, rgb.begin() + size_t(y + 1) * width * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, so a 640 x 480 picture (480 * 1921 = 922080 bytes)
    // takes 15 blocks. The extra condition still emits one final block when there are no bytes.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        put16(z, uint32_t(n));
        // A stored block repeats its length with the bits inverted.
        put16(z, uint32_t(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (n == 0) break;
    }
    // The zlib stream ends with the Adler-32 sum of the uncompressed bytes, filter bytes included.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, b << 16 | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32be(ihdr, uint32_t(width));
    put32be(ihdr, uint32_t(height));
    // 8 bits per channel, RGB colour, then the standard compression and filter methods and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    pngChunk(out, "IHDR", ihdr);
    pngChunk(out, "IDAT", z);
    pngChunk(out, "IEND", {});
    return out;
}

}  // namespace

bool writeSurfaceImage(const Surface& surface, int width, int height, const std::string& path) {
    const std::vector<uint8_t> rgb = rgbRows(surface, width, height);
    // The match is case-sensitive and needs a name before the extension; anything else is written
    // as BMP.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    const std::vector<uint8_t> bytes = png ? encodePng(rgb, width, height) : encodeBmp(rgb, width, height);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
