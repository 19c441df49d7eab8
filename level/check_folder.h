// The clear check's private folders: "vorbelline-check-XXXXXX" in $TMPDIR (else /tmp), mode
// 0700, each with a file "lock" that its maker holds an flock on while the folder is in use. A
// folder whose lock is free was left by a killed editor or check and is removed at the next start.
#pragma once
#include <string>

constexpr const char* kCheckFolderPrefix = "vorbelline-check-";

struct CheckFolder {
    std::string path;  // empty when there is none
    int lockFd = -1;   // holds the flock; closed on exec
};

// $TMPDIR when it is an absolute path, else /tmp.
std::string checkFolderParent();
// Makes a new locked folder in parent. 0, or an errno value with nothing made.
int makeCheckFolder(const std::string& parent, CheckFolder* folder);
// Removes the folder with all in it (links are removed, never followed), then lets its lock go.
void removeCheckFolder(CheckFolder* folder);
// Removes the check folders in parent that a dead program left: real folders (not links) owned
// by this user, whose lock is free (or, with no lock file, older than a minute); and plain files
// of the prefix, owned by this user, over an hour old (earlier versions' loose files). The number
// removed.
int removeStaleCheckFolders(const std::string& parent);
