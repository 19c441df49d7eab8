// The clear check: workers search in parallel, the first solution is verified by replaying it
// with the whole program, then written as a replay script.
#include "solver/solve.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "level/check_folder.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "solver/check_steps.h"
#include "solver/play_sim.h"
#include "solver/reach_map.h"
#include "solver/search.h"
#include "solver/solution_script.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string level;
    std::string out;
    std::string map;  // where the ball got to, as a text grid
    double seconds = 60;
    bool background = false;   // from the editor: a line on stdout every second, lower priority
    // -1 means none was given. parse keeps only the low 32 bits of a given value, so it never
    // turns out negative: "--random-state -1" becomes 4294967295.
    int64_t randomState = -1;  // the editor's random state for its own playing of the found way
};

int usage(const char* why) {
    std::fprintf(stderr, "vorbelline: %s\nusage: vorbelline --solve FILE [--seconds N] [--out SCRIPT] [--map FILE]\n",
                 why);
    return 2;
}

// "--name value" or "--name=value": true when argv[*i] is that option; *value is null when it
// has none.
bool takeOption(int argc, char** argv, int* i, const char* name, const char** value) {
    const size_t n = std::strlen(name);
    if (std::strncmp(argv[*i], name, n) != 0 || (argv[*i][n] != '\0' && argv[*i][n] != '=')) return false;
    if (argv[*i][n] == '=') *value = argv[*i] + n + 1;
    else *value = *i + 1 < argc ? argv[++*i] : nullptr;
    return true;
}

bool parse(int argc, char** argv, Options* o, const char** why) {
    for (int i = 1; i < argc; ++i) {
        const char* v = nullptr;
        if (takeOption(argc, argv, &i, "--solve", &v)) {
            if (!v || !*v) return *why = "--solve takes a level file", false;
            o->level = v;
        } else if (takeOption(argc, argv, &i, "--out", &v)) {
            if (!v || !*v) return *why = "--out takes a file name", false;
            o->out = v;
        } else if (takeOption(argc, argv, &i, "--map", &v)) {
            if (!v || !*v) return *why = "--map takes a file name", false;
            o->map = v;
        } else if (!std::strcmp(argv[i], "--background")) {
            o->background = true;
        } else if (takeOption(argc, argv, &i, "--random-state", &v)) {
            if (!v) return *why = "--random-state takes a number", false;
            o->randomState = std::strtoll(v, nullptr, 10) & 0xffffffffll;
        } else if (takeOption(argc, argv, &i, "--seconds", &v)) {
            char* end = nullptr;
            o->seconds = v ? std::strtod(v, &end) : 0;
            if (!v || !end || *end || !(o->seconds > 0) || o->seconds > 86400)
                return *why = "--seconds takes a number of seconds", false;
        } else {
            return *why = "unknown or incomplete option", false;
        }
    }
    if (o->level.empty()) return *why = "--solve takes a level file", false;
    return true;
}

// What a worker sends back through its pipe.
struct Report {
    uint8_t solved = 0;
    int rounds = 0;
    int64_t framesSimulated = 0;
    int fewestBlocksLeft = 0;
    uint8_t broken[kLevelColumns * kLevelRows] = {};
    uint8_t visited[kLevelColumns * kLevelRows] = {};
    uint32_t inputCount = 0;
};

// A pipe may take fewer bytes than offered, so this goes on from where the last write stopped. A
// signal arriving before anything was written just repeats the call, and n of 0 succeeds at once.
bool writeAll(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// The counterpart of writeAll. A read of 0 means the write end was closed before n bytes came, as
// when a worker dies early, and counts as failure.
bool readAll(int fd, void* data, size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

// pid stays -1 for a worker that was never started. done is set when its pipe is taken up for
// reading; from then on the final clean-up leaves it alone, as its pipe is closed and its process
// reaped in that same pass.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    bool done = false;
    Report report;
    std::vector<uint8_t> inputs;
};

// SIGTERM, SIGINT or SIGHUP came: the workers are stopped and the check ends.
struct SolveStop {
    volatile sig_atomic_t requested = 0;
} solveStop;
void requestStop(int) { solveStop.requested = 1; }

// In the child: search, send the report, exit without running the program's shutdown.
[[noreturn]] void runWorker(int index, int count, int fd, Clock::time_point deadline) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a worker never outlives the check
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    const SearchResult r = searchShare(index, count, true, deadline);
    Report report;
    report.solved = r.solved;
    report.rounds = r.rounds;
    report.framesSimulated = r.framesSimulated;
    report.fewestBlocksLeft = r.fewestBlocksLeft;
    std::copy(std::begin(r.broken), std::end(r.broken), report.broken);
    std::copy(std::begin(r.visited), std::end(r.visited), report.visited);
    report.inputCount = uint32_t(r.inputs.size());
    const bool sent = writeAll(fd, &report, sizeof report) && writeAll(fd, r.inputs.data(), r.inputs.size());
    _exit(sent ? 0 : 1);
}

// One worker a CPU this process may run on; in the background one is left to the editor's frames.
int workerCount(bool background) {
    cpu_set_t cpus;
    const int n =
        sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : int(std::thread::hardware_concurrency());
    return std::clamp((n <= 0 ? 2 : n) - (background ? 1 : 0), 1, 16);
}

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the script can go to out without harm to the level, asked before the search: not the
// level itself, not a folder, and a file can be made in its folder. A link there is fine: the
// script replaces it. An empty answer, or why not.
std::string outputRefusal(const std::string& out, const struct stat& level) {
    struct stat st;
    if (lstat(out.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        if (sameInode(st, level)) return "it is the level file itself";
        if (S_ISREG(st.st_mode) && access(out.c_str(), W_OK) != 0) return std::strerror(errno);
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    // A trial file in the folder the script's temporary file will be made in.
    std::string trial = out.substr(0, out.rfind('/') + 1) + ".vorbelline-out.XXXXXX";
    const int fd = mkostemp(trial.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(trial.c_str());
    return "";
}

}  // namespace

int solveCommand(int argc, char** argv) {
    Options o;
    const char* why = nullptr;
    if (!parse(argc, argv, &o, &why)) return usage(why);

    std::error_code ec;
    const std::string level = std::filesystem::absolute(o.level, ec).string();
    uint8_t bytes[kLevelFileSize];
    const int failure = readLevelBytes(level.c_str(), bytes);
    if (failure == EINVAL) {
        std::fprintf(stderr, "vorbelline: '%s' is no level file (a regular file of 481 bytes)\n", o.level.c_str());
        return 2;
    }
    if (failure) {
        std::fprintf(stderr, "vorbelline: cannot read level file '%s': %s\n", o.level.c_str(), std::strerror(failure));
        return 2;
    }
    // The bytes read here are the ones searched and verified, whatever happens to the file.
    struct stat levelStat;
    if (stat(level.c_str(), &levelStat) != 0) levelStat = {};
    std::string outPath, mapPath;
    if (!o.out.empty()) {
        outPath = std::filesystem::absolute(o.out, ec).string();
        const std::string refusal = outputRefusal(outPath, levelStat);
        if (!refusal.empty()) {
            std::fprintf(stderr, "vorbelline: cannot write the script to '%s': %s\n", o.out.c_str(), refusal.c_str());
            return 2;
        }
    }
    if (!o.map.empty()) {
        mapPath = std::filesystem::absolute(o.map, ec).string();
        const std::string refusal = mapPath == outPath ? "it is the script's file" : outputRefusal(mapPath, levelStat);
        if (!refusal.empty()) {
            std::fprintf(stderr, "vorbelline: cannot write the map to '%s': %s\n", o.map.c_str(), refusal.c_str());
            return 2;
        }
    }
    // The map, when asked for: false (with the reason printed) when it cannot be written.
    auto writeMap = [&](const std::string& text) {
        if (mapPath.empty()) return true;
        struct stat now;
        const int error =
            lstat(mapPath.c_str(), &now) == 0 && sameInode(now, levelStat)
                ? EEXIST
                : replaceFileWith(mapPath.c_str(), reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
        if (error)
            std::fprintf(stderr, "vorbelline: cannot write '%s': %s\n", o.map.c_str(),
                         error == EEXIST ? "it is the level file itself" : std::strerror(error));
        return error == 0;
    };

    // Before the folder is made: a stop from now on only sets the flag, so the folder always goes.
    struct sigaction stop = {};
    stop.sa_handler = requestStop;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGHUP, &stop, nullptr);
    if (o.background) prctl(PR_SET_PDEATHSIG, SIGTERM);  // the editor that asked is gone: stop

    // A private working folder: the program run inside the check never reads or writes a recovery
    // file of the user's, and the level's copy there is the one the check plays.
    CheckFolder scratch;
    const int folderError = makeCheckFolder(checkFolderParent(), &scratch);
    if (folderError || chdir(scratch.path.c_str()) != 0) {
        std::fprintf(stderr, "vorbelline: cannot make a working folder for the check: %s\n",
                     std::strerror(folderError ? folderError : errno));
        removeCheckFolder(&scratch);
        return 2;
    }
    auto cleanUp = [&] { removeCheckFolder(&scratch); };
    const std::string copy = scratch.path + "/level.lvl";
    if (const int copyError = createFileWith(copy.c_str(), bytes, kLevelFileSize)) {
        std::fprintf(stderr, "vorbelline: cannot copy the level for the check: %s\n", std::strerror(copyError));
        cleanUp();
        return 2;
    }

    const Clock::time_point started = Clock::now();
    const Clock::time_point deadline =
        started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::string error;
    if (!openSimulation(copy.c_str(), false, &error, o.randomState)) {
        std::fprintf(stderr, "vorbelline: %s\n", error.c_str());
        cleanUp();
        return 2;
    }
    const EarlyAnswer early = answerBeforeSearch();
    if (early.decided) {
        if (early.hasMap) closeSimulation();
        cleanUp();
        std::fputs(early.lines.c_str(), stdout);
        if (!early.hasMap) return 4;
        return writeMap(early.map) ? 4 : 2;
    }
    const std::vector<int> countedCells = countedBlockCells();
    int cells[kCellCount];
    simulationLevelCells(cells);

    std::fflush(stdout);
    if (o.background && nice(10) == -1) {
        // a check at normal priority is still a check
    }
    std::vector<Worker> workers(static_cast<size_t>(workerCount(o.background)));
    for (size_t i = 0; i < workers.size(); ++i) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            runWorker(int(i), int(workers.size()), fds[1], deadline);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        workers[i].pid = pid;
        workers[i].fd = fds[0];
    }
    closeSimulation();

    const Worker* winner = nullptr;
    bool verifiedWinner = false;
    auto lastProgress = Clock::now();
    int running = int(std::count_if(workers.begin(), workers.end(), [](const Worker& w) { return w.pid > 0; }));
    while (running > 0 && !verifiedWinner && !solveStop.requested) {
        std::vector<pollfd> fds;
        std::vector<Worker*> of;
        for (Worker& w : workers)
            if (w.pid > 0 && !w.done) fds.push_back({w.fd, POLLIN, 0}), of.push_back(&w);
        poll(fds.data(), nfds_t(fds.size()), 250);
        for (size_t k = 0; k < fds.size(); ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *of[k];
            w.done = true;
            --running;
            if (readAll(w.fd, &w.report, sizeof w.report) && w.report.inputCount < 10'000'000) {
                w.inputs.resize(w.report.inputCount);
                if (!readAll(w.fd, w.inputs.data(), w.inputs.size())) w.report.solved = 0;
            } else {
                w.report = Report{};
            }
            close(w.fd);
            waitpid(w.pid, nullptr, 0);
            if (w.report.solved && !verifiedWinner &&
                wayCompletes(copy, w.inputs, o.randomState, &solveStop.requested)) {
                winner = &w;
                verifiedWinner = true;
            }
        }
        if (o.background && Clock::now() - lastProgress >= std::chrono::seconds(1)) {
            lastProgress = Clock::now();
            std::printf("progress %.0f\n", std::chrono::duration<double>(lastProgress - started).count());
            std::fflush(stdout);
        }
    }
    for (Worker& w : workers)
        if (w.pid > 0 && !w.done) {
            kill(w.pid, SIGKILL);
            waitpid(w.pid, nullptr, 0);
            close(w.fd);
        }
    const double took = std::chrono::duration<double>(Clock::now() - started).count();
    cleanUp();
    if (solveStop.requested) {
        std::printf("the check was stopped\n");
        return 3;
    }
    if (std::getenv("VORBELLINE_SOLVE_DEBUG"))
        for (size_t i = 0; i < workers.size(); ++i)
            std::fprintf(stderr, "worker %zu: solved %d rounds %d frames %lld fewest left %d\n", i,
                         workers[i].report.solved, workers[i].report.rounds,
                         static_cast<long long>(workers[i].report.framesSimulated), workers[i].report.fewestBlocksLeft);

    if (winner) {
        const size_t frames = winner->inputs.size();
        if (!outPath.empty()) {
            // Through a temporary file and a rename: a link at out is replaced, never written through.
            const std::string text = solutionScript(level, winner->inputs);
            struct stat now;
            const int writeError =
                lstat(outPath.c_str(), &now) == 0 && sameInode(now, levelStat)
                    ? EEXIST
                    : replaceFileWith(outPath.c_str(), reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
            if (writeError) {
                std::fprintf(stderr, "vorbelline: cannot write '%s': %s\n", o.out.c_str(),
                             writeError == EEXIST ? "it is the level file itself" : std::strerror(writeError));
                return 2;
            }
        }
        std::printf("completed in %zu frames of play (%.1f s), found in %.1f s\n", frames, double(frames) * 0.015,
                    took);
        return writeMap(reachMap(cells, winner->report.visited, winner->report.broken, nullptr)) ? 0 : 2;
    }
    uint8_t broken[kLevelColumns * kLevelRows] = {}, visited[kLevelColumns * kLevelRows] = {};
    for (const Worker& w : workers)
        for (int i = 0; i < kLevelColumns * kLevelRows; ++i) {
            broken[i] |= w.report.broken[i];
            visited[i] |= w.report.visited[i];
        }
    std::string lines, map;
    answerNoWay(o.seconds, cells, countedCells, broken, visited, &lines, &map);
    std::fputs(lines.c_str(), stdout);
    return writeMap(map) ? 3 : 2;
}
