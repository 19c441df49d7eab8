// Play tests: the whole program on the headless host, playing a level written as a text grid.
#pragma once
#include <string>
#include <vector>

#include "core/objects.h"
#include "core/shared_state.h"
#include "level/grid.h"
#include "level_grid_fixture.h"
#include "platform/input.h"
#include "program_fixture.h"

// Puts the ball with its sprite's top-left at (x, y), moving as given, free to steer.
inline void placeBall(float x, float y, float dirY = 1, float vx = 0) {
    playerX = x;
    playerY = y;
    playerDirY = dirY;
    playerVX = vx;
    steerLock = 0;
    idleFrames = 0;
}

class PlayTest : public ProgramTest {
protected:
    // Starts the program, stores the level, switches to play with Tab and starts the level with
    // Space. The next frame is the first in which the ball moves, with a frame factor of
    // tickMs / 15.
    void play(const std::vector<std::string>& rows, uint32_t tickMs = 15) {
        start();
        level_fixture::levelFromGrid(rows);
        headless.tickStep = tickMs;
        tap(kKeyTab);
        ASSERT_EQ(editorMode, 0);
        frames(1);
        tap(kKeySpace);
        ASSERT_EQ(startWait, 0);
        headless.playedSounds.clear();
    }

    static GameObject* player() { return objectList.head; }
    static TileCode cell(int column, int row) { return playfieldCell(column, row); }

    static int count(ObjectKind kind) {
        int n = 0;
        for (const GameObject* o = objectList.head; o; o = o->next) n += o->kind == kind;
        return n;
    }
    static GameObject* first(ObjectKind kind) {
        for (GameObject* o = objectList.head; o; o = o->next)
            if (o->kind == kind) return o;
        return nullptr;
    }
    int soundCount(const std::string& name) const {
        int n = 0;
        for (const PlayedSound& s : headless.playedSounds) n += s.name == name;
        return n;
    }
    // Runs frames until the condition holds (at most `limit`); returns how many ran.
    template <class F>
    int framesUntil(F condition, int limit = 1000) {
        int n = 0;
        while (!condition() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};
