// Writes a found solution as a replay script the replay tool runs.
#include "solver/solution_script.h"

#include <cstdio>

#include "solver/play_sim.h"

namespace {

// Key lines for the change from one input to the next.
void keyChanges(std::string* out, int before, int after) {
    // Only the keys whose bit differs get a line, so a key held across two inputs stays down
    // without a new press. The lines come in the order of this list, not releases first: going
    // from right to left writes the left key's down before the right key's up, with no frame
    // between them.
    for (const int bit : {kInputLeft, kInputRight, kInputFast}) {
        if ((before & bit) == (after & bit)) continue;
        *out += (after & bit) ? "down " : "up ";
        *out += inputKeyName(bit);
        *out += '\n';
    }
}

}  // namespace

std::string quotedFileName(const std::string& name) {
    std::string q = "\"";
    for (const char ch : name) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the control test
        // below; unsigned, the bytes of a UTF-8 name are copied as they are.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c == '\n') q += "\\n";
        else if (c == '\r') q += "\\r";
        else if (c == '\t') q += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            q += hex;
        } else {
            q += ch;
        }
    }
    return q + "\"";
}

std::string solutionScript(const std::string& levelPath, const std::vector<uint8_t>& inputs) {
    char line[160];
    std::string s;
    std::snprintf(line, sizeof line,
                  "# Found by the clear check: the level completed after %zu frames of play, no death.\n",
                  inputs.size());
    s += line;
    s += "level " + quotedFileName(levelPath) + "\n";
    const StartSequence start;
    std::snprintf(line, sizeof line, "frames %d\n", start.editorFrames);
    s += line;
    s += "down tab\nframes 1\nup tab\nframes 1\n";
    s += "frames 1\ndown space\nframes 1\nup space\nframes 1\n";
    s += "# play\n";
    // No movement key is down when play starts, so the first input is written as a change from
    // nothing.
    int held = 0;
    size_t i = 0;
    while (i < inputs.size()) {
        // Equal neighbouring inputs become one run: 1, 1, 1, 0 gives "frames 3", then "frames 1".
        // j ends past i, so the loop always advances.
        size_t j = i;
        while (j < inputs.size() && inputs[j] == inputs[i]) ++j;
        keyChanges(&s, held, inputs[i]);
        held = inputs[i];
        std::snprintf(line, sizeof line, "frames %zu\n", j - i);
        s += line;
        i = j;
    }
    // Releases whatever the last run still held; with no inputs this writes nothing.
    keyChanges(&s, held, 0);
    s += "# the completion\nframes 2\n";
    return s;
}
