#pragma once
// The bridge to the publishing channel's native layer, which shows rewarded videos, interstitials
// and banners for the game. Commands go out as compact JSON objects of strings; answers come back
// through ExActivityListener. One pending success action is kept: the latest show request's, run
// when an answer with cmd 8 or 9 and flag "1" arrives. Once per process (Instance).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/NativeMessage.h"
#include "engine/platform/NativeTransport.h"
#include "game/services/ExActivityListener.h"

namespace lf {

class AdsManagerInfo : public Component {
public:
    // The bridge of the process; set at creation, cleared when that bridge is destroyed.
    static inline AdsManagerInfo* Instance = nullptr;

    // Raised for every command sent (its number), and for every readable answer (cmd, flag == "1").
    // The stand-in ad network follows the channel through these.
    static inline Event<int> OnCommandSent;
    static inline Event<int, bool> OnAnswer;
    // True when the device's back key went down this frame; empty: the Escape key of Input::Main().
    static inline std::function<bool()> BackKeyDown;
    // True when a back press that never quits went down this frame (Backspace, the pad's B);
    // empty: those of Input::Main().
    static inline std::function<bool()> ScreenBackKeyDown;

    // `transport` is the native layer (not owned; null: none, commands are dropped). `open` is isOpen.
    explicit AdsManagerInfo(platform::NativeTransport* transport, bool open = true);

    platform::NativeTransport* jo = nullptr;  // the receiver of all commands
    bool hasInit = false;
    std::function<void()> onRewardedSuccessful;  // the one pending success action
    bool isOpen = true;                          // master switch: false makes the bridge do nothing

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void checkInit();
    void PlayAdsVideo(std::function<void()> onSuccessful);
    void AddInsertScreenAds(std::function<void()> onSuccessful);
    // AddInsertScreenAds unless the last insert-screen ad this bridge sent was asked for less
    // than `minInterval` real seconds ago; true when it was sent. Nothing is sent, and nothing
    // counts as the last one, while the channel cannot show ads.
    bool AddInsertScreenAdsPaced(float minInterval, std::function<void()> onSuccessful);
    void ShowBanner(std::function<void()> onSuccessful);
    void HideBanner(std::function<void()> onSuccessful);
    void sendToNative(const platform::NativeMessage& dictionary);
    void ReceiveJavaMessage(const std::string& message);
    void ReceiveVideoReward();

    // Posts the game's identifiers to Const::SERVER_URL and applies the switch values it answers.
    // Started at scene start when SERVER_URL is set.
    Routine RequestServer();
    // Applies a switch service answer; false (and nothing changed) when it is not a JSON object or a
    // member read has the wrong type.
    static bool ApplySwitchAnswer(const std::string& text);

    // The native channel can show ads now (a bridge exists, is open and has a native layer).
    static bool ChannelOpen();

private:
    void Request(int cmd, std::function<void()> onSuccessful);
    platform::NativeTransport* transport_ = nullptr;
    double lastInsertScreenAdAt_ = 0.0;  // real seconds on this bridge's clock
    bool insertScreenAdSent_ = false;
    std::unique_ptr<ExActivityListener> listener_;
};

}  // namespace lf
