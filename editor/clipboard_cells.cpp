// The editor's copies on the system clipboard as level links, and pasting from one.
#include "editor/clipboard_cells.h"

#include <string>

#include "level/level_file.h"
#include "level/level_link.h"
#include "platform/clipboard.h"

#ifndef VORBELLINE_PAGE_ADDRESS
#define VORBELLINE_PAGE_ADDRESS "index.html"
#endif

bool putCellsOnClipboard(int left, int top, int right, int bottom) {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    const bool whole = left == 0 && top == 0 && right == kLevelColumns - 1 && bottom == kLevelRows - 1;
    const CellRect rect{left, top, right - left + 1, bottom - top + 1};
    return putOnClipboard(whole ? levelLink(bytes, VORBELLINE_PAGE_ADDRESS)
                                : cellsLink(bytes, rect, VORBELLINE_PAGE_ADDRESS));
}

bool cellsFromClipboard(CellBlock* out) {
    std::string text;
    if (!readClipboard(&text)) return false;
    DecodedLink link;
    if (decodeLevelLink(text.data(), text.size(), &link) != LinkError::None) return false;
    const CellRect rect = link.hasCells ? link.rect : CellRect{0, 0, kLevelColumns, kLevelRows};
    if (rect.column < 0 || rect.row < 0 || rect.width < 1 || rect.height < 1 ||
        rect.column + rect.width > kLevelColumns || rect.row + rect.height > kLevelRows)
        return false;
    out->columns = rect.width;
    out->rows = rect.height;
    // The file holds the cells row by row.
    for (int row = 0; row < rect.height; ++row)
        for (int column = 0; column < rect.width; ++column)
            out->at(column, row) = link.bytes[(rect.row + row) * kLevelColumns + rect.column + column];
    return true;
}
