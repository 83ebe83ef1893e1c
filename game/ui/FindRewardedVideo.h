#pragma once
// Where the menu-side screens get their rewarded videos: the one set on the screen (the screen
// builder hands them the director's), else the scene's ad service. Null when there is none.

namespace lf {

class RewardedVideo;
class Scene;

RewardedVideo* FindRewardedVideo(Scene& scene, RewardedVideo* preferred);

}  // namespace lf
