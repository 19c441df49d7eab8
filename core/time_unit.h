// The game's time unit: speeds are per unit, and frameFactor is the previous frame in units.
#pragma once

constexpr float kTimeUnitMs = 15.0f;
