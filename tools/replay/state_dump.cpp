// The state dump: globals, the player's control state, grid, buffer, objects and sounds played.
#include "tools/replay/state_dump.h"

#include <cstdio>
#include <string>

#include "core/shared_state.h"
#include "core/objects.h"
#include "level/grid.h"
#include "platform/headless/headless_host.h"

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void field(std::string& out, const char* name, double v, bool last = false) {
    out += "  " + quoted(name) + ": " + number(v) + (last ? "\n" : ",\n");
}

template <typename T>
void arrayField(std::string& out, const char* name, const T* values, int length) {
    out += "  " + quoted(name) + ": [";
    for (int i = 0; i < length; ++i) out += number(double(values[i])) + (i + 1 < length ? ", " : "");
    out += "],\n";
}

std::string rowsOf(int columns, int rows, int (*cell)(int, int)) {
    std::string out = "[\n";
    for (int r = 0; r < rows; ++r) {
        out += "    [";
        for (int c = 0; c < columns; ++c) out += std::to_string(cell(c, r)) + (c + 1 < columns ? "," : "");
        out += r + 1 < rows ? "],\n" : "]\n";
    }
    return out + "  ]";
}

std::string objectsJson() {
    std::string out = "[";
    bool first = true;
    for (GameObject* o = objectList.head; o; o = o->next) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"kind\": " + std::to_string(int(o->kind)) + ", \"code\": " + std::to_string(o->code) +
               ", \"x\": " + number(o->x) + ", \"y\": " + number(o->y) + ", \"width\": " + std::to_string(o->width) +
               ", \"height\": " + std::to_string(o->height) + ", \"harmful\": " + (o->harmful ? "true" : "false");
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

bool writeStateJson(const std::string& path, int frame, std::vector<PlayedSound>& sounds) {
    std::string out = "{\n";
    field(out, "frame", frame);
#define DUMP_SHARED(type, name, initial, meaning) field(out, #name, double(name));
    SHARED_STATE(DUMP_SHARED)
#undef DUMP_SHARED
#define DUMP_SHARED_ARRAY(type, name, length, initial, meaning) arrayField(out, #name, name, length);
    SHARED_ARRAYS(DUMP_SHARED_ARRAY)
#undef DUMP_SHARED_ARRAY
    out += "  \"tileGrid\": " + rowsOf(kGridColumns, kGridRows, [](int c, int r) { return gridCell(c, r); }) + ",\n";
    out += "  \"levelBuffer\": " + rowsOf(kLevelColumns, kLevelRows, [](int c, int r) { return levelCell(c, r); }) +
           ",\n";
    out += "  \"objects\": " + objectsJson() + ",\n";
    out += "  \"sounds\": " + soundsJson(sounds) + "\n}\n";
    sounds.clear();

    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = std::fputs(out.c_str(), f) >= 0;
    return std::fclose(f) == 0 && ok;
}

void writeSharedFieldTable(FILE* out) {
    std::fprintf(out, "| field | type | at start | meaning |\n|---|---|---|---|\n");
#define SHARED_ROW(type, name, initial, meaning) \
    std::fprintf(out, "| `%s` | %s | %s | %s |\n", #name, #type, #initial, meaning);
#define SHARED_ARRAY_ROW(type, name, length, initial, meaning) \
    std::fprintf(out, "| `%s` | %s[%d] | %s each | %s |\n", #name, #type, length, #initial, meaning);
    SHARED_STATE(SHARED_ROW)
    SHARED_ARRAYS(SHARED_ARRAY_ROW)
#undef SHARED_ROW
#undef SHARED_ARRAY_ROW
}
