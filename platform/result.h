// Result codes returned by the platform stand-ins; callers test these values.
#pragma once
#include <cstdint>

using Result = int32_t;

constexpr Result kOk = 0;
constexpr Result kFail = int32_t(0x80004005u);             // generic failure
constexpr Result kStillDrawing = int32_t(0x8876021Cu);     // the previous flip or blit is in progress
constexpr Result kSurfaceLost = int32_t(0x887601C2u);      // the surface's memory was taken away
constexpr Result kModeUnsupported = int32_t(0x8876024Eu);  // the display cannot show that mode
constexpr Result kModeRefused = int32_t(0x88760078u);      // the display refused that mode
constexpr Result kNotAcquired = int32_t(0x8007000Cu);      // the input device is not acquired
constexpr Result kBufferLost = int32_t(0x88780096u);       // a sound buffer lost its memory
