// The page's one child program, the clear check (`--solve LEVEL --seconds N --out SCRIPT
// --random-state R --map MAP`), run by Web Workers instead of a process: web/solver_workers.js
// starts and gathers them and writes the script and the map into the page's files; its output
// is the same lines the desktop's check writes. The child's pid and output are the check's id.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/child_process.h"

namespace {

constexpr int kLevelBytes = 481;

const char* optionValue(char* const args[], const char* name) {
    for (int i = 1; args[i]; ++i)
        if (!std::strcmp(args[i], name)) return args[i + 1];
    return nullptr;
}

}  // namespace

int startChildProcess(char* const args[], ChildProcess* child) {
    const char* level = optionValue(args, "--solve");
    const char* seconds = optionValue(args, "--seconds");
    const char* random = optionValue(args, "--random-state");
    const char* script = optionValue(args, "--out");
    const char* map = optionValue(args, "--map");
    if (!level) return EINVAL;
    unsigned char bytes[kLevelBytes];
    std::FILE* f = std::fopen(level, "rb");
    if (!f) return errno;
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (n != sizeof bytes) return EINVAL;
    const int id = EM_ASM_INT(
        {
            return Module.solverChecks.start(HEAPU8.slice($0, $0 + $1), $2, $3, UTF8ToString($4),
                                             $5 ? UTF8ToString($5) : "", $6 ? UTF8ToString($6) : "");
        },
        bytes, kLevelBytes, seconds ? std::atof(seconds) : 60.0, random ? std::atof(random) : -1.0, level, script, map);
    if (id <= 0) return ENOSYS;
    child->pid = id;
    child->output = id;
    return 0;
}

bool readChildOutput(ChildProcess* child, std::string* out) {
    if (child->output < 0) return false;
    const int length = EM_ASM_INT(
        {
            var text = Module.solverChecks.read($0);
            if (text == null) return -1;
            Module.solverChecks.pending = text;
            return lengthBytesUTF8(text);
        },
        child->output);
    if (length < 0) {
        *child = ChildProcess{};
        return false;
    }
    if (length > 0) {
        std::string text(size_t(length) + 1, '\0');
        EM_ASM({ stringToUTF8(Module.solverChecks.pending, $0, $1); }, text.data(), length + 1);
        text.resize(size_t(length));
        out->append(text);
    }
    return true;
}

void endChildProcess(ChildProcess* child) {
    if (child->pid > 0) EM_ASM({ Module.solverChecks.end($0); }, child->pid);
    *child = ChildProcess{};
}

// The check's worker script, beside the page.
std::string ownExecutable() { return "solver_worker.js"; }
