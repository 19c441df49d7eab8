// The editor's own view: the arrows and a pointer resting at the screen's edge scroll it smoothly,
// the middle button drags it, and nothing else moves it while the user points.
#include "editor/editor_view.h"

#include <algorithm>
#include <cmath>

#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "core/time_unit.h"
#include "editor/level_overview.h"
#include "editor/middle_button.h"
#include "graphics/view.h"
#include "level/grid.h"

namespace {

constexpr float kCursorMaxX = 760, kCursorMaxY = 570;  // as the cursor's step keeps it
constexpr int kCursorPointX = 16, kCursorPointY = 14;  // the cursor's point that picks the cell
constexpr float kPushLastsMs = 100;  // a push against an edge counts this long after the mouse's last move

bool buttonDown(const MouseState& mouse, int button) { return (mouse.buttons[button] & 0x80) != 0; }

// -1, 0 or 1: which way the screen point at the edges asks the view to go.
int edgeWay(int at, int end) { return at < kEdgeBand ? -1 : at >= end - kEdgeBand ? 1 : 0; }

// Moves one coordinate by its whole pixels; the fraction stays for later, unless the view stands
// at its limit (a push against the limit piles nothing up).
void scrollAxis(int* view, float* rest, float by, int most) {
    *rest += by;
    const float whole = std::trunc(*rest);
    *rest -= whole;
    const int wanted = *view + int(whole);
    *view = std::clamp(wanted, 0, most);
    if (*view != wanted || (*view == 0 && *rest < 0) || (*view == most && *rest > 0)) *rest = 0;
}

// The view's move of this frame, with the screen point (x, y); placed: the host knows the pointer.
void moveView(const uint8_t keys[256], const MouseState& mouse, int x, int y, bool placed) {
    const bool middle = middleButtonStep(mouse);
    const bool held = middle || buttonDown(mouse, 0) || buttonDown(mouse, 1);
    if (held || menuOpen || paletteShown || levelOverviewWanted()) {
        edgeDwellMs = 0;
        return;
    }
    const float ms = frameFactor * kTimeUnitMs;
    const float stepX = kScrollCellsPerSecond * kTileWidth * ms / 1000;
    const float stepY = kScrollCellsPerSecond * kTileHeight * ms / 1000;
    int wayX = int(keyIsDown(keys, kKeyRight)) - int(keyIsDown(keys, kKeyLeft));
    int wayY = int(keyIsDown(keys, kKeyDown)) - int(keyIsDown(keys, kKeyUp));
    // The pointer at an edge scrolls once it has rested there a moment, so one passing over the
    // edge on its way moves nothing. Past the view (the bars, the strip right of it) is the edge too.
    int edgeX = edgeWay(x, kViewWidth), edgeY = edgeWay(y, kViewHeight);
    // A cursor without a pointer pushed to the level's edge wants to see it: it cannot get nearer
    // to the screen's edge there.
    if (!placed && !edgeX) edgeX = playerX <= 0 ? -1 : playerX >= kCursorMaxX ? 1 : 0;
    if (!placed && !edgeY) edgeY = playerY <= 0 ? -1 : playerY >= kCursorMaxY ? 1 : 0;
    // Without a pointer, a cursor held at an edge is one the mouse keeps pushing there: one left
    // there (or a window in the background, whose mouse reads nothing) scrolls nothing.
    if (!placed) {
        edgePushXMs = edgeX && mouse.x * edgeX > 0 ? kPushLastsMs : std::max(0.0f, edgePushXMs - ms);
        edgePushYMs = edgeY && mouse.y * edgeY > 0 ? kPushLastsMs : std::max(0.0f, edgePushYMs - ms);
        if (edgePushXMs <= 0) edgeX = 0;
        if (edgePushYMs <= 0) edgeY = 0;
    }
    if (edgeX || edgeY) edgeDwellMs = std::min(edgeDwellMs + ms, kEdgeDwellMs);
    else edgeDwellMs = 0;
    if (edgeDwellMs >= kEdgeDwellMs) {
        if (!wayX) wayX = edgeX;
        if (!wayY) wayY = edgeY;
    }
    if (wayX || wayY) scrollEditorView(float(wayX) * stepX, float(wayY) * stepY);
}

}  // namespace

bool screenPoint(int* x, int* y) {
    if (readPointerInPicture(x, y)) return true;
    *x = int(playerX) + kCursorPointX - viewX;
    *y = int(playerY) + kCursorPointY - viewY;
    return false;
}

void scrollEditorView(float dx, float dy) {
    scrollAxis(&viewX, &viewScrollX, dx, kMaxViewX);
    scrollAxis(&viewY, &viewScrollY, dy, kMaxViewY);
}

void keepCursorInView() {
    if (classicMode) return;
    const float left = float(viewX - kCursorPointX), top = float(viewY - kCursorPointY);
    playerX = std::clamp(playerX, std::max(0.0f, left), std::min(kCursorMaxX, left + float(kViewWidth - 1)));
    playerY = std::clamp(playerY, std::max(0.0f, top), std::min(kCursorMaxY, top + float(kViewHeight - 1)));
}

void editorViewStep(const uint8_t keys[256], const MouseState& mouse) {
    if (classicMode) return;
    int x, y;
    const bool placed = screenPoint(&x, &y);
    const int fromX = viewX, fromY = viewY;
    moveView(keys, mouse, x, y, placed);
    // Without a pointer the cursor stands for it: it keeps its place on the screen as the view moves.
    if (!placed) {
        playerX += float(viewX - fromX);
        playerY += float(viewY - fromY);
        keepCursorInView();
    }
}
