// The palette's line for each tile: its name and what it does in play, from the code's role.
#include "level/tile_names.h"

namespace {

// The order must match the colour numbers 0..5 that tileColour returns.
const char* const kColourNames[kColourCount] = {"orange", "green", "cyan", "red", "magenta", "blue"};
// The teleport pairs have colours of their own: red, green, magenta, blue, orange.
const char* const kTeleportNames[kTeleportCount] = {"red", "green", "magenta", "blue", "orange"};

// A code without a colour has -1 and comes out as "white", so tileName handles the uncoloured
// skull and the rainbow block before calling this.
std::string colour(TileCode code) {
    const int c = tileColour(code);
    return c >= 0 && c < kColourCount ? kColourNames[c] : "white";
}

// Entry and exit codes share the index within their runs, so both halves of a pair get the same
// name: 48 and 53 both have index 2, magenta.
std::string teleportColour(int index) { return index >= 0 && index < kTeleportCount ? kTeleportNames[index] : "grey"; }

// Expects a code whose role is Wall. Those not named here, such as 123 or 149, fall through to
// "dark tile".
std::string wallName(TileCode code) {
    if (code >= 0 && code <= 5) return code == 0 ? "grass" : "ground";
    if (code == 6) return "climbing plant";
    if (code == 7) return "grey stone";
    if (code >= 8 && code <= 12) return "striped wall";
    if (code >= 101 && code <= 103) return "green pipe";
    if (code == kPanelCode) return "dark panel";
    return "dark tile";
}

std::string crawlerName(TileCode code) {
    // Headings 1..4 set off right, down, left and up, as the palette entries slide.
    static const char* const kHeadings[] = {"", ", heads right", ", heads down", ", heads left", ", heads up"};
    // Code 75 is heading 2, "heads down". Code 73 is heading 0, whose text is empty, so the line
    // names no direction.
    const int heading = code - kFirstCrawlerCode;
    return std::string("crawler") + (heading >= 0 && heading <= 4 ? kHeadings[heading] : "") +
           ": deadly, follows walls";
}

}  // namespace

std::string tileName(TileCode code) {
    // There is no default case, so compiler warnings can point out a role that was added to
    // TileRole without a line here.
    switch (tileRole(code)) {
    case TileRole::Wall: return wallName(code) + ": a wall";
    case TileRole::HardBlock: return "wooden block: a wild ball breaks it";
    case TileRole::Skull:
        // Code 14 shares its role with the coloured skulls but has no colour, so it must be caught
        // before the general line.
        if (code == kAnyColourSkullCode) return "skull: deadly to every ball";
        return colour(code) + " skull: deadly to the " + colour(code) + " ball";
    case TileRole::CountedBlock:
        if (code == kRainbowBlockCode) return "rainbow fruit: every ball breaks it";
        return colour(code) + " fruit: the " + colour(code) + " ball breaks it";
    case TileRole::ColourSwitch: return colour(code) + " gem: the ball turns " + colour(code);
    case TileRole::Empty: return "empty: erases";
    case TileRole::PlayerStart: return colour(code) + " ball: the ball starts here";
    case TileRole::SliderStart:
        return std::string("airship: deadly, flies ") + (code == kSliderRightCode ? "right" : "left");
    case TileRole::TeleportEntry: return teleportColour(tileIndex(code)) + " star: sends the ball to its spiral";
    case TileRole::TeleportExit: return teleportColour(tileIndex(code)) + " spiral: where its star sends the ball";
    case TileRole::Bomb: return "bomb: a wild ball breaks wood and gems";
    case TileRole::Ice: return "ice: freezes the ball";
    case TileRole::WalkerDoor: return "door: a deadly walker comes out";
    case TileRole::Whirlpool: return "whirlpool: swallows a crawler";
    case TileRole::CrawlerStart: return crawlerName(code);
    case TileRole::ArrowUp: return "up arrow: sends the ball up";
    case TileRole::ArrowDown: return "down arrow: sends the ball down";
    case TileRole::Decoration: return "diamonds: the ball passes";
    // The palette counts from 1: codes 85..100 read as backgrounds 1..16, so 87 is "background 3".
    case TileRole::BackgroundCell: return "background " + std::to_string(code - kFirstBackgroundCode + 1) + ": a wall";
    case TileRole::Gate: return "gate: opens when touched from the side";
    // These roles have no part to play as a cell, and every code that has one of them is solid in
    // the table, hence "a wall".
    case TileRole::PlayerSprite:
    case TileRole::SpritePart:
    case TileRole::Creature:
    case TileRole::Unused: return "tile " + std::to_string(code) + ": a wall, no role";
    // Codes outside 0..255 also end up here, because tileInfo gives them this role: 300 reads
    // "tile 300: no picture, a wall".
    case TileRole::NoPicture: return "tile " + std::to_string(code) + ": no picture, a wall";
    }
    // Reached only by a role without a case above.
    return "tile " + std::to_string(code);
}
