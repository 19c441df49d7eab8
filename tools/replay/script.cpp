// Script parsing and the key names of the replay tool.
#include "tools/replay/script.h"

#include <cstdlib>
#include <sstream>

#include "platform/input.h"

namespace {

// Turns script text into a list of commands and translates between key names and scan codes. For
// each line, parseScript takes out a quoted file name through unquote, cuts the comment, splits
// the rest into words and checks them against what the verb takes. Key names become scan codes
// here, so the commands of down and up hold only numbers. The first mistake ends the parse with
// its line number. Digit keys are worked out from kKey1 and kKey0, and the other keys are looked
// up in the table.
struct KeyName {
    const char* name;
    int scanCode;
};

// Every key the SDL host maps (platform/sdl/sdl_keymap.cpp), by its US-layout name; the digits
// 0 .. 9 are read apart.
constexpr KeyName kKeyNames[] = {
    {"esc", kKeyEsc},
    {"minus", 0x0C},
    {"equals", 0x0D},
    {"backspace", kKeyBackspace},
    {"tab", kKeyTab},
    {"q", 0x10},
    {"w", 0x11},
    {"e", 0x12},
    {"r", 0x13},
    {"t", 0x14},
    {"y", kKeyY},
    {"u", 0x16},
    {"i", 0x17},
    {"o", 0x18},
    {"p", 0x19},
    {"leftbracket", 0x1A},
    {"rightbracket", 0x1B},
    {"return", kKeyReturn},
    {"lctrl", kKeyLCtrl},
    {"a", 0x1E},
    {"s", 0x1F},
    {"d", 0x20},
    {"f", 0x21},
    {"g", 0x22},
    {"h", kKeyH},
    {"j", 0x24},
    {"k", 0x25},
    {"l", 0x26},
    {"semicolon", 0x27},
    {"apostrophe", 0x28},
    {"grave", 0x29},
    {"lshift", kKeyLShift},
    {"backslash", 0x2B},
    {"z", kKeyZ},
    {"x", 0x2D},
    {"c", 0x2E},
    {"v", kKeyV},
    {"b", 0x30},
    {"n", 0x31},
    {"m", 0x32},
    {"comma", 0x33},
    {"period", 0x34},
    {"slash", 0x35},
    {"rshift", kKeyRShift},
    {"kpmultiply", 0x37},
    {"lalt", kKeyLAlt},
    {"space", kKeySpace},
    {"capslock", 0x3A},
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
    {"numlock", 0x45},
    {"scrolllock", 0x46},
    {"kp7", 0x47},
    {"kp8", kKeyKp8},
    {"kp9", 0x49},
    {"kpminus", 0x4A},
    {"kp4", kKeyKp4},
    {"kp5", 0x4C},
    {"kp6", kKeyKp6},
    {"kpplus", 0x4E},
    {"kp1", 0x4F},
    {"kp2", kKeyKp2},
    {"kp3", 0x51},
    {"kp0", 0x52},
    {"kpperiod", 0x53},
    {"nonusbackslash", 0x56},
    {"f11", kKeyF11},
    {"f12", kKeyF12},
    {"kpenter", kKeyKpEnter},
    {"rctrl", kKeyRCtrl},
    {"kpdivide", 0xB5},
    {"printscreen", 0xB7},
    {"ralt", kKeyRAlt},
    {"pause", 0xC5},
    {"home", 0xC7},
    {"up", kKeyUp},
    {"pageup", kKeyPageUp},
    {"left", kKeyLeft},
    {"right", kKeyRight},
    {"end", 0xCF},
    {"down", kKeyDown},
    {"pagedown", kKeyPageDown},
    {"insert", 0xD2},
    {"delete", kKeyDelete},
    {"lgui", 0xDB},
    {"rgui", 0xDC},
    {"menu", 0xDD},
};

// Takes a word only if all of it is a decimal number, so "12x" and "1.5" fail; *out is set on
// success only.
bool parseInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The bound of 1000000000 fits an int, so the cast loses nothing. A number too long for strtol
    // comes back as the largest or smallest long, which lies outside the bound too.
    if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    *out = int(v);
    return true;
}

// -1 for a character that is no hex digit, which unquote uses as its error mark.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The quoted file name that opens at raw[open]: its text with the escapes undone (\" \\ \n \r \t
// \xHH) and the index just past its closing quote. False with a message when it is not whole.
bool unquote(const std::string& raw, size_t open, std::string* text, size_t* end, std::string* error) {
    // Appends to *text, so the caller passes an empty string; *end is set only when the closing
    // quote is found.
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
        // A backslash as the last character has nothing to escape: the loop ends and the missing
        // quote is reported.
        if (++i == raw.size()) break;
        switch (raw[i]) {
        case '"':
        case '\\': *text += raw[i]; break;
        case 'n': *text += '\n'; break;
        case 'r': *text += '\r'; break;
        case 't': *text += '\t'; break;
        case 'x': {
            // Both digits must lie inside the line before either is read, and the second is looked
            // at only if the first is valid. \x41 gives 4 * 16 + 1 = 65, the letter A.
            const int high = i + 2 < raw.size() ? hexDigit(raw[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(raw[i + 2]) : -1;
            if (low < 0) return *error = "\\x takes two hex digits in a quoted file name", false;
            *text += char(high * 16 + low);
            // Steps to the second digit; the loop's own step then passes it.
            i += 2;
            break;
        }
        default: return *error = std::string("unknown escape \\") + raw[i] + " in a quoted file name", false;
        }
    }
    return *error = "a quoted file name needs its closing quote", false;
}

}  // namespace

// The keys 1 to 9 have consecutive codes from kKey1, so "7" is kKey1 + 6, while "0" has a code of
// its own. Names must match exactly, in lower case.
int keyScanCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return kKey1 + (name[0] - '1');
    if (name == "0") return kKey0;
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.scanCode;
    return -1;
}

// The reverse of keyScanCode. It relies on kKey0 coming right after the code of 9, so that the
// codes from kKey1 up to it are just the digits 1 to 9.
std::string keyNameOf(int scanCode) {
    if (scanCode >= kKey1 && scanCode < kKey0) return std::string(1, char('1' + scanCode - kKey1));
    if (scanCode == kKey0) return "0";
    for (const KeyName& k : kKeyNames)
        if (k.scanCode == scanCode) return k.name;
    return "";
}

// Appends to *out without clearing it. After an error the commands of the lines before it are
// still there, so the caller must go by the result.
bool parseScript(const std::string& source, std::vector<Command>* out, int* errorLine, std::string* error) {
    std::istringstream in(source);
    std::string raw;
    int line = 0;
    // Returns false so that a caller can report and leave in one statement; the line is the one
    // being read at that moment.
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
        // Each position is looked for only if the one before it was found, so a blank line gives
        // npos for all three. For shot "a b.png" they are 0, 4 and 5. \r counts as a blank, which
        // lets scripts with CRLF line ends parse.
        const size_t verbStart = raw.find_first_not_of(" \t\r");
        const size_t verbEnd = verbStart == std::string::npos ? verbStart : raw.find_first_of(" \t\r", verbStart);
        const size_t argStart = verbEnd == std::string::npos ? verbEnd : raw.find_first_not_of(" \t\r", verbEnd);
        // A '#' at or inside the first word means that the quote belongs to a comment, as in #
        // "note". Without any '#', find gives npos, which is larger than verbEnd.
        if (argStart != std::string::npos && raw[argStart] == '"' && raw.find('#', verbStart) > verbEnd) {
            size_t after = 0;
            if (!unquote(raw, argStart, &quoted, &after, &message)) return fail(message);
            // Only the quoted part goes. What follows it stays in the line, so a comment there is
            // still cut and an extra word still counts as an argument.
            raw = raw.substr(0, argStart) + raw.substr(after);
            hasQuoted = true;
        }
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        // Tick only fills the field: each branch below sets the kind or fails.
        Command c{CommandKind::Tick, line, {}, {}};
        const bool takesFileName = w[0] == "shot" || w[0] == "state" || w[0] == "level" || w[0] == "audio";
        // Comes before the verb is checked, so an unknown verb with a quoted argument gets this
        // message too.
        if (hasQuoted && !takesFileName) return fail(w[0] + " takes no quoted file name");
        if (hasQuoted) w.push_back(quoted);
        // Taken after the push_back above, which may move the words and would leave an earlier
        // reference dangling.
        const std::string& verb = w[0];
        const size_t args = w.size() - 1;
        // Wants exactly count numbers. It may have stored some before it fails, but each caller
        // then gives up the command.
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
            // run casts the tick to an unsigned number, where -1 would become 4294967295. The
            // wheel may turn either way, so it keeps its sign.
            if (c.kind != CommandKind::Wheel && c.numbers[0] < 0) return fail(verb + " takes a number of 0 or more");
        } else if (verb == "move") {
            c.kind = CommandKind::Move;
            if (!numbers(2)) return fail("move takes two whole numbers DX DY");
        } else if (verb == "point") {
            c.kind = CommandKind::Point;
            if (!numbers(2)) return fail("point takes two whole numbers X Y");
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
            // applyInputCommand takes any text but left and right for the middle button, so other
            // names have to be stopped here.
            if (args != 1 || (w[1] != "left" && w[1] != "right" && w[1] != "middle"))
                return fail(verb + " takes left, right or middle");
            c.text = w[1];
        } else if (takesFileName) {
            c.kind = verb == "shot"    ? CommandKind::Shot
                     : verb == "state" ? CommandKind::State
                     : verb == "level" ? CommandKind::Level
                                       : CommandKind::Audio;
            // A quoted name counts as one argument even with spaces in it; a quoted name and a
            // further word make two and fail.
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
