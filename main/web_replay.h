// The page's fixed-clock hook for tests (main/web_replay.cpp).
#pragma once

// The page's address asks for the hook ("?replay"): the page then runs scripts only.
bool replayRequested();
// Makes the scripts' folder (with the samples) and tells the page it is ready.
void prepareReplay(const char* samplesFolder);
