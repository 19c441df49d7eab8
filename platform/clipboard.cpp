// The system clipboard, through the current host.
#include "platform/clipboard.h"

#include "platform/host.h"

bool putOnClipboard(const std::string& text) { return host().setClipboardText(text.c_str()); }

bool readClipboard(std::string* text) {
    text->clear();
    return host().clipboardText(text);
}
