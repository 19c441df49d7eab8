// The system clipboard, through the current host: text only.
#pragma once
#include <string>

// Puts text on the clipboard; false when there is no clipboard or it failed.
bool putOnClipboard(const std::string& text);
// The clipboard's text ("" when it holds none); false when there is no clipboard.
bool readClipboard(std::string* text);
