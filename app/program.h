// The program entry's body: start-up, the message loop and the end of the run.
#pragma once

// The program in pieces, so that main, the replay tool and tests drive it frame by frame.
// runUntilFrame handles waiting messages and runs one frame; false once the program ended.
bool startProgram();
bool runUntilFrame();
int finishProgram();

// Puts every module's state back to program start (for several runs in one process).
void resetProgramState();
