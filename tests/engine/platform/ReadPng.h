#pragma once
// Test helper: decodes a PNG file to 8-bit RGB (empty image when it cannot be read).

#include <png.h>

#include <string>

#include "engine/platform/SavePng.h"

namespace lf::testing {

inline platform::RgbImage ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    platform::RgbImage out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) out = {};
    return out;
}

}  // namespace lf::testing
