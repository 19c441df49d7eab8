// The whole game state as bytes. NOTE: a stand-in until the state list saves and restores
// itself: the shared values, the grids and the object list's live objects.
#include "solver/snapshot.h"

#include <cstring>

#include "core/objects.h"
#include "core/shared_state.h"
#include "level/grid.h"

namespace {

constexpr int kMaxObjects = 4096;

struct Header {
    int objects;
};

size_t sharedBytes() {
    size_t n = 0;
#define SIZE_SHARED(type, name, initial, meaning) n += sizeof(type);
#define SIZE_SHARED_ARRAY(type, name, length, initial, meaning) n += sizeof(name);
    SHARED_STATE(SIZE_SHARED)
    SHARED_ARRAYS(SIZE_SHARED_ARRAY)
    return n;
}

}  // namespace

void takeSnapshot(std::vector<uint8_t>* out) {
    int live = 0;
    for (const GameObject* o = objectList.head; o && live < kMaxObjects; o = o->next) ++live;
    out->resize(sizeof(Header) + sharedBytes() + sizeof tileGrid + sizeof levelBuffer + size_t(live) * sizeof(GameObject));
    uint8_t* const bytes = out->data();
    uint8_t* p = bytes + sizeof(Header);
#define SAVE_SHARED(type, name, initial, meaning) std::memcpy(p, &name, sizeof(type)), p += sizeof(type);
#define SAVE_SHARED_ARRAY(type, name, length, initial, meaning) std::memcpy(p, name, sizeof(name)), p += sizeof(name);
    SHARED_STATE(SAVE_SHARED)
    SHARED_ARRAYS(SAVE_SHARED_ARRAY)
    std::memcpy(p, &tileGrid, sizeof tileGrid), p += sizeof tileGrid;
    std::memcpy(p, &levelBuffer, sizeof levelBuffer), p += sizeof levelBuffer;
    Header h{0};
    for (const GameObject* o = objectList.head; o && h.objects < kMaxObjects; o = o->next, ++h.objects)
        std::memcpy(p + size_t(h.objects) * sizeof(GameObject), o, sizeof(GameObject));
    std::memcpy(bytes, &h, sizeof h);
}

void restoreSnapshot(const std::vector<uint8_t>& saved) {
    const uint8_t* const bytes = saved.data();
    Header h;
    std::memcpy(&h, bytes, sizeof h);
    const uint8_t* p = bytes + sizeof(Header);
#define LOAD_SHARED(type, name, initial, meaning) std::memcpy(&name, p, sizeof(type)), p += sizeof(type);
#define LOAD_SHARED_ARRAY(type, name, length, initial, meaning) std::memcpy(name, p, sizeof(name)), p += sizeof(name);
    SHARED_STATE(LOAD_SHARED)
    SHARED_ARRAYS(LOAD_SHARED_ARRAY)
    std::memcpy(&tileGrid, p, sizeof tileGrid), p += sizeof tileGrid;
    std::memcpy(&levelBuffer, p, sizeof levelBuffer), p += sizeof levelBuffer;
    freeRemovedObjects();
    startObjectList(nullptr);
    for (int i = 0; i < h.objects; ++i) {
        GameObject* o = newObject();
        std::memcpy(static_cast<void*>(o), p + size_t(i) * sizeof(GameObject), sizeof(GameObject));
        o->next = o->prev = nullptr;
        o->inList = false;
        if (i == 0)
            startObjectList(o);
        else
            appendObject(o);
    }
}
