// The state dump: globals, the player's control state, grid, buffer, objects and sounds played.
#include "tools/replay/state_dump.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "core/objects.h"
#include "core/shared_state.h"
#include "level/grid.h"
#include "platform/headless/headless_host.h"

namespace {

// Whole numbers exactly; floats to six significant digits.
std::string number(double v) {
    // The output is short: -1234567 prints as "-1.23457e+06", so 32 bytes leave ample room.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// A float matches this template exactly and goes on to the double version above, which wins over
// the template for a double, so the call does not come back here. Small integer types print as
// numbers, not characters: a uint8_t of 65 gives 65, and a bool gives 1 or 0.
template <typename T>
std::string number(T v) {
    if constexpr (std::is_floating_point_v<T>) return number(double(v));
    else return std::to_string(v);
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Each field ends in a comma, which JSON allows only because writeStateJson always puts the grids,
// objects and sounds after the last one.
template <typename T>
void field(std::string& out, const char* name, T v) {
    out += "  " + quoted(name) + ": " + number(v) + ",\n";
}

// The comma goes between values only, so a length of 0 gives "[]".
template <typename T>
void arrayField(std::string& out, const char* name, const T* values, int length) {
    out += "  " + quoted(name) + ": [";
    for (int i = 0; i < length; ++i) out += number(values[i]) + (i + 1 < length ? ", " : "");
    out += "],\n";
}

// The outer list holds rows, so a reader indexes the result [row][column], while cell takes the
// column first. As cell is a plain function pointer, a lambda passed here cannot capture anything.
std::string rowsOf(int columns, int rows, int (*cell)(int, int)) {
    std::string out = "[\n";
    for (int r = 0; r < rows; ++r) {
        out += "    [";
        for (int c = 0; c < columns; ++c) out += std::to_string(cell(c, r)) + (c + 1 < columns ? "," : "");
        out += r + 1 < rows ? "],\n" : "]\n";
    }
    return out + "  ]";
}

// Objects come out in list order, from the head along next. The separator is written before each
// object but the first, so there is no trailing comma, and an empty list gives "[]".
std::string objectsJson() {
    std::string out = "[";
    bool first = true;
    for (GameObject* o = objectList.head; o; o = o->next) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"kind\": " + std::to_string(int(o->kind)) + ", \"code\": " + std::to_string(o->code) +
               ", \"x\": " + number(o->x) + ", \"y\": " + number(o->y) + ", \"width\": " + std::to_string(o->width) +
               ", \"height\": " + std::to_string(o->height) + ", \"harmful\": " + (o->harmful ? "true" : "false");
        // Gathering the six parameters in an array lets the loop build their keys: index 0 gives
        // "p1", index 5 "p6".
        const float p[6] = {o->p1, o->p2, o->p3, o->p4, o->p5, o->p6};
        for (int i = 0; i < 6; ++i) out += ", \"p" + std::to_string(i + 1) + "\": " + number(p[i]);
        out += "}";
    }
    return out + (first ? "]" : "\n  ]");
}

std::string soundsJson(const std::vector<PlayedSound>& sounds) {
    std::string out = "[";
    bool first = true;
    for (const PlayedSound& s : sounds) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"name\": " + quoted(s.name) + ", \"pan\": " + std::to_string(s.pan) +
               ", \"volume\": " + std::to_string(s.volume) + ", \"frequency\": " + std::to_string(s.frequency) +
               ", \"frame\": " + std::to_string(s.frame) + "}";
    }
    return out + (first ? "]" : "\n  ]");
}

}  // namespace

// The whole text is built in memory before the file is opened. The part after the fields is laid
// out by hand, and "sounds" must stay last because it is the one entry without a comma.
bool writeStateJson(const std::string& path, int frame, std::vector<PlayedSound>& sounds) {
    std::string out = "{\n";
    field(out, "frame", frame);
// Each owner list hands its owners to DUMP_OWNER, which expands that owner's rows with these
// macros, so a field added to the rows reaches the dump without a change here. The key is the bare
// field name without its owner, so names must differ between owners.
#define DUMP_V(o, type, name, initial, meaning) field(out, #name, o.name);
#define DUMP_A(o, type, name, length, initial, meaning) arrayField(out, #name, o.name, length);
#define DUMP_OWNER(Type, instance, ROWS, meaning) ROWS(DUMP_V, DUMP_A, STATE_NO_ROW, instance)
    STATE_OWNERS(DUMP_OWNER)
    UNSAVED_OWNERS(DUMP_OWNER)
#undef DUMP_V
#undef DUMP_A
#undef DUMP_OWNER
    out += "  \"tileGrid\": " + rowsOf(kGridColumns, kGridRows, [](int c, int r) { return gridCell(c, r); }) + ",\n";
    out +=
        "  \"levelBuffer\": " + rowsOf(kLevelColumns, kLevelRows, [](int c, int r) { return levelCell(c, r); }) + ",\n";
    out += "  \"objects\": " + objectsJson() + ",\n";
    out += "  \"sounds\": " + soundsJson(sounds) + "\n}\n";
    // Cleared before the file is opened, so the next dump starts afresh even when this one returns
    // false.
    sounds.clear();

    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = std::fputs(out.c_str(), f) >= 0;
    // Buffered text may fail to reach the disk only at the close, so both results count. fclose
    // stands first because && would otherwise skip it after a failed write and leave the file
    // open.
    return std::fclose(f) == 0 && ok;
}

void writeSharedFieldTable(FILE* out) {
    std::fprintf(out, "| field | owner | type | at start | meaning |\n|---|---|---|---|---|\n");
#define FIELD_ROW(owner, type, name, initial, meaning) \
    std::fprintf(out, "| `%s` | %s | %s | %s | %s |\n", #name, owner, #type, #initial, meaning);
// The # operator prints type and start value as they are spelled in the rows, not as evaluated.
#define FIELD_ARRAY_ROW(owner, type, name, length, initial, meaning) \
    std::fprintf(out, "| `%s` | %s | %s[%d] | %s each | %s |\n", #name, owner, #type, length, #initial, meaning);
// The rows' first argument is the owner's meaning here, not an instance as in the dump, so that
// text fills the owner column.
#define FIELD_OWNER(Type, member, ROWS, meaning) ROWS(FIELD_ROW, FIELD_ARRAY_ROW, STATE_NO_ROW, meaning)
    STATE_OWNERS(FIELD_OWNER)
    UNSAVED_OWNERS(FIELD_OWNER)
#undef FIELD_ROW
#undef FIELD_ARRAY_ROW
#undef FIELD_OWNER
}
