// The rewarded-video service of the menu-side screens.
#include "game/ui/FindRewardedVideo.h"

#include "engine/core/Scene.h"
#include "game/services/KivAD.h"

namespace lf {

RewardedVideo* FindRewardedVideo(Scene& scene, RewardedVideo* preferred) {
    if (preferred) return preferred;
    return scene.FindObjectOfType<KivAD>();
}

}  // namespace lf
