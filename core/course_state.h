// The state list's rows of the course and of the level's clock: the levels of a folder played
// one after another, the time of each play, the completion's banner.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

#define COURSE_ROWS(V, A, R, o)                                                                            \
    V(o, uint8_t, courseActive, 0, "a course plays the levels of a folder one after another")              \
    V(o, uint8_t, courseRequested, 0, "the menu's play course was chosen: the course starts next frame")   \
    V(o, int, courseIndex, 0, "the course's level being played, from 0")                                   \
    V(o, int, courseLevelCount, 0, "the levels in the course")                                             \
    V(o, uint8_t, courseTableShown, 0, "the course is over: its table of times covers the screen")         \
    V(o, int, courseTableLatch, 1, "the table waits until its keys are up")                                \
    V(o, uint8_t, courseQuestionYes, 0, "the leave question stands on yes")                                \
    V(o, int, courseQuestionLatch, 1, "the leave question waits until its keys are up")                    \
    V(o, uint8_t, courseLeaveChosen, 0, "the leave question's yes: the course ends next frame")            \
    V(o, uint8_t, playClockOn, 0, "the level's clock runs: the start key came and no completion yet")      \
    V(o, float, playClockUnits, 0, "time units of play since the start key, deaths included")              \
    V(o, uint8_t, playClockScripted, 0, "a found way played part of this play: its time is no best")       \
    V(o, uint8_t, completionShown, 0, "the completion's banner is up until the level goes on")             \
    V(o, int, completionCs, 0, "the completed play's time in hundredths of a second")                      \
    V(o, uint8_t, completionBest, 0, "that time is the level's new best")                                  \
    V(o, int, completionOtherCs, -1, "the time shown beside it: the par, else the standing best; -1 none") \
    V(o, uint8_t, completionOtherIsPar, 0, "the time beside it is the par")                                \
    V(o, float, completionAge, 0, "time units since the completion, for the banner's entrance")

STATE_OWNER_RECORD(CourseState, COURSE_ROWS)
extern CourseState courseState;
STATE_OWNER_NAMES(courseState, COURSE_ROWS)
