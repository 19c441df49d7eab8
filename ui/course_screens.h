// The course's screens: the completion's banner (in every completion of a play), the leave
// question Esc opens in a course, and the table of times at the course's end.
#pragma once

// One level's row of the table: its number and times in hundredths of a second (-1 none).
struct CourseRow {
    int number;
    int timeCs, bestCs, parCs;
};

// After the sprites, while completionShown: "level complete" large, the time, and "best" or the
// time beside it, on a dimmed band in the half of the screen the ball (its top at screen row
// ballY) is not in; the band opens over its first few frames.
void drawCompletionBanner(int ballY);
// Instead of the menu's entries while a course plays: "leave the course?" no / yes.
void runCourseQuestion(int vx, int vy);
// The table over the whole screen: a row a level, the total under them.
void drawCourseTable(const CourseRow* rows, int count);
