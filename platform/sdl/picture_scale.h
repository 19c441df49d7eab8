// Where the picture lands in a window (letterboxed) and its conversion and scaling into the
// window's pixels: nearest-neighbour, or sharp (a whole-multiple prescale, then bilinear to the
// final size). Plain code without SDL, so tests and benchmarks use it too.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct PictureRect {
    int x, y, w, h;
};

// How the picture is scaled to the window: Sharp, as large as fits keeping its shape, the largest
// whole multiple repeated and the rest bilinear; Fill, as large as fits, nearest-neighbour; Whole,
// the largest whole multiple that fits.
enum class PictureScaling { Sharp, Fill, Whole };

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

// The largest whole multiple of the picture inside a target of the given size; 1 when even one
// does not fit.
inline int sharpPrescale(int targetW, int targetH, int pictureW, int pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return 1;
    return std::max(1, std::min(targetW / pictureW, targetH / pictureH));
}

// Blend weights run from 0 (all the first pixel) to kBlendOne (all the next one).
constexpr int kBlendOne = 256;

// One axis of a sharp scaling: the picture enlarged `prescale` times by repeating pixels, then
// bilinearly (sampled at pixel centres, clamped at the ends) to the target size. Since repeated
// pixels are alike, a target pixel is either one source pixel or a blend of two neighbours, and
// only where the bilinear sample falls between the last copy of one and the first of the next:
// the soft part of an edge is one prescaled pixel wide.
struct SharpAxis {
    int source = 0, target = 0, prescale = 0;
    std::vector<int> from;         // per target pixel: its source pixel, the first of a blend
    std::vector<uint16_t> weight;  // per target pixel: the next source pixel's share, 0..kBlendOne - 1
    // For source index i in 0..source: the first target pixel that shows source pixel i or one
    // after it (begin), and the first that shows only source pixels from i on (end). Source pixels
    // [a, b) are shown in target pixels [begin[a], end[b]).
    std::vector<int> begin, end;
    // The target pixels that blend, in order, and for each target pixel how many come before it.
    std::vector<int> blends, blendsBefore;
    std::vector<uint16_t> byteWeight;  // the weight of each target pixel four times, one a byte
};

inline void prepareSharpAxis(SharpAxis* a, int source, int target, int prescale) {
    a->source = source;
    a->target = target;
    a->prescale = prescale;
    a->from.resize(size_t(target));
    a->weight.resize(size_t(target));
    const int64_t wide = int64_t(source) * prescale;  // the prescaled size
    for (int t = 0; t < target; ++t) {
        // The sample's place among the prescaled pixels' centres, u = (t + 0.5) * wide / target
        // - 0.5, in units of 1 / (2 * target).
        const int64_t u2 = (2 * int64_t(t) + 1) * wide - target;
        int64_t i = 0, part = 0;  // u's whole pixel and what lies beyond it
        if (u2 > 0) {
            i = u2 / (2 * target);
            part = u2 % (2 * target);
        }
        int at, weight = 0;
        if (i >= wide - 1) {
            at = source - 1;
        } else if ((i + 1) % prescale != 0) {
            at = int(i / prescale);  // between two copies of one source pixel
        } else {
            at = int(i / prescale);
            weight = int((part * kBlendOne + target) / (2 * target));
            if (weight >= kBlendOne) ++at, weight = 0;
        }
        a->from[size_t(t)] = at;
        a->weight[size_t(t)] = uint16_t(weight);
    }
    a->blends.clear();
    a->blendsBefore.resize(size_t(target) + 1);
    for (int t = 0; t < target; ++t) {
        a->blendsBefore[size_t(t)] = int(a->blends.size());
        if (a->weight[size_t(t)]) a->blends.push_back(t);
    }
    a->blendsBefore[size_t(target)] = int(a->blends.size());
    a->byteWeight.resize(4 * size_t(target));
    for (size_t t = 0; t < size_t(target); ++t)
        for (size_t k = 0; k < 4; ++k) a->byteWeight[4 * t + k] = a->weight[t];
    a->begin.resize(size_t(source) + 1);
    a->end.resize(size_t(source) + 1);
    int b = 0, e = 0;  // both only grow along the target
    for (int i = 0; i <= source; ++i) {
        while (b < target && a->from[size_t(b)] + (a->weight[size_t(b)] > 0) < i) ++b;
        while (e < target && a->from[size_t(e)] < i) ++e;
        a->begin[size_t(i)] = b;
        a->end[size_t(i)] = e;
    }
}

// What one scaling needs besides the pixels. Nearest-neighbour: the source column of every
// destination column and, enlarging by less than four times, the number of destination columns
// of each source column. Sharp (prescale > 0): both axes' blends, and room for the rows it makes.
struct PictureScaler {
    int sourceW = 0, targetW = 0;
    std::vector<int> columnOf;
    std::vector<uint8_t> widthOf;
    int prescale = 0;  // 0: nearest-neighbour
    SharpAxis columns, rows;
    uint32_t mask16 = 0;  // 2-byte targets: the pixel's channels spread over 32 bits, for blending
    std::vector<uint32_t> converted, scaledRows, nextPixels;
};

inline void prepareScaler(PictureScaler* s, int sourceW, int targetW) {
    if (s->prescale == 0 && s->sourceW == sourceW && s->targetW == targetW) return;
    s->prescale = 0;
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

// The next source pixel's share of a blend, in window pixels of 4 bytes (each byte a channel, in
// any order) or 2 bytes (channels spread over 32 bits by mask, so that each has room to multiply).
inline uint32_t blend4(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = kBlendOne - w;
    const uint32_t evens = ((a & 0xFF00FF) * v + (b & 0xFF00FF) * w + 0x800080) >> 8 & 0xFF00FF;
    const uint32_t odds = ((a >> 8 & 0xFF00FF) * v + (b >> 8 & 0xFF00FF) * w + 0x800080) & 0xFF00FF00;
    return evens | odds;
}

inline uint32_t blend2(uint32_t a, uint32_t b, uint32_t w, uint32_t mask) {
    const uint32_t w5 = (w + 4) >> 3, v5 = 32 - w5;
    const uint32_t m = (((a | a << 16) & mask) * v5 + ((b | b << 16) & mask) * w5) >> 5 & mask;
    return (m | m >> 16) & 0xFFFF;
}

template <typename Out>
inline uint32_t blendPixels(uint32_t a, uint32_t b, uint32_t w, uint32_t mask) {
    if (a == b) return a;  // most neighbours in pixel art are alike
    if constexpr (sizeof(Out) == 4) return blend4(a, b, w);
    else return blend2(a, b, w, mask);
}

// On x86-64 with GCC the byte loops below are also built for AVX2, taken where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VORBELLINE_ALSO_AVX2 __attribute__((target_clones("avx2", "default")))
#else
#define VORBELLINE_ALSO_AVX2
#endif

// Bytes of two lines blended: the share w of the second (0..kBlendOne - 1). Written byte by byte
// so that the compiler vectorizes it.
VORBELLINE_ALSO_AVX2 inline void blendBytes(const uint8_t* a, const uint8_t* b, uint32_t w, uint8_t* out, size_t n) {
    const uint16_t wb = uint16_t(w), wa = uint16_t(kBlendOne - w);
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(uint16_t(a[i] * wa + b[i] * wb + 128) >> 8);
}

// The same with a weight for each byte.
VORBELLINE_ALSO_AVX2 inline void blendBytesEach(const uint8_t* a, const uint8_t* b, const uint16_t* w, uint8_t* out,
                                                size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(uint16_t(a[i] * uint16_t(kBlendOne - w[i]) + b[i] * w[i] + 128) >> 8);
}

// A target row between two lines: 4-byte pixels byte by byte, 2-byte ones as pixels.
template <typename Out>
inline void blendLines(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t mask, Out* out, int n) {
    if constexpr (sizeof(Out) == 4) {
        blendBytes(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(b), w,
                   reinterpret_cast<uint8_t*>(out), size_t(n) * 4);
    } else {
        for (int i = 0; i < n; ++i) out[i] = Out(blendPixels<Out>(a[i], b[i], w, mask));
    }
}

// Sharp scaling of the band: each source row the band needs is converted and scaled across into
// one of two lines (kept while the next target rows use it), then each target row is a copy of a
// line or a blend of two.
template <typename Out>
inline PictureRect scaleSharpRows(PictureScaler* s, const uint8_t* src, int srcPitch, int srcBits,
                                  const uint32_t* table, uint8_t* dst, int dstPitch, PictureBand b, int dstFirstRow) {
    const SharpAxis &cols = s->columns, &rows = s->rows;
    const int dx0 = cols.begin[size_t(b.x0)], dx1 = cols.end[size_t(b.x1)];
    const int dy0 = rows.begin[size_t(b.y0)], dy1 = rows.end[size_t(b.y1)];
    const int n = dx1 - dx0;
    if (n <= 0 || dy1 <= dy0) return {dx0, dy0, std::max(n, 0), std::max(dy1 - dy0, 0)};
    const uint32_t mask = s->mask16;
    // The source columns read: those of the first target column to the next of the last one.
    const int c0 = cols.from[size_t(dx0)], c1 = std::min(cols.source, cols.from[size_t(dx1 - 1)] + 2);
    const int* from = cols.from.data() + dx0;
    const int* blends = cols.blends.data();
    const int blendFirst = cols.blendsBefore[size_t(dx0)], blendPast = cols.blendsBefore[size_t(dx1)];
    const uint16_t* weight = cols.weight.data() + dx0;
    uint32_t* converted = s->converted.data();
    uint32_t* lines[2] = {s->scaledRows.data(), s->scaledRows.data() + s->targetW};
    int lineOf[2] = {-1, -1};
    const auto line = [&](int sy) -> const uint32_t* {
        uint32_t* out = lines[sy & 1];
        if (lineOf[sy & 1] == sy) return out;
        lineOf[sy & 1] = sy;
        const uint8_t* row = src + size_t(sy) * srcPitch;
        if (srcBits == 16) {
            const uint16_t* p = reinterpret_cast<const uint16_t*>(row);
            for (int x = c0; x < c1; ++x) converted[x] = table[p[x]];
        } else {
            const uint32_t* p = reinterpret_cast<const uint32_t*>(row);
            for (int x = c0; x < c1; ++x)
                converted[x] = table[65536 + (p[x] >> 16 & 0xFF)] | table[65536 + 256 + (p[x] >> 8 & 0xFF)] |
                               table[65536 + 512 + (p[x] & 0xFF)];
        }
        if constexpr (sizeof(Out) == 4) {
            // Every pixel's two source pixels side by side, blended byte by byte (vectorized).
            uint32_t* next = s->nextPixels.data();
            for (int i = 0; i < n; ++i) {
                out[i] = converted[from[i]];
                next[i] = converted[from[i] + 1];
            }
            const uint8_t* o = reinterpret_cast<const uint8_t*>(out);
            blendBytesEach(o, reinterpret_cast<const uint8_t*>(next), cols.byteWeight.data() + 4 * size_t(dx0),
                           reinterpret_cast<uint8_t*>(out), 4 * size_t(n));
        } else {
            // Every pixel its first source pixel, then the blends put right.
            for (int i = 0; i < n; ++i) out[i] = converted[from[i]];
            for (int j = blendFirst; j < blendPast; ++j) {
                const int i = blends[j] - dx0;
                out[i] = blendPixels<Out>(out[i], converted[from[i] + 1], weight[i], mask);
            }
        }
        return out;
    };
    for (int y = dy0; y < dy1; ++y) {
        const int sy = rows.from[size_t(y)];
        const uint32_t w = rows.weight[size_t(y)];
        Out* out = reinterpret_cast<Out*>(dst + size_t(y - dstFirstRow) * dstPitch) + dx0;
        const uint32_t* a = line(sy);
        if (w == 0 && sizeof(Out) == 4) std::memcpy(out, a, size_t(n) * 4);
        else if (w == 0) std::copy(a, a + n, out);
        else blendLines<Out>(a, line(sy + 1), w, mask, out, n);
    }
    return {dx0, dy0, n, dy1 - dy0};
}

}  // namespace picture_scale_detail

// 2-byte window pixels of 5-6-5 channels (either order): red and blue low, green high.
constexpr uint32_t kMask565 = 0x07E0F81F;

// Prepares a sharp scaling of a sourceW x sourceH picture into targetW x targetH pixels: the
// largest whole multiple that fits, then bilinear to the final size. A target that is itself a
// whole multiple gets nearest-neighbour scaling, which shows the same pixels. mask16, for 2-byte
// window pixels: the format's red and blue masks with the green one shifted up by 16.
inline void prepareSharpScaler(PictureScaler* s, int sourceW, int sourceH, int targetW, int targetH,
                               uint32_t mask16 = kMask565) {
    const int k = sharpPrescale(targetW, targetH, sourceW, sourceH);
    if (int64_t(targetW) == int64_t(k) * sourceW && int64_t(targetH) == int64_t(k) * sourceH)
        return prepareScaler(s, sourceW, targetW);
    if (s->prescale == k && s->sourceW == sourceW && s->targetW == targetW && s->rows.source == sourceH &&
        s->rows.target == targetH && s->mask16 == mask16)
        return;
    s->prescale = k;
    s->sourceW = sourceW;
    s->targetW = targetW;
    s->mask16 = mask16;
    s->columnOf.clear();
    s->widthOf.clear();
    prepareSharpAxis(&s->columns, sourceW, targetW, k);
    prepareSharpAxis(&s->rows, sourceH, targetH, k);
    s->converted.resize(size_t(sourceW) + 1);
    s->scaledRows.resize(2 * size_t(targetW));
    s->nextPixels.resize(size_t(targetW));
}

// The target rows that show source rows [y0, y1): [firstTargetRow(y0), pastTargetRow(y1)); in a
// sharp scaling a blended row belongs to both its source rows.
inline int firstTargetRow(const PictureScaler& s, int y, int srcH, int dstH) {
    return s.prescale ? s.rows.begin[size_t(y)] : firstTargetOf(y, srcH, dstH);
}
inline int pastTargetRow(const PictureScaler& s, int y, int srcH, int dstH) {
    return s.prescale ? s.rows.end[size_t(y)] : firstTargetOf(y, srcH, dstH);
}
inline int firstTargetColumn(const PictureScaler& s, int x) {
    return s.prescale ? s.columns.begin[size_t(x)] : firstTargetOf(x, s.sourceW, s.targetW);
}
inline int pastTargetColumn(const PictureScaler& s, int x) {
    return s.prescale ? s.columns.end[size_t(x)] : firstTargetOf(x, s.sourceW, s.targetW);
}
// The most target rows one source row is shown in.
inline int tallestTargetRow(const PictureScaler& s, int srcH, int dstH) {
    int most = 0;
    for (int y = 0; y < srcH; ++y)
        most = std::max(most, pastTargetRow(s, y + 1, srcH, dstH) - firstTargetRow(s, y, srcH, dstH));
    return most;
}

// Entries of the conversion table: 65536 for the 16-bit 5-6-5 picture pixels, then three times
// 256 for the red, green and blue bytes of a 32-bit picture pixel, each already in the window's
// pixel format (so a 32-bit pixel is the OR of three entries).
constexpr int kPictureTableSize = 65536 + 3 * 256;

// Converts the part of the picture (16 or 32 bits) inside the band and scales it into dst, a
// target of dstH rows of dstBytes (2 or 4) bytes a pixel: exactly the target pixels that show a
// source pixel of the band (nearest, or either of a blend's two), as a whole-picture scaling
// would write them. The scaler must be prepared for (picture width, target width), or with
// prepareSharpScaler for the picture's and the target's sizes. dst's first row is target row dstFirstRow (a band
// image holding only some of the rows). Returns the target rectangle written.
inline PictureRect scalePictureBand(PictureScaler* s, const uint8_t* src, int srcPitch, int srcBits, int srcH,
                                    const uint32_t* table, uint8_t* dst, int dstPitch, int dstH, int dstBytes,
                                    PictureBand band, int dstFirstRow = 0) {
    if (s->prescale && dstBytes == 4)
        return picture_scale_detail::scaleSharpRows<uint32_t>(s, src, srcPitch, srcBits, table, dst, dstPitch, band,
                                                              dstFirstRow);
    if (s->prescale)
        return picture_scale_detail::scaleSharpRows<uint16_t>(s, src, srcPitch, srcBits, table, dst, dstPitch, band,
                                                              dstFirstRow);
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
