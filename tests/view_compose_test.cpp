// The back buffer is composed again only in the rows written since the last composition, while the
// view and the quadrant surfaces stay the same: every frame must equal the one a composition of
// the whole window gives. A run through the editor and play is made twice, the second time with
// every row of the back buffer counted as written before each frame (a whole composition), and
// the pictures are compared frame by frame, in classic mode and with the additions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "additions_fixture.h"
#include "app/program.h"
#include "core/classic.h"
#include "core/devices.h"
#include "platform/headless/headless_host.h"
#include "program_fixture.h"

namespace {

using Frames = std::vector<std::vector<uint8_t>>;

// One step of the run: what to do to the input before the frame.
using Step = std::function<void(HeadlessHost&)>;

std::vector<Step> runThroughEditorAndPlay() {
    std::vector<Step> steps;
    const auto idle = [](HeadlessHost&) {};
    const auto key = [&steps](uint8_t k, int held) {
        for (int i = 0; i < held; ++i) steps.push_back([k](HeadlessHost& h) { h.keyDown(k); });
        steps.push_back([k](HeadlessHost& h) { h.keyUp(k); });
    };
    for (int i = 0; i < 4; ++i) steps.push_back(idle);                                           // the cursor blinks
    for (int i = 0; i < 12; ++i) steps.push_back([](HeadlessHost& h) { h.moveMouse(23, 11); });  // across cells
    steps.push_back([](HeadlessHost& h) { h.setButton(0, true); });  // paint: the quadrants change
    for (int i = 0; i < 3; ++i) steps.push_back([](HeadlessHost& h) { h.moveMouse(33, 0); });
    steps.push_back([](HeadlessHost& h) { h.setButton(0, false); });
    steps.push_back([](HeadlessHost& h) { h.setButton(1, true); });  // the palette
    for (int i = 0; i < 3; ++i) steps.push_back([](HeadlessHost& h) { h.moveMouse(-20, 15); });
    steps.push_back([](HeadlessHost& h) { h.setButton(1, false); });
    key(0x22, 1);        // G: the grid over the level (with the additions)
    key(kKeyRight, 12);  // the view scrolls under the grid
    key(kKeyDown, 12);
    for (int i = 0; i < 10; ++i) steps.push_back([](HeadlessHost& h) { h.moveMouse(40, 30); });  // the view moves
    key(kKeyEsc, 1);                                                                             // the menu and back
    for (int i = 0; i < 3; ++i) steps.push_back(idle);
    key(kKeyEsc, 1);
    key(kKeySpace, 6);  // the whole level, held
    key(kKeyTab, 1);    // play
    key(kKeySpace, 1);
    for (int i = 0; i < 240; ++i)  // steered left and right: sprites, debris, the view scrolling
        steps.push_back([i](HeadlessHost& h) {
            h.keyUp(i / 40 % 2 ? kKeyLeft : kKeyRight);
            h.keyDown(i / 40 % 2 ? kKeyRight : kKeyLeft);
        });
    steps.push_back([](HeadlessHost& h) {
        h.keyUp(kKeyLeft);
        h.keyUp(kKeyRight);
    });
    key(kKeyTab, 1);  // back to the editor
    for (int i = 0; i < 4; ++i) steps.push_back(idle);
    return steps;
}

class ViewComposeTest : public ProgramTest {
protected:
    // Runs the steps from a fresh start on the sample level, one frame each, and keeps every
    // presented picture.
    Frames run(const std::vector<Step>& steps, bool wholeComposition) {
        HeadlessHost host;
        setHost(&host);
        resetProgramState();
        std::filesystem::copy_file(std::string(VORBELLINE_SOURCE_DIR) + "/levels/level_003.lvl", "unsaved_level.lvl",
                                   std::filesystem::copy_options::overwrite_existing);
        Frames frames;
        if (!startProgram()) {
            ADD_FAILURE() << "start-up failed";
            return frames;
        }
        for (const Step& step : steps) {
            step(host);
            if (wholeComposition && backBuffer) backBuffer->pixels();  // every row counts as written
            if (!runUntilFrame()) break;
            const Surface& shown = host.shownPicture();
            frames.emplace_back(shown.pixels(), shown.pixels() + size_t(shown.pitch()) * size_t(shown.height()));
        }
        finishProgram();
        resetProgramState();
        setHost(&headless);
        std::filesystem::remove("unsaved_level.lvl");
        return frames;
    }

    void expectSameFrames() {
        const std::vector<Step> steps = runThroughEditorAndPlay();
        const Frames onlyWritten = run(steps, false), whole = run(steps, true);
        ASSERT_EQ(onlyWritten.size(), steps.size());
        ASSERT_EQ(whole.size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i) ASSERT_TRUE(onlyWritten[i] == whole[i]) << "frame " << i + 1;
    }
};

TEST_F(ViewComposeTest, ComposingOnlyTheWrittenRowsGivesTheWholeCompositionsPictureInClassicMode) {
    expectSameFrames();
}

TEST_F(ViewComposeTest, ComposingOnlyTheWrittenRowsGivesTheWholeCompositionsPictureWithTheAdditions) {
    AdditionsOn on;
    expectSameFrames();
}

}  // namespace
