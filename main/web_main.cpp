// The browser page's entry: the levels, the recovery file, the settings and the best times in
// the page's lasting folder (IndexedDB, loaded before main runs and written back after every
// change: see web/files.js), the sample levels on the first visit, then the program one frame at
// a time, each frame called by the browser at the display's pace. A page that is hidden or left
// keeps its unsaved work at once. A level link in the address ("#l=" and the code) opens its
// level in the editor, as a load does.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/best_times.h"
#include "app/course.h"
#include "app/program.h"
#include "app/sample_levels.h"
#include "app/settings.h"
#include "core/classic.h"
#include "level/level_link.h"
#include "level/recovery.h"
#include "main/web_replay.h"
#include "platform/sdl/sdl_host.h"
#include "ui/level_load.h"
#include "ui/notice.h"

namespace {

constexpr const char* kLevelsFolder = "/data/levels";
constexpr const char* kSamplesFolder = "/samples";  // built into the page

// One frame of the program, called by the browser. Its own time (without the browser's wait for
// the display) goes to Module.frameWork when a benchmark has set that list up, and the end of the
// first frame is marked for the time to the first picture.
void oneFrame() {
    const double started = emscripten_get_now();
    const bool goesOn = runUntilFrame();
    EM_ASM(
        {
            if (!Module.firstPictureMs) Module.firstPictureMs = performance.now();
            if (Module.frameWork) Module.frameWork.push(performance.now() - $0);
        },
        started);
    if (goesOn) return;
    finishProgram();
    emscripten_cancel_main_loop();
    EM_ASM(Module.programEnded && Module.programEnded());
}

}  // namespace

// The page's address holds a level link (at the start, or when its "#l=" part changes): its
// level opens in the editor and the link leaves the address, so a reload keeps what is edited
// since. A bad link says why and changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void openLevelFromAddress() {
    char address[kLevelLinkMaxChars + 1];  // the longest link read, and one byte more
    const int length = EM_ASM_INT(
        {
            if (location.hash.indexOf("#l=") != 0) return -1;
            var text = location.href;
            history.replaceState(null, "", location.pathname + location.search);
            stringToUTF8(text, $0, $1);
            return lengthBytesUTF8(text);
        },
        address, int(sizeof address));
    if (length < 0) return;
    DecodedLink link;
    const LinkError error = decodeLevelLink(address, size_t(std::min(length, int(sizeof address) - 1)), &link);
    if (length >= int(sizeof address) || error != LinkError::None) {
        if (!classicMode) showNotice(linkErrorText(length >= int(sizeof address) ? LinkError::TooLong : error));
        return;
    }
    openLevelBytes(link.bytes);
    if (!classicMode) showNotice("level from a link");  // the classic screens show no notices
}

// The page is hidden or being left (web/files.js calls this): the unsaved level as the last
// frame left it goes into the recovery file now, not a second or two later.
extern "C" EMSCRIPTEN_KEEPALIVE void keepUnsavedWorkNow() { writeRecoveryInEmergency(); }

int main() {
    if (replayRequested()) {  // a test's fixed-clock run: no program until a script comes
        umask(022);
        prepareReplay(kSamplesFolder);
        return 0;
    }
    classicMode = EM_ASM_INT(return new URLSearchParams(location.search).has("classic") ? 1 : 0) != 0;
    umask(022);  // the page starts with a mask of 0777, which would make every new file unreadable
    setenv("XDG_CONFIG_HOME", "/data/config", 1);
    setenv("XDG_STATE_HOME", "/data/state", 1);  // the best times; every write is kept like the settings
    std::error_code ec;
    std::filesystem::create_directories(kLevelsFolder, ec);
    std::filesystem::current_path(kLevelsFolder, ec);
    if (ec) std::fprintf(stderr, "vorbelline: cannot use %s for levels: %s\n", kLevelsFolder, ec.message().c_str());
    copySampleLevels(kSamplesFolder, ".");

    if (!classicMode) useSettingsFile(settingsPath());
    Settings remembered;
    if (loadSettings(&remembered) == SettingsRead::Damaged)
        std::fprintf(stderr, "vorbelline: the settings file is damaged; the defaults are used\n");

    SdlHostOptions options;
    options.windowed = true;  // the page's canvas; the page scales it to the browser's window
    options.gamepads = !classicMode;
    options.browserPage = true;
    setSdlHostOptions(options);
    setHost(sdlHost());
    if (!startProgram()) return 1;
    setCourseFolders("", kSamplesFolder);
    if (!classicMode) useTimesFile(timesPath());
    openLevelFromAddress();
    // "?course" in the address plays the sample levels as a course from the start.
    const bool course = EM_ASM_INT(return new URLSearchParams(location.search).has("course") ? 1 : 0) != 0;
    if (course && !classicMode) startCourse(kSamplesFolder);
    EM_ASM(window.addEventListener(
        "hashchange", function() { Module._openLevelFromAddress(); }));
    emscripten_set_main_loop(oneFrame, 0, false);
    return 0;
}
