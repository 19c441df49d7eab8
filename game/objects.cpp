// The object list: append at the tail, remove by identity, free what was removed or dropped.
#include "game/objects.h"

#include <vector>

// Keeps the level's objects on a doubly linked list and counts allocations; removal only unlinks
// and queues an object, whose storage goes at the next freeRemovedObjects or startObjectList, so a
// walk standing on it can still read its links.
ObjectList objectList;

static std::vector<GameObject*> removedObjects;
static int allocated = 0;

GameObject* newObject() {
    ++allocated;
    return new GameObject();
}

static void freeObject(GameObject* object) {
    --allocated;
    delete object;
}

void appendObject(GameObject* object) {
    if (!objectList.head) {
        objectList.head = object;
        object->next = object->prev = nullptr;
        return;
    }
    GameObject* tail = objectList.head;
    while (tail->next) tail = tail->next;
    tail->next = object;
    object->next = nullptr;
    object->prev = tail;
}

void removeObject(GameObject* object) {
    GameObject* o = objectList.head;
    while (o && o != object) o = o->next;
    // An object not on the list, such as one already removed, is ignored, which keeps it from
    // being queued and freed twice.
    if (!o) return;
    if (o == objectList.head) {
        objectList.head = o->next;
        if (o->next) o->next->prev = nullptr;
    } else {
        o->prev->next = o->next;
        if (o->next) o->next->prev = o->prev;
    }
    removedObjects.push_back(o);
}

void freeRemovedObjects() {
    for (GameObject* o : removedObjects) freeObject(o);
    removedObjects.clear();
}

void startObjectList(GameObject* player) {
    freeRemovedObjects();
    GameObject* o = objectList.head;
    while (o) {
        GameObject* next = o->next;
        freeObject(o);
        o = next;
    }
    // The player must be a newly made object: one still on the old list was freed above.
    objectList.head = player;
    if (player) player->next = player->prev = nullptr;
}

int liveObjectCount() { return allocated; }
