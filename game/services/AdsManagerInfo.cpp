// Native channel bridge: commands, answer handling, back key, switch request.
#include "game/services/AdsManagerInfo.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gui/UICanvas.h"
#include "engine/input/Input.h"
#include "engine/platform/Http.h"
#include "engine/platform/Quit.h"
#include "game/services/Const.h"

namespace lf {

// Sends commands to the native layer as JSON text and turns its answers into events and the
// pending reward action. Awake connects the transport and listener, after which requests pass
// through Request and sendToNative, and answers return through ReceiveJavaMessage, which runs the
// reward before raising OnAnswer. Update routes back presses and then ticks the native layer.
// Independently of that channel, Start launches a coroutine that fetches the switch values and
// stores them in Const for the whole process.
AdsManagerInfo::AdsManagerInfo(platform::NativeTransport* transport, bool open) : isOpen(open), transport_(transport) {}

void AdsManagerInfo::Awake() {
    // Set even for a closed bridge, so a non-null Instance does not mean ads can be shown;
    // ChannelOpen tests isOpen and jo as well.
    Instance = this;
    if (!isOpen) return;
    jo = transport_;
    listener_ = std::make_unique<ExActivityListener>();
    // Attached before checkInit sends the first command, so an answer given during that send
    // already has a receiver.
    if (jo) jo->setListener(listener_.get());
    checkInit();
}

void AdsManagerInfo::Start() {
    if (isOpen && !Const::SERVER_URL.empty()) StartCoroutine(RequestServer());
}

void AdsManagerInfo::OnDestroy() {
    // The listener is owned by this bridge and dies with it, so the native layer must let go of
    // its pointer first.
    if (jo) jo->setListener(nullptr);
    // The test keeps the registration of another bridge that has since taken over Instance.
    if (Instance == this) Instance = nullptr;
}

// The back key closes what covers the menu or the fight first: the native layer's ad card, then
// the topmost screen or card that takes it (the scene's widget tree asks each one, UIRoot::Back).
// Only the device's back key quits, and only when nothing took it (the menu itself, a fight).
void AdsManagerInfo::Update() {
    Input& in = Input::Main();
    const bool deviceBack = BackKeyDown ? BackKeyDown() : in.GetKeyDown(Key::Escape);
    const bool screenBack = ScreenBackKeyDown ? ScreenBackKeyDown()
                                              : in.GetKeyDown(Key::Backspace) || in.GetPadButtonDown(PadButton::B);
    if (deviceBack || screenBack) {
        bool taken = jo && isOpen && jo->OnBackKey();
        if (!taken)
            if (UICanvas* canvas = scene().FindObjectOfType<UICanvas>()) taken = canvas->root().Back();
        if (taken) {
            // Taken: the game below does not act on the same press (the pad's B is a power-up).
            in.ConsumeKeyDown(Key::Escape);
            in.ConsumeKeyDown(Key::Backspace);
            in.ConsumePadButtonDown(PadButton::B);
            in.ConsumePadButtonDown(PadButton::Back);
        } else if (deviceBack) {
            platform::RequestQuit();
        }
    }
    // Unscaled time keeps the native layer's clock running when the game's time scale is 0.
    if (jo && isOpen) jo->Update(time().unscaledDeltaTime);
}

void AdsManagerInfo::checkInit() {
    Logf("==================================checkInit {}", hasInit ? "True" : "False");
    if (hasInit) return;
    // Set before sending, so a listener that calls checkInit again during the send does not send
    // the command twice.
    hasInit = true;
    sendToNative({{"cmd", std::to_string(Const::NATIVE_CMD_INIT_AD)}, {"exit", Const::forceToExit ? "1" : "0"}});
}

void AdsManagerInfo::Request(int cmd, std::function<void()> onSuccessful) {
    if (!isOpen) return;
    // Stored before the command goes out, because the native layer may answer inside the send. An
    // action still waiting from an earlier request is replaced and never runs.
    onRewardedSuccessful = std::move(onSuccessful);
    sendToNative({{"cmd", std::to_string(cmd)}});
}

void AdsManagerInfo::PlayAdsVideo(std::function<void()> onSuccessful) { Request(Const::CMD_SHOW_VIEDO, std::move(onSuccessful)); }
void AdsManagerInfo::AddInsertScreenAds(std::function<void()> onSuccessful) {
    Request(Const::CMD_SHOW_INTERSTITIAL, std::move(onSuccessful));
}
bool AdsManagerInfo::AddInsertScreenAdsPaced(float minInterval, std::function<void()> onSuccessful) {
    if (!isOpen || !jo) return false;
    const double now = time().unscaledTime;
    // The flag lets the first ad through, since the initial time 0.0 would otherwise count as an
    // ad at second 0. With minInterval 60 and the last ad at 100 s, a call at 130 s is refused and
    // one at 160 s is sent.
    if (insertScreenAdSent_ && now - lastInsertScreenAdAt_ < static_cast<double>(minInterval)) {
        Logf("Insert screen ad skipped: the last one was {:.1f} s ago (at least {:.0f} s apart)",
             now - lastInsertScreenAdAt_, minInterval);
        return false;
    }
    insertScreenAdSent_ = true;
    lastInsertScreenAdAt_ = now;
    AddInsertScreenAds(std::move(onSuccessful));
    return true;
}
void AdsManagerInfo::ShowBanner(std::function<void()> onSuccessful) { Request(Const::CMD_SHOW_BANNER, std::move(onSuccessful)); }
void AdsManagerInfo::HideBanner(std::function<void()> onSuccessful) { Request(Const::CMD_HIDE_BANNER, std::move(onSuccessful)); }

void AdsManagerInfo::sendToNative(const platform::NativeMessage& dictionary) {
    const std::string text = platform::FormatNativeMessage(dictionary);
    if (jo) jo->receiveUnityMessage(text);
    const std::string* cmd = platform::FindMember(dictionary, "cmd");
    // Raised without a native layer too. If the layer answers inside receiveUnityMessage, OnAnswer
    // fires before this event.
    if (const auto n = cmd ? platform::ParseDecimal(*cmd) : std::nullopt) OnCommandSent.Invoke(*n);
}

void AdsManagerInfo::ReceiveVideoReward() {
    // Taken out and cleared before it runs: the action may request another ad, whose own action
    // must survive, and a repeated answer finds nothing to run twice.
    auto action = std::move(onRewardedSuccessful);
    onRewardedSuccessful = nullptr;
    if (action) action();
}

void AdsManagerInfo::ReceiveJavaMessage(const std::string& message) {
    const auto parsed = platform::ParseNativeMessage(message);
    if (!parsed) {
        Log("======================ReceiveJavaMessage erro " + platform::LoggableText(message));
        return;
    }
    const std::string* cmdText = platform::FindMember(*parsed, "cmd");
    const auto cmd = cmdText ? platform::ParseDecimal(*cmdText) : std::nullopt;
    if (!cmd) return;
    const std::string* flag = platform::FindMember(*parsed, Const::FLAG);
    // A missing flag counts as no success; the answer is still passed on to OnAnswer.
    const bool success = flag && *flag == Const::FLAG_TRUE;
    if ((*cmd == Const::CMD_CLOSE_VIEDO || *cmd == Const::CMD_CLOSE_INTERSTITIAL) && success) ReceiveVideoReward();
    OnAnswer.Invoke(*cmd, success);
}

bool AdsManagerInfo::ChannelOpen() { return Instance && Instance->isOpen && Instance->jo; }

namespace {

// An integer member: a JSON integer or a decimal string; nothing for any other type.
std::optional<int> IntegerOf(const nlohmann::json& value) {
    // A JSON 1.0 or true is not an integer here and yields nothing. The range check keeps a value
    // such as 2147483648 from being narrowed to a wrong int.
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_string()) return platform::ParseDecimal(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

bool AdsManagerInfo::ApplySwitchAnswer(const std::string& text) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // the next test rejects it too.
    const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return false;
    const auto status = j.find("status");
    // No status, or an integer other than 1, is an understood answer that changes nothing, hence
    // true rather than false.
    if (status == j.end()) return true;
    const auto statusValue = IntegerOf(*status);
    if (!statusValue) return false;
    if (*statusValue != 1) return true;
    // Read every switch first, so a bad member leaves all of them as they were.
    struct Switch {
        const char* key;
        bool* target;
        std::optional<bool> value;
    };
    // Pairs each service key with the Const value it sets. An entry whose value stays empty leaves
    // its target alone.
    Switch switches[] = {{"1002", &Const::permanent_banner, {}}, {"1011", &Const::forceToExit, {}}, {"1014", &Const::autoVedio, {}}};
    const auto data = j.find("data");
    if (data != j.end()) {
        if (!data->is_object()) return false;
        for (Switch& s : switches) {
            const auto member = data->find(s.key);
            if (member == data->end()) continue;
            if (!member->is_object() || !member->contains("status")) return false;
            const auto v = IntegerOf((*member)["status"]);
            if (!v) return false;
            // 1 turns a switch on, any other integer turns it off. Data
            // {"1011":{"status":"1"},"1014":{"status":0}} sets forceToExit true and autoVedio
            // false, and leaves permanent_banner as it was.
            s.value = *v == 1;
        }
    }
    // Nothing can fail from here on, so writing starts now. An answer with status 1 sets adShow
    // even when it has no data.
    Const::adShow = true;
    for (const Switch& s : switches)
        if (s.value) *s.target = *s.value;
    return true;
}

Routine AdsManagerInfo::RequestServer() {
    if (!isOpen || Const::SERVER_URL.empty()) co_return;
    platform::HttpOptions options;
    options.expectJson = true;  // the service answers a JSON object
    auto request = platform::Http::Instance().PostForm(Const::SERVER_URL,
                                                       {{"gameid", std::to_string(Const::GAME_ID)},
                                                        {"platid", std::to_string(Const::PLAT_ID)},
                                                        {"versionnumber", std::to_string(Const::VERSION_CODE)}},
                                                       options);
    while (!request->Finished()) {
        platform::Http::Instance().Poll();
        // Checked again after Poll, so a request that has just finished is handled without waiting
        // another frame.
        if (request->Finished()) break;
        co_await NextFrame{};
    }
    if (!request->Error().empty()) {
        Log(request->Error());
        co_return;
    }
    if (!request->Succeeded()) {
        Logf("switch service answered HTTP {}", request->Status());
        co_return;
    }
    Log("===================" + platform::LoggableText(request->Body()));
    if (!ApplySwitchAnswer(request->Body())) Log("switch service answer not understood; switches unchanged");
}

}  // namespace lf
