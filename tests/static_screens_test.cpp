// The whole-level view (Space held in the editor) and the key page (H) cover the whole screen and
// are kept while nothing they show changes: a frame then writes no row of the back buffer. When
// something changes, or something else wrote over them, the picture must be the one a drawing
// from scratch gives (every row of the back buffer counted as written).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "additions_fixture.h"
#include "core/devices.h"
#include "graphics/playfield.h"
#include "ui/notice.h"
#include "ui_menu_fixture.h"

namespace {

using Picture = std::vector<uint8_t>;

class StaticScreensTest : public MenuTest {
protected:
    AdditionsOn on;

    void SetUp() override {
        MenuTest::SetUp();
        firstInputSeen = 1;  // no start card
    }
    // One frame with the keys down as they are now.
    void frame() { frames(1); }
    static Picture picture() {
        const Surface& s = *backBuffer;  // const: reading counts as no write
        return Picture(s.pixels(), s.pixels() + size_t(s.pitch()) * size_t(s.height()));
    }
    // The picture the same state gives when drawn from scratch: every row counts as written
    // before one more frame without new input.
    Picture drawnFromScratch() {
        backBuffer->pixels();
        frame();
        return picture();
    }
    // Frames that must write nothing to the back buffer.
    void expectKept(int n, const char* what) {
        const uint64_t stamp = backBuffer->writeStamp();
        const Picture before = picture();
        frames(n);
        EXPECT_EQ(backBuffer->writeStamp(), stamp) << what << ": drawn again with nothing changed";
        EXPECT_TRUE(picture() == before) << what;
    }
};

TEST_F(StaticScreensTest, WholeLevelViewIsDrawnOnceAndKeptWhileNothingChanges) {
    hold({kKeySpace});
    frame();
    expectKept(5, "whole-level view");
    EXPECT_TRUE(picture() == drawnFromScratch());
}

TEST_F(StaticScreensTest, KeyPageIsDrawnOnceAndKeptWhileNothingChanges) {
    press({kKeyH});
    ASSERT_TRUE(helpState);
    expectKept(5, "key page in the editor");
    EXPECT_TRUE(picture() == drawnFromScratch());

    press({kKeyEsc});  // closed
    press({kKeyTab});  // play, the ball waiting at its start under the bobbing banner
    ASSERT_EQ(editorMode, 0);
    press({kKeyH});
    // The banner still bobs under the page each frame; the page draws again only those rows.
    for (int i = 0; i < 4; ++i) {
        frame();
        const Picture kept = picture();
        EXPECT_TRUE(kept == drawnFromScratch()) << "frame " << i;
    }
}

// Each change while the whole-level view is held: the picture changes, and it is the one drawn
// from scratch.
TEST_F(StaticScreensTest, WholeLevelViewIsDrawnAgainWhenWhatItShowsChanges) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a cell of the level", [] { drawCell(23, 19, 7); }},
        {"the paint cell", [this] { headless.moveMouse(66, 0); }},
        {"the view's window", [this] { headless.moveMouse(600, 400); }},
        {"a painted tile",
         [this] {
             currentTile = 13;
             headless.setButton(0, true);
         }},
    };
    hold({kKeySpace});
    for (const Case& c : cases) {
        const Picture before = picture();
        c.change();
        frames(20);  // the view has reached its place
        headless.setButton(0, false);
        frame();
        const Picture after = picture();
        EXPECT_FALSE(after == before) << c.what << ": not drawn again";
        EXPECT_TRUE(after == drawnFromScratch()) << c.what;
    }
}

// Rows written over either screen by anything else are drawn again, and only they: a band of
// rows in a table of places (the edges, across a backdrop row's edge under a line of text, the
// notice's line) is filled with other pixels before a frame.
TEST_F(StaticScreensTest, EitherScreenDrawsAgainTheRowsWrittenOverIt) {
    struct Band {
        int y0, y1;
    };
    const Band bands[] = {{0, 1}, {58, 62}, {89, 91}, {200, 201}, {440, 455}, {479, 480}};
    const std::function<void()> screens[] = {[this] { hold({kKeySpace}); }, [this] { press({kKeyH}); }};
    for (const auto& open : screens) {
        open();
        frame();
        for (const Band& b : bands) {
            SurfaceLock lock;
            ASSERT_EQ(backBuffer->lockRows(b.y0, b.y1, &lock), kOk);
            std::memset(lock.pixels + b.y0 * lock.pitch, 0x5A, size_t(b.y1 - b.y0) * lock.pitch);
            backBuffer->unlock();
            frame();
            const Picture kept = picture();
            EXPECT_TRUE(kept == drawnFromScratch())
                << "helpState " << int(helpState) << ", rows " << b.y0 << ".." << b.y1;
        }
        hold({});
    }
}

// A notice over either screen is drawn in its rows every frame; once it is gone the screen
// below it is whole again. Lost surfaces, restored, are drawn again from scratch too.
TEST_F(StaticScreensTest, EitherScreenComesBackWholeAfterANoticeAndAfterLostSurfaces) {
    struct Case {
        const char* what;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"whole-level view", [this] { hold({kKeySpace}); }, [this] { hold({}); }},
        {"key page", [this] { press({kKeyH}); }, [this] { press({kKeyEsc}); }},
    };
    for (const Case& c : cases) {
        c.open();
        frame();
        const Picture clean = picture();
        showNotice("music off");
        frame();
        EXPECT_FALSE(picture() == clean) << c.what << ": no notice";
        noticeMs = 1;  // the notice ends with the next frame
        frames(2);
        EXPECT_TRUE(picture() == clean) << c.what << ": the notice stayed";

        displayObject->loseAllSurfaces();
        frames(2);  // restored at the end of a frame, then drawn from again
        EXPECT_TRUE(picture() == clean) << c.what << ": after lost surfaces";
        expectKept(2, c.what);
        c.close();
        ASSERT_EQ(helpState, 0);
        ASSERT_EQ(menuOpen, 0);
    }
}

}  // namespace
