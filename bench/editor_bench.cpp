// The editor's and the menu's frames against baselines of the same run: a painting frame
// against a frame that does not paint, the palette and the instructions page against the same
// number of plain keyed copies from the tile sheet, and floating cells drawn see-through against
// plain keyed copies of as many cells.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "core/classic.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "editor/palette.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"
#include "platform/headless/headless_host.h"
#include "ui/font.h"
#include "ui/instructions.h"

namespace {

HeadlessHost benchHost;

bool startEditor(benchmark::State& state) {
    setHost(&benchHost);
    resetProgramState();
    if (startProgram()) return true;
    state.SkipWithError("start-up failed");
    return false;
}

void stopEditor() {
    finishProgram();
    resetProgramState();
}

// A whole frame in the editor with the left button held: a drawCell (two, with the background
// under the tile) every frame.
void BM_PaintingFrame(benchmark::State& state) {
    if (!startEditor(state)) return;
    currentTile = 13;
    benchHost.setButton(0, true);
    for (auto _ : state) {
        benchHost.moveMouse(33, 0);  // a new cell now and then, as a hand paints
        runUntilFrame();
        if (playerX >= 760) benchHost.moveMouse(-760, 0);
    }
    benchHost.setButton(0, false);
    stopEditor();
}
BENCHMARK(BM_PaintingFrame);

void BM_PaintingFrame_Baseline(benchmark::State& state) {
    if (!startEditor(state)) return;
    currentTile = 13;
    for (auto _ : state) {
        benchHost.moveMouse(33, 0);
        runUntilFrame();
        if (playerX >= 760) benchHost.moveMouse(-760, 0);
    }
    stopEditor();
}
BENCHMARK(BM_PaintingFrame_Baseline);

void BM_PaletteFrame(benchmark::State& state) {
    if (!startEditor(state)) return;
    palettePage = 2;  // with the sliding crawler entries
    for (auto _ : state) {
        drawPalette();
        benchmark::ClobberMemory();
    }
    stopEditor();
}
BENCHMARK(BM_PaletteFrame);

// 25 keyed 33 x 30 copies from the sheet to the palette's places.
void BM_PaletteFrame_Baseline(benchmark::State& state) {
    if (!startEditor(state)) return;
    for (auto _ : state) {
        for (int e = 0; e < kPaletteEntries; ++e) {
            const Rect r = tileSheetRect(e);
            backBuffer->bltFast(187 + 37 * (e % 5), 115 + 35 * (e / 5), TileSurface, &r, kBltSrcColorKey);
        }
        benchmark::ClobberMemory();
    }
    stopEditor();
}
BENCHMARK(BM_PaletteFrame_Baseline);

void BM_InstructionsScreen(benchmark::State& state) {
    if (!startEditor(state)) return;
    for (auto _ : state) {
        drawInstructions();
        benchmark::ClobberMemory();
    }
    stopEditor();
}
BENCHMARK(BM_InstructionsScreen);

// The same copies without the page around them: 20 x 16 whole tiles, then one 10 x 14 glyph
// copy for every glyph the text draws.
void BM_InstructionsScreen_Baseline(benchmark::State& state) {
    if (!startEditor(state)) return;
    int glyphs = 0;
    for (const char* line : kInstructionLines)
        for (const char* p = line; *p; ++p) glyphs += (*p != ' ') + (*p == 'm' || *p == 'w');
    const Rect tile = tileSheetRect(122), glyph{0, 420, 10, 434};
    for (auto _ : state) {
        for (int y = 0; y < 480; y += 30)
            for (int x = 0; x < 640 - 33; x += 33) backBuffer->bltFast(x, y, TileSurface, &tile, kBltSrcColorKey);
        for (int y = 0; y < 480; y += 30) backBuffer->bltFast(627, y, TileSurface, &tile, kBltSrcColorKey);
        for (int g = 0; g < glyphs; ++g)
            backBuffer->bltFast(10 + g % 30 * 10, 20 + g / 30 * 20, TileSurface, &glyph, kBltSrcColorKey);
        benchmark::ClobberMemory();
    }
    stopEditor();
}
BENCHMARK(BM_InstructionsScreen_Baseline);

}  // namespace

// A whole level of cells floating under the cursor, drawn see-through over the view every frame,
// against the same frame with the cells of the screen (19 x 16) copied plainly over it, keyed.
void floatingFrames(benchmark::State& state, bool seeThrough) {
    if (!startEditor(state)) return;
    classicMode = false;
    editorTool = 4;  // select
    for (int i = 0; i < 480; ++i) floatCodes[i] = i % 60;
    for (auto _ : state) {
        floatColumns = seeThrough ? 24 : 0;
        floatRows = seeThrough ? 20 : 0;
        runUntilFrame();
        if (seeThrough) continue;
        for (int c = 0; c < 19; ++c)
            for (int r = 0; r < 16; ++r) {
                const Rect sheet = tileSheetRect((c * 20 + r) % 60);
                backBuffer->bltFast(c * 33, r * 30, TileSurface, &sheet, kBltSrcColorKey);
            }
        benchmark::ClobberMemory();
    }
    floatColumns = floatRows = 0;
    classicMode = true;
    stopEditor();
}
void BM_FloatingLevelFrame(benchmark::State& state) { floatingFrames(state, true); }
BENCHMARK(BM_FloatingLevelFrame);
void BM_FloatingLevelFrame_Baseline(benchmark::State& state) { floatingFrames(state, false); }
BENCHMARK(BM_FloatingLevelFrame_Baseline);
