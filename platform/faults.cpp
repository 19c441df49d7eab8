// Injected failures: a table of which call of each operation must fail.
#include "platform/faults.h"

static int failOnCall[int(FaultOp::Count)];
static int callsSoFar[int(FaultOp::Count)];

void injectFault(FaultOp op, int nthCall) { failOnCall[int(op)] = nthCall; }

void clearFaults() {
    for (int i = 0; i < int(FaultOp::Count); ++i) failOnCall[i] = callsSoFar[i] = 0;
}

bool faultHits(FaultOp op) {
    const int calls = ++callsSoFar[int(op)];
    return failOnCall[int(op)] != 0 && calls == failOnCall[int(op)];
}
