// Level links: a level file travels as text, the base64url (no padding) of the raw DEFLATE stream
// of its 481 bytes. The code alone, or an address ending in "#l=" and the code, is a link. A copy
// of some cells is the link of a level holding them at their own place (empty cells around
// them) with "&c=COLUMN,ROW,WIDTH,HEIGHT" after the code, counted from 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/level_records.h"
#include "level/level_file.h"

constexpr size_t kLevelLinkMaxChars = 4096;  // longer text is refused before it is decoded

struct CellRect {
    int column = 0, row = 0, width = 0, height = 0;
};

// The code of a level file: base64url of its raw DEFLATE stream.
std::string levelCode(const uint8_t bytes[kLevelFileSize]);
// page + "#l=" + the code; page is the address of the browser page (may be empty).
std::string levelLink(const uint8_t bytes[kLevelFileSize], const std::string& page);
// The link of the cells in rect (inside the 24 x 20 grid, at least 1 x 1): the level with every
// other cell empty, and the rectangle after the code.
std::string cellsLink(const uint8_t bytes[kLevelFileSize], CellRect rect, const std::string& page);

enum class LinkError { None, Empty, TooLong, NotBase64, NotDeflate, WrongSize, TrailingData, BadCells };

struct DecodedLink {
    uint8_t bytes[kLevelFileSize] = {};
    bool hasCells = false;  // a copy of some cells: only rect of the level was copied
    CellRect rect;
};

// Reads a link or a code (spaces and line ends around it are allowed). LinkError::None and the
// level in *out, or what is wrong; *out is then untouched.
LinkError decodeLevelLink(const char* text, size_t length, DecodedLink* out);
// A short line for the user: "not a level link: ...".
const char* linkErrorText(LinkError error);
