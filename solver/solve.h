// vorbelline --solve FILE [--seconds N] [--out SCRIPT]: the clear check from the command line.
#pragma once

// Runs the check on argv (the program's whole command line, --solve among it). Exit codes: 0
// solved (and the solution verified), 4 cannot be completed (proved: a counted block no play
// can reach, or none at all), 3 no way found in the time, 2 bad arguments or no level file.
int solveCommand(int argc, char** argv);
