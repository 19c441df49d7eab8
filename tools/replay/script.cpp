// Script parsing and the key names of the replay tool.
#include "tools/replay/script.h"

#include <cstdlib>
#include <sstream>

#include "platform/input.h"

namespace {

struct KeyName {
    const char* name;
    int scanCode;
};

constexpr KeyName kKeyNames[] = {
    {"esc", kKeyEsc},
    {"tab", kKeyTab},
    {"space", kKeySpace},
    {"lshift", kKeyLShift},
    {"rshift", kKeyRShift},
    {"lalt", kKeyLAlt},
    {"ralt", kKeyRAlt},
    {"return", kKeyReturn},
    {"kpenter", kKeyKpEnter},
    {"backspace", kKeyBackspace},
    {"delete", kKeyDelete},
    {"up", kKeyUp},
    {"down", kKeyDown},
    {"left", kKeyLeft},
    {"right", kKeyRight},
    {"kp2", kKeyKp2},
    {"kp4", kKeyKp4},
    {"kp6", kKeyKp6},
    {"kp8", kKeyKp8},
    {"v", kKeyV},
    {"lctrl", kKeyLCtrl},
    {"rctrl", kKeyRCtrl},
    {"y", kKeyY},
    {"z", kKeyZ},
    {"h", kKeyH},
    {"b", kKeyB},
    {"l", kKeyL},
    {"r", kKeyR},
    {"f", kKeyF},
    {"s", kKeyS},
    {"c", kKeyC},
    {"x", kKeyX},
    {"pageup", kKeyPageUp},
    {"pagedown", kKeyPageDown},
    {"m", 0x32},
    {"minus", 0x0C},
    {"equals", 0x0D},
    {"kpminus", 0x4A},
    {"kpplus", 0x4E},
    {"f1", kKeyF1},
    {"f2", kKeyF2},
    {"f3", kKeyF3},
    {"f4", kKeyF4},
    {"f5", kKeyF5},
    {"f6", kKeyF6},
    {"f7", kKeyF7},
    {"f8", kKeyF8},
    {"f9", kKeyF9},
    {"f10", kKeyF10},
    {"f11", kKeyF11},
    {"f12", kKeyF12},
};

bool parseInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    *out = int(v);
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The quoted file name that opens at raw[open]: its text with the escapes undone (\" \\ \n \r \t
// \xHH) and the index just past its closing quote. False with a message when it is not whole.
bool unquote(const std::string& raw, size_t open, std::string* text, size_t* end, std::string* error) {
    for (size_t i = open + 1; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            *end = i + 1;
            return true;
        }
        if (c != '\\') {
            *text += c;
            continue;
        }
        if (++i == raw.size()) break;
        switch (raw[i]) {
        case '"':
        case '\\': *text += raw[i]; break;
        case 'n': *text += '\n'; break;
        case 'r': *text += '\r'; break;
        case 't': *text += '\t'; break;
        case 'x': {
            const int high = i + 2 < raw.size() ? hexDigit(raw[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(raw[i + 2]) : -1;
            if (low < 0) return *error = "\\x takes two hex digits in a quoted file name", false;
            *text += char(high * 16 + low);
            i += 2;
            break;
        }
        default: return *error = std::string("unknown escape \\") + raw[i] + " in a quoted file name", false;
        }
    }
    return *error = "a quoted file name needs its closing quote", false;
}

}  // namespace

int keyScanCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return kKey1 + (name[0] - '1');
    if (name == "0") return kKey0;
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.scanCode;
    return -1;
}

bool parseScript(const std::string& source, std::vector<Command>* out, int* errorLine, std::string* error) {
    std::istringstream in(source);
    std::string raw;
    int line = 0;
    auto fail = [&](const std::string& message) {
        *errorLine = line;
        *error = message;
        return false;
    };
    while (std::getline(in, raw)) {
        ++line;
        // A file name in double quotes may hold spaces and '#': it is taken out before the comment
        // goes. An argument that does not start with a quote is read as one word, as always.
        std::string quoted, message;
        bool hasQuoted = false;
        const size_t verbStart = raw.find_first_not_of(" \t\r");
        const size_t verbEnd = verbStart == std::string::npos ? verbStart : raw.find_first_of(" \t\r", verbStart);
        const size_t argStart = verbEnd == std::string::npos ? verbEnd : raw.find_first_not_of(" \t\r", verbEnd);
        if (argStart != std::string::npos && raw[argStart] == '"' && raw.find('#', verbStart) > verbEnd) {
            size_t after = 0;
            if (!unquote(raw, argStart, &quoted, &after, &message)) return fail(message);
            raw = raw.substr(0, argStart) + raw.substr(after);
            hasQuoted = true;
        }
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        Command c{CommandKind::Tick, line, {}, {}};
        const bool takesFileName = w[0] == "shot" || w[0] == "state" || w[0] == "level" || w[0] == "audio";
        if (hasQuoted && !takesFileName) return fail(w[0] + " takes no quoted file name");
        if (hasQuoted) w.push_back(quoted);
        const std::string& verb = w[0];
        const size_t args = w.size() - 1;
        auto numbers = [&](size_t count) {
            if (args != count) return false;
            for (size_t i = 1; i <= count; ++i) {
                int v;
                if (!parseInt(w[i], &v)) return false;
                c.numbers.push_back(v);
            }
            return true;
        };
        if (verb == "tick" || verb == "frames" || verb == "wheel") {
            c.kind = verb == "tick" ? CommandKind::Tick : verb == "frames" ? CommandKind::Frames : CommandKind::Wheel;
            if (!numbers(1)) return fail(verb + " takes one whole number");
            if (c.kind != CommandKind::Wheel && c.numbers[0] < 0) return fail(verb + " takes a number of 0 or more");
        } else if (verb == "move") {
            c.kind = CommandKind::Move;
            if (!numbers(2)) return fail("move takes two whole numbers DX DY");
        } else if (verb == "down" || verb == "up") {
            c.kind = verb == "down" ? CommandKind::Down : CommandKind::Up;
            if (args == 0) return fail(verb + " takes one or more key names");
            for (size_t i = 1; i < w.size(); ++i) {
                const int code = keyScanCode(w[i]);
                if (code < 0) return fail("unknown key name '" + w[i] + "'");
                c.numbers.push_back(code);
            }
        } else if (verb == "press" || verb == "release") {
            c.kind = verb == "press" ? CommandKind::Press : CommandKind::Release;
            if (args != 1 || (w[1] != "left" && w[1] != "right")) return fail(verb + " takes left or right");
            c.text = w[1];
        } else if (takesFileName) {
            c.kind = verb == "shot"    ? CommandKind::Shot
                     : verb == "state" ? CommandKind::State
                     : verb == "level" ? CommandKind::Level
                                       : CommandKind::Audio;
            if (args != 1) return fail(verb + " takes one file name");
            c.text = w[1];
        } else if (verb == "save" || verb == "restore") {
            c.kind = verb == "save" ? CommandKind::Save : CommandKind::Restore;
            if (args != 0) return fail(verb + " takes nothing");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out->push_back(c);
    }
    return true;
}
