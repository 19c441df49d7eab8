// Reads and writes 24-bit uncompressed bottom-up BMP files (BITMAPINFOHEADER).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "image.h"

// Converts an Image to the bytes of a BMP file and back. write_bmp builds the whole file in
// memory, with put_le emitting header fields low byte first, then writes it in one call. read_bmp
// loads the file, checks the header and picks pixels out by offset. Both use the same padded row
// length and the same flip between image row 0 and the last row stored.
inline void put_le(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline bool write_bmp(const std::string& path, const Image& img) {
    // Rounds the row up to a multiple of four bytes, as BMP requires: a width of 463 needs 1389
    // bytes and takes 1392.
    const uint32_t row = (uint32_t(img.w) * 3 + 3) & ~3u;
    const uint32_t data = row * uint32_t(img.h);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put_le(out, 54 + data, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);  // BITMAPINFOHEADER
    put_le(out, uint32_t(img.w), 4);
    put_le(out, uint32_t(img.h), 4);  // positive height: bottom-up rows
    put_le(out, 1, 2);                // planes
    put_le(out, 24, 2);               // bits per pixel
    put_le(out, 0, 4);                // BI_RGB
    put_le(out, data, 4);
    put_le(out, 2835, 4);  // 72 dpi
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            Rgb c = get(img, x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (uint32_t i = uint32_t(img.w) * 3; i < row; ++i) out.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The result is kept so that the file is closed even after a short write; a failing close also
    // counts as failure.
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// Reads only what write_bmp writes; an empty image on any other file.
inline Image read_bmp(const std::string& path) {
    Image img;
    const std::vector<uint8_t> b = read_file_bytes(path);
    auto le = [&](size_t at, int bytes) { return little_endian(b, at, bytes); };
    // The size test comes first because the later ones index into the header.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le(28, 2) != 24 || le(30, 4) != 0) return img;
    int w = int(le(18, 4)), h = int(le(22, 4));
    uint32_t off = le(10, 4), row = (uint32_t(w) * 3 + 3) & ~3u;
    if (w <= 0 || h <= 0 || off + row * uint32_t(h) > b.size()) return img;
    img = make_image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For a 2 x 2 image with off 54, row is 8 and pixel (1, 0) starts at 54 + 8 + 3 = 65.
            size_t at = off + size_t(h - 1 - y) * row + size_t(x) * 3;
            put(img, x, y, Rgb{b[at + 2], b[at + 1], b[at]});
        }
    return img;
}
