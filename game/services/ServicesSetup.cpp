// Scene objects of the platform services.
#include "game/services/ServicesSetup.h"

#include "engine/core/Scene.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/Const.h"
#include "game/services/KivAD.h"
#include "game/services/KivSO.h"

namespace lf {

// One layer for the whole process: bridges of earlier scenes may still point at it.
platform::DesktopPublisher& DesktopPublisherLayer() {
    static platform::DesktopPublisher layer;
    return layer;
}

Services AddServices(Scene& scene, const ServicesOptions& options) {
    DesktopPublisherLayer().SetAutoAds(options.autoAds);
    Const::SERVER_URL = Const::SwitchServiceUrl(options.switchHost);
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
