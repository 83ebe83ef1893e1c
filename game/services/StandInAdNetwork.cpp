// The stand-in network follows the native channel through AdsManagerInfo's events.
#include "game/services/StandInAdNetwork.h"

#include "game/services/AdsManagerInfo.h"
#include "game/services/Const.h"

namespace lf {

namespace {
// Imitates a rewarded-video network and lets SetAdNetwork put another one in its place. A load
// request moves through three states: LoadAd marks it pending, the next Update gives it a
// deadline, and a later Update marks it loaded. Channel commands and answers arrive as static
// events and start that cycle again.
AdNetworkSdk*& Replacement() {
    static AdNetworkSdk* sdk = nullptr;
    return sdk;
}
}  // namespace

AdNetworkSdk& AdNetwork() {
    static StandInAdNetwork standIn;
    return Replacement() ? *Replacement() : standIn;
}

void SetAdNetwork(AdNetworkSdk* sdk) { Replacement() = sdk; }

StandInAdNetwork::StandInAdNetwork(double loadSeconds) {
    video_.loadSeconds = loadSeconds;
    commandListener_ = AdsManagerInfo::OnCommandSent.Add([this](int cmd) { OnCommand(cmd); });
    answerListener_ = AdsManagerInfo::OnAnswer.Add([this](int cmd, bool flag) { OnAnswer(cmd, flag); });
}

StandInAdNetwork::~StandInAdNetwork() {
    AdsManagerInfo::OnCommandSent.Remove(commandListener_);
    AdsManagerInfo::OnAnswer.Remove(answerListener_);
}

void StandInAdNetwork::Initialize(const std::string& appId) {
    appId_ = appId;
}

bool StandInAdNetwork::Video::IsLoaded() const { return loaded && AdsManagerInfo::ChannelOpen(); }

void StandInAdNetwork::Video::LoadAd(const AdRequest&, const std::string& adUnitId) {
    unitId = adUnitId;
    // A loaded video is kept and only its unit id changes; a repeated request during the wait
    // restarts the wait.
    if (loaded) return;
    loadPending = true;
}

void StandInAdNetwork::Update(double realNow) {
    if (video_.loadPending) {
        video_.loadPending = false;
        // LoadAd has no clock, so the deadline is set here: pending at 10.0 with loadSeconds 1.0
        // gives 11.0.
        video_.readyAt = realNow + video_.loadSeconds;
    }
    if (video_.readyAt >= 0 && realNow + 1e-9 >= video_.readyAt) {
        video_.readyAt = -1;
        video_.loaded = true;
    }
}

void StandInAdNetwork::OnCommand(int cmd) {
    if (cmd == Const::CMD_SHOW_VIEDO) video_.loaded = false;  // the channel is showing it
}

void StandInAdNetwork::OnAnswer(int cmd, bool flag) {
    if (cmd != Const::CMD_CLOSE_VIEDO) return;
    if (flag) video_.OnAdRewarded.Invoke();
    video_.OnAdClosed.Invoke();
    // The next video loads after each show.
    video_.loaded = false;
    video_.loadPending = true;
    video_.readyAt = -1;
}

}  // namespace lf
