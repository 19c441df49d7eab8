// The completion banner, the course's leave question and its table of times.
#include "ui/course_screens.h"

#include <algorithm>
#include <cstdio>

#include "core/course_state.h"
#include "core/dialog_state.h"
#include "core/frame_state.h"
#include "core/keys.h"
#include "graphics/playfield.h"
#include "graphics/screen_shapes.h"
#include "level/grid.h"
#include "platform/screen.h"
#include "sound/sound.h"
#include "ui/big_text.h"
#include "ui/font.h"
#include "ui/level_dialogs.h"

namespace {

// Draws the banner over a finished level, asks whether to leave the course and lists the course's
// times. The banner and the question are called again for each frame: the banner ages by
// frameFactor at each call, and the question draws itself and reads the keys in one go, leaving a
// yes in courseLeaveChosen. The table only draws the rows it is given. Times are in hundredths of
// a second, and a negative one to compare with or to list means there is none.
constexpr ColorRef kGoldLine = rgb(200, 160, 40);
constexpr ColorRef kGold = rgb(255, 214, 72), kWhite = rgb(240, 244, 255), kGreen = rgb(120, 255, 140);
constexpr int kBandHeight = 150, kUpperBand = 60, kLowerBand = 270;
constexpr int kViewWidth = 632;  // the playfield's window; the strip beside it stays black
constexpr float kOpenUnits = 8;  // the banner's entrance, in time units

// 6105 gives "61.05": seconds are not split into minutes.
void timeText(int cs, char* out, int size) { std::snprintf(out, size_t(size), "%d.%02d", cs / 100, cs % 100); }

// Centres in the playfield's 632 pixels, not in the whole screen.
int centredX(const char* text, int scale) { return (kViewWidth - bigTextWidth(text, scale)) / 2; }

}  // namespace

void drawCompletionBanner(int ballY) {
    if (!completionShown) return;
    constexpr int kBallHeight = 30;
    // Goes by the ball's middle: with the ball in the upper half the band takes the lower place,
    // and the other way round, to keep the ball in view.
    const int bandTop = ballY + kBallHeight / 2 < kScreenHeight / 2 ? kLowerBand : kUpperBand;
    completionAge += frameFactor;
    // The band opens from its middle line in its first frames; the text comes once it is open.
    const float t = std::min(completionAge / kOpenUnits, 1.0f);
    // Halfway through the opening the band is 75 high and starts 37 below bandTop, so it grows
    // both ways. The least height of 2 is what one gold line needs.
    const int height = std::max(2, int(t * kBandHeight));
    const int top = bandTop + (kBandHeight - height) / 2;
    dimScreenBand(top, height);
    fillScreenRect(0, top, kViewWidth, 2, kGoldLine);
    fillScreenRect(0, top + height - 2, kViewWidth, 2, kGoldLine);
    if (t < 1) return;
    const char* title = "level complete";
    drawBigText(title, centredX(title, 3), bandTop + 16, 3, kGold);

    char time[24], line[64];
    timeText(completionCs, time, sizeof time);
    std::snprintf(line, sizeof line, "%s s", time);
    char other[40] = "";
    ColorRef otherColour = kWhite;
    // A new best shows just the word, in green. Otherwise the time to compare with is shown, and
    // with none the text stays empty and the time stands alone.
    if (completionBest) {
        std::snprintf(other, sizeof other, "best");
        otherColour = kGreen;
    } else if (completionOtherCs >= 0) {
        char o[24];
        timeText(completionOtherCs, o, sizeof o);
        std::snprintf(other, sizeof other, "%s %s", completionOtherIsPar ? "par" : "best", o);
    }
    constexpr int kGap = 30;
    // Both texts and the gap are centred as one line.
    const int width = bigTextWidth(line, 2) + (other[0] ? kGap + bigTextWidth(other, 2) : 0);
    const int x = (kViewWidth - width) / 2, y = bandTop + 88;
    drawBigText(line, x, y, 2, kWhite);
    if (other[0]) drawBigText(other, x + bigTextWidth(line, 2) + kGap, y, 2, otherColour);
}

void runCourseQuestion(int vx, int vy) {
    const int x0 = panelTextX(vx), y0 = panelTextY(vy);
    drawMenuItem("leave the course?", x0, y0, false);
    drawMenuItem("no", x0 + 12, y0 + 50, !courseQuestionYes);
    drawMenuItem("yes", x0 + 52, y0 + 50, courseQuestionYes);
    uint8_t keys[256];
    readKeys(keys);
    const bool sideways =
        keyIsDown(keys, kKeyLeft) || keyIsDown(keys, kKeyRight) || keyIsDown(keys, kKeyKp4) || keyIsDown(keys, kKeyKp6);
    // After a key has acted, nothing more is taken until the select and sideways keys are all up.
    // Without this a held key would flip the answer at every call.
    if (courseQuestionLatch) {
        if (!selectKeyDown(keys) && !sideways) courseQuestionLatch = 0;
        return;
    }
    // Tested before the sideways keys, so with both down the answer on the screen is the one
    // taken.
    if (selectKeyDown(keys)) {
        // Must be read before the next line sets the answer back to "no".
        if (courseQuestionYes) courseLeaveChosen = 1;
        courseQuestionYes = 0;  // every question starts on "no"
        courseQuestionLatch = 1;
        menuOpen = 0;
        menuKeyLatch = 1;
        drawPlayfield();  // takes the panel away
        playSound(BLEEP10, 0);
        return;
    }
    if (sideways) {
        // With two answers each sideways key flips the choice, whichever way it points.
        courseQuestionYes = !courseQuestionYes;
        courseQuestionLatch = 1;
        playSound(BLEEP1, 0);
    }
}

void drawCourseTable(const CourseRow* rows, int count) {
    for (int y = 0; y <= kScreenHeight; y += kTileHeight)
        for (int x = 0; x <= kScreenWidth; x += kTileWidth) drawScreenTile(x, y, kPanelCode);
    const char* title = "course complete";
    drawBigText(title, centredX(title, 2), 18, 2, kGold);
    // Two columns of rows when one does not hold them all; the rest is counted under them.
    constexpr int kRowsPerColumn = 15, kTop = 78, kStep = 20;
    // 15 rows fit one column; from 16 on there are two, for 30 rows at most.
    const int columns = count > kRowsPerColumn ? 2 : 1;
    const int columnWidth = columns == 2 ? 310 : 420;
    const int left0 = columns == 2 ? 12 : (kScreenWidth - 420) / 2;
    long total = 0;
    bool allTimed = true;
    for (int i = 0; i < count; ++i) {
        // A level without a time adds nothing and turns the label below into "total so far".
        total += std::max(rows[i].timeCs, 0);
        allTimed = allTimed && rows[i].timeCs >= 0;
    }
    for (int c = 0; c < columns; ++c) {
        const int left = left0 + c * columnWidth;
        drawMenuItem("level", left, kTop - 24, false);
        drawMenuItem("time", left + 80, kTop - 24, false);
        drawMenuItem("best", left + 160, kTop - 24, false);
        drawMenuItem("par", left + 240, kTop - 24, false);
    }
    const int shown = std::min(count, kRowsPerColumn * columns);
    for (int i = 0; i < shown; ++i) {
        const CourseRow& r = rows[i];
        const int left = left0 + i / kRowsPerColumn * columnWidth, y = kTop + i % kRowsPerColumn * kStep;
        char text[24];
        std::snprintf(text, sizeof text, "%03d", r.number);
        drawMenuItem(text, left + 10, y, false);
        // In the order of the headings, whose steps of 80 pixels the loop repeats.
        const int times[3] = {r.timeCs, r.bestCs, r.parCs};
        for (int k = 0; k < 3; ++k) {
            if (times[k] < 0) std::snprintf(text, sizeof text, "-");
            else timeText(times[k], text, sizeof text);
            // A time that is the level's best stands on the highlight.
            const bool best = k == 0 && r.timeCs >= 0 && r.timeCs == r.bestCs;
            drawMenuItem(text, left + 80 + 80 * k, y, best);
        }
    }
    char line[64];
    // The total covers these levels too. With 34 rows, 30 are shown and the line reads "and 4 more
    // levels", at y = 378, just above the total.
    if (shown < count) std::snprintf(line, sizeof line, "and %d more levels", count - shown);
    else line[0] = 0;
    if (line[0]) drawMenuItem(line, left0, kTop + kRowsPerColumn * kStep, false);
    char totalText[24];
    timeText(int(total), totalText, sizeof totalText);
    std::snprintf(line, sizeof line, "%s %s s", allTimed ? "total" : "total so far", totalText);
    drawBigText(line, centredX(line, 2), 400, 2, kWhite);
    drawMenuItem("return goes back to the editor", (kScreenWidth - textWidth("return goes back to the editor")) / 2,
                 448, false);
}
