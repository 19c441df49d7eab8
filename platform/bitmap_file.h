// Bitmap resources and files: decoding an uncompressed 24-bit BMP into a DecodedBitmap.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

// Decodes a whole BMP file image (BITMAPINFOHEADER or a larger header, 24 bits, no
// compression, rows bottom-up or top-down). Returns null on success, else a short reason;
// *out is only written on success. Never reads outside data[0 .. size).
const char* decodeBitmap(const uint8_t* data, size_t size, DecodedBitmap* out);

// The bitmap resource of that name (type "BITMAP"), else a file of exactly that name in the
// current directory. False when neither gives a bitmap; a damaged one is reported on the
// debugger output.
bool loadBitmap(const char* name, DecodedBitmap* out);
