// Where the pointer is: "column C, row R" at the notice line's right end, in the editor.
#pragma once

// After the notice, while the pointer is over the level in the editor (menu and palette closed),
// the cell the left button would paint, counted from 1 as the clear check names cells. Left out
// while a notice long enough to meet it is shown; at the screen's top right while the cell lies
// under its place. Nothing under --classic.
void drawCellLabel();
