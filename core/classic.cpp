/*
 * Gives the flag that core/classic.h declares its single definition.
 */
#include "core/classic.h"

bool classicMode = false;
