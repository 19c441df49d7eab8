// Object-list churn: four appends and four removals a frame, on short and long lists.
//
// Goal: a frame costs the same at any length. BM_ObjectChurn_Baseline is the 10-object list;
// BM_ObjectChurn/1000 and BM_ObjectChurn/4000 (near the list's capacity of 4,096) are printed as
// ratios against it and must stay under 2. NOTE: constant-time list operations give about 1 to
// 1.5 (thousands of objects no longer fit the nearest cache, and the removals touch them at
// random); a list that walks to its tail or searches from its head gives about 100 and 400.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/object_state.h"
#include "core/objects.h"

namespace {

constexpr int kChurnPerFrame = 4;
// The longest list: the objects removed in a frame keep their slots until its end, so the
// appends need that many free.
constexpr int kLongList = 4000;
static_assert(kLongList + kChurnPerFrame <= kObjectCapacity, "the longest list must fit the object slots");
constexpr int kRepetitions = 3;  // counted by the median: a frame is short and the machines are noisy

// A player at the head and length - 1 further objects; `live` holds those that may be removed.
bool buildList(int length, std::vector<GameObject*>* live) {
    GameObject* player = newObject();
    player->kind = ObjectKind::Player;
    startObjectList(player);
    live->clear();
    for (int i = 1; i < length; ++i) {
        GameObject* o = newObject();
        o->kind = ObjectKind::Debris;
        appendObject(o);
        live->push_back(o);
    }
    return liveObjectCount() == length;
}

int listLength() {
    int n = 0;
    for (const GameObject* o = objectList.head; o; o = o->next) ++n;
    return n;
}

void churn(benchmark::State& state, int length) {
    std::vector<GameObject*> live;
    live.reserve(size_t(length));
    if (!buildList(length, &live)) {
        startObjectList(nullptr);
        return state.SkipWithError("the list did not take every object");
    }
    // The objects removed are drawn from the whole list, so a removal that searches the list
    // walks half of it on average; a new object goes to the tail.
    uint32_t seed = 12345;
    for (auto _ : state) {
        for (int i = 0; i < kChurnPerFrame; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const size_t pick = size_t(seed >> 8) % live.size();
            removeObject(live[pick]);
            live[pick] = live.back();
            live.pop_back();
        }
        for (int i = 0; i < kChurnPerFrame; ++i) {
            GameObject* o = newObject();
            o->kind = ObjectKind::Debris;
            appendObject(o);
            live.push_back(o);
        }
        freeRemovedObjects();
        benchmark::ClobberMemory();
    }
    const bool intact = listLength() == length && liveObjectCount() == length;
    startObjectList(nullptr);
    if (!intact) return state.SkipWithError("the list lost or kept objects it should not have");
    state.counters["objects"] = length;
}

void BM_ObjectChurn_Baseline(benchmark::State& state) { churn(state, 10); }
BENCHMARK(BM_ObjectChurn_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_ObjectChurn(benchmark::State& state) { churn(state, int(state.range(0))); }
BENCHMARK(BM_ObjectChurn)->Arg(1000)->Arg(kLongList)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
