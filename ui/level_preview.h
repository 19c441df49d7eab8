// The small picture beside a dialog's number row of the level file that number names.
#pragma once

constexpr int kPreviewWidth = 48, kPreviewHeight = 40;  // 2 x 2 pixels a cell

// Draws the picture of the file the digits name with its top-left corner at (x, y), or nothing
// when there is no such level file. The file is read only when the number differs from the one
// last read, or after forgetLevelPreview.
void drawLevelPreview(const int digits[3], int x, int y);
// The next drawLevelPreview reads the file again: the dialog has just opened (a save elsewhere
// may have changed the file) or the colours were measured anew.
void forgetLevelPreview();
