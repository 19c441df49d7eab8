// Saves without end, for the kill loop: level numbers from a start number on, each either new
// (saved with the existence test) or existing (overwritten), every level a single value in all
// its 481 bytes, so a torn file shows. Usage: save_loop START
#include <cstdlib>

#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_file.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    resetSharedState();
    clearLevelData();
    for (long i = std::atol(argv[1]);; ++i) {
        const int number = int(i % 40);  // forty names: the first round new, later rounds existing
        const int value = int(1 + i % 200);
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r) levelCell(c, r) = value;
        backgroundIndex = value;
        saveDigits[0] = 0, saveDigits[1] = number / 10, saveDigits[2] = number % 10;
        levelExists = levelSaved = saveFailed = 0;
        saveLevelFile();
        if (levelExists) writeLevelFile();  // the confirmed overwrite
        if (saveFailed) return 1;
    }
}
