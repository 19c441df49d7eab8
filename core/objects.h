// Game objects and the one doubly linked object list whose head is the player.
// The list and the slots the objects live in are rows of the state list (core/object_state.h).
#pragma once

enum class ObjectKind : int { Player = 0, Slider = 1, Debris = 2, Pulser = 3, Walker = 4, Crawler = 5, Spark = 6 };

struct GameObject {
    ObjectKind kind = ObjectKind::Slider;
    int code = 10;
    bool harmful = false;
    int width = 33;
    int height = 30;
    float x = 100.0f;
    float y = 100.0f;
    int srcX = 0;
    int srcY = 0;
    float p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;  // per kind: the accessors below
    GameObject* next = nullptr;
    GameObject* prev = nullptr;
    bool inList = false;             // linked into objectList; removing twice changes nothing
    GameObject* nextFree = nullptr;  // the slot's link while it is removed or free
};

// What p1..p6 mean for each kind (a kind never touches the others; they stay 0).
// Player.
inline float& dyingTimer(GameObject* o) { return o->p1; }
inline float& teleportTimer(GameObject* o) { return o->p2; }
inline float& teleportColor(GameObject* o) { return o->p3; }
// Debris.
inline float& debrisVX(GameObject* o) { return o->p1; }
inline float& debrisVY(GameObject* o) { return o->p2; }
inline float& debrisGravity(GameObject* o) { return o->p3; }
// Pulser (a teleport entrance): its picture's scroll phase, 0 up to 30.
inline float& pulserPhase(GameObject* o) { return o->p1; }
// Walker and crawler: a frame counter and where the current step began.
inline float& frameCounter(GameObject* o) { return o->p1; }
inline float& stepStartX(GameObject* o) { return o->p2; }
inline float& stepStartY(GameObject* o) { return o->p3; }
inline float& walkerState(GameObject* o) { return o->p4; }  // 1..5
inline float& walkerHomeX(GameObject* o) { return o->p5; }
inline float& walkerHomeY(GameObject* o) { return o->p6; }
inline float& crawlerHeading(GameObject* o) { return o->p4; }  // 0..4
// Spark: it spirals out around a centre.
inline float& sparkAngle(GameObject* o) { return o->p1; }  // radians
inline float& sparkRadius(GameObject* o) { return o->p2; }
inline float& sparkCentreX(GameObject* o) { return o->p3; }
inline float& sparkCentreY(GameObject* o) { return o->p4; }
inline float& sparkPhase(GameObject* o) { return o->p5; }  // 0 up to 8

struct ObjectList {
    GameObject* head = nullptr;
    GameObject* tail = nullptr;
};

// A free slot holding the start values above. When every slot is taken it hands out a spare
// object that appendObject never links in, so a burst past the capacity shows nothing.
GameObject* newObject();
// Links the object in at the tail, in constant time.
void appendObject(GameObject* object);
// Unlinks the object in constant time; an object not in the list changes nothing. Its own next
// and prev stay, so an update walking the list can go on; its storage is freed by
// freeRemovedObjects once nothing reads it any more.
void removeObject(GameObject* object);
// Frees the objects removed so far. The frame driver calls it before the simulation step.
void freeRemovedObjects();
// Drops the whole list (freeing it) and starts a new one with the player as its head.
void startObjectList(GameObject* player);
int liveObjectCount();  // objects made and not yet freed

// NOTE: after the types, which the objects' rows need complete; they declare objectList.
#include "core/object_state.h"
