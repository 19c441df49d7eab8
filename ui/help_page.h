// The key page: H in the editor and in play shows every key on two pages (Page Up and Page
// Down turn them); any other key closes it.
#pragma once
#include <vector>

constexpr int kHelpPages = 2;

// One text of the page as it is drawn: from x, width pixels wide (a highlighted text adds a
// glyph-wide cap at either end), on the line at y.
struct HelpText {
    int x, y, width;
    bool highlight;
    const char* text;
};
// Every text of page 0 or 1, for checking that none runs into another.
std::vector<HelpText> helpPageTexts(int page);

// Once a frame, before the simulation: H (with the menu closed) opens the page, and once every
// key has been up, any key closes it. True while the page is shown, and until the key that
// closed it is up, so that key does nothing else. Always false under --classic.
bool runHelpKeys();
// True while the page is shown (not while the key that closed it is still down).
bool helpPageShown();
// The page over the whole screen while it is shown: drawn whole when it is first shown, then
// only in the rows written since.
void drawHelpPage();
