// The state list's rows of the objects: the object list and the slots its objects live in.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/objects.h"  // GameObject, ObjectList
#include "core/state_rows.h"

constexpr int kObjectCapacity = 4096;  // object slots; far more than any level can fill
using ObjectSlots = GameObject[kObjectCapacity];

// Objects are linked by address, so a snapshot restores them only into the process that made
// it (or a fork of it).
#define OBJECT_ROWS(V, A, R, o)                                                                        \
    V(o, int, liveObjects, 0, "objects made and not yet freed")                                        \
    V(o, int, objectSlotsUsed, 0, "slots ever handed out since the list started; the rest are unused") \
    R(o, ObjectList, objectList, "the object list; the player is its head")                            \
    R(o, GameObject*, freeObjects, "freed slots, linked through nextFree")                             \
    R(o, GameObject*, removedObjects, "objects removed this frame, linked through nextFree")           \
    R(o, GameObject, overflowObject, "handed out when every slot is taken; never linked in")           \
    R(o, ObjectSlots, objectSlots, "the objects' storage (last: a snapshot holds only the used ones)")

STATE_OWNER_RECORD(ObjectState, OBJECT_ROWS)
extern ObjectState objectState;
STATE_OWNER_NAMES(objectState, OBJECT_ROWS)
