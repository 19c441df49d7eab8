// The picture the program draws: 640 x 480 pixels, whatever the display mode or window size.
#pragma once

constexpr int kScreenWidth = 640, kScreenHeight = 480;
