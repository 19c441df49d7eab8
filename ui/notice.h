// A short line of text shown over the playfield for a few seconds ("unsaved level restored").
#pragma once

constexpr float kNoticeMs = 4000;
// A result (of the clear check) stays at least this long, and after it until the next input.
constexpr float kLastingNoticeMs = 8000;

void showNotice(const char* text);  // the text must live for the whole run (a literal)
// A result: shown for kLastingNoticeMs, and after that until a key, a mouse button or the wheel
// is used (one already down when it appears counts once it has been let go and used again).
void showLastingNotice(const char* text);
// Once a frame before drawNotice: whether a key, a mouse button or the wheel is in use now.
void noteNoticeInput(bool inputDown);
// Once a frame after the sprites: draws the notice while its time lasts, counting it down by
// frameFactor.
void drawNotice();
// The text on the screen now, or nullptr.
const char* shownNotice();
