// The middle button in the editor (not under --classic): a click picks the tile under the
// pointer, a drag moves the view with it.
#pragma once
#include "platform/input.h"

// A press moved by less than this many picture pixels (each way) before its release is a click.
constexpr int kClickSlack = 3;

// One frame of the middle button; true while it is held.
bool middleButtonStep(const MouseState& mouse);
