// The game's colours: the six player colours in their fixed order and the shared dark ink.
#pragma once
#include "image.h"

// Colour numbers 0..5 everywhere: orange, green, cyan, red, magenta, blue.
constexpr Rgb PLAYER_COLOURS[6] = {
    {255, 179, 40}, {83, 167, 107}, {3, 247, 243}, {217, 13, 19}, {203, 80, 143}, {130, 115, 255},
};

// The balls' own tones of the six colours: the same hues, spread in lightness so that the shaded bodies
// stay apart under every colour blindness, and the red ball light enough to read on every background.
constexpr Rgb BALL_COLOURS[6] = {
    {255, 200, 19}, {3, 114, 0}, {89, 237, 234}, {255, 115, 106}, {174, 46, 147}, {183, 139, 246},
};

constexpr Rgb INK{22, 18, 36};     // outlines
constexpr Rgb BROWN{132, 84, 50};  // ground of skull 14, the gems and the gate badges
constexpr Rgb GOLD{250, 196, 52};  // stars and badges; far enough from the key
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb PANEL{26, 30, 58};  // interior of the menu panel
constexpr Rgb PANEL_EDGE{120, 150, 230};
