// The key page: H in the editor and in play shows every key; any key closes it.
#pragma once

// Once a frame, before the simulation: H (with the menu closed) opens the page, and once every
// key has been up, any key closes it. True while the page is shown, and until the key that
// closed it is up, so that key does nothing else. Always false under --classic.
bool runHelpKeys();
// True while the page is shown (not while the key that closed it is still down).
bool helpPageShown();
// The page over the whole screen while it is shown: drawn whole when it is first shown, then
// only in the rows written since.
void drawHelpPage();
