// The desktop program's entry: the command line, the levels folder, then the program on the SDL host.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/best_times.h"
#include "app/course.h"
#include "app/ending_signals.h"
#include "app/level_argument.h"
#include "app/program.h"
#include "app/sample_levels.h"
#include "app/settings.h"
#include "core/classic.h"
#include "core/shared_state.h"
#include "level/level_file.h"
#include "level/level_link.h"
#include "platform/sdl/sdl_host.h"
#include "solver/solve.h"
#include "ui/notice.h"

#ifndef VORBELLINE_PAGE_ADDRESS
// Used when the build defines no address of its own; `--link` hands it to levelLink() as the page
// to link to.
#define VORBELLINE_PAGE_ADDRESS "index.html"
#endif
#ifndef VORBELLINE_VERSION
#define VORBELLINE_VERSION "unknown"
#endif

namespace {

// Shared by the help text on stdout and the usage errors on stderr. An option added to the loop in
// main() needs its place here as well as in printHelp().
constexpr const char* kUsage =
    "usage: vorbelline [--window] [--scale sharp|fill|integer] [--levels DIR | --user-levels] [--course [DIR]] "
    "[--classic] [--help] [--version] [LINK|CODE|FILE]\n"
    "       vorbelline --solve FILE [--seconds N] [--out SCRIPT] [--map FILE]\n"
    "       vorbelline --link FILE";

void printHelp() {
    std::printf("%s\n\n", kUsage);
    // The help text is itself the format string, so a percent sign added to it would have to be
    // doubled; kUsage above goes through %s and has no such rule.
    std::printf(
        "A level editor with built-in test play for a bouncing-ball arcade game.\n\n"
        "  --window              start in a resizable window (Alt+Enter switches at any time)\n"
        "  --scale sharp         show the picture as large as fits, keeping its shape, every\n"
        "                        pixel as wide as the next: the largest whole multiple, then\n"
        "                        smoothed to the rest (default; --classic: fill)\n"
        "  --scale fill          as large as fits, each pixel the nearest one's colour\n"
        "  --scale integer       at the largest whole multiple that fits (black bars around)\n"
        "  --levels DIR          keep level files in DIR (created when missing) instead of the\n"
        "                        current directory\n"
        "  --user-levels         keep level files in $XDG_DATA_HOME/vorbelline (as started from\n"
        "                        the desktop and by make run); its first use brings the\n"
        "                        sample levels 001 .. 012, never over a file that is there\n"
        "  --course [DIR]        play the levels of DIR (by default the sample levels) one\n"
        "                        after another, with a table of times at the end; best times\n"
        "                        are kept in $XDG_STATE_HOME/vorbelline/times.ini\n"
        "  --solve FILE [--seconds N] [--out SCRIPT] [--map FILE]\n"
        "                        the clear check: search for a way through the level FILE (60 s\n"
        "                        by default), verify it, write it as a replay script; exit 0\n"
        "                        when found, 4 when the level cannot be completed (counted\n"
        "                        blocks no play can reach), 3 when no way was found in the\n"
        "                        time (with the blocks no play tried broke); --map writes\n"
        "                        where the ball got to as a 24 x 20 text grid\n"
        "  --link FILE           print the level FILE as a link (its code after \"#l=\") and exit\n"
        "  LINK|CODE|FILE        start with that level open in the editor: a level link, its\n"
        "                        code alone, or a level file of any name\n"
        "  --classic             the classic screens and sounds only, without help, outlines,\n"
        "                        notices, music or settings\n"
        "  --help                print this help and exit\n"
        "  --version             print the version and exit\n\n"
        "Keys: Tab switches between editor and play, Esc opens the menu, F12 quits.\n");
}

// Returns the exit code so that main() can report and leave in one statement. For example,
// `--scale big` prints "--scale takes sharp, fill or integer, not 'big'" followed by the usage,
// and the program ends with 2.
int usageError(const char* what, const char* arg) {
    std::fprintf(stderr, "vorbelline: %s '%s'\n%s\n", what, arg, kUsage);
    return 2;
}

// The user's data folder for the program: $XDG_DATA_HOME/vorbelline, by default ~/.local/share.
std::string userLevelsFolder() {
    // An XDG_DATA_HOME that is unset, empty or relative falls through to HOME. The empty string
    // returned when neither is absolute is the failure signal, which main() turns into a usage
    // error.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/vorbelline";  // relative ones are invalid
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";  // unset, empty or relative: no home to use
    return std::string(home) + "/.local/share/vorbelline";
}

// Level files are read and written in the current directory: make the folder that.
bool enterLevelsFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test reuses ec, so the message carries the system's reason when there is one, and
    // "not a folder" when the path exists but is something else.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "vorbelline: cannot use '%s' for levels: %s\n", dir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    // This moves the whole process: every relative path used afterwards counts from the levels
    // folder. Paths meant from the starting folder must be read or made absolute before this call.
    std::filesystem::current_path(dir, ec);
    if (ec) {
        std::fprintf(stderr, "vorbelline: cannot enter '%s': %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// An option's value: "--name value" or "--name=value"; null when missing.
const char* valueOf(int argc, char** argv, int* i, const char* name) {
    const size_t n = std::strlen(name);
    if (std::strncmp(argv[*i], name, n) != 0) return nullptr;
    // `--scale=fill` has '=' at index 7, so the result points at "fill" inside the same argument
    // and the index stays put. `--levels=` yields an empty string rather than null, which is why
    // callers that need a real value also test its first character.
    if (argv[*i][n] == '=') return argv[*i] + n + 1;
    // The caller's index moves onto the value, so the loop in main() does not read it again as an
    // argument of its own. The next word is taken whatever it looks like, even with a leading
    // dash.
    if (argv[*i][n] == '\0' && *i + 1 < argc) return argv[++*i];
    return nullptr;
}

// The character after the name must end it or be '=', so `--levels=x` matches "--levels" while
// `--levelsx` does not and ends up as an unknown option.
bool optionNamed(const char* arg, const char* name) {
    const size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

// --link FILE: prints the level's link; 2 with the reason when FILE is no level file.
int printLevelLink(const char* path) {
    uint8_t bytes[kLevelFileSize];
    const int error = readLevelBytes(path, bytes);
    if (error != 0) {
        std::fprintf(stderr, "vorbelline: cannot read the level '%s': %s\n", path, levelReadError(error));
        return 2;
    }
    std::printf("%s\n", levelLink(bytes, VORBELLINE_PAGE_ADDRESS).c_str());
    // Output is buffered, so a full disk or closed pipe may show up only at the flush. Checking
    // both results lets a script see 1 instead of taking a lost link for success.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

// The running executable's own path: argv[0] may be a bare name found on PATH.
static std::string executablePath(const char* argv0) {
    // The link under /proc is Linux's; where it cannot be read, the name the program was started
    // by has to do.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

int main(int argc, char** argv) {
    // All arguments are searched first, so `--solve` takes effect wherever it stands.
    // solveCommand() gets the whole command line because the loop below knows nothing of
    // `--seconds`, `--out` or `--map` and would refuse them.
    for (int i = 1; i < argc; ++i)
        if (optionNamed(argv[i], "--solve")) return solveCommand(argc, argv);  // headless: no window
    SdlHostOptions options;
    std::string levels;
    bool userLevels = false;
    bool levelNamed = false;
    bool scalingNamed = false;
    bool coursePlayed = false;
    std::string courseFolder;
    LevelArgument level;  // lives for the whole run: its notice is shown from it
    // Arguments are taken from left to right and the first bad one ends the program. `--help`,
    // `--version` and `--link` act at once, so whatever follows them is not looked at.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            printHelp();
            return 0;
        }
        if (!std::strcmp(arg, "--version")) {
            std::printf("vorbelline %s\n", VORBELLINE_VERSION);
            return 0;
        }
        if (optionNamed(arg, "--link")) {
            const char* v = valueOf(argc, argv, &i, "--link");
            if (!v || !*v) return usageError("missing level file for", arg);
            return printLevelLink(v);
        }
        if (!std::strcmp(arg, "--window")) {
            options.windowed = true;
        } else if (!std::strcmp(arg, "--classic")) {
            // Only recorded here; the choices main() bases on it are made after the loop, so the
            // option's position among the others does not matter.
            classicMode = true;
        } else if (!std::strcmp(arg, "--user-levels")) {
            levels = userLevelsFolder();
            if (levels.empty()) return usageError("no absolute HOME or XDG_DATA_HOME for", arg);
            userLevels = true;
        } else if (optionNamed(arg, "--scale")) {
            const char* v = valueOf(argc, argv, &i, "--scale");
            if (!v) return usageError("missing value for", arg);
            if (!std::strcmp(v, "sharp")) options.scaling = PictureScaling::Sharp;
            else if (!std::strcmp(v, "integer")) options.scaling = PictureScaling::Whole;
            else if (!std::strcmp(v, "fill")) options.scaling = PictureScaling::Fill;
            else return usageError("--scale takes sharp, fill or integer, not", v);
            // Tells an explicit `--scale sharp` from the default, so that `--classic` replaces
            // only a scaling nobody asked for.
            scalingNamed = true;
        } else if (!std::strcmp(arg, "--course")) {
            coursePlayed = true;
            // A next word that is no folder is left for the loop: `--course 005.lvl` plays the
            // sample course and takes 005.lvl as the level argument. A folder is made absolute at
            // once, because the current directory may change before the course starts.
            std::error_code ec;
            // The folder is optional: the next argument when it names one.
            if (i + 1 < argc && argv[i + 1][0] != '-' && std::filesystem::is_directory(argv[i + 1], ec))
                courseFolder = std::filesystem::absolute(argv[++i], ec).string();
        } else if (optionNamed(arg, "--levels")) {
            const char* v = valueOf(argc, argv, &i, "--levels");
            if (!v || !*v) return usageError("missing folder for", arg);
            levels = v;
            // The later of `--levels` and `--user-levels` decides. Clearing the flag keeps the
            // sample levels from being copied into a folder the user named.
            userLevels = false;
        } else if (arg[0] != '-' && !levelNamed) {
            // The level is read before the levels folder is entered, so a relative file name
            // counts from where the program was started. It is opened only once the program is
            // running. A second such argument falls through to the usage error below.
            std::string error;
            if (!readLevelArgument(arg, &level, &error)) {
                std::fprintf(stderr, "vorbelline: %s\n", error.c_str());
                return 2;
            }
            levelNamed = true;
        } else {
            return usageError(arg[0] == '-' ? "unknown option" : "unexpected argument", arg);
        }
    }
    // NOTE: the resources are built in, so nothing else depends on the current directory.
    if (!levels.empty() && !enterLevelsFolder(levels)) return 1;
    // The user's own folder gets the sample levels on its first use; a failure there is reported
    // and the program starts anyway.
    if (userLevels) copySampleLevels(sampleLevelsFolder(executablePath(argc > 0 ? argv[0] : "")), ".");

    const std::string samples = sampleLevelsFolder(executablePath(argc > 0 ? argv[0] : ""));
    if (coursePlayed && courseFolder.empty()) courseFolder = samples;
    if (coursePlayed && courseFolder.empty()) {
        std::fprintf(stderr, "vorbelline: no sample levels found for --course; name a folder\n");
        return 2;
    }
    // Called with or without `--course`; without it the course folder is empty and only the
    // samples folder may be known.
    setCourseFolders(courseFolder, samples);

    options.gamepads = !classicMode;
    // Under --classic the picture is scaled as it always was, unless asked otherwise.
    if (!scalingNamed && classicMode) options.scaling = PictureScaling::Fill;
    // The remembered volumes, music and window choice; --window wins over the last choice.
    if (!classicMode) useSettingsFile(settingsPath());
    Settings remembered;
    const SettingsRead read = loadSettings(&remembered);
    // Remembered settings can only turn the window on: a remembered full screen leaves `--window`
    // in force.
    if (read == SettingsRead::Read && !remembered.fullScreen) options.windowed = true;
    if (read == SettingsRead::Damaged)
        std::fprintf(stderr, "vorbelline: the settings file %s is damaged; the defaults are used\n",
                     settingsPath().c_str());

    options.relativeMouseAt640 = classicMode;
    options.quickClicks = options.quickKeys = !classicMode;
    keepWorkThroughSignals();  // before the window system, which would take INT and TERM otherwise
    options.onLostDisplay = endOnLostDisplay;
    setSdlHostOptions(options);
    setHost(sdlHost());
    // The host and its options have to be in place by now. What follows, from opening the level to
    // starting the course, needs the started program.
    if (!startProgram()) return 1;  // the reason is on stderr (and in a message box)
    if (levelNamed) openLevelArgument(level);
    if (!classicMode) useTimesFile(timesPath());
    if (coursePlayed && classicMode)
        std::fprintf(stderr, "vorbelline: --classic has no course; --course is left out\n");
    // Comes after the level argument is opened and the times file is named, so with both a level
    // and a course given, the course starts last.
    if (coursePlayed && !classicMode) startCourse(courseFolder);
    // The damage was already reported on stderr; the notice on screen waits until the program has
    // started and gives way to one that is still showing.
    if (read == SettingsRead::Damaged && noticeMs <= 0) showNotice("settings file damaged, defaults used");
    // The work is done inside the call; the loop ends when it returns false.
    while (runUntilFrame()) {}
    // The result must stay the exit code, since a failed last write of unsaved work is reported to
    // the caller as 1.
    return finishProgram();
}
