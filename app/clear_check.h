// The clear check in the editor: F9 checks the level being edited in a background process; a
// notice shows its progress and answer, the counted blocks it names are outlined until the next
// edit (violet when they can never be reached, red when no play broke them) and the cells the
// ball got to are dotted for a few seconds; after a success F9 plays the way it found. An edit
// while it runs cancels it. Off under --classic.
#pragma once

// Once a frame, before the simulation: F9, the check's output, the playing of a found way.
void clearCheckFrame();
// After the sprites: the last answer's outlines and dots, in the editor.
void drawClearCheckOutlines(int viewX, int viewY);
// The check's process ends with the program (its folder removed); a way playing stops.
void stopClearCheck();
// The program that runs the search with --solve: this one (/proc/self/exe) unless a test names
// another; null sets it back.
void useClearCheckProgram(const char* path);
// The program useClearCheckProgram set: empty where none can run.
const char* clearCheckProgram();
