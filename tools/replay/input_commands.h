// The script commands that are input to the headless host: keys, mouse movement, the pointer,
// the wheel and the buttons. Shared by the replay tool and the browser page's replay hook.
#pragma once
#include "platform/headless/headless_host.h"
#include "tools/replay/script.h"

// Gives the host the command's input; false when the command is not one of these.
bool applyInputCommand(HeadlessHost& host, const Command& c);
