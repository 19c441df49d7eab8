// Saves without end, for the kill loop, from a step number on: every other save is to a new
// number (one of 40..79, removed first, then saved with the existence test), the others replace
// one of 00..39 (the existence test, then the confirmed overwrite). Every level is a single value
// in all its 481 bytes, so a torn or mixed file shows. Usage: save_loop START
#include <cstdlib>
#include <unistd.h>

#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_file.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    resetSharedState();
    clearLevelData();
    for (long i = std::atol(argv[1]);; ++i) {
        const bool fresh = i % 2 == 0;
        const int number = int((i / 2) % 40) + (fresh ? 40 : 0);
        const int value = int(1 + i % 200);
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r) levelCell(c, r) = value;
        backgroundIndex = value;
        saveDigits[0] = 0, saveDigits[1] = number / 10, saveDigits[2] = number % 10;
        if (fresh) {
            char name[14];
            levelFileName(saveDigits, name);
            unlink(name);
        }
        LevelSaveResult result = saveLevelFile(saveDigits);
        if (result.outcome == SaveOutcome::Exists) result = writeLevelFile(saveDigits);  // the confirmed overwrite
        if (result.outcome == SaveOutcome::Failed) return 1;
    }
}
