// The editor's own view (not under --classic): it stays put under the pointer, and moves only
// when asked: the arrows, the pointer held at the screen's edge, the middle button dragged.
#pragma once
#include <cstdint>

#include "platform/input.h"

// How long the pointer rests at the edge before the view starts to move, and how fast it then
// moves (also for the arrows), in cells a second.
constexpr float kEdgeDwellMs = 300, kScrollCellsPerSecond = 4;
// The band along the screen's edges, in picture pixels, where a resting pointer scrolls the view.
constexpr int kEdgeBand = 8;

// The pointer's point on the screen this frame, in picture pixels: where the host knows it (true),
// else the point of the cursor that picks the cell (false; the mouse then moves the cursor).
bool screenPoint(int* x, int* y);
// One frame of the view, run by the editor's step after the mouse read and before the cursor is
// placed, so the cursor and the painted cell follow the view the frame shows. The view stands
// still while any button is held (the middle button's drag moves it), while the menu, the
// palette or the whole level is up; otherwise the arrows and a pointer dwelling at an edge
// scroll it.
void editorViewStep(const uint8_t keys[256], const MouseState& mouse);
// Where the host gives only the mouse's movement: holds the cursor's point on the screen's view,
// so pushing it to an edge scrolls. Nothing under --classic.
void keepCursorInView();
// Moves the view by (dx, dy) picture pixels, fractions kept for the next frames, held within
// 0..kMaxViewX and 0..kMaxViewY.
void scrollEditorView(float dx, float dy);
