// The notice line: text in the font on the highlight bar, at the bottom of the screen.
#include "ui/notice.h"

#include "core/frame_state.h"
#include "core/text_state.h"
#include "core/time_unit.h"
#include "ui/font.h"

void showNotice(const char* text) {
    noticeText = text;
    noticeMs = kNoticeMs;
}

void drawNotice() {
    if (noticeMs <= 0 || !noticeText) return;
    noticeMs -= frameFactor * kTimeUnitMs;
    drawMenuItem(noticeText, 20, 440, true);
}

const char* shownNotice() { return noticeMs > 0 ? noticeText : nullptr; }
