// The undo history: the level as it was before each step, in a ring of kUndoSteps snapshots.
#include "editor/undo.h"

#include <cstring>

#include "core/shared_state.h"
#include "level/grid.h"

namespace {

struct LevelSnapshot {
    LevelBuffer buffer;
    int backgroundIndex;
};

// A stack in a ring: pushing onto a full stack forgets its oldest entry.
struct SnapshotStack {
    LevelSnapshot entries[kUndoSteps];
    int top = 0;    // index after the newest entry
    int count = 0;  // entries kept

    void push(const LevelSnapshot& s) {
        entries[top] = s;
        top = (top + 1) % kUndoSteps;
        if (count < kUndoSteps) ++count;
    }
    LevelSnapshot pop() {
        top = (top + kUndoSteps - 1) % kUndoSteps;
        --count;
        return entries[top];
    }
    LevelSnapshot& newest() { return entries[(top + kUndoSteps - 1) % kUndoSteps]; }
};

SnapshotStack undoStack, redoStack;
bool stepOpen = false;

LevelSnapshot currentLevel() { return LevelSnapshot{levelBuffer, backgroundIndex}; }

bool sameLevel(const LevelSnapshot& a, const LevelSnapshot& b) {
    return a.backgroundIndex == b.backgroundIndex && std::memcmp(&a.buffer, &b.buffer, sizeof a.buffer) == 0;
}

void restore(const LevelSnapshot& s) {
    levelBuffer = s.buffer;
    backgroundIndex = s.backgroundIndex;
}

}  // namespace

void openUndoStep() {
    if (stepOpen) return;
    stepOpen = true;
    undoStack.push(currentLevel());
}

void closeUndoStep() {
    if (!stepOpen) return;
    stepOpen = false;
    if (sameLevel(undoStack.newest(), currentLevel())) {
        undoStack.pop();  // nothing changed: no step
        return;
    }
    redoStack.count = 0;  // a new change ends what could be redone
}

bool undoLevelChange() {
    closeUndoStep();
    if (undoStack.count == 0) return false;
    redoStack.push(currentLevel());
    restore(undoStack.pop());
    return true;
}

bool redoLevelChange() {
    closeUndoStep();
    if (redoStack.count == 0) return false;
    undoStack.push(currentLevel());
    restore(redoStack.pop());
    return true;
}

int undoStepsKept() { return undoStack.count; }
int redoStepsKept() { return redoStack.count; }

void clearUndoHistory() {
    undoStack.count = redoStack.count = 0;
    stepOpen = false;
}
