// Soak test: random play on a level holding every object kind, with Tab switches and Esc, checking
// the object list after every frame. Built with AddressSanitizer and UndefinedBehaviorSanitizer,
// so a read of a freed object (the old player after a restart, a removed piece) ends the run.
//
// Usage: play_soak [FRAMES]   exit 0 when every frame left a well-formed, bounded list
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "app/program.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "level_grid_fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/input.h"

namespace {

// Every object kind and every cell rule, gates in the top and bottom rows, creatures at the edges.
const std::vector<std::string> kLevel = {
    "G0 .. .. .. .. .. .. .. .. G3 .. .. .. .. .. .. .. .. .. .. .. .. .. c2",
    "c1 .. .. .. .. S> .. .. .. .. .. .. .. .. .. .. .. S< .. .. .. .. .. ..",
    ".. .. b0 b1 b2 b3 b4 b5 RB .. .. WD .. .. .. .. .. .. .. .. .. .. .. WD",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. t0 .. .. g0 .. g1 .. g2 .. g3 .. g4 .. g5 .. .. .. .. .. .. .. t1 ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. .. SK .. k0 .. k1 .. k2 .. k3 .. k4 .. k5 .. .. .. .. .. .. ..",
    ".. .. p0 .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. .. .. .. .. .. .. .. IC .. .. BM .. .. HB .. .. ^^ .. vv .. ..",
    "## ## ## .. .. ## ## ## .. .. G2 .. .. .. .. .. .. ## ## ## .. .. ## ##",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. x0 .. WP .. .. c3 .. .. WP .. .. c4 .. .. .. .. WP .. c0 .. .. x1 ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. S> .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. S< .. .. ..",
    ".. .. .. .. b0 b1 b2 .. .. .. t2 .. .. .. .. x2 .. .. b3 b4 b5 .. .. ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    "WD .. .. .. .. .. .. HB HB HB .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. t3 .. x3 .. .. .. .. .. .. c1 .. .. WP .. .. .. .. t4 .. x4 ..",
    "G1 .. .. .. .. .. .. .. .. .. G5 .. .. .. .. .. .. .. .. .. .. .. .. G6",
};

// The keys a player might press; Tab and Esc are rarer.
const uint8_t kPlayKeys[] = {kKeyLeft, kKeyRight, kKeyKp4, kKeyKp6, kKeySpace, kKeyLShift, kKeyRShift, kKeyV};
const uint32_t kTicks[] = {0, 7, 15, 16, 30, 45, 200};
constexpr int kMaxObjects = 4000;

int failures = 0;
void fail(int frame, const std::string& what) {
    if (++failures <= 20) std::fprintf(stderr, "play_soak: frame %d: %s\n", frame, what.c_str());
}

// Links both ways, the player at the head, the tail at the end, every reachable object linked
// in, each at most once; returns the length.
int checkList(int frame) {
    const GameObject* head = objectList.head;
    if (!head) return fail(frame, "the list is empty"), 0;
    if (head->kind != ObjectKind::Player) fail(frame, "the head is not the player");
    if (head->prev) fail(frame, "the head has a predecessor");
    std::set<const GameObject*> seen;
    int n = 0;
    const GameObject* last = nullptr;
    for (const GameObject* o = head; o; o = o->next) {
        if (!seen.insert(o).second) return fail(frame, "an object is in the list twice"), n;
        if (!o->inList) fail(frame, "a removed object is reachable");
        if (o->prev != last) fail(frame, "a prev link does not match");
        if (o != head && o->kind == ObjectKind::Player) fail(frame, "a second player");
        last = o;
        if (++n > kMaxObjects) return fail(frame, "the list grew past its bound"), n;
    }
    if (objectList.tail != last) fail(frame, "the tail is not the last object");
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 12000;
    HeadlessHost headless;
    setHost(&headless);
    resetProgramState();
    if (!startProgram()) return std::fprintf(stderr, "play_soak: start-up failed\n"), 1;
    level_fixture::levelFromGrid(kLevel);

    std::mt19937 random(20261218);  // the same run every time
    auto chance = [&](int inThousand) { return int(random() % 1000) < inThousand; };
    int longest = 0, setUps = 0, switches = 0, menus = 0, deaths = 0, frame = 0;
    bool wasDying = false;
    bool held[256] = {};
    auto press = [&](uint8_t key, bool down) {
        held[key] = down;
        down ? headless.keyDown(key) : headless.keyUp(key);
    };
    // Into play first.
    press(kKeyTab, true);
    runUntilFrame();
    press(kKeyTab, false);
    const GameObject* lastHead = nullptr;
    for (frame = 0; frame < frames; ++frame) {
        if (chance(30)) headless.tickStep = kTicks[random() % std::size(kTicks)];
        for (uint8_t key : kPlayKeys)
            if (chance(60)) press(key, !held[key]);
        // Short visits to the editor, long stretches of play.
        if (held[kKeyTab] ? chance(300) : chance(editorMode ? 20 : 1)) {
            press(kKeyTab, !held[kKeyTab]);
            switches += !held[kKeyTab];
        }
        if (held[kKeyEsc] ? chance(500) : chance(2)) press(kKeyEsc, !held[kKeyEsc]);
        // The menu opens on "back" and no key here moves its bar, so Space or a Shift key
        // closes it through the menu's own keys.
        const bool menuWasOpen = menuOpen;
        if (!runUntilFrame()) return std::fprintf(stderr, "play_soak: the program ended at frame %d\n", frame), 1;
        menus += menuWasOpen && !menuOpen;
        if (objectList.head != lastHead) ++setUps;  // compares addresses only
        lastHead = objectList.head;
        const bool dying = dyingTimer(objectList.head) > 0;
        deaths += dying && !wasDying;
        wasDying = dying;
        const int n = checkList(frame);
        if (n > longest) longest = n;
        if (liveObjectCount() > 2 * kMaxObjects) fail(frame, "objects are allocated and never freed");
        if (failures > 20) break;
    }
    finishProgram();
    resetProgramState();
    std::printf(
        "play_soak: %d frames, %d deaths or completions, %d set-ups, %d Tab switches, %d menus closed, "
        "longest list %d\n",
        frame, deaths, setUps, switches, menus, longest);
    return failures ? 1 : 0;
}
