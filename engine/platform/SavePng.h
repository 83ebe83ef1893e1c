#pragma once
// Writing 24-bit RGB and 32-bit RGBA images as PNG files with libpng.

#include <cstdint>
#include <string>
#include <vector>

namespace lf::platform {

// An 8-bit RGB image, rows from top to bottom, 3 bytes per pixel, no row padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Encodes `rgb` (w * h * 3 bytes, top row first) and writes it to `path`, replacing an existing
// file only once the new one is complete. False when the size is wrong or the file cannot be written.
bool SavePng(const std::string& path, const uint8_t* rgb, int w, int h);
bool SavePng(const std::string& path, const RgbImage& image);
// The same for an 8-bit RGBA image with straight (not premultiplied) alpha, 4 bytes per pixel.
bool SavePngRgba(const std::string& path, const uint8_t* rgba, int w, int h);

}  // namespace lf::platform
