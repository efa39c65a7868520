#pragma once

// From the supersampled canvas to the written picture: downsample, camera
// look (lens softness, uneven light, grain) and the progressive JPEG.

#include <cstdint>
#include <vector>

namespace cardphoto {

// The canvas, developed into 8-bit RGB rows at the output density.
std::vector<uint8_t> Develop();
// Writes the developed picture; false (with a message on stderr) when the file
// cannot be written.
bool WriteJpeg(const char* path, const std::vector<uint8_t>& rgb);

} // namespace cardphoto
