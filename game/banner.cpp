// The start banner: a line cut from the tile sheet, bobbing above the ball during the start wait.
#include "game/banner.h"

#include "core/devices.h"
#include "graphics/tile_sheet.h"
#include "core/shared_state.h"

namespace {
constexpr Rect kBannerPicture{165, 240, 327, 268};  // 162 x 28 across tiles 117..121
constexpr int kRightmostX = 467;                      // so the banner ends inside the 632-pixel view
}  // namespace

void drawStartBanner(int viewX, int viewY) {
    bannerBob += bannerBobDir * frameFactor * 0.5f;
    if (bannerBob < -3) bannerBobDir = 1;
    if (bannerBob > 3) bannerBobDir = -1;

    int x = int(playerX - float(viewX) - 63);
    int y = int((playerY - float(viewY) - 30) + float(int(bannerBob)));
    if (x < 0) x = 0;
    if (x > kRightmostX) x = kRightmostX;
    if (y < 0) y = 0;
    // The tile drawing has set the sheet's colour key already.
    backBuffer->bltFast(x, y, TileSurface, &kBannerPicture, kBltSrcColorKey);
}
