// limbfall-icon: writes the program's icon, drawn by its own art code, as PNG files laid out as
// an icon theme's folders: OUTDIR/NxN/apps/NAME.png for each size N given. Run by the build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/SavePng.h"
#include "engine/window/Art.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: limbfall-icon OUTDIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 1 || size > 4096) {
            std::fprintf(stderr, "limbfall-icon: a size is a whole number from 1 to 4096, not \"%s\"\n", argv[i]);
            return 2;
        }
        const int n = static_cast<int>(size);
        const std::filesystem::path dir = out / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / (name + ".png")).string();
        if (ec || !lf::platform::SavePngRgba(file, lf::BuildIconImage(n).data(), n, n)) {
            std::fprintf(stderr, "limbfall-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
