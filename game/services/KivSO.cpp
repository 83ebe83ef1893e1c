// Screenshot through the renderer's frame capture, PNG into the cache folder, then the share sheet.
#include "game/services/KivSO.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/OpenLink.h"
#include "engine/platform/SavePng.h"
#include "engine/platform/ShareSheet.h"

namespace lf {

void KivSO::Share() { StartCoroutine(TakeSSAndShare()); }

void KivSO::Rate() { platform::OpenLink(url); }

Routine KivSO::TakeSSAndShare() {
    // The renderer fills this at the end of the frame being drawn; it outlives the routine.
    auto shot = std::make_shared<std::optional<platform::RgbImage>>();
    if (!platform::FrameCapture::Request([shot](const platform::RgbImage& image) { *shot = image; })) {
        Log("share: no screen to capture");
        co_return;
    }
    co_await WaitEndOfFrame{};
    for (int frames = 0; !*shot && frames < 3; ++frames) co_await NextFrame{};
    if (!*shot) {
        Log("share: the screen was not captured");
        co_return;
    }
    const std::string path = (platform::CacheFolder() / kSharedFileName).string();
    const bool saved = platform::SavePng(path, **shot);
    shot->reset();
    if (!saved) {
        Logf("share: could not write {}", path);
        co_return;
    }
    platform::ShareSheet::Share({path, kShareSubject, url});
}

}  // namespace lf
