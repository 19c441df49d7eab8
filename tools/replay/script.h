// The replay script: one command a line, '#' starts a comment; a file name may be quoted
// (docs/replay.md).
#pragma once
#include <string>
#include <vector>

enum class CommandKind {
    Tick,
    Frames,
    Down,
    Up,
    Move,
    Point,
    Wheel,
    Press,
    Release,
    Shot,
    State,
    Level,
    Audio,
    Save,
    Restore
};

struct Command {
    CommandKind kind;
    int line;                  // in the script, from 1
    std::vector<int> numbers;  // tick, frames, move, point, wheel; the scan codes of down and up
    std::string text;          // a file name, or the mouse button
};

// Parses the whole script; on an error returns false with the line number and a message.
bool parseScript(const std::string& source, std::vector<Command>* out, int* errorLine, std::string* error);

// Scan code of a key name ("space", "f12", "kp8", "7", ...), or -1.
int keyScanCode(const std::string& name);
// The name of a scan code, or "" when it has none.
std::string keyNameOf(int scanCode);
