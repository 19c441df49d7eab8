// The program entry's body: start-up, the message loop and the end of the run.
#pragma once

// Runs the whole program on the current host; returns the exit code (0).
int runProgram();

// Loop pieces for tools that drive the program frame by frame (the replay tool, tests).
// runUntilFrame handles waiting messages and runs one frame; false once the program ended.
bool startProgram();
bool runUntilFrame();
int finishProgram();

// Puts every module's state back to program start (for several runs in one process).
void resetProgramState();
