// Decoding 24-bit BMP images from the built-in resources or from files.
#include "platform/bitmap_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "platform/resources.h"
#include "platform/window.h"

// Larger bitmaps than this are refused before anything is allocated.
static constexpr int64_t kMaxDimension = 16384;
static constexpr size_t kFileHeaderSize = 14;
static constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; V4 and V5 headers are larger
static constexpr uint32_t kMaxHeaderSize = 1024;

// The checks build on each other, so their order matters: each size is verified before it is used
// in a subtraction or a read. Nothing is written to *out until the last one has passed.
const char* decodeBitmap(const uint8_t* data, size_t size, DecodedBitmap* out) {
    // These 54 bytes cover every fixed header field read below.
    if (!data || size < kFileHeaderSize + kInfoHeaderSize) return "too short for the BMP headers";
    if (data[0] != 'B' || data[1] != 'M') return "not a BMP (bad magic)";
    const uint32_t pixelOffset = readLe32(data + 10);
    const uint8_t* info = data + kFileHeaderSize;
    const uint32_t headerSize = readLe32(info);
    if (headerSize < kInfoHeaderSize || headerSize > kMaxHeaderSize) return "unsupported info header size";
    if (headerSize > size - kFileHeaderSize) return "info header runs past the end";
    // Both dimensions are signed in the file. Widening them to 64 bits lets even the lowest 32-bit
    // height be negated without overflow.
    const int64_t width = int32_t(readLe32(info + 4));
    const int64_t rawHeight = int32_t(readLe32(info + 8));
    const uint16_t planes = readLe16(info + 12);
    const uint16_t bitCount = readLe16(info + 14);
    const uint32_t compression = readLe32(info + 16);
    if (planes != 1) return "bad plane count";
    if (bitCount != 24) return "not 24 bits per pixel";
    if (compression != 0) return "compressed bitmaps are not supported";
    // A negative height means the rows are stored top-down.
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0) return "empty bitmap";
    if (width > kMaxDimension || height > kMaxDimension) return "bitmap too large";
    // An offset no larger than size also keeps the subtraction in the next size check from
    // wrapping.
    if (pixelOffset < kFileHeaderSize + headerSize || pixelOffset > size) return "bad pixel data offset";
    // A width of 5 needs 15 bytes a row; adding 3 and clearing the low two bits gives 16.
    const uint64_t stride = (uint64_t(width) * 3 + 3) & ~uint64_t(3);  // rows are padded to 4 bytes
    // The dimension limit keeps this product far below 64-bit overflow. The last row must have its
    // padding too.
    if (stride * uint64_t(height) > size - pixelOffset) return "pixel data runs past the end";

    out->width = int(width);
    out->height = int(height);
    out->rgb.assign(size_t(width * height * 3), 0);
    for (int64_t y = 0; y < height; ++y) {
        // In a bottom-up image of height 3, output row 0 comes from stored row 2.
        const int64_t storedRow = topDown ? y : height - 1 - y;
        const uint8_t* s = data + pixelOffset + size_t(storedRow) * stride;
        uint8_t* d = &out->rgb[size_t(y * width * 3)];
        for (int64_t x = 0; x < width; ++x, s += 3, d += 3) {  // stored B, G, R
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    }
    return nullptr;
}

// Appends to *bytes, which may hold part of the file when a read error makes this return false.
static bool readWholeFile(const char* name, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(name, "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

static bool decodeNamed(const char* what, const char* name, const uint8_t* data, size_t size, DecodedBitmap* out) {
    const char* error = decodeBitmap(data, size, out);
    if (!error) return true;
    const std::string line = std::string("bitmap ") + what + " " + name + ": " + error + "\n";
    debugOutput(line.c_str());
    return false;
}

bool loadBitmap(const char* name, DecodedBitmap* out) {
    if (!name) return false;
    // A resource that fails to decode is reported and the search goes on to a file of the same
    // name.
    if (const ResourceEntry* res = findResource(name, "BITMAP"))
        if (decodeNamed("resource", name, res->data, res->size, out)) return true;
    std::vector<uint8_t> bytes;
    // A file that cannot be read gives false without a report; only a failed decode is reported.
    if (!readWholeFile(name, &bytes)) return false;
    // An empty file fails the size check in decodeBitmap, so its data pointer is not read.
    return decodeNamed("file", name, bytes.data(), bytes.size(), out);
}
