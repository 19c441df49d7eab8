// Undo and redo of the editor's changes to the level (the LevelBuffer and its background).
//
// A step is what the user thinks of as one change: a painting stroke from press to release, a
// fill, a run of background changes while F5 is held, a load. The editor opens a step before
// it changes the level (openUndoStep, again every frame of a stroke: only the first counts)
// and closes it when the change is over (closeUndoStep). A step that changed nothing is
// dropped when it closes. Undo and redo change only the LevelBuffer and backgroundIndex; the
// caller brings the grid and the picture up to date.
#pragma once
#include "core/level_records.h"  // kUndoSteps

void openUndoStep();
void closeUndoStep();
// False when there is nothing to undo (or redo).
bool undoLevelChange();
bool redoLevelChange();
int undoStepsKept();
int redoStepsKept();
void clearUndoHistory();  // at start-up, and for tests
