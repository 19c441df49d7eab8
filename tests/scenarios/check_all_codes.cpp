// Checks the shot of the all-codes scenario against the tile sheet and the background patterns.
//
//   check_all_codes SHOT.bmp STATE.json TILEMAP.bmp BACKGROUND.bmp
//
// The level (all_codes.level) holds code i - 1 in cell i of the top-left 19 x 16 cells (counted
// row by row), so codes 0..195 fill cells 1..196, and 34 everywhere else; cell 0 is left empty
// for the cursor. codeAt below is that layout; the fixture must keep to it.
// The check works in the 16-bit 5-6-5 format the program's first display mode has, where
// the colour key decides which tile pixels are transparent.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap_file.h"
#include "platform/surface.h"

namespace {

constexpr int kVisibleColumns = 19, kVisibleRows = 16;  // whole cells in the 632 x 480 window
constexpr int kLevelBackground = 6;
constexpr int kLastCode = 195;  // the sheet's last whole tile
constexpr uint32_t kKey16 = 0xFFE0;

int codeAt(int column, int row) {
    if (column >= kVisibleColumns || row >= kVisibleRows) return 34;
    const int index = row * kVisibleColumns + column;
    return index >= 1 && index <= kLastCode + 1 ? index - 1 : 34;
}

bool readBitmap(const char* path, DecodedBitmap* out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return false;
    const char* error = decodeBitmap(bytes.data(), bytes.size(), out);
    if (error) std::fprintf(stderr, "check_all_codes: %s: %s\n", path, error);
    return error == nullptr;
}

uint32_t pixel16(const DecodedBitmap& b, int x, int y) {
    const uint8_t* p = &b.rgb[(size_t(y) * b.width + x) * 3];
    return colorRefToPixel(rgb(p[0], p[1], p[2]), 16);
}

// A number field of the state dump ("name": value).
bool stateNumber(const std::string& json, const char* name, double* out) {
    const std::string key = std::string("\"") + name + "\": ";
    const size_t at = json.find(key);
    if (at == std::string::npos) return false;
    std::istringstream(json.substr(at + key.size())) >> *out;
    return true;
}

int check(const char* shotPath, const char* statePath, const char* tilePath, const char* backgroundPath) {
    DecodedBitmap shot, tiles, patterns;
    if (!readBitmap(shotPath, &shot) || !readBitmap(tilePath, &tiles) || !readBitmap(backgroundPath, &patterns))
        return 1;
    if (shot.width != 640 || shot.height != 480 || tiles.width != 463 || tiles.height != 449 || patterns.width != 396 ||
        patterns.height != 360) {
        std::fprintf(stderr, "check_all_codes: unexpected bitmap sizes\n");
        return 1;
    }
    std::ifstream stateFile(statePath);
    std::stringstream state;
    state << stateFile.rdbuf();
    double viewX = -1, viewY = -1, editor = -1, background = -1, cursorX = -1, cursorY = -1;
    if (!stateNumber(state.str(), "viewX", &viewX) || !stateNumber(state.str(), "viewY", &viewY) ||
        !stateNumber(state.str(), "editorMode", &editor) || !stateNumber(state.str(), "backgroundIndex", &background) ||
        !stateNumber(state.str(), "playerX", &cursorX) || !stateNumber(state.str(), "playerY", &cursorY)) {
        std::fprintf(stderr, "check_all_codes: %s lacks the view, mode, background or cursor\n", statePath);
        return 1;
    }
    if (viewX != 0 || viewY != 0 || editor != 1 || background != kLevelBackground) {
        std::fprintf(stderr,
                     "check_all_codes: expected the editor at view (0, 0) with background %d; got view "
                     "(%g, %g), editorMode %g, background %g\n",
                     kLevelBackground, viewX, viewY, editor, background);
        return 1;
    }

    int badCells = 0, checked = 0;
    for (int r = 0; r < kVisibleRows; ++r)
        for (int c = 0; c < kVisibleColumns; ++c) {
            // The cursor flickers over the cell it stands on; that cell cannot be checked.
            const int x0 = c * 33, y0 = r * 30;
            if ((c == 0 && r == 0) ||
                (cursorX < x0 + 33 && cursorX + 33 > x0 && cursorY < y0 + 30 && cursorY + 30 > y0))
                continue;
            const int code = codeAt(c, r);
            // The level's pattern lies under every cell; codes 85..100 and 34 replace it with a pattern.
            int pattern = kLevelBackground;
            if (code >= 85 && code <= 100) pattern = code - 85;
            const int px = pattern % 4 * 99 + x0 % 99, py = pattern / 4 * 90 + y0 % 90;
            const int lx = kLevelBackground % 4 * 99 + x0 % 99, ly = kLevelBackground / 4 * 90 + y0 % 90;
            const bool tiled = code != 34 && !(code >= 85 && code <= 100);
            int wrong = 0;
            uint32_t firstGot = 0, firstWant = 0;
            int firstX = 0, firstY = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 33; ++x) {
                    uint32_t want = pixel16(patterns, px + x, py + y);
                    if (tiled) {
                        const uint32_t t = pixel16(tiles, code % 14 * 33 + x, code / 14 * 30 + y);
                        want = t == kKey16 ? pixel16(patterns, lx + x, ly + y) : t;
                    }
                    const uint32_t got = pixel16(shot, x0 + x, y0 + y);
                    if (got != want && wrong++ == 0) firstGot = got, firstWant = want, firstX = x, firstY = y;
                }
            ++checked;
            if (wrong) {
                ++badCells;
                std::printf("cell (%d, %d) code %d: %d pixels differ, first at (%d, %d): 0x%04X, expected 0x%04X\n", c,
                            r, code, wrong, firstX, firstY, firstGot, firstWant);
            }
        }
    std::printf("%d of %d cells as expected\n", checked - badCells, checked);
    return badCells ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5) return check(argv[1], argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: check_all_codes SHOT.bmp STATE.json TILEMAP.bmp BACKGROUND.bmp\n");
    return 2;
}
