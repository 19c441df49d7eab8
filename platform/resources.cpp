// Lookup in the table of resources built into the program (generated from resources/).
#include "platform/resources.h"

#include <cstring>
#include <set>
#include <string>

static std::set<std::string> hidden;
static const ResourceEntry* overriding = nullptr;

const ResourceEntry* findResource(const char* name, const char* type) {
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
