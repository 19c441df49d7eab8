// The owners' instances and the reset, both from the state list.
#include "core/shared_state.h"

#include <cstddef>

// Constant-initialised from the rows: in place before any code runs.
#define DEFINE_OWNER(Type, instance, ROWS, meaning) constinit Type instance;
STATE_OWNERS(DEFINE_OWNER)
UNSAVED_OWNERS(DEFINE_OWNER)
#undef DEFINE_OWNER

namespace {

template <typename T>
void clearValue(T& value) {
    value = T{};
}

template <typename T, size_t N>
void clearValue(T (&values)[N]) {
    for (T& v : values) clearValue(v);
}

}  // namespace

void resetSharedState() {
#define RESET_V(o, type, name, initial, meaning) o.name = initial;
#define RESET_A(o, type, name, length, initial, meaning) \
    for (type & element : o.name) element = initial;
#define RESET_R(o, type, name, meaning) clearValue(o.name);
#define RESET_OWNER(Type, instance, ROWS, meaning) ROWS(RESET_V, RESET_A, RESET_R, instance)
    STATE_OWNERS(RESET_OWNER)
    UNSAVED_OWNERS(RESET_OWNER)
}
