// Makes the desktop icons: the program's 64 x 64 icon bitmap as RGBA PNG files at the hicolor
// theme's sizes, the exact-yellow key transparent; smaller sizes averaged, larger ones by whole
// pixels, so that no desktop has to resize it.
// Usage: make_icons ICON.bmp OUT_DIR NAME  (writes OUT_DIR/SIZExSIZE/apps/NAME.png)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pixels run top row first with no padding between rows, so pixel (x, y) starts at byte (y * w +
// x) * 4 and rgba holds w * h * 4 bytes.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight alpha
};

// Reads a little-endian number by starting at its highest byte: 36 00 00 00 in hex gives 54. There
// is no bounds check here, so the caller must know that at + bytes lies inside b.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

// An uncompressed 24-bit bitmap; rows bottom-up unless the height is negative.
bool readBmp(const char* path, Image* out) {
    // A file that cannot be opened leaves b empty, which the size check below turns into false.
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The size test comes first because the header reads after it reach fixed offsets below 54.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le(b, 28, 2) != 24 || le(b, 30, 4) != 0) return false;
    const uint32_t offset = le(b, 10, 4);
    const int w = int(le(b, 18, 4));
    const int h = int(int32_t(le(b, 22, 4)));
    const int rows = h < 0 ? -h : h;
    // Rows in the file are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a pitch of
    // 16.
    const size_t pitch = (size_t(w) * 3 + 3) / 4 * 4;
    // Every row must lie inside the file before the loop indexes it. Until this passes, *out is
    // untouched.
    if (w <= 0 || rows <= 0 || w > 4096 || rows > 4096 || offset + pitch * size_t(rows) > b.size()) return false;
    out->w = w;
    out->h = rows;
    out->rgba.assign(size_t(w) * rows * 4, 0);
    for (int y = 0; y < rows; ++y) {
        // Flips bottom-up files: with 64 rows, y = 0 reads stored row 63.
        const uint8_t* row = &b[offset + pitch * size_t(h < 0 ? y : rows - 1 - y)];
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &out->rgba[(size_t(y) * w + x) * 4];
            // The file stores blue, green, red; the image wants red first.
            p[0] = row[x * 3 + 2];
            p[1] = row[x * 3 + 1];
            p[2] = row[x * 3];
            p[3] = (p[0] == 255 && p[1] == 255 && p[2] == 0) ? 0 : 255;  // the colour key
            if (!p[3]) p[0] = p[1] = p[2] = 0;
        }
    }
    return true;
}

// Whole-pixel enlargement, or an alpha-weighted average of the covered pixels.
Image resized(const Image& src, int size) {
    Image out;
    out.w = out.h = size;
    out.rgba.assign(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The source span of one output pixel, at least one pixel wide. From 64 down to 24 the
            // first spans are 0..2, 2..5 and 5..8, ends excluded; up to 256, x = 5 gives 1..2, so
            // each source pixel repeats four times.
            const int x0 = x * src.w / size, x1 = std::max(x0 + 1, (x + 1) * src.w / size);
            const int y0 = y * src.h / size, y1 = std::max(y0 + 1, (y + 1) * src.h / size);
            uint64_t r = 0, g = 0, bl = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &src.rgba[(size_t(sy) * src.w + sx) * 4];
                    // Weighting by alpha keeps transparent pixels from darkening the edges: one
                    // opaque red pixel among three clear ones stays 255 red, with alpha (255 + 2)
                    // / 4 = 64.
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    bl += uint64_t(p[2]) * p[3];
                    a += p[3];
                    ++n;
                }
            uint8_t* q = &out.rgba[(size_t(y) * size + x) * 4];
            // With no opaque pixel covered, the colour stays at the zeros from assign and the
            // division by zero is avoided.
            if (a) {
                q[0] = uint8_t((r + a / 2) / a);
                q[1] = uint8_t((g + a / 2) / a);
                q[2] = uint8_t((bl + a / 2) / a);
            }
            q[3] = uint8_t((a + n / 2) / n);
        }
    return out;
}

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    // table[1] is nonzero once the table is filled, so it doubles as the flag for that.
    if (!table[1])
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG's numbers and the zlib checksum need.
void put32(std::vector<uint8_t>* v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v->push_back(uint8_t(x >> s));
}

// The length counts the data alone, while the checksum covers the four type letters as well.
void chunk(std::vector<uint8_t>* png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png->insert(png->end(), body.begin(), body.end());
    put32(png, crc32(body.data(), body.size()));
}

// RGBA PNG with the image data in stored (uncompressed) deflate blocks: no library needed.
bool writePng(const std::string& path, const Image& img) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < img.h; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), img.rgba.begin() + ptrdiff_t(size_t(y) * img.w * 4),
                   img.rgba.begin() + ptrdiff_t(size_t(y + 1) * img.w * 4));
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block's length has 16 bits, so longer data is split: the 256 x 256 icon has
        // 262400 raw bytes, giving four full blocks and one of 260.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // Only the last block carries the final flag.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // The length is repeated with its bits inverted, as the stored block format demands.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + ptrdiff_t(at), raw.begin() + ptrdiff_t(at + n));
        at += n;
        if (n == 0) break;
    }
    // Adler-32 over the unpacked bytes, filter bytes included, not over the block headers.
    uint32_t s1 = 1, s2 = 0;
    for (uint8_t c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    put32(&z, s2 << 16 | s1);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(&ihdr, uint32_t(img.w));
    put32(&ihdr, uint32_t(img.h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    chunk(&png, "IHDR", ihdr);
    chunk(&png, "IDAT", z);
    chunk(&png, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons ICON.bmp OUT_DIR NAME\n");
        return 2;
    }
    Image icon;
    if (!readBmp(argv[1], &icon)) {
        std::fprintf(stderr, "make_icons: %s is not a 24-bit bitmap\n", argv[1]);
        return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string dir =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // With an error code passed in, a failure is reported through ec, and a directory that
        // already exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The first failure ends the run; sizes written before it stay on disk.
        if (ec || !writePng(dir + "/" + argv[3] + ".png", resized(icon, size))) {
            std::fprintf(stderr, "make_icons: cannot write into %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
