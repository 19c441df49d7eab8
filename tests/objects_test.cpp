// The object list: append, remove, walking on after a removal, and freed storage.
#include <gtest/gtest.h>

#include "app/program.h"
#include "core/objects.h"
#include "game/level_setup.h"
#include "level/grid.h"
#include "platform/headless/headless_host.h"

namespace {

// Checks the doubly linked object list: linking at the tail, unlinking anywhere, and giving
// storage back. Removal only unlinks an object, which stays readable until freeRemovedObjects
// runs, so a loop may remove the object it stands on. The list is global, hence the reset on both
// sides of a test.
class ObjectListTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    void SetUp() override {
        setHost(&headless);
        resetProgramState();
    }
    void TearDown() override { resetProgramState(); }
    GameObject* add() {
        GameObject* o = newObject();
        appendObject(o);
        return o;
    }
};

// Code that makes an object must set whatever differs from these values itself; a slider made by
// set-up, for instance, is 44 wide and harmful.
TEST_F(ObjectListTest, NewObjectsStartWithTheirInitialValues) {
    GameObject* o = newObject();
    EXPECT_EQ(o->kind, ObjectKind::Slider);
    EXPECT_EQ(o->code, 10);
    EXPECT_EQ(o->width, 33);
    EXPECT_EQ(o->height, 30);
    EXPECT_FLOAT_EQ(o->x, 100);
    EXPECT_FLOAT_EQ(o->y, 100);
    EXPECT_FALSE(o->harmful);
    // Appended so that the list still reaches the object when the test's own pointer is gone.
    appendObject(o);
}

TEST_F(ObjectListTest, AppendLinksBothWays) {
    GameObject* a = add();
    EXPECT_EQ(objectList.head, a);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(a->prev, nullptr);
    GameObject* b = add();
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(b->next, nullptr);
}

TEST_F(ObjectListTest, RemoveHeadMiddleTailAndStrangers) {
    GameObject* a = add();
    GameObject* b = add();
    GameObject* c = add();
    GameObject* d = add();
    removeObject(d);  // the tail
    EXPECT_EQ(c->next, nullptr);
    removeObject(b);  // the middle
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->prev, a);
    EXPECT_EQ(b->next, c);  // a removed object keeps its links for the walk in progress
    removeObject(b);        // a second time: nothing
    // This object lives on the stack and was never appended. Treating it as removed would later
    // free storage that did not come from newObject.
    GameObject stranger;
    removeObject(&stranger);
    EXPECT_EQ(objectList.head, a);
    EXPECT_EQ(a->next, c);
    removeObject(a);  // the head
    EXPECT_EQ(objectList.head, c);
    EXPECT_EQ(c->prev, nullptr);
    // The last object is head and tail at once, so the list must end up empty.
    removeObject(c);
    EXPECT_EQ(objectList.head, nullptr);
}

TEST_F(ObjectListTest, AWalkGoesOnAfterRemovingTheCurrentObject) {
    GameObject* a = add();
    GameObject* b = add();
    GameObject* c = add();
    std::vector<GameObject*> visited;
    // The step reads o->next after b has been unlinked; clearing b's links or freeing it at once
    // would lose c.
    for (GameObject* o = objectList.head; o; o = o->next) {
        visited.push_back(o);
        if (o == b) removeObject(o);
    }
    EXPECT_EQ(visited, (std::vector<GameObject*>{a, b, c}));
}

TEST_F(ObjectListTest, RemovedAndDroppedObjectsAreFreed) {
    firstSetUp = false;
    for (int& cell : levelBuffer.cells) cell = 34;
    levelCell(3, 3) = 58;
    levelCell(5, 5) = 42;
    setUpLevel();
    const int afterSetUp = liveObjectCount();
    // The walker, the slider, and a player placed although the buffer holds no start cell.
    EXPECT_EQ(afterSetUp, 3);
    for (int round = 0; round < 1000; ++round) {
        for (int i = 0; i < 4; ++i) add();
        // At least three objects are left from before and four were just added, so the fourth
        // always exists. Each round therefore adds three, until every tenth set-up drops the whole
        // list.
        removeObject(objectList.head->next->next->next);
        freeRemovedObjects();
        if (round % 10 == 0) setUpLevel();
    }
    setUpLevel();
    EXPECT_EQ(liveObjectCount(), afterSetUp);
}

}  // namespace
