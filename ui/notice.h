// A short line of text shown over the playfield for a few seconds ("unsaved level restored").
#pragma once

constexpr float kNoticeMs = 4000;

void showNotice(const char* text);  // the text must live for the whole run (a literal)
// Once a frame after the sprites: draws the notice while its time lasts, counting it down by
// frameFactor.
void drawNotice();
// The text on the screen now, or nullptr.
const char* shownNotice();
