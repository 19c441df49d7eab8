// The instructions page, shown by the menu instead of its entries.
#pragma once

// Covers the whole screen with the dark panel tile and prints the editor's keys on it.
void drawInstructions();

constexpr int kInstructionLineCount = 12;
extern const char* const kInstructionLines[kInstructionLineCount];  // the page's text
