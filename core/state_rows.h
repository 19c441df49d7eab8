// How the state list's rows become records and names (core/shared_state.h describes the rows).
#pragma once

#define STATE_NO_ROW(...)
#define STATE_FIELD_V(o, type, name, initial, meaning) type name = initial;
#define STATE_FIELD_A(o, type, name, length, initial, meaning) type name[length] = {};
#define STATE_FIELD_R(o, type, name, meaning) type name = {};
#define STATE_FILL_A(o, type, name, length, initial, meaning) \
    for (type & element : name) element = initial;

// An owner's record, one field a row. Arrays get their start value in the constructor, which
// runs at compile time: the owner's instance starts as its rows say before any code runs.
#define STATE_OWNER_RECORD(Type, ROWS)                                         \
    struct Type {                                                              \
        ROWS(STATE_FIELD_V, STATE_FIELD_A, STATE_FIELD_R, _)                   \
        constexpr Type() { ROWS(STATE_NO_ROW, STATE_FILL_A, STATE_NO_ROW, _) } \
    };

// The names the code uses: references into the owner's instance, which the compiler folds into
// direct access.
#define STATE_NAME_V(o, type, name, initial, meaning) inline type& name = o.name;
#define STATE_NAME_A(o, type, name, length, initial, meaning) inline type(&name)[length] = o.name;
#define STATE_NAME_R(o, type, name, meaning) inline type& name = o.name;
#define STATE_OWNER_NAMES(instance, ROWS) ROWS(STATE_NAME_V, STATE_NAME_A, STATE_NAME_R, instance)
