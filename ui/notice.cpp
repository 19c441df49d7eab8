// The notice line: text in the font on the highlight bar, at the bottom of the screen.
#include "ui/notice.h"

#include "core/frame_state.h"
#include "core/text_state.h"
#include "core/time_unit.h"
#include "ui/font.h"

namespace {
// noticeLasting: a lasting notice waits for the inputs in use when it came to be let go, then
// for an input.
enum Lasting { kNotLasting, kInputsUp, kWaiting, kInputCame };
// The time left of a lasting notice whose own time is over, until the input comes.
constexpr float kOverdueMs = 1;
}  // namespace

void showNotice(const char* text) {
    noticeText = text;
    noticeMs = kNoticeMs;
    noticeLasting = kNotLasting;
}

void showLastingNotice(const char* text) {
    showNotice(text);
    noticeMs = kLastingNoticeMs;
    noticeLasting = kInputsUp;
}

void noteNoticeInput(bool inputDown) {
    if (noticeLasting == kInputsUp && !inputDown) noticeLasting = kWaiting;
    if (noticeLasting != kWaiting || !inputDown) return;
    noticeLasting = kInputCame;
    if (noticeMs <= kOverdueMs) noticeMs = 0;  // its time is over: it goes with the input
}

void drawNotice() {
    if (noticeMs <= 0 || !noticeText) return;
    noticeMs -= frameFactor * kTimeUnitMs;
    if (noticeMs < kOverdueMs && (noticeLasting == kInputsUp || noticeLasting == kWaiting)) noticeMs = kOverdueMs;
    drawMenuItem(noticeText, 20, 440, true);
}

const char* shownNotice() { return noticeMs > 0 ? noticeText : nullptr; }
