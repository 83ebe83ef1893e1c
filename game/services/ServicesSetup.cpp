// Scene objects of the platform services.
#include "game/services/ServicesSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Http.h"
#include "engine/prefs/Prefs.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/Const.h"
#include "game/services/KivAD.h"
#include "game/services/KivSO.h"

namespace lf {

// One layer for the whole process: bridges of earlier scenes may still point at it.
platform::DesktopPublisher& DesktopPublisherLayer() {
    // Built on the first call and kept until the process ends, so the auto-ads choice made in
    // AddServices holds for every scene that shares the layer.
    static platform::DesktopPublisher layer;
    return layer;
}

std::string SwitchHostProblem(const std::string& host) {
    if (host.empty() || platform::IsHostName(host)) return {};
    return "the switch host is a host name with an optional :PORT (such as switch.example.org), nothing more";
}

std::string AdsConfigUrlProblem(const std::string& url) {
    if (url.empty() || platform::IsHttpUrl(url)) return {};
    return "the ad configuration address is an absolute http:// or https:// address";
}

namespace {
// The saved value of `key` if it passes `problem`, else empty (with one line saying so).
std::string SavedAddress(const Prefs& store, const char* key, std::string (*problem)(const std::string&)) {
    std::string value = store.GetString(key, "");
    if (const std::string why = problem(value); !why.empty()) {
        // Only the local copy is cleared below; the store is const here, so the rejected text
        // stays saved and is reported again on the next read.
        Logf("services: the saved \"{}\" is not used: {}", key, why);
        value.clear();
    }
    return value;
}
}  // namespace

ServicesOptions WithSavedAddresses(const Prefs& store, ServicesOptions options) {
    // Both addresses are overwritten even when the options already carry some, so a value that
    // should win over the saved one has to be set after this call.
    options.switchHost = SavedAddress(store, kSwitchHostKey, &SwitchHostProblem);
    options.adsConfigUrl = SavedAddress(store, kAdsConfigUrlKey, &AdsConfigUrlProblem);
    return options;
}

Services AddServices(Scene& scene, const ServicesOptions& options) {
    DesktopPublisherLayer().SetAutoAds(options.autoAds);
    Const::SERVER_URL = Const::SwitchServiceUrl(options.switchHost);
    // This must come before KivAD is added: its getURL member copies the default during
    // construction, and a later change would not reach that instance.
    KivAD::defaultConfigUrl = options.adsConfigUrl;

    Services s;
    s.bridge = scene.CreateObject("AdsManager")->AddComponent<AdsManagerInfo>(&DesktopPublisherLayer());
    GameObject* ads = scene.CreateObject("Ads");
    s.ads = ads->AddComponent<KivAD>();
    s.share = ads->AddComponent<KivSO>();
    ads->AddComponent<KivFA>();
    ads->AddComponent<KivFB>();
    return s;
}

}  // namespace lf
