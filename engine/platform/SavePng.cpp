// libpng's simplified writer into a temporary file that is renamed over the target.
#include "engine/platform/SavePng.h"

#include <cstdio>

#include <png.h>

namespace lf::platform {

bool SavePng(const std::string& path, const uint8_t* rgb, int w, int h) {
    if (!rgb || w <= 0 || h <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    const std::string temp = path + ".part";
    const int ok = png_image_write_to_file(&image, temp.c_str(), 0, rgb, w * 3, nullptr);
    png_image_free(&image);
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool SavePng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return false;
    return SavePng(path, image.rgb.data(), image.width, image.height);
}

}  // namespace lf::platform
