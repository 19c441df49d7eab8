// The editor's tools beside the brush (our addition, off under --classic): line, rectangle,
// bucket fill and select, chosen with B, L, R, F and S. Each change is one undo step, with the
// selected tile; editor/selection.h holds select, copy, paste and move.
#pragma once
#include <cstdint>

enum class Tool { Brush, Line, Rectangle, Fill, Select };
// The values of toolDrag: what the held left button is doing for its tool.
enum class ToolDrag { None, Shape, Selecting, Moving, Done };
// The values of toolNotice.
enum class ToolNotice { Name, Copied, Cut, Pasting, NothingCopied, LinkCopied, NoClipboard, LevelFromLink, BadLink };

// The tool keys and the selection's keys, once a press; called each editor frame.
void runToolKeys(const uint8_t keys[256]);
// True when the left button belongs to a tool other than the brush.
bool toolOwnsLeftButton();
// One frame of the left button for that tool, with the cursor over cell (column, row): a press
// starts the tool's work, a drag follows, the release finishes it.
void runToolButton(bool down, int column, int row);
// Undo or redo came while a tool's press is held: its work is dropped and nothing is written.
// True when there was some.
bool dropToolDrag();
// The notice a tool key asked for since the last call, once; else nullptr.
const char* takeToolNotice();
// The tools' marks over the composed view, after the paint outline: the tool's sign by the
// cursor, the line or rectangle being dragged, the selection's frame and floating cells.
void drawToolMarks(int viewX, int viewY);

// For the tools' own files: a cell of the level takes code, in the level and the picture.
void writeToolCell(int column, int row, int code);
// Either Shift key is down now.
bool shiftHeld();
