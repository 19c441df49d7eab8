// Fuzz target: any text as a level link. What is read is one whole level (its cells inside the
// grid when the link is a copy of some) that encodes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "level/level_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedLink got;
    if (decodeLevelLink(reinterpret_cast<const char*>(data), size, &got) != LinkError::None) return 0;
    if (got.hasCells &&
        (got.rect.width < 1 || got.rect.height < 1 || got.rect.column < 0 || got.rect.row < 0 ||
         got.rect.column + got.rect.width > kLevelColumns || got.rect.row + got.rect.height > kLevelRows))
        std::abort();
    const std::string code = levelCode(got.bytes);
    DecodedLink again;
    if (decodeLevelLink(code.data(), code.size(), &again) != LinkError::None ||
        std::memcmp(again.bytes, got.bytes, kLevelFileSize) != 0 || again.hasCells)
        std::abort();
    return 0;
}
