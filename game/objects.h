// Game objects and the one doubly linked object list whose head is the player.
#pragma once

enum ObjectKind { kPlayer = 0, kSlider = 1, kDebris = 2, kPulser = 3, kWalker = 4, kCrawler = 5, kSpark = 6 };

struct GameObject {
    int kind = 1;
    int code = 10;
    bool harmful = false;
    int width = 33;
    int height = 30;
    float x = 100.0f;
    float y = 100.0f;
    int srcX = 0;
    int srcY = 0;
    float p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
    GameObject* next = nullptr;
    GameObject* prev = nullptr;
};

struct ObjectList {
    GameObject* head = nullptr;
};

extern ObjectList objectList;

GameObject* newObject();  // with the start values above
void appendObject(GameObject* object);
// Unlinks the object; its own next and prev stay, so an update walking the list can go on.
// Its storage is freed by freeRemovedObjects once nothing reads it any more.
void removeObject(GameObject* object);
// Frees the objects removed so far. The frame driver calls it before the simulation step.
void freeRemovedObjects();
// Drops the whole list (freeing it) and starts a new one with the player as its head.
void startObjectList(GameObject* player);
int liveObjectCount();  // objects allocated and not yet freed
