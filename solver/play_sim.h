// The game run headless for the clear check: a level loaded as the replay tool loads it, Tab
// into play, the start keys, then one frame per call with the player's inputs.
#pragma once
#include <cstdint>
#include <string>

// The player's inputs in one frame, as bits.
enum SimInput : int { kInputLeft = 1, kInputRight = 2, kInputFast = 4 };
constexpr int kInputCount = 8;  // every combination of the three bits (left and right both is allowed)

enum class SimOutcome { Running, Died, Completed };

// The frames the script and the simulation run before the player's first input: the editor's
// first frames, Tab down and up, the start wait's release, press and release of Space.
struct StartSequence {
    int editorFrames = 3;
};

// Starts the program on the headless host with the level at path in the editor, runs the start
// sequence and stops at the first frame the player steers. Picture frames draw and present as in
// a real run (for checking a solution); without them the frames run unseen (for the search).
// False with the loader's message when path is no level file or the program cannot start.
// With randomState >= 0 the game's random state is set to it after the editor frames and play
// starts at once (as the editor's own check plays a found way), not through Tab.
bool openSimulation(const char* path, bool pictureFrames, std::string* error, int64_t randomState = -1);
void closeSimulation();

// One frame with the given input bits; then the outcome so far.
SimOutcome stepSimulation(int input);
SimOutcome simulationOutcome();

// After the game state was restored to one taken at frame n: the outcome and count follow it.
void resumeSimulation(int n);

// Frames run since the start sequence ended.
int simulationFrames();
// Counted blocks still standing, and the ball's centre in playfield pixels, its colour and its
// vertical direction (-1 up, +1 down).
int simulationBlocksLeft();
void ballCentre(int* x, int* y);
int ballColour();
int ballDirection();
float ballSpeed();  // horizontal, -3..3
bool ballTeleporting();
bool ballIced();  // keys do nothing until the next bounce
// A hash of where the walkers, crawlers and sliders are, each to a square of two by two cells.
uint64_t enemyCells();

// The key names of an input for a replay script ("left", "right", "space").
const char* inputKeyName(int bit);
