// The tile sheet and the background patterns into their surfaces. Under --classic they are the
// classic bitmaps; by default the sheet's six balls (codes 35..40) are the default look's, each
// in its own block's colour, and the patterns are the default look's darker, distinct ones.
#pragma once
#include "platform/surface.h"

// 0 on success, kFail when a bitmap the mode uses is missing.
Result loadTileSheet(Surface* sheet);
Result loadBackgroundPatterns(Surface* patterns);
