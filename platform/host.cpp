// The current host: set once by the entry point, the replay tool or a test.
#include "platform/host.h"

#include <cstdlib>

static Host* currentHost = nullptr;

Host& host() {
    if (!currentHost) std::abort();  // a host must be set before the platform is used
    return *currentHost;
}

void setHost(Host* h) { currentHost = h; }

bool faultHits(FaultOp op) { return currentHost && currentHost->faultHits(op); }

void pictureReleased(const Surface& picture) {
    if (currentHost) currentHost->pictureReleased(picture);
}
