// Storage and start values of the shared state, both from the one list.
#include "core/shared_state.h"

#define DEFINE_SHARED(type, name, initial, meaning) type name = initial;
#define DEFINE_SHARED_ARRAY(type, name, length, initial, meaning) \
    type name[length] = {};                                        \
    [[maybe_unused]] static const bool name##AtStart = [] {         \
        for (type& element : name) element = initial;               \
        return true;                                                \
    }();
SHARED_STATE(DEFINE_SHARED)
SHARED_ARRAYS(DEFINE_SHARED_ARRAY)

void resetSharedState() {
#define RESET_SHARED(type, name, initial, meaning) name = initial;
#define RESET_SHARED_ARRAY(type, name, length, initial, meaning) \
    for (type& element : name) element = initial;
    SHARED_STATE(RESET_SHARED)
    SHARED_ARRAYS(RESET_SHARED_ARRAY)
}
