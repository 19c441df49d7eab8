// The whole game state as bytes, through the state list's own save and restore.
#include "solver/snapshot.h"

#include "core/state_snapshot.h"

void takeSnapshot(std::vector<uint8_t>* bytes) {
    bytes->resize(savedStateSize());
    bytes->resize(saveState(bytes->data(), bytes->size()));
}

void restoreSnapshot(const std::vector<uint8_t>& bytes) { restoreState(bytes.data(), bytes.size()); }
