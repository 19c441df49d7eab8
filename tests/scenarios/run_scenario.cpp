// Runs one scenario: NAME.replay through the replay tool in a fresh folder, then NAME.expect's checks.
//
//   run_scenario REPLAY_TOOL NAME.replay WORK_FOLDER   run and check a scenario (docs/replay.md)
//   run_scenario grid NAME.level OUT.lvl               write one text-grid fixture as a level file
//
// Every text grid X.level next to the script is written into the work folder as the level file
// X.lvl first, so the script can load it, and the shipped sample levels are copied into its
// samples/ subfolder (`level samples/level_001.lvl`). Exit status: 0 when every check holds, 1 when one fails,
// 2 for a scenario it cannot run (a bad check line or fixture, a work folder it cannot make).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "level_grid.h"
#include "scenario_json.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogName = "replay.log";  // the tool's output, kept in the work folder

struct Check {
    enum Kind { Exit, Output, Field } kind = Field;
    int line = 0;       // in the expect file; 0 for the exit check added when none is written
    int status = 0;     // Exit
    std::string file;   // Field: the state file
    std::string path;   // Field: the path into it
    std::string op;     // Field: "=", "!=", "<", "<=", ">", ">="
    std::string value;  // Field: the expected value; Output: the text
};

bool readFile(const fs::path& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    *out = s.str();
    return !in.bad();
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    return bool(out);
}

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A '#' at the start of a word begins a comment.
std::string withoutComment(const std::string& raw) {
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return raw.substr(0, i);
    return raw;
}

// The first word of s, and what follows it, trimmed.
std::string splitWord(std::string s, std::string* rest) {  // s by value: rest may be the same string
    const size_t end = s.find_first_of(" \t");
    *rest = end == std::string::npos ? "" : trim(s.substr(end));
    return s.substr(0, end);
}

bool parseExpect(const std::string& text, std::vector<Check>* out, int* errorLine, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    auto fail = [&](const std::string& message) { return *errorLine = line, *error = message, false; };
    while (std::getline(in, raw)) {
        ++line;
        const std::string s = trim(withoutComment(raw));
        if (s.empty()) continue;
        Check c;
        c.line = line;
        std::string rest;
        const std::string first = splitWord(s, &rest);
        if (first == "exit") {
            char* end = nullptr;
            const long v = std::strtol(rest.c_str(), &end, 10);
            if (rest.empty() || *end != '\0' || v < 0 || v > 255) return fail("exit takes a status 0..255");
            c.kind = Check::Exit;
            c.status = int(v);
        } else if (first == "output") {
            if (rest.empty()) return fail("output takes the text a line of the output holds");
            c.kind = Check::Output;
            c.value = rest;
        } else {
            c.file = first;
            c.path = splitWord(rest, &rest);
            std::string value;
            const std::string op = splitWord(rest, &value);
            static const char* const kOps[] = {"=", "!=", "<", "<=", ">", ">="};
            c.op = "=";
            c.value = rest;
            for (const char* o : kOps)
                if (op == o && !value.empty()) c.op = o, c.value = value;
            if (c.path.empty() || c.value.empty())
                return fail("a check is FILE PATH [OP] VALUE, an exit or an output line");
        }
        out->push_back(c);
    }
    return true;
}

// Removes the whitespace outside strings, so "[1, 2]" compares equal to the compact "[1,2]".
std::string squeezed(const std::string& s) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inString && c == '\\' && i + 1 < s.size()) {
            out += c;
            out += s[++i];
            continue;
        }
        if (c == '"') inString = !inString;
        if (inString || (c != ' ' && c != '\t')) out += c;
    }
    return out;
}

bool asNumber(const std::string& s, double* out) {
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

// Whether the actual value stands in relation op to the expected text; false with a reason otherwise.
bool holds(const JsonValue& actual, const std::string& op, const std::string& expected, std::string* problem) {
    double want = 0;
    if (op != "=" && op != "!=") {
        if (actual.kind != JsonValue::Number || !asNumber(expected, &want))
            return *problem = op + " compares numbers", false;
        const double a = actual.number;
        return op == "<" ? a < want : op == "<=" ? a <= want : op == ">" ? a > want : a >= want;
    }
    bool equal = false;
    switch (actual.kind) {
    case JsonValue::Number: equal = asNumber(expected, &want) && actual.number == want; break;
    case JsonValue::String:
        equal = actual.text == expected || (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"' &&
                                            compactJson(actual) == expected);
        break;
    case JsonValue::Array:
    case JsonValue::Object: equal = compactJson(actual) == squeezed(expected); break;
    default: equal = compactJson(actual) == expected; break;
    }
    return equal == (op == "=");
}

std::string shortened(const std::string& s) { return s.size() <= 200 ? s : s.substr(0, 200) + "..."; }

// Runs the tool in the current folder with its output in the log; returns its exit status, or
// -1 with a message when it did not exit normally.
int runTool(const std::string& tool, const std::string& script, std::string* problem) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return *problem = std::string("cannot start the tool: ") + std::strerror(errno), -1;
    if (child == 0) {
        const int log = open(kLogName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0) _exit(127);
        // Scripts of our additions are named plus_*.replay; every other one shows the classic
        // screens and runs with --classic.
        if (fs::path(script).filename().string().rfind("plus_", 0) == 0)
            execl(tool.c_str(), tool.c_str(), script.c_str(), static_cast<char*>(nullptr));
        else execl(tool.c_str(), tool.c_str(), "--classic", script.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "run_scenario: cannot run %s: %s\n", tool.c_str(), std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return *problem = "lost the tool's process", -1;
    if (WIFSIGNALED(status))
        return *problem = std::string("the tool was killed by signal ") + strsignal(WTERMSIG(status)), -1;
    return WEXITSTATUS(status);
}

// Empties (or makes) the work folder; refuses a folder with files that a run did not leave there.
bool prepareWorkFolder(const fs::path& work, std::string* problem) {
    std::error_code ec;
    if (fs::exists(work, ec) && !fs::is_empty(work, ec) && !fs::exists(work / kLogName, ec))
        return *problem = work.string() + " holds files that are not from a scenario run; not emptying it", false;
    fs::remove_all(work, ec);
    if (ec || !fs::create_directories(work, ec))
        return *problem = "cannot make " + work.string() + ": " + ec.message(), false;
    return true;
}

// Writes every text grid in the folder into the work folder as a level file of the same stem.
bool writeFixtures(const fs::path& folder, const fs::path& work) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".level") continue;
        std::string text, bytes, error;
        int line = 0;
        if (!readFile(e.path(), &text)) {
            std::fprintf(stderr, "%s: cannot read\n", e.path().c_str());
            return false;
        }
        if (!levelFromGrid(text, &bytes, &line, &error)) {
            std::fprintf(stderr, "%s:%d: %s\n", e.path().c_str(), line, error.c_str());
            return false;
        }
        const fs::path out = work / e.path().stem().concat(".lvl");
        if (!writeFile(out, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return false;
        }
    }
    if (ec) std::fprintf(stderr, "cannot list %s: %s\n", folder.c_str(), ec.message().c_str());
    return !ec;
}

// Copies the level files of the sample folder (levels/ of the source tree) into work/samples.
bool copySamples(const fs::path& work) {
    const fs::path from = VORBELLINE_SAMPLE_LEVELS, to = work / "samples";
    std::error_code ec;
    fs::create_directory(to, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (e.path().extension() != ".lvl") continue;
        if (!fs::copy_file(e.path(), to / e.path().filename(), ec)) break;
    }
    if (ec) std::fprintf(stderr, "cannot copy the samples from %s: %s\n", from.c_str(), ec.message().c_str());
    return !ec;
}

int convertGrid(const char* in, const char* out) {
    std::string text, bytes, error;
    int line = 0;
    if (!readFile(in, &text)) return std::fprintf(stderr, "%s: cannot read\n", in), 2;
    if (!levelFromGrid(text, &bytes, &line, &error))
        return std::fprintf(stderr, "%s:%d: %s\n", in, line, error.c_str()), 2;
    if (!writeFile(out, bytes)) return std::fprintf(stderr, "cannot write %s\n", out), 2;
    return 0;
}

int runScenario(const fs::path& tool, const fs::path& script, const fs::path& work) {
    const std::string name = script.stem().string();
    fs::path expectPath = script;
    expectPath.replace_extension(".expect");
    const std::string expectName = expectPath.filename().string();

    std::vector<Check> checks;
    std::string text, problem;
    int line = 0;
    if (!readFile(expectPath, &text)) {
        std::printf("%s: no %s, so only the exit status 0 is checked\n", name.c_str(), expectName.c_str());
    } else if (!parseExpect(text, &checks, &line, &problem)) {
        std::fprintf(stderr, "%s:%d: %s\n", expectPath.c_str(), line, problem.c_str());
        return 2;
    }
    bool exitChecked = false;
    for (const Check& c : checks) exitChecked |= c.kind == Check::Exit;
    if (!exitChecked) {
        Check c;
        c.kind = Check::Exit;
        checks.insert(checks.begin(), c);
    }

    if (!prepareWorkFolder(work, &problem)) return std::fprintf(stderr, "%s\n", problem.c_str()), 2;
    if (!writeFixtures(script.parent_path(), work) || !copySamples(work)) return 2;
    if (chdir(work.c_str()) != 0) return std::fprintf(stderr, "cannot enter %s\n", work.c_str()), 2;

    const int status = runTool(tool, script, &problem);
    std::string log;
    readFile(kLogName, &log);
    std::printf("--- output of %s (in %s)\n%s---\n", script.filename().c_str(), work.c_str(), log.c_str());
    if (status < 0) return std::printf("%s: %s\n", name.c_str(), problem.c_str()), 1;

    std::map<std::string, JsonValue> files;
    std::map<std::string, std::string> unreadable;
    int failed = 0;
    for (const Check& c : checks) {
        const std::string where = c.line ? expectName + ":" + std::to_string(c.line) + ": " : "";
        std::string message;
        if (c.kind == Check::Exit) {
            if (status != c.status)
                message = "exit status is " + std::to_string(status) + ", expected " + std::to_string(c.status);
        } else if (c.kind == Check::Output) {
            if (log.find(c.value) == std::string::npos) message = "the output does not hold '" + c.value + "'";
        } else {
            if (!files.count(c.file) && !unreadable.count(c.file)) {
                std::string json, error;
                if (!readFile(c.file, &json))
                    unreadable[c.file] = "was not written (the script needs a `state " + c.file + "`)";
                else if (!parseJson(json, &files[c.file], &error))
                    unreadable[c.file] = "is not JSON: " + error, files.erase(c.file);
            }
            JsonValue actual;
            std::string error;
            if (unreadable.count(c.file)) message = c.file + " " + unreadable[c.file];
            else if (!lookUpPath(files[c.file], c.path, &actual, &error)) message = c.file + ": " + error;
            else if (!holds(actual, c.op, c.value, &error))
                message = c.file + " " + c.path + " is " + shortened(compactJson(actual)) + ", expected " +
                          (c.op == "=" ? "" : c.op + " ") + c.value + (error.empty() ? "" : " (" + error + ")");
        }
        if (!message.empty()) {
            ++failed;
            std::printf("%s%s\n", where.c_str(), message.c_str());
        }
    }
    if (failed) {
        std::printf("%s: %d of %zu checks failed\n", name.c_str(), failed, checks.size());
        return 1;
    }
    std::printf("%s: all %zu checks hold\n", name.c_str(), checks.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "grid") == 0) return convertGrid(argv[2], argv[3]);
    if (argc == 4) return runScenario(fs::absolute(argv[1]), fs::absolute(argv[2]), fs::absolute(argv[3]));
    std::fprintf(stderr,
                 "usage: run_scenario REPLAY_TOOL NAME.replay WORK_FOLDER\n"
                 "       run_scenario grid NAME.level OUT.lvl\n");
    return 2;
}
