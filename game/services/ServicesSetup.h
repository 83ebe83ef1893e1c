#pragma once
// Puts the platform services into a scene: the native channel bridge on the desktop publisher
// layer, the ad service, share and rate, and the two empty hooks. Call once per scene.

#include <string>

#include "engine/platform/DesktopPublisher.h"

namespace lf {

class Prefs;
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

// The user's addresses of the two services, kept in the preference store: "SwitchHost" (the
// switch service's host name, optionally ":PORT") and "AdsConfigUrl" (the remote ad
// configuration, an http or https address). Empty or absent: that service is not asked.
inline constexpr const char* kSwitchHostKey = "SwitchHost";
inline constexpr const char* kAdsConfigUrlKey = "AdsConfigUrl";
// Why `host` cannot be the switch host setting, or empty when it can (an empty host turns the
// service off). The command line refuses such a value; a stored one is logged and not used.
std::string SwitchHostProblem(const std::string& host);
// The same for the ad configuration address.
std::string AdsConfigUrlProblem(const std::string& url);
// `options` with the saved addresses filled in (a saved value that does not pass the check
// above is logged in one line and left out).
ServicesOptions WithSavedAddresses(const Prefs& store, ServicesOptions options);

// The desktop publisher layer of the process (the screens draw its View() and call Close()).
platform::DesktopPublisher& DesktopPublisherLayer();

Services AddServices(Scene& scene, const ServicesOptions& options);

}  // namespace lf
