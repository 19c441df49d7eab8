// Saving and restoring the game state: a header, then each owner's record in the list's order,
// the objects' record last and cut after its last slot in use.
#include "core/state_snapshot.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

struct SnapshotHeader {
    const FrameState* origin;  // where the state lives in the process that saved it
    uint64_t stateBytes;       // bytes of records that follow
};

#define OWNER_TYPE_NAME(Type, instance, ROWS, meaning) #Type,
constexpr std::string_view kOwnerTypes[] = {STATE_OWNERS(OWNER_TYPE_NAME)};
#undef OWNER_TYPE_NAME
static_assert(kOwnerTypes[std::size(kOwnerTypes) - 1] == "ObjectState", "the objects' record ends a snapshot");

// The records before the objects', whole.
#define OWNER_SIZE(Type, instance, ROWS, meaning) +sizeof(Type)
constexpr size_t kWholeRecords = 0 STATE_OWNERS(OWNER_SIZE) - sizeof(ObjectState);
#undef OWNER_SIZE

// Bytes of the objects' record up to the end of its first `slots` slots.
size_t objectPrefix(int slots) {
    return size_t(reinterpret_cast<const unsigned char*>(&objectSlots[0] + slots) -
                  reinterpret_cast<const unsigned char*>(&objectState));
}

size_t sizeFor(int slots) { return sizeof(SnapshotHeader) + kWholeRecords + objectPrefix(slots); }

// One record into the snapshot and out of it: whole, or the objects' up to the slots in use.
template <typename T>
unsigned char* saveRecord(unsigned char* out, const T& record) {
    std::memcpy(out, &record, sizeof record);
    return out + sizeof record;
}

unsigned char* saveRecord(unsigned char* out, const ObjectState& record) {
    std::memcpy(out, &record, objectPrefix(objectSlotsUsed));
    return out + objectPrefix(objectSlotsUsed);
}

template <typename T>
const unsigned char* restoreRecord(const unsigned char* in, T& record, int) {
    std::memcpy(&record, in, sizeof record);
    return in + sizeof record;
}

const unsigned char* restoreRecord(const unsigned char* in, ObjectState& record, int slots) {
    std::memcpy(&record, in, objectPrefix(slots));
    return in + objectPrefix(slots);
}

}  // namespace

size_t maxSavedStateSize() { return sizeFor(kObjectCapacity); }

size_t savedStateSize() { return sizeFor(objectSlotsUsed); }

size_t saveState(void* buffer, size_t capacity) {
    const size_t size = savedStateSize();
    if (capacity < size) return 0;
    const SnapshotHeader header{&frameState, size - sizeof header};
    auto* out = static_cast<unsigned char*>(buffer);
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
#define SAVE_OWNER(Type, instance, ROWS, meaning) out = saveRecord(out, instance);
    STATE_OWNERS(SAVE_OWNER)
#undef SAVE_OWNER
    return size;
}

bool restoreState(const void* buffer, size_t size) {
    SnapshotHeader header;
    if (!buffer || size < sizeFor(0)) return false;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::memcpy(&header, in, sizeof header);
    if (header.origin != &frameState || header.stateBytes != size - sizeof header) return false;
    // The slot count as saved, to check that the size fits it.
    const unsigned char* objects = in + sizeof header + kWholeRecords;
    int slots;
    std::memcpy(&slots, objects + offsetof(ObjectState, objectSlotsUsed), sizeof slots);
    if (slots < 0 || slots > kObjectCapacity || sizeFor(slots) != size) return false;
    in += sizeof header;
#define RESTORE_OWNER(Type, instance, ROWS, meaning) in = restoreRecord(in, instance, slots);
    STATE_OWNERS(RESTORE_OWNER)
#undef RESTORE_OWNER
    return true;
}
