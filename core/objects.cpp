// The object list: append at the tail, unlink in place, free what was removed or dropped.
// Objects live in the fixed slots of the state list, so a snapshot is a plain copy.
#include "core/objects.h"

GameObject* newObject() {
    GameObject* slot = freeObjects;
    if (slot) freeObjects = slot->nextFree;
    else if (objectSlotsUsed < kObjectCapacity) slot = &objectSlots[objectSlotsUsed++];
    else slot = &overflowObject;
    *slot = GameObject{};
    if (slot != &overflowObject) ++liveObjects;
    return slot;
}

static void freeObject(GameObject* object) {
    --liveObjects;
    object->nextFree = freeObjects;
    freeObjects = object;
}

void appendObject(GameObject* object) {
    if (object->inList || object == &overflowObject) return;  // an object is in the list at most once
    object->inList = true;
    object->next = nullptr;
    object->prev = objectList.tail;
    if (objectList.tail) objectList.tail->next = object;
    else objectList.head = object;
    objectList.tail = object;
}

void removeObject(GameObject* object) {
    if (!object || !object->inList) return;
    object->inList = false;
    if (object->prev) object->prev->next = object->next;
    else objectList.head = object->next;
    if (object->next) object->next->prev = object->prev;
    else objectList.tail = object->prev;
    object->nextFree = removedObjects;
    removedObjects = object;
}

void freeRemovedObjects() {
    while (GameObject* o = removedObjects) {
        removedObjects = o->nextFree;
        freeObject(o);
    }
}

void startObjectList(GameObject* player) {
    freeRemovedObjects();
    GameObject* o = objectList.head;
    while (o) {
        GameObject* next = o->next;
        freeObject(o);
        o = next;
    }
    objectList.head = objectList.tail = player;
    if (player) {
        player->next = player->prev = nullptr;
        player->inList = true;
    }
}

int liveObjectCount() { return liveObjects; }
