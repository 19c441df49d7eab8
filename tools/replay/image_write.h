// Writes a surface's picture as a 24-bit BMP or a PNG file.
#pragma once
#include <string>

class Surface;

// Writes the top-left width x height pixels; false when the file cannot be written.
bool writeSurfaceImage(const Surface& surface, int width, int height, const std::string& path);
