// The start banner: a line cut from the tile sheet, bobbing above the ball during the start wait.
#include "game/banner.h"

#include "core/devices.h"
#include "core/frame_state.h"
#include "core/play_state.h"
#include "graphics/tile_sheet.h"

namespace {
// 162 x 28 pixels across tiles 117..121 of the sheet.
constexpr Rect kBannerPicture{tileSheetX(kFirstBannerCode), tileSheetY(kFirstBannerCode),
                              tileSheetX(kFirstBannerCode) + 162, tileSheetY(kFirstBannerCode) + 28};
constexpr int kRightmostX = 467;  // so the banner ends inside the 632-pixel view
}  // namespace

void drawStartBanner(int vx, int vy) {
    bannerBob += bannerBobDir * frameFactor * 0.5f;
    if (bannerBob < -3) bannerBobDir = 1;
    if (bannerBob > 3) bannerBobDir = -1;

    int x, y;
    startBannerPosition(vx, vy, &x, &y);
    // The tile drawing has set the sheet's colour key already.
    backBuffer->bltFast(x, y, TileSurface, &kBannerPicture, kBltSrcColorKey);
}

void startBannerPosition(int vx, int vy, int* x, int* y) {
    // Roughly centred over the ball's sprite, its bottom edge 2 pixels above it, plus the bob.
    *x = int(playerX - float(vx) - 63);
    *y = int((playerY - float(vy) - 30) + float(int(bannerBob)));
    if (*x < 0) *x = 0;
    if (*x > kRightmostX) *x = kRightmostX;
    if (*y < 0) *y = 0;  // no lower clamp: the ball is never that low on the screen
}
