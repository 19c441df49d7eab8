// Child processes on POSIX: posix_spawn with a pipe, signals to end them.
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

// Returns 0 or an error number, and fills *child only on success. args must end with a null
// pointer; args[0] is used as a path, with no PATH search.
int startChildProcess(char* const args[], ChildProcess* child) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the dup2 below leaves it just
    // the copy at descriptor 1.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, its reads would never see the end of the output.
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        return failed;
    }
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    child->pid = pid;
    child->output = pipeFds[0];
    return 0;
}

bool readChildOutput(ChildProcess* child, std::string* out) {
    if (child->output < 0) return false;
    char chunk[512];
    for (;;) {
        const ssize_t n = read(child->output, chunk, sizeof chunk);
        if (n > 0) {
            out->append(chunk, size_t(n));
            continue;
        }
        // Nothing to read yet, or a signal interrupted: true tells the caller to ask again later.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        close(child->output);  // the end of its output: the child is done
        child->output = -1;
        if (child->pid > 0) waitpid(child->pid, nullptr, 0);
        // Once reaped, the pid may be reused, so endChildProcess must not signal it.
        child->pid = -1;
        return false;
    }
}

void endChildProcess(ChildProcess* child) {
    if (child->pid > 0) {
        kill(child->pid, SIGTERM);
        bool reaped = false;
        // Polls about once a millisecond, so SIGKILL follows after roughly one second.
        for (int waited = 0; waited < 1000 && !reaped; ++waited) {
            reaped = waitpid(child->pid, nullptr, WNOHANG) != 0;
            if (!reaped) usleep(1000);
        }
        if (!reaped) {
            kill(child->pid, SIGKILL);
            waitpid(child->pid, nullptr, 0);
        }
    }
    child->pid = -1;
    if (child->output >= 0) close(child->output);
    child->output = -1;
}

std::string ownExecutable() { return "/proc/self/exe"; }
