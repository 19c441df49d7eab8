// Naming a finished file without ever replacing one that has the name.
#pragma once

// Gives the file at `temp` also (or instead) the name `path`, only if nothing has that name: 0,
// EEXIST when a name exists (a dangling link included), or another errno value. The caller
// removes `temp` afterwards (it may still be there).
int nameWithoutReplacing(const char* temp, const char* path);
// Renames `from` to `to` only if nothing has the name `to`: 0, EEXIST, or another errno value.
int renameWithoutReplacing(const char* from, const char* to);
