// Fuzz target: the BMP decoder must refuse or decode any bytes without reading past them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedBitmap bitmap;
    if (decodeBitmap(data, size, &bitmap) == nullptr) {
        // A decoded bitmap is whole: three bytes for every pixel it claims.
        if (bitmap.width <= 0 || bitmap.height <= 0 ||
            bitmap.rgb.size() != size_t(bitmap.width) * size_t(bitmap.height) * 3)
            std::abort();
    }
    return 0;
}
