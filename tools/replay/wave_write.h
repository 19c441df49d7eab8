// Writes interleaved stereo 16-bit samples as a PCM WAVE file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be written.
bool writeStereoWave(const std::string& path, const std::vector<int16_t>& samples, int rate);
