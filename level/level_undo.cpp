// The undo history: the level as it was before each step, in a ring of kUndoSteps snapshots.
#include "level/level_undo.h"

#include <cstring>

#include "core/history_state.h"
#include "core/level_state.h"
#include "level/grid.h"

namespace {

// The stacks are rings: pushing onto a full stack forgets its oldest entry.
void push(SnapshotStack& stack, const LevelSnapshot& s) {
    stack.entries[stack.top] = s;
    stack.top = (stack.top + 1) % kUndoSteps;
    if (stack.count < kUndoSteps) ++stack.count;
}

LevelSnapshot pop(SnapshotStack& stack) {
    stack.top = (stack.top + kUndoSteps - 1) % kUndoSteps;
    --stack.count;
    return stack.entries[stack.top];
}

const LevelSnapshot& newest(const SnapshotStack& stack) {
    return stack.entries[(stack.top + kUndoSteps - 1) % kUndoSteps];
}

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
    if (undoStepOpen) return;
    undoStepOpen = true;
    push(undoStack, currentLevel());
}

void closeUndoStep() {
    if (!undoStepOpen) return;
    undoStepOpen = false;
    if (sameLevel(newest(undoStack), currentLevel())) {
        pop(undoStack);  // nothing changed: no step
        return;
    }
    redoStack.count = 0;  // a new change ends what could be redone
}

bool undoLevelChange() {
    closeUndoStep();
    if (undoStack.count == 0) return false;
    push(redoStack, currentLevel());
    restore(pop(undoStack));
    return true;
}

bool redoLevelChange() {
    closeUndoStep();
    if (redoStack.count == 0) return false;
    push(undoStack, currentLevel());
    restore(pop(redoStack));
    return true;
}

int undoStepsKept() { return undoStack.count; }
int redoStepsKept() { return redoStack.count; }

void clearUndoHistory() {
    undoStack.count = redoStack.count = 0;
    undoStepOpen = false;
}
