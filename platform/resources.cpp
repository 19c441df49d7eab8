// Lookup in the table of resources built into the program (generated from resources/).
#include "platform/resources.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

// Looks up built-in resources by exact name and type, scanning the table from the start. Two
// pieces of shared state change the answer: names in the hidden set are not found, and one
// overriding entry is tried before the table. Separately, the memory pages behind the table's data
// can be given back to the system.
static std::set<std::string> hidden;
static const ResourceEntry* overriding = nullptr;

const ResourceEntry* findResource(const char* name, const char* type) {
    // Hiding goes by name alone, so it covers every type and also beats an override.
    if (!name || !type || hidden.count(name)) return nullptr;
    if (overriding && std::strcmp(overriding->name, name) == 0 && std::strcmp(overriding->type, type) == 0)
        return overriding;
    for (size_t i = 0; i < kResourceCount; ++i)
        if (std::strcmp(kResourceTable[i].name, name) == 0 && std::strcmp(kResourceTable[i].type, type) == 0)
            return &kResourceTable[i];
    return nullptr;
}

void hideResource(const char* name) { hidden.insert(name); }
void unhideAllResources() { hidden.clear(); }
void overrideResource(const ResourceEntry* entry) { overriding = entry; }

void releaseResourcePages() {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // The masks below round correctly only for a power of two.
    if (page == 0 || (page & (page - 1)) != 0) return;
    for (size_t i = 0; i < kResourceCount; ++i) {
        const ResourceEntry& r = kResourceTable[i];
        if (!r.data || r.size == 0) continue;
        // Whole pages inside the resource only: the bytes are constant, so nothing is lost.
        const uintptr_t first = (uintptr_t(r.data) + page - 1) & ~(page - 1);
        // With 4096-byte pages, 10000 bytes at address 5000 give first 8192 and end 12288: one
        // page is released.
        const uintptr_t end = (uintptr_t(r.data) + r.size) & ~(page - 1);
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
}
