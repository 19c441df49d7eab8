// The schedule of presents, as plain code on a nanosecond clock: where the present waits for the
// vertical blank itself (found out over the first frames) it is trusted and we never wait;
// otherwise we wait out the refresh interval after a present that came back early.
#pragma once
#include <cstdint>

enum class PaceTrust { Probing, Vsync, OwnWait };

struct PaceState {
    int64_t period = 16666667;  // ns, from the display's reported refresh rate
    PaceTrust trust = PaceTrust::OwnWait;
    int blocked = 0, early = 0;  // probing: presents that waited for the display, and that did not
    int earlyInARow = 0;         // trusting vsync: presents in a row that came back early
    int64_t lastReturn = -1;     // when the previous present returned (or our wait after it ended)
    int64_t due = -1;            // own waiting: when the previous present was due
};

constexpr int kProbeBlocked = 8;     // presents that waited for the display before vsync is trusted
constexpr int kProbeEarly = 2;       // presents back early that end the probe: vsync does not hold
constexpr int kEarlyToDistrust = 3;  // early presents in a row that end the trust (window hidden)

// Starts (or restarts, after the window changed) the schedule. vsyncAsked: the present may wait
// for the vertical blank; without it we always wait ourselves.
inline void startPacing(PaceState* s, int64_t period, bool vsyncAsked) {
    *s = PaceState{};
    s->period = period > 0 ? period : 16666667;
    s->trust = vsyncAsked ? PaceTrust::Probing : PaceTrust::OwnWait;
}

// Called right after a present returned at `now`: the time to wait until before the next frame
// (now or earlier: do not wait). A present that took half a refresh interval or more since the
// previous one waited for the display; one that came back sooner did not.
inline int64_t paceAfterPresent(PaceState* s, int64_t now) {
    const int64_t interval = s->lastReturn >= 0 ? now - s->lastReturn : -1;
    const bool early = interval >= 0 && interval < s->period / 2;
    int64_t until = now;
    switch (s->trust) {
    case PaceTrust::Probing:
    case PaceTrust::Vsync:
        if (interval >= 0) {
            if (s->trust == PaceTrust::Probing) {
                if (early) ++s->early;
                else ++s->blocked;
                if (s->early >= kProbeEarly) s->trust = PaceTrust::OwnWait;
                else if (s->blocked >= kProbeBlocked) s->trust = PaceTrust::Vsync;
            } else {
                s->earlyInARow = early ? s->earlyInARow + 1 : 0;
                if (s->earlyInARow >= kEarlyToDistrust) s->trust = PaceTrust::OwnWait;
            }
        }
        if (s->trust == PaceTrust::OwnWait) {  // just found out: the schedule starts here
            s->due = s->lastReturn;
            break;
        }
        // Even while the display is trusted or tested, an early present never lets a frame run
        // sooner than one interval after the previous one.
        if (early) until = s->lastReturn + s->period;
        s->lastReturn = until;
        return until;
    case PaceTrust::OwnWait: break;
    }
    // Own waiting: each present is due one interval after the previous one was. A late present
    // (or the first) starts the schedule anew from now, so the frames never hurry to catch up.
    const int64_t next = s->due >= 0 ? s->due + s->period : now;
    if (now < next) {
        until = next;
        s->due = next;
    } else {
        s->due = now;
    }
    s->lastReturn = until;
    return until;
}
