// A small JSON reader for the scenario checks, and the path syntax that picks a value out of it.
#include "scenario_json.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr int kMaxDepth = 64;  // the state dump nests three deep; anything far deeper is not ours

// A recursive-descent reader with one cursor, at, into text it refers to but does not own, so the
// source must outlive it. Each parsing method starts at the cursor and leaves it just past what it
// read on success. On failure it returns false, and callers pass that straight up without trying
// another reading.
struct Reader {
    const std::string& s;
    size_t at = 0;
    std::string error;

    bool fail(const std::string& message) {
        // The first message wins, since it is the one nearest the cause. The offset is taken from
        // the cursor at this moment, so a caller wanting another position must move at before
        // calling.
        if (error.empty()) error = message + " at offset " + std::to_string(at);
        return false;
    }
    void skipSpace() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
    }
    bool literal(const char* word) {
        const std::string w = word;
        // Needs at to be within the text, because compare throws past the end; value() has checked
        // that. Only the word itself is matched, so in "truex" the x is left for the caller to
        // reject.
        if (s.compare(at, w.size(), w) != 0) return fail("unexpected text");
        at += w.size();
        return true;
    }

    // Four hex digits reach FFFF at most, so three bytes are the longest form needed. For example,
    // 00E9 takes the middle branch: E9 >> 6 is 3, giving C3, and the low six bits are 29, giving
    // A9.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // Appends the decoded text to *out, so the caller passes an empty string. The cursor must be
    // on the opening quote.
    bool string(std::string* out) {
        ++at;  // the opening quote
        while (at < s.size() && s[at] != '"') {
            char c = s[at++];
            if (c != '\\') {
                *out += c;
                continue;
            }
            // A backslash as the last character leaves the loop, not the switch, and is then
            // reported as an unterminated string.
            if (at >= s.size()) break;
            c = s[at++];
            switch (c) {
            case '"':
            case '\\':
            case '/': *out += c; break;
            case 'b': *out += '\b'; break;
            case 'f': *out += '\f'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'u': {
                if (at + 4 > s.size()) return fail("short \\u escape");
                char* end = nullptr;
                const std::string hex = s.substr(at, 4);
                const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
                if (*end != '\0') return fail("bad \\u escape");
                appendUtf8(*out, unsigned(cp));
                at += 4;
                break;
            }
            default: return fail("bad escape");
            }
        }
        if (at >= s.size()) return fail("unterminated string");
        ++at;  // the closing quote
        return true;
    }

    // Gathers the whole run of number-like characters first and lets strtod judge it. "1-2" is
    // taken whole, strtod stops at the '-', and the leftover makes it a bad number. The literal is
    // kept in text so that compactJson prints 1.50 as 1.50.
    bool number(JsonValue* v) {
        const size_t start = at;
        while (at < s.size() && (std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == '-' || s[at] == '+' ||
                                 s[at] == '.' || s[at] == 'e' || s[at] == 'E'))
            ++at;
        v->kind = JsonValue::Number;
        v->text = s.substr(start, at - start);
        char* end = nullptr;
        v->number = std::strtod(v->text.c_str(), &end);
        // The cursor goes back before fail() reads it, so the offset names the start of the
        // number. An empty run means the character cannot begin any value.
        if (v->text.empty() || *end != '\0') return at = start, fail("bad number");
        return true;
    }

    bool value(JsonValue* v, int depth) {
        // The root is depth 0, so a value at depth 64 is still read and one at 65 is refused. This
        // bounds the recursion, and with it the stack used on hostile nesting.
        if (depth > kMaxDepth) return fail("nested too deeply");
        skipSpace();
        if (at >= s.size()) return fail("unexpected end");
        const char c = s[at];
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            v->kind = object ? JsonValue::Object : JsonValue::Array;
            ++at;
            skipSpace();
            // An empty container is accepted here and nowhere else, because the loop below demands
            // an element on each pass. After a comma a closing bracket is therefore an error:
            // "[1,]" ends in "bad number" and an object in "expected a field name".
            if (at < s.size() && s[at] == (object ? '}' : ']')) return ++at, true;
            for (;;) {
                if (object) {
                    skipSpace();
                    if (at >= s.size() || s[at] != '"') return fail("expected a field name");
                    std::string key;
                    if (!string(&key)) return false;
                    skipSpace();
                    if (at >= s.size() || s[at] != ':') return fail("expected ':'");
                    ++at;
                    // The key goes in just before its value, which keeps keys[i] paired with
                    // items[i]. Lookup and printing index both lists with the same i.
                    v->keys.push_back(key);
                }
                v->items.emplace_back();
                // The pointer to the new element stays valid during the call, since the recursion
                // grows the element's own lists and not this one.
                if (!value(&v->items.back(), depth + 1)) return false;
                skipSpace();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == (object ? '}' : ']')) return ++at, true;
                return fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
        if (c == '"') return v->kind = JsonValue::String, string(&v->text);
        if (c == 't') return v->kind = JsonValue::Bool, v->boolean = true, literal("true");
        if (c == 'f') return v->kind = JsonValue::Bool, v->boolean = false, literal("false");
        if (c == 'n') return v->kind = JsonValue::Null, literal("null");
        // Whatever starts no other kind of value lands here, so a stray character is reported as a
        // bad number.
        return number(v);
    }
};

// Escapes just the quote and the backslash. Other characters, decoded escapes among them, are
// written as they stand.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

// On failure *out may hold the part read before the error, so the caller must discard it.
bool parseJson(const std::string& source, JsonValue* out, std::string* error) {
    Reader r{source, 0, {}};
    *out = JsonValue{};
    if (r.value(out, 0)) {
        r.skipSpace();
        // Whitespace may follow the value but nothing else, so "1 2" fails at offset 2.
        if (r.at == source.size()) return true;
        r.fail("text after the value");
    }
    *error = r.error;
    return false;
}

// Walks one step per pass, moving v down the tree and extending walked. "objects[2].kind" goes
// through "objects", "objects[2]" and the full path, so a message names the step that failed. *out
// is written only on success.
bool lookUpPath(const JsonValue& root, const std::string& path, JsonValue* out, std::string* error) {
    const JsonValue* v = &root;
    std::string walked;  // the part of the path followed so far, for the messages
    size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '[') {
            const size_t close = path.find(']', at);
            char* end = nullptr;
            // With no closing bracket digits stays empty, and the check below returns before close
            // is used as a position.
            const std::string digits = close == std::string::npos ? "" : path.substr(at + 1, close - at - 1);
            const long index = std::strtol(digits.c_str(), &end, 10);
            if (digits.empty() || *end != '\0') return *error = "bad index in '" + path + "'", false;
            if (v->kind != JsonValue::Array)
                return *error = (walked.empty() ? "the file" : walked) + " is not an array", false;
            const long count = long(v->items.size());
            // Negative indexes count from the end: with 3 elements, -1 becomes 2, while -4 becomes
            // -1 and is refused by the range check.
            const long i = index < 0 ? count + index : index;
            walked += path.substr(at, close - at + 1);
            if (i < 0 || i >= count)
                return *error = walked + " is past the end (" + std::to_string(count) + " elements)", false;
            v = &v->items[size_t(i)];
            at = close + 1;
            continue;
        }
        if (path[at] == '.') {
            // A dot must follow some step, so a leading one is refused. A doubled or trailing dot
            // yields an empty name and fails below.
            if (walked.empty()) return *error = "bad path '" + path + "'", false;
            ++at;
        }
        size_t end = at;
        while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
        const std::string name = path.substr(at, end - at);
        if (name.empty()) return *error = "bad path '" + path + "'", false;
        const std::string here = walked.empty() ? "the file" : walked;
        walked += (walked.empty() ? "" : ".") + name;
        at = end;
        // Applies to arrays alone, so an object's own field called "length" is still found by the
        // lookup below. The count is also put in text, which is what compactJson prints for a
        // number.
        if (v->kind == JsonValue::Array && name == "length") {
            if (at != path.size()) return *error = "nothing follows .length in '" + path + "'", false;
            out->kind = JsonValue::Number;
            out->number = double(v->items.size());
            out->text = std::to_string(v->items.size());
            return true;
        }
        if (v->kind != JsonValue::Object) return *error = here + " has no fields (it is not an object)", false;
        const JsonValue* next = nullptr;
        // The search does not stop at a match, so when a key is repeated the last value wins.
        for (size_t i = 0; i < v->keys.size(); ++i)
            if (v->keys[i] == name) next = &v->items[i];
        if (!next) return *error = "no field '" + walked + "'", false;
        v = next;
    }
    if (walked.empty()) return *error = "empty path", false;
    *out = *v;
    return true;
}

// Fields keep the order they were read in, so comparing two objects as text depends on field order
// as well as content.
std::string compactJson(const JsonValue& v) {
    switch (v.kind) {
    case JsonValue::Null: return "null";
    case JsonValue::Bool: return v.boolean ? "true" : "false";
    case JsonValue::Number: return v.text;
    case JsonValue::String: return quote(v.text);
    case JsonValue::Array:
    case JsonValue::Object: {
        const bool object = v.kind == JsonValue::Object;
        std::string out = object ? "{" : "[";
        for (size_t i = 0; i < v.items.size(); ++i) {
            if (i) out += ',';
            if (object) out += quote(v.keys[i]) + ':';
            out += compactJson(v.items[i]);
        }
        return out + (object ? "}" : "]");
    }
    }
    return "";
}
