// libpng's simplified writer into a temporary file that is renamed over the target.
#include "engine/platform/SavePng.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <png.h>

namespace lf::platform {
namespace {

// Opens `temp` as a file made just now: never through a symbolic link and never into a file
// that is already there, so a link planted in a folder others can write cannot send the image
// elsewhere. A name already present (left by a write that died, or planted) is removed, which
// removes a link itself and never what it points to, and creation is tried once more.
std::FILE* CreateNewFile(const std::string& temp) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            std::FILE* f = ::fdopen(fd, "wb");
            if (!f) {
                ::close(fd);
                ::unlink(temp.c_str());
            }
            return f;
        }
        if (errno != EEXIST || ::unlink(temp.c_str()) != 0) return nullptr;
    }
    return nullptr;
}

// Writes w x h pixels of `channels` bytes each (3: RGB, 4: RGBA with straight alpha).
bool WritePng(const std::string& path, const uint8_t* pixels, int w, int h, int channels) {
    if (!pixels || w <= 0 || h <= 0) return false;
    const std::string temp = path + ".part";
    std::FILE* file = CreateNewFile(temp);
    if (!file) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int written = png_image_write_to_stdio(&image, file, 0, pixels, w * channels, nullptr);
    png_image_free(&image);
    // Closing flushes the last bytes: a full disk shows here.
    const bool closed = std::fclose(file) == 0;
    // rename replaces `path` itself, also when it is a link, and never writes through one.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool SavePng(const std::string& path, const uint8_t* rgb, int w, int h) { return WritePng(path, rgb, w, h, 3); }

bool SavePngRgba(const std::string& path, const uint8_t* rgba, int w, int h) { return WritePng(path, rgba, w, h, 4); }

bool SavePng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return false;
    return SavePng(path, image.rgb.data(), image.width, image.height);
}

}  // namespace lf::platform
