// A browser page starts no processes: every start fails with ENOSYS.
#include "platform/child_process.h"

#include <cerrno>

int startChildProcess(char* const[], ChildProcess*) { return ENOSYS; }
bool readChildOutput(ChildProcess*, std::string*) { return false; }
void endChildProcess(ChildProcess* child) { *child = ChildProcess{}; }
std::string ownExecutable() { return ""; }
