// vorbelline-replay SCRIPT: runs the real program on the headless host, driven by a script.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/best_times.h"
#include "app/course.h"
#include "app/program.h"
#include "core/classic.h"
#include "core/shared_state.h"
#include "core/state_snapshot.h"
#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "sound/sound_objects.h"
#include "tools/replay/image_write.h"
#include "tools/replay/input_commands.h"
#include "tools/replay/script.h"
#include "tools/replay/state_dump.h"
#include "tools/replay/wave_write.h"
#include "ui/level_load.h"

namespace {

// Runs a script against the program: main parses the script in full, starts the program on the
// headless host and hands each command to run, which feeds input, advances frames or writes a
// file. The commands share the state kept here: the host, the frame count, the recording and the
// saved run. programRunning turns false when the program ends by itself, and finishProgram is
// called only while it is true. A recording stays in memory until finishAudio writes it.
HeadlessHost headless;
int framesRun = 0;
bool programRunning = false;

// The audio recording: the mixer's output for each frame's time since the `audio` command,
// written out when the next one comes or the script ends.
constexpr int kAudioRate = 44100;  // what the headless host's output runs at
// Empty while no recording is on; recordFrameAudio and finishAudio both go by that.
std::string audioPath;
std::vector<int16_t> audioSamples;
uint64_t audioClock = 0;       // time recorded so far in milliseconds times kAudioRate
uint64_t audioDeepFrames = 0;  // frames of the recording the limiter lowered by more than 3 dB

// A running count, so callers take the difference of two readings; 0 without a sound device.
uint64_t limiterDeepFrames() { return soundDevice ? soundDevice->limiterMeter().deepFrames : 0; }

// Appends the output of one frame's time (the tick step) to the recording.
void recordFrameAudio() {
    if (audioPath.empty()) return;
    // The clock keeps the fraction of a sample frame that one tick leaves over. With a tick step
    // of 16 it grows by 705600 a frame: the first frame yields 705 sample frames, the second 1411
    // - 705 = 706, so the recording does not drift from the program's time.
    const uint64_t before = audioClock / 1000;
    audioClock += uint64_t(headless.tickStep) * kAudioRate;
    const int frames = int(audioClock / 1000 - before);
    const size_t at = audioSamples.size();
    // Two samples a frame, left and right. The resize may move the buffer, so the pointer for the
    // mixer is taken after it.
    audioSamples.resize(at + 2 * size_t(frames));
    const uint64_t deepBefore = limiterDeepFrames();
    mixSoundOutput(audioSamples.data() + at, frames);
    audioDeepFrames += limiterDeepFrames() - deepBefore;
}

// Writes the recording, if one is on, and ends it. The path is cleared before the write, so when
// the write fails, the second call that main makes on its way out finds nothing to do and does not
// try again.
bool finishAudio(std::string* error) {
    if (audioPath.empty()) return true;
    const std::string path = audioPath;
    audioPath.clear();
    // The comma sets the message first and then returns false; the other failures here are written
    // the same way.
    if (!writeStereoWave(path, audioSamples, kAudioRate)) return *error = "cannot write '" + path + "'", false;
    // Half the samples are frames: 88200 samples are 44100 frames, printed as 1.0 s.
    std::printf("audio %s: %.1f s, the limiter lowered %.1f ms of it by more than 3 dB\n", path.c_str(),
                double(audioSamples.size() / 2) / kAudioRate, 1000.0 * double(audioDeepFrames) / kAudioRate);
    return true;
}
// What `save` kept for `restore`: the game state, and the clock and frame count beside it.
struct SavedRun {
    // Empty until the first save, which is how restore knows that there is nothing to go back to.
    std::vector<unsigned char> state;
    uint32_t clock = 0;
    int frames = 0;
};
SavedRun savedRun;

// Loads a level file into the editor through the program's own loader, as the menu does.
bool loadLevel(const std::string& path, std::string* error) {
    // The result is 0 or an errno value. EINVAL gets a message of its own, the others the system's
    // text.
    const int failure = loadLevelFrom(path.c_str());
    if (failure == EINVAL) return *error = "'" + path + "' is no level file (a regular file of 481 bytes)", false;
    if (failure) return *error = "cannot read level file '" + path + "': " + std::strerror(failure), false;
    return true;
}

// Runs one command; false (with a message) when it cannot be carried out.
bool run(const Command& c, std::string* error) {
    switch (c.kind) {
    case CommandKind::Down:
    case CommandKind::Up:
    case CommandKind::Move:
    case CommandKind::Point:
    case CommandKind::Wheel:
    case CommandKind::Press:
    case CommandKind::Release: return applyInputCommand(headless, c);
    // Holds for the frames run after it, and sets how much sound each of them adds to a recording.
    case CommandKind::Tick: headless.tickStep = uint32_t(c.numbers[0]); return true;
    case CommandKind::Frames:
        // Once the program has ended, the remaining frames are skipped and the command still
        // succeeds. The call in which it ends is not counted in framesRun.
        for (int i = 0; i < c.numbers[0] && programRunning; ++i) {
            // Sounds from this index on were played during the coming frame and get its number,
            // counted from 1.
            const size_t heard = headless.playedSounds.size();
            programRunning = runUntilFrame();
            if (!programRunning) break;
            ++framesRun;
            for (size_t s = heard; s < headless.playedSounds.size(); ++s) headless.playedSounds[s].frame = framesRun;
            recordFrameAudio();
        }
        return true;
    case CommandKind::Shot:
        // Before the first presented frame there is no picture to write.
        if (headless.framesPresented == 0) return *error = "no frame has been presented yet", false;
        if (!writeSurfaceImage(headless.shownPicture(), 640, 480, c.text))
            return *error = "cannot write '" + c.text + "'", false;
        return true;
    case CommandKind::State:
        if (!writeStateJson(c.text, framesRun, headless.playedSounds))
            return *error = "cannot write '" + c.text + "'", false;
        return true;
    case CommandKind::Level:
        if (!programRunning) return *error = "the program has ended", false;
        return loadLevel(c.text, error);
    case CommandKind::Audio:
        // The previous recording must be written while its path and samples are still there; the
        // lines below replace both.
        if (!finishAudio(error)) return false;
        if (std::FILE* f = std::fopen(c.text.c_str(), "wb")) std::fclose(f);  // fail now, not at the end
        else return *error = "cannot write '" + c.text + "'", false;
        // Set only after the file could be opened, so a failed command leaves no recording on.
        audioPath = c.text;
        audioSamples.clear();
        audioClock = 0;
        audioDeepFrames = 0;
        return true;
    case CommandKind::Save:
        if (!programRunning) return *error = "the program has ended", false;
        savedRun.state.resize(savedStateSize());
        saveState(savedRun.state.data(), savedRun.state.size());
        savedRun.clock = headless.clock;
        savedRun.frames = framesRun;
        return true;
    case CommandKind::Restore:
        if (!programRunning) return *error = "the program has ended", false;
        if (savedRun.state.empty()) return *error = "nothing saved yet", false;
        // The saved run itself is not changed, so one save can be restored many times. The
        // recording and the list of played sounds are not rewound: they go on from where they
        // were.
        restoreState(savedRun.state.data(), savedRun.state.size());
        headless.clock = savedRun.clock;
        // Frame numbers repeat after this: saved at 100 and restored at 150, the next frame is 101
        // again.
        framesRun = savedRun.frames;
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf(
            "usage: vorbelline-replay [--classic] [--course DIR] SCRIPT | --fields | --help\n\n"
            "Runs the real program without a window or sound device, in the current directory,\n"
            "driven by the commands of SCRIPT (keys, mouse, frames; screenshots, state dumps and\n"
            "sound recordings written as it goes). The clear check, vorbelline --solve FILE --out\n"
            "SCRIPT, writes the ways it finds as such scripts.\n\n"
            "  --classic   run as vorbelline --classic runs: the classic screens and sounds only\n"
            "  --course DIR\n"
            "              play the levels of DIR as a course, as vorbelline --course DIR does, with\n"
            "              the best times kept in $XDG_STATE_HOME/vorbelline/times.ini\n"
            "  --fields    print the table of the shared fields a state dump holds, and exit\n"
            "  --help      print this help and exit\n\n"
            "Exit status: 0 when the script ran to its end, 2 for a wrong command line, a script\n"
            "that cannot be read or parsed, or a command that cannot be carried out.\n");
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--fields") {
        writeSharedFieldTable(stdout);
        return 0;
    }
    std::string courseFolder;
    bool coursePlayed = false;
    // Takes options off the front until one is not known, and leaves the last argument for the
    // script. For "--classic --course DIR SCRIPT" argc goes from 5 to 4 to 2, with argv[1] then
    // the script. A --course without both a folder and a script after it is not taken, and ends in
    // the usage message below.
    for (bool more = true; more && argc >= 3;) {
        more = false;
        if (std::string(argv[1]) == "--classic") {
            classicMode = true;
            --argc;
            ++argv;
            more = true;
        } else if (std::string(argv[1]) == "--course" && argc >= 4) {
            coursePlayed = true;
            courseFolder = argv[2];
            argc -= 2;
            argv += 2;
            more = true;
        }
    }
    if (argc != 2 || std::strncmp(argv[1], "--", 2) == 0) {  // no script, or an option not known
        if (argc == 2) std::fprintf(stderr, "vorbelline-replay: unknown option '%s'\n", argv[1]);
        std::fprintf(stderr, "usage: vorbelline-replay [--classic] [--course DIR] SCRIPT | --fields | --help\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "vorbelline-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream source;
    source << in.rdbuf();
    std::vector<Command> commands;
    int errorLine = 0;
    std::string error;
    // The whole script is parsed before the program starts, so a mistake in its last line shows
    // before any command has run or any file is written.
    if (!parseScript(source.str(), &commands, &errorLine, &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], errorLine, error.c_str());
        return 2;
    }

    // Comes before startProgram, so that the program starts on this host.
    setHost(&headless);
    programRunning = startProgram();
    // Not an error by itself: the commands still run, but frames does nothing and level, save and
    // restore fail.
    if (!programRunning) std::printf("the program ended during start-up\n");
    if (programRunning && coursePlayed) {
        setCourseFolders(courseFolder, "", false);  // no check in the background: the same pictures every run
        useTimesFile(timesPath());
        if (!startCourse(courseFolder)) {
            std::fprintf(stderr, "vorbelline-replay: no levels to play in '%s'\n", courseFolder.c_str());
            finishProgram();
            return 2;
        }
    }
    for (const Command& c : commands) {
        // Compared with the state after the command, so the message comes once, after the command
        // in which the program ended.
        const bool wasRunning = programRunning;
        if (!run(c, &error)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], c.line, error.c_str());
            // What was recorded up to the failed command is still written. A failure of that goes
            // to a string of its own and is dropped, since the command's error is already printed.
            std::string ignored;
            finishAudio(&ignored);
            if (programRunning) finishProgram();
            return 2;
        }
        if (wasRunning && !programRunning) std::printf("the program quit after frame %d\n", framesRun);
    }
    if (programRunning) {
        finishProgram();
        std::printf("the script ended after frame %d\n", framesRun);
    }
    // Writes the recording that no later audio command has ended.
    if (!finishAudio(&error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 2;
    }
    return 0;
}
