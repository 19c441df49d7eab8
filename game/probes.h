// The cells around a walker or crawler: where they look and where they break.
#pragma once

// The probe points of walkers and crawlers, as offsets from their top-left corner: each falls
// in a neighbouring cell of the 33 x 30 creature.
struct ProbeOffset {
    int dx, dy;
};
constexpr ProbeOffset kProbeL{-16, 15}, kProbeR{49, 15}, kProbeD{16, 45}, kProbeU{16, -15};
constexpr ProbeOffset kProbeUL{-16, -15}, kProbeUR{49, -15}, kProbeDR{49, 45}, kProbeDL{-16, 45};
// The right neighbour is broken one pixel further in than it is probed.
constexpr ProbeOffset kHitR{48, 15};

// The code at an offset from (x, y), each coordinate truncated toward zero.
int probeAt(float x, float y, ProbeOffset at);
// hitBlock at an offset from (x, y), with the sound panned by the position.
void hitAtOffset(float x, float y, ProbeOffset at);
