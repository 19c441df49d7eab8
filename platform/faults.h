// Injected failures of platform operations, so tests can provoke every start-up failure.
#pragma once

enum class FaultOp {
    DisplayCreate, DisplayCooperativeLevel, CreatePrimarySurface, GetAttachedSurface,
    CreateSurface, InputCreate, CreateDevice, SetDataFormat, InputCooperativeLevel,
    SoundCreate, SoundCooperativeLevel, Count
};

// The n-th call (from 1, counted since the last clearFaults) of op fails.
void injectFault(FaultOp op, int nthCall);
void clearFaults();
// Called by each operation: true when this call must fail.
bool faultHits(FaultOp op);
