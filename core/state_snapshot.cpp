// Saving and restoring gameState: a header, then gameState up to the last used object slot.
#include "core/state_snapshot.h"

#include <cstdint>
#include <cstring>

namespace {

struct SnapshotHeader {
    const GameState* origin;  // where gameState lives in the process that saved it
    uint64_t stateBytes;      // bytes of gameState that follow
};

const unsigned char* stateBytes() { return reinterpret_cast<const unsigned char*>(&gameState); }

// Bytes of gameState up to the end of the first `slots` object slots.
size_t prefixFor(int slots) {
    return size_t(reinterpret_cast<const unsigned char*>(&gameState.objects.objectSlots[0] + slots) - stateBytes());
}

}  // namespace

size_t maxSavedStateSize() { return sizeof(SnapshotHeader) + prefixFor(kObjectCapacity); }

size_t savedStateSize() { return sizeof(SnapshotHeader) + prefixFor(objectSlotsUsed); }

size_t saveState(void* buffer, size_t capacity) {
    const size_t size = savedStateSize();
    if (capacity < size) return 0;
    const SnapshotHeader header{&gameState, size - sizeof header};
    auto* out = static_cast<unsigned char*>(buffer);
    std::memcpy(out, &header, sizeof header);
    std::memcpy(out + sizeof header, stateBytes(), header.stateBytes);
    return size;
}

bool restoreState(const void* buffer, size_t size) {
    SnapshotHeader header;
    if (!buffer || size < sizeof header + prefixFor(0)) return false;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::memcpy(&header, in, sizeof header);
    if (header.origin != &gameState || header.stateBytes != size - sizeof header) return false;
    int slots;
    const size_t slotsAt = size_t(reinterpret_cast<const unsigned char*>(&gameState.objects.objectSlotsUsed) - stateBytes());
    std::memcpy(&slots, in + sizeof header + slotsAt, sizeof slots);
    if (slots < 0 || slots > kObjectCapacity || prefixFor(slots) != header.stateBytes) return false;
    std::memcpy(reinterpret_cast<unsigned char*>(&gameState), in + sizeof header, header.stateBytes);
    return true;
}
