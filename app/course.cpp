// The course, the level's clock and the completion's record; the clear check in the background
// for levels of the course whose par is not known yet.
#include "app/course.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/best_times.h"
#include "app/clear_check.h"
#include "core/classic.h"
#include "core/keys.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "core/time_unit.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "graphics/view.h"
#include "level/check_folder.h"
#include "level/level_file.h"
#include "platform/child_process.h"
#include "sound/sound.h"
#include "ui/course_screens.h"
#include "ui/notice.h"

namespace {

struct CourseLevel {
    int number = 0;
    uint8_t bytes[kLevelFileSize] = {};
    int timeCs = -1;        // this course's play of it
    bool parTried = false;  // the clear check ran on it in this course
};

// The user's own level while a course plays, put back when it ends.
struct KeptLevel {
    LevelBuffer buffer{}, stored{};
    int background = 0, storedBackgroundIndex = 0;
    int viewX = 0, viewY = 0;
};

// The clear check of a course level whose par is unknown: a `--solve` child process.
struct ParCheck {
    ChildProcess process;
    CheckFolder folder;
    std::string output;
    uint8_t level[kLevelFileSize] = {};
    bool running = false;
};

std::string givenFolder, samplesFolder;
bool parChecksOn = true;
char levelNotice[64];  // the notice naming the course's level: it lives while shown
std::vector<CourseLevel> course;
KeptLevel kept;
ParCheck parCheck;

// The level_NNN.lvl files of the folder that read as levels, in number order.
std::vector<CourseLevel> readCourse(const std::string& folder) {
    std::vector<CourseLevel> levels;
    for (int n = 0; n < 1000; ++n) {
        const int digits[3] = {n / 100, n / 10 % 10, n % 10};
        char name[14];
        levelFileName(digits, name);
        CourseLevel l;
        l.number = n;
        if (readLevelBytes((folder + "/" + name).c_str(), l.bytes) == 0) levels.push_back(l);
    }
    return levels;
}

// The course's level i becomes the level: as stored, so no unsaved work is made of it.
void placeLevel(int i) {
    levelFromBytes(course[size_t(i)].bytes);
    storedBuffer = levelBuffer;
    storedBackground = backgroundIndex;
}

void endParCheck() {
    if (!parCheck.running && parCheck.folder.path.empty()) return;
    endChildProcess(&parCheck.process);
    removeCheckFolder(&parCheck.folder);
    parCheck.running = false;
    parCheck.output.clear();
}

// Starts the check on the course's level being played, when its par is unknown and no check runs.
void startParCheck() {
    if (!parChecksOn || parCheck.running || courseIndex >= int(course.size())) return;
    CourseLevel& level = course[size_t(courseIndex)];
    const uint8_t* bytes = level.bytes;
    if (level.parTried || timesOfLevel(bytes).parCs >= 0) return;
    level.parTried = true;  // once a course: a level the check cannot complete is not tried again
    std::string program = clearCheckProgram();
    if (program.empty() || makeCheckFolder(checkFolderParent(), &parCheck.folder) != 0) return;
    std::string levelPath = parCheck.folder.path + "/level.lvl";
    if (createFileWith(levelPath.c_str(), bytes, kLevelFileSize) != 0) {
        removeCheckFolder(&parCheck.folder);
        return;
    }
    std::memcpy(parCheck.level, bytes, kLevelFileSize);
    char solve[] = "--solve", secondsOpt[] = "--seconds", seconds[] = "60", background[] = "--background";
    char* args[] = {program.data(), solve, levelPath.data(), secondsOpt, seconds, background, nullptr};
    if (startChildProcess(args, &parCheck.process) != 0) {
        removeCheckFolder(&parCheck.folder);
        return;
    }
    parCheck.output.clear();
    parCheck.running = true;
}

// The check's answer: "completed in N frames" is the level's par, N frames of 15 ms.
void readParCheck() {
    if (!parCheck.running) return;
    const bool going = readChildOutput(&parCheck.process, &parCheck.output);
    size_t end;
    while ((end = parCheck.output.find('\n')) != std::string::npos) {
        int frames = 0;
        if (std::sscanf(parCheck.output.c_str(), "completed in %d frames", &frames) == 1)
            recordLevelPar(parCheck.level, hundredthsOfUnits(float(frames)));
        parCheck.output.erase(0, end + 1);
    }
    if (going) return;
    parCheck.running = false;
    removeCheckFolder(&parCheck.folder);
    startParCheck();  // the next level may be playing by now
}

void endCourse() {
    endParCheck();
    courseActive = 0;
    courseTableShown = 0;
    courseLeaveChosen = 0;
    completionShown = 0;
    playClockOn = 0;
    playClockUnits = 0;
    menuOpen = 0;
    levelBuffer = kept.buffer;
    storedBuffer = kept.stored;
    backgroundIndex = kept.background;
    storedBackground = kept.storedBackgroundIndex;
    editorMode = 1;
    startWait = 0;
    applyLevelBuffer();
    snapView();
    viewX = kept.viewX, viewY = kept.viewY;
    drawPlayfield();
    course.clear();
    showNotice("the course is over: your level is back");
}

// "level 2 of 12" in the notice line, with the file's number.
void noticeCourseLevel() {
    std::snprintf(levelNotice, sizeof levelNotice, "level %d of %d (%03d) - esc leaves the course", courseIndex + 1,
                  courseLevelCount, course[size_t(courseIndex)].number);
    showNotice(levelNotice);
}

void setUpCourseLevel() {
    placeLevel(courseIndex);
    setUpLevel();
    drawPlayfield();
    playClockOn = 0;
    playClockUnits = 0;
    startParCheck();
}

}  // namespace

void setCourseFolders(const std::string& given, const std::string& samples, bool parChecks) {
    givenFolder = given;
    samplesFolder = samples;
    parChecksOn = parChecks;
}

std::string menuCourseFolder() {
    if (!givenFolder.empty()) return givenFolder;
    if (!readCourse(".").empty() || samplesFolder.empty()) return ".";
    return samplesFolder;
}

bool startCourse(const std::string& folder) {
    if (classicMode) return false;
    std::vector<CourseLevel> levels = readCourse(folder);
    if (levels.empty()) {
        showNotice("no levels to play in the course's folder");
        return false;
    }
    endParCheck();
    if (!courseActive) {
        // The user's level, as it is in the editor, waits for the course's end.
        if (!editorMode) applyLevelBuffer();
        kept.buffer = levelBuffer;
        kept.stored = storedBuffer;
        kept.background = backgroundIndex;
        kept.storedBackgroundIndex = storedBackground;
        kept.viewX = editorMode ? viewX : editorViewX;
        kept.viewY = editorMode ? viewY : editorViewY;
    }
    course = std::move(levels);
    courseActive = 1;
    courseIndex = 0;
    courseLevelCount = int(course.size());
    courseTableShown = 0;
    courseLeaveChosen = 0;
    completionShown = 0;
    menuOpen = 0;
    if (editorMode) editorViewX = kept.viewX, editorViewY = kept.viewY;
    editorMode = 0;
    tabHeld = 0;
    setUpCourseLevel();
    noticeCourseLevel();
    return true;
}

void courseFrame() {
    if (classicMode) return;
    if (courseRequested) {
        courseRequested = 0;
        startCourse(menuCourseFolder());
    }
    readParCheck();
    if (!courseActive) return;
    // Tab back to the editor, or the leave question's yes: the user's level comes back.
    if (courseLeaveChosen || editorMode) endCourse();
}

bool runCourseTable() {
    if (!courseTableShown) return false;
    uint8_t keys[256];
    readKeys(keys);
    const bool down = selectKeyDown(keys) || keyIsDown(keys, kKeyEsc);
    if (courseTableLatch) {
        if (!down) courseTableLatch = 0;
        return true;
    }
    if (down) {
        escapeLatch = 1;  // the Esc that leaves opens no menu
        endCourse();
        playSound(BLEEP10, 0);
        return false;
    }
    return true;
}

void beforeCompletionEnds() {
    if (classicMode || !courseActive || courseTableShown) return;
    GameObject* player = objectList.head;
    if (!player || dyingTimer(player) < 100 || dyingTimer(player) + frameFactor < 230) return;
    if (courseIndex + 1 < int(course.size())) {
        ++courseIndex;
        placeLevel(courseIndex);  // the dying step sets it up
        playClockOn = 0;
        playClockUnits = 0;
        startParCheck();
        noticeCourseLevel();
    } else {
        courseTableShown = 1;
        courseTableLatch = 1;
    }
}

void runPlayClock() {
    if (classicMode) return;
    if (editorMode) {
        playClockOn = 0;
        playClockUnits = 0;
        completionShown = 0;
        return;
    }
    GameObject* player = objectList.head;
    if (!player) return;
    if (completionShown && dyingTimer(player) < 100) {
        completionShown = 0;  // the level went on: a new play starts
        playClockOn = 0;
        playClockUnits = 0;
    }
    if (completionShown) return;
    if (startWait == 0 && dyingTimer(player) < 100 && !playClockOn) {
        playClockOn = 1;
        playClockScripted = 0;
    }
    if (playClockOn) playClockUnits += frameFactor;
    if (playClockOn && scriptedKeysSet()) playClockScripted = 1;
    if (dyingTimer(player) < 100 || !playClockOn) return;

    // The completion: its time, the level's best, the banner.
    playClockOn = 0;
    completionShown = 1;
    completionAge = 0;
    completionCs = hundredthsOfUnits(playClockUnits);
    uint8_t currentLevel[kLevelFileSize];
    levelToBytes(currentLevel);
    const LevelTimes before = timesOfLevel(currentLevel);
    // A found way's play shows its time but keeps no best: that is the par's business.
    completionBest = !playClockScripted && recordLevelTime(currentLevel, completionCs);
    completionOtherIsPar = before.parCs >= 0;
    completionOtherCs = before.parCs >= 0 ? before.parCs : before.bestCs;
    if (courseActive && courseIndex < int(course.size())) course[size_t(courseIndex)].timeCs = completionCs;
}

void drawCourseScreens(int, int vy) {
    if (classicMode) return;
    if (courseTableShown) {
        std::vector<CourseRow> rows;
        for (const CourseLevel& l : course) {
            const LevelTimes t = timesOfLevel(l.bytes);
            rows.push_back({l.number, l.timeCs, t.bestCs, t.parCs});
        }
        drawCourseTable(rows.data(), int(rows.size()));
        return;
    }
    const GameObject* player = objectList.head;
    drawCompletionBanner(player ? int(player->y) - vy : 0);
}

void stopCourse() { endParCheck(); }
