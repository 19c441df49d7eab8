// Snapshots of the game state, the object slots behind them, and the reset from the state list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/program.h"
#include "core/objects.h"
#include "core/state_snapshot.h"
#include "level/grid.h"
#include "level/level_undo.h"
#include "platform/headless/headless_host.h"

namespace {

// These tests save the global game state and the object slots to a byte buffer, change the
// globals, restore and compare. Each test starts from resetProgramState on a headless host, since
// the state is shared by the whole process. The helpers build an object list through newObject and
// appendObject, then read it back as a list of codes, so order, links and contents are checked
// together. Later tests cover refused buffers, the snapshot's size, a full slot table and
// resetSharedState.
class SnapshotTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    void SetUp() override {
        setHost(&headless);
        resetProgramState();
    }
    // Resets again so that objects and globals changed here don't reach the next test in the same
    // process.
    void TearDown() override { resetProgramState(); }

    // The pointer comes back even when appendObject leaves the object out of the list, as happens
    // once the slots run out.
    static GameObject* add(ObjectKind kind, int code) {
        GameObject* o = newObject();
        o->kind = kind;
        o->code = code;
        appendObject(o);
        return o;
    }
    // The list from the head, as codes, checked for links both ways.
    static std::vector<int> codes() {
        std::vector<int> out;
        // Starting from null also demands that the head has no prev. After the loop it holds the
        // last object, or null for an empty list, and the tail must match it.
        const GameObject* previous = nullptr;
        for (const GameObject* o = objectList.head; o; o = o->next) {
            EXPECT_EQ(o->prev, previous);
            out.push_back(o->code);
            previous = o;
        }
        EXPECT_EQ(objectList.tail, previous);
        return out;
    }
    // Not linked in here: startObjectList takes the object and begins the list with it.
    static GameObject* player() {
        GameObject* o = newObject();
        o->kind = ObjectKind::Player;
        o->code = 35;
        return o;
    }
    static std::vector<unsigned char> save() {
        std::vector<unsigned char> bytes(savedStateSize());
        // A full save returns the byte count; 0 means refusal.
        EXPECT_EQ(saveState(bytes.data(), bytes.size()), bytes.size());
        return bytes;
    }
};

TEST_F(SnapshotTest, RestorePutsBackRowsOfEveryOwnerAndTheObjectList) {
    startObjectList(player());
    GameObject* doomed = add(ObjectKind::Debris, 21);
    add(ObjectKind::Walker, 65);
    editorMode = 0, randomState = 415139642u, viewX = 120, teleportY[4] = 90, saveDigits[1] = 7;
    playfieldCell(3, 4) = 13, noticeText = "saved", editorChange = 2;
    const std::vector<unsigned char> saved = save();

    // Change all of it: a removal, freed slots handed out again, a new set-up, new values.
    removeObject(doomed);
    freeRemovedObjects();
    add(ObjectKind::Spark, 99);
    add(ObjectKind::Debris, 98);
    // Each value differs from the one saved, so a field that restoreState missed would show up
    // below.
    editorMode = 1, randomState = 5, viewX = 0, teleportY[4] = 0, saveDigits[1] = 0;
    playfieldCell(3, 4) = 34, noticeText = nullptr, editorChange = 0;
    startObjectList(player());

    ASSERT_TRUE(restoreState(saved.data(), saved.size()));
    EXPECT_EQ(codes(), (std::vector<int>{35, 21, 65}));
    EXPECT_EQ(liveObjectCount(), 3);
    EXPECT_EQ(editorMode, 0);
    EXPECT_EQ(randomState, 415139642u);
    EXPECT_EQ(viewX, 120);
    EXPECT_EQ(teleportY[4], 90);
    EXPECT_EQ(saveDigits[1], 7);
    EXPECT_EQ(playfieldCell(3, 4), 13);
    EXPECT_STREQ(noticeText, "saved");
    EXPECT_EQ(editorChange, 2);

    // The restored list goes on working: removing and making objects as before the save.
    removeObject(objectList.head->next);
    freeRemovedObjects();
    add(ObjectKind::Slider, 42);
    EXPECT_EQ(codes(), (std::vector<int>{35, 65, 42}));
    EXPECT_EQ(liveObjectCount(), 3);
    // And the same snapshot restores again.
    ASSERT_TRUE(restoreState(saved.data(), saved.size()));
    EXPECT_EQ(codes(), (std::vector<int>{35, 21, 65}));
}

TEST_F(SnapshotTest, BadBuffersAreRefusedAndChangeNothing) {
    startObjectList(player());
    std::vector<unsigned char> saved = save();
    // One byte too short, and filled with a pattern so that even a partial write would be seen.
    std::vector<unsigned char> small(saved.size() - 1, 0xAB);
    EXPECT_EQ(saveState(small.data(), small.size()), 0u);
    EXPECT_EQ(small, std::vector<unsigned char>(saved.size() - 1, 0xAB));  // nothing written

    // State now differs from the snapshot, which holds only the player: a refused restore that
    // still copied something would lose the 65 or the 60.
    add(ObjectKind::Walker, 65);
    viewY = 60;
    EXPECT_FALSE(restoreState(nullptr, saved.size()));
    EXPECT_FALSE(restoreState(saved.data(), saved.size() - 1));
    EXPECT_FALSE(restoreState(saved.data(), 4));
    std::vector<unsigned char> longer = saved;
    // One whole slot too many: the length still fits fixed records plus full slots, so
    // divisibility alone can't reject it.
    longer.resize(saved.size() + sizeof(GameObject));
    EXPECT_FALSE(restoreState(longer.data(), longer.size()));
    std::vector<unsigned char> foreign = saved;  // as from another process: the state elsewhere
    foreign[0] ^= 0x40;
    EXPECT_FALSE(restoreState(foreign.data(), foreign.size()));
    EXPECT_EQ(codes(), (std::vector<int>{35, 65}));
    EXPECT_EQ(viewY, 60);
}

TEST_F(SnapshotTest, ASnapshotHoldsOnlyTheSlotsInUse) {
    // Taken with no objects made, so this is the size of the fixed records alone.
    const size_t empty = savedStateSize();
    for (int i = 0; i < 10; ++i) add(ObjectKind::Debris, i);
    EXPECT_EQ(savedStateSize(), empty + 10 * sizeof(GameObject));
    EXPECT_EQ(maxSavedStateSize(), empty + kObjectCapacity * sizeof(GameObject));
    EXPECT_LT(empty, 32u * 1024);  // the fixed records are small next to the slots
}

TEST_F(SnapshotTest, PastTheLastSlotObjectsAreMadeButNeverLinkedIn) {
    for (int i = 0; i < kObjectCapacity; ++i) add(ObjectKind::Debris, 1);
    // One object beyond capacity: it can be written to, but the tail stays on a 1 and the live
    // count does not grow.
    GameObject* spare = add(ObjectKind::Debris, 2);
    EXPECT_FALSE(spare->inList);
    EXPECT_EQ(objectList.tail->code, 1);
    EXPECT_EQ(liveObjectCount(), kObjectCapacity);
    removeObject(objectList.head);  // a freed slot is used again
    freeRemovedObjects();
    EXPECT_TRUE(add(ObjectKind::Spark, 3)->inList);
    EXPECT_EQ(objectList.tail->code, 3);
}

TEST_F(SnapshotTest, TheResetPutsBackRowsThatUsedToLiveInTheirFiles) {
    undoKeyLatch = 1, editorChange = 3, storedBackground = 9, recoveryFileWritten = true;
    levelCell(0, 0) = 13;
    // The cell goes from 13 to 14 between opening and closing, so the step covers a real change
    // for the reset to discard.
    openUndoStep();
    levelCell(0, 0) = 14;
    closeUndoStep();
    add(ObjectKind::Walker, 65);
    resetSharedState();
    EXPECT_EQ(undoKeyLatch, 0);
    EXPECT_EQ(editorChange, 0);
    // This one goes back to 3, not to zero like its neighbours.
    EXPECT_EQ(storedBackground, 3);
    EXPECT_FALSE(recoveryFileWritten);
    EXPECT_EQ(levelCell(0, 0), 0);
    EXPECT_EQ(undoStepsKept(), 0);
    EXPECT_EQ(objectList.head, nullptr);
    EXPECT_EQ(liveObjectCount(), 0);
}

}  // namespace
