// Which picture the program shows: the classic one, exactly as the game has always looked and
// sounded, or the classic one with our additions (help, outlines, notices, music, feel).
#pragma once

// True under --classic: no addition is drawn, played or read. False by default.
extern bool classicMode;
