// Where the picture lands in a window (letterboxed) and its conversion and nearest-neighbour
// scaling into the window's pixels. Plain code without SDL, so tests and benchmarks use it too.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct PictureRect {
    int x, y, w, h;
};

// The largest rectangle of the picture's shape that fits the window, centred. With wholeSteps,
// the largest whole multiple of the picture that fits (sharp pixels); a window smaller than the
// picture gets the shape-keeping fit all the same.
inline PictureRect fitPicture(int windowW, int windowH, int pictureW, int pictureH, bool wholeSteps) {
    if (windowW <= 0 || windowH <= 0 || pictureW <= 0 || pictureH <= 0) return {0, 0, 0, 0};
    int w, h;
    const int64_t steps = wholeSteps ? std::min(windowW / pictureW, windowH / pictureH) : 0;
    if (steps >= 1) {
        w = int(steps * pictureW);
        h = int(steps * pictureH);
    } else if (int64_t(windowW) * pictureH <= int64_t(windowH) * pictureW) {  // width decides
        w = windowW;
        h = int(int64_t(windowW) * pictureH / pictureW);
    } else {
        h = windowH;
        w = int(int64_t(windowH) * pictureW / pictureH);
    }
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

// The first target pixel whose nearest source pixel is at or after source pixel `at`.
inline int firstTargetOf(int at, int source, int target) { return int((int64_t(at) * target + source - 1) / source); }

// What one scaling needs besides the pixels: the source column of every destination column, and,
// enlarging by less than four times, the number of destination columns of each source column.
struct PictureScaler {
    int sourceW = 0, targetW = 0;
    std::vector<int> columnOf;
    std::vector<uint8_t> widthOf;
};

inline void prepareScaler(PictureScaler* s, int sourceW, int targetW) {
    if (s->sourceW == sourceW && s->targetW == targetW) return;
    s->sourceW = sourceW;
    s->targetW = targetW;
    s->columnOf.resize(size_t(targetW));
    for (int x = 0; x < targetW; ++x) s->columnOf[size_t(x)] = int(int64_t(x) * sourceW / targetW);
    s->widthOf.clear();
    if (targetW > sourceW && targetW <= 4 * sourceW)
        for (int x = 0; x < sourceW; ++x)
            s->widthOf.push_back(uint8_t(firstTargetOf(x + 1, sourceW, targetW) - firstTargetOf(x, sourceW, targetW)));
}

// A rectangle of the picture in its own pixels; right and bottom exclusive.
struct PictureBand {
    int x0, y0, x1, y1;
};

namespace picture_scale_detail {

// Target columns [dx0, dx1) of one row, from source columns [x0, x1): pixel(x) is source pixel x
// converted. Whole factors 1..4 and enlarging by less than four go without the column table.
template <typename Out, typename Pixel>
inline void widenRow(const PictureScaler& s, Pixel pixel, Out* out, int x0, int x1, int dx0, int dx1) {
    const int sw = s.sourceW, tw = s.targetW;
    if (tw == sw) {
        for (int x = x0; x < x1; ++x) out[x] = Out(pixel(x));
    } else if (tw == 2 * sw) {
        for (int x = x0; x < x1; ++x) out[2 * x] = out[2 * x + 1] = Out(pixel(x));
    } else if (tw == 3 * sw) {
        for (int x = x0; x < x1; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = Out(pixel(x));
    } else if (tw == 4 * sw) {
        for (int x = x0; x < x1; ++x) out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = out[4 * x + 3] = Out(pixel(x));
    } else if (!s.widthOf.empty() && x1 > x0) {
        // Four target pixels for each source pixel, the next one starting where this one ends,
        // while four fit before the band's end; the rest exactly, so nothing past it is written.
        const uint8_t* width = s.widthOf.data();
        Out* d = out + dx0;
        Out* const end = out + dx1;
        int x = x0;
        for (; x < x1 && d + 4 <= end; ++x) {
            d[0] = d[1] = d[2] = d[3] = Out(pixel(x));
            d += width[x];
        }
        for (; x < x1; ++x) {
            const Out v = Out(pixel(x));
            for (int j = 0; j < width[x]; ++j) *d++ = v;
        }
    } else {
        const int* col = s.columnOf.data();
        for (int x = dx0; x < dx1; ++x) out[x] = Out(pixel(col[x]));
    }
}

template <typename Out>
inline PictureRect scaleRows(PictureScaler* s, const uint8_t* src, int srcPitch, int srcBits, int srcH,
                             const uint32_t* table565, uint8_t* dst, int dstPitch, int dstH, PictureBand b,
                             int dstFirstRow) {
    const int sw = s->sourceW, tw = s->targetW;
    const int dx0 = firstTargetOf(b.x0, sw, tw), dx1 = firstTargetOf(b.x1, sw, tw);
    const int dy0 = firstTargetOf(b.y0, srcH, dstH), dy1 = firstTargetOf(b.y1, srcH, dstH);
    const size_t spanBytes = size_t(dx1 - dx0) * sizeof(Out), spanStart = size_t(dx0) * sizeof(Out);
    int previous = -1;
    for (int y = dy0; y < dy1; ++y) {
        const int sy = int(int64_t(y) * srcH / dstH);
        uint8_t* out = dst + size_t(y - dstFirstRow) * dstPitch;
        if (sy == previous) {  // a repeated row: copy the one just written
            std::memcpy(out + spanStart, out - dstPitch + spanStart, spanBytes);
            continue;
        }
        previous = sy;
        const uint8_t* row = src + size_t(sy) * srcPitch;
        Out* target = reinterpret_cast<Out*>(out);
        if (srcBits == 16) {
            const uint16_t* p = reinterpret_cast<const uint16_t*>(row);
            widenRow(
                *s, [p, table565](int x) { return table565[p[x]]; }, target, b.x0, b.x1, dx0, dx1);
        } else {
            const uint32_t* p = reinterpret_cast<const uint32_t*>(row);
            const auto pixel = [p, table565](int x) {
                return table565[65536 + (p[x] >> 16 & 0xFF)] | table565[65536 + 256 + (p[x] >> 8 & 0xFF)] |
                       table565[65536 + 512 + (p[x] & 0xFF)];
            };
            widenRow(*s, pixel, target, b.x0, b.x1, dx0, dx1);
        }
    }
    return {dx0, dy0, dx1 - dx0, dy1 - dy0};
}

}  // namespace picture_scale_detail

// Entries of the conversion table: 65536 for the 16-bit 5-6-5 picture pixels, then three times
// 256 for the red, green and blue bytes of a 32-bit picture pixel, each already in the window's
// pixel format (so a 32-bit pixel is the OR of three entries).
constexpr int kPictureTableSize = 65536 + 3 * 256;

// Converts the part of the picture (16 or 32 bits) inside the band and scales it into dst, a
// target of dstH rows of dstBytes (2 or 4) bytes a pixel: exactly the target pixels whose nearest
// source pixel lies in the band, as a whole-picture scaling would write them. The scaler must be
// prepared for (picture width, target width). dst's first row is target row dstFirstRow (a band
// image holding only some of the rows). Returns the target rectangle written.
inline PictureRect scalePictureBand(PictureScaler* s, const uint8_t* src, int srcPitch, int srcBits, int srcH,
                                    const uint32_t* table, uint8_t* dst, int dstPitch, int dstH, int dstBytes,
                                    PictureBand band, int dstFirstRow = 0) {
    if (dstBytes == 4)
        return picture_scale_detail::scaleRows<uint32_t>(s, src, srcPitch, srcBits, srcH, table, dst, dstPitch, dstH,
                                                         band, dstFirstRow);
    return picture_scale_detail::scaleRows<uint16_t>(s, src, srcPitch, srcBits, srcH, table, dst, dstPitch, dstH, band,
                                                     dstFirstRow);
}

// The whole picture.
inline void scalePicture(PictureScaler* s, const uint8_t* src, int srcPitch, int srcBits, int srcH,
                         const uint32_t* table, uint8_t* dst, int dstPitch, int dstH, int dstBytes) {
    scalePictureBand(s, src, srcPitch, srcBits, srcH, table, dst, dstPitch, dstH, dstBytes, {0, 0, s->sourceW, srcH});
}
