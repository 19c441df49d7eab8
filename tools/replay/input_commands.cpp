// The script commands that are input to the headless host.
#include "tools/replay/input_commands.h"

// Passes one parsed command to the host and reports whether it was an input command at all.
// Numbers are read unchecked, so commands must carry the counts parseScript enforces: two for Move
// and Point, one for Wheel.
bool applyInputCommand(HeadlessHost& host, const Command& c) {
    switch (c.kind) {
    case CommandKind::Down:
        for (int code : c.numbers) host.keyDown(uint8_t(code));
        return true;
    case CommandKind::Up:
        for (int code : c.numbers) host.keyUp(uint8_t(code));
        return true;
    case CommandKind::Move: host.moveMouse(c.numbers[0], c.numbers[1]); return true;
    case CommandKind::Point: host.placePointer(c.numbers[0], c.numbers[1]); return true;
    case CommandKind::Wheel: host.turnWheel(c.numbers[0]); return true;
    case CommandKind::Press:
    case CommandKind::Release:
        // Any text but left or right counts as button 2.
        host.setButton(c.text == "left" ? 0 : c.text == "right" ? 1 : 2, c.kind == CommandKind::Press);
        return true;
    default: return false;
    }
}
