#pragma once
// Puts the platform services into a scene: the native channel bridge on the desktop publisher
// layer, the ad service, share and rate, and the two empty hooks. Call once per scene.

#include <string>

#include "engine/platform/DesktopPublisher.h"

namespace lf {

class Scene;
class AdsManagerInfo;
class KivAD;
class KivSO;

struct ServicesOptions {
    platform::AutoAds autoAds = platform::AutoAds::Off;  // --auto-ads watch|decline
    std::string switchHost;    // host of the publisher's switch service; empty: not asked
    std::string adsConfigUrl;  // address of the remote ad configuration; empty: not asked
};

struct Services {
    AdsManagerInfo* bridge = nullptr;
    KivAD* ads = nullptr;
    KivSO* share = nullptr;
};

// The desktop publisher layer of the process (the screens draw its View() and call Close()).
platform::DesktopPublisher& DesktopPublisherLayer();

Services AddServices(Scene& scene, const ServicesOptions& options);

}  // namespace lf
