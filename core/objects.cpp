// The object list: append at the tail, unlink in place, free what was removed or dropped.
#include "core/objects.h"

#include <vector>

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
    if (object->inList) return;  // an object is in the list at most once
    object->inList = true;
    object->next = nullptr;
    object->prev = objectList.tail;
    if (objectList.tail)
        objectList.tail->next = object;
    else
        objectList.head = object;
    objectList.tail = object;
}

void removeObject(GameObject* object) {
    if (!object || !object->inList) return;
    object->inList = false;
    if (object->prev)
        object->prev->next = object->next;
    else
        objectList.head = object->next;
    if (object->next)
        object->next->prev = object->prev;
    else
        objectList.tail = object->prev;
    removedObjects.push_back(object);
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
    objectList.head = objectList.tail = player;
    if (player) {
        player->next = player->prev = nullptr;
        player->inList = true;
    }
}

int liveObjectCount() { return allocated; }
