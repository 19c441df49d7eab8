// For the tests of our additions: they are on while an AdditionsOn lives, then classic again.
#pragma once
#include "core/classic.h"

struct AdditionsOn {
    AdditionsOn() { classicMode = false; }
    ~AdditionsOn() { classicMode = true; }
    AdditionsOn(const AdditionsOn&) = delete;
    AdditionsOn& operator=(const AdditionsOn&) = delete;
};
