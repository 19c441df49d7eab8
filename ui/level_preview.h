// The picture in the load and save dialogs of the level file their number names, with its counts.
#pragma once

constexpr int kPreviewWidth = 96, kPreviewHeight = 80;  // 4 x 4 pixels a cell
constexpr int kPreviewFrame = 1;                        // the frame around it, outside

// Draws the picture of the file the digits name with its top-left corner at (x, y), framed, and
// under it the file's count of ball starts and of counted blocks; "no level" instead when there
// is no whole, readable level file of that name. Nothing under the classic picture. The file is
// read only when the number differs from the one last read, or after forgetLevelPreview.
void drawLevelPreview(const int digits[3], int x, int y);
// The next drawLevelPreview reads the file again: the dialog has just opened (a save elsewhere
// may have changed the file) or the colours were measured anew.
void forgetLevelPreview();
// The line under the picture: "1 ball, 12 fruit"; out holds at least 32 characters.
void levelCountsLine(int balls, int counted, char out[32]);
