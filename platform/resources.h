// The resources built into the program, found by name and type.
#pragma once
#include <cstddef>

struct ResourceEntry {
    const char* name;  // "TILEMAP", "BOUNCESOUND", ...
    const char* type;  // "BITMAP", "WAV", "ICON"
    const unsigned char* data;
    size_t size;
};

// The generated table of every file in resources/, ending with an all-null entry.
extern const ResourceEntry kResourceTable[];
extern const size_t kResourceCount;

// Null when no resource of that name and type exists (or it is hidden for a test).
const ResourceEntry* findResource(const char* name, const char* type);
void hideResource(const char* name);
// Once start-up has read them (pictures decoded into surfaces, waves copied into buffers): the
// pages of the program file that hold the built-in resources are given back to the system. A
// later read (a lost surface restored) brings them in again from the file.
void releaseResourcePages();  // tests: the named resource is not found
void unhideAllResources();
// Tests and fuzz targets: findResource answers this entry, for its name and type, before the
// built-in table (null takes it away). The entry and its bytes must outlive its use.
void overrideResource(const ResourceEntry* entry);
