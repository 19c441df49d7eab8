// A program started in the background whose standard output is read without waiting: the
// clear check's search. The desktop starts real processes; a browser page runs the check's
// search in Web Workers and gives their answers as that program's output.
#pragma once

#include <cstddef>
#include <string>

struct ChildProcess {
    int pid = -1;
    int output = -1;  // the read end of its standard output, non-blocking
};

// Starts args[0] with args (null-terminated), its standard output into a pipe and its standard
// error to /dev/null. 0, or an errno value: ENOSYS where this system starts no programs.
int startChildProcess(char* const args[], ChildProcess* child);
// Appends what the child has written so far to `out`; false once its output has ended (the
// child is then reaped).
bool readChildOutput(ChildProcess* child, std::string* out);
// Asks the child to stop, kills it when it has not within a second, and reaps it.
void endChildProcess(ChildProcess* child);
// The running program's own executable, to start again as a child; empty where there is none.
std::string ownExecutable();
