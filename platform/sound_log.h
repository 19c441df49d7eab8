// A record of every sound buffer started, for the replay tool and tests.
#pragma once
#include <string>
#include <vector>

struct PlayedSound {
    std::string name;  // the label of the buffer (the sound's resource name)
    int pan;           // -10000 .. 10000
    int volume;        // hundredths of a decibel, 0 = full
    int frequency;     // playback rate in Hz
};

std::vector<PlayedSound>& playedSounds();
