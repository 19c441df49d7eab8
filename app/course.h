// The course: the levels of a folder played in number order, each completion going on to the
// next after its celebration, and a table of times at the end; the level's clock and the best
// times of every completion of a play. The user's own level waits, unchanged, while a course
// plays, and comes back in the editor when it ends. Off under --classic.
#pragma once
#include <string>

// Where the course plays from: `given` (--course DIR), else the levels folder, else `samples`
// when the levels folder holds no level; and whether the clear check may run in the background
// for a par not known yet.
void setCourseFolders(const std::string& given, const std::string& samples, bool parChecks = true);
// Starts a course of the folder's levels (its level_NNN.lvl files that read as levels). False,
// with a notice, when it holds none.
bool startCourse(const std::string& folder);
// The folder the menu's "play course" plays.
std::string menuCourseFolder();

// Once a frame, first: the menu's request, the leave question's yes, Tab back to the editor.
void courseFrame();
// Once a frame, while the simulation may run: the table's keys. True while the table is up (the
// game stands still, as under the key page).
bool runCourseTable();
// In the simulation, before the dying step: a completion about to end in a course puts the
// next level in place, which the step then sets up.
void beforeCompletionEnds();
// After the simulation: the level's clock, and the completion's time, best and banner.
void runPlayClock();
// With the picture: the completion's banner, and the table while it is up.
void drawCourseScreens(int vx, int vy);
// The program ends: a running par check stops.
void stopCourse();
