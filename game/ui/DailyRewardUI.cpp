// The daily reward screen.
#include "game/ui/DailyRewardUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/gui/Tween.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/Game.h"
#include "game/progress/Coins.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/DailyMisssionText.h"
#include "game/ui/FindRewardedVideo.h"

namespace lf {

// Offers one day's coins from a repeating cycle and records the day once it is paid.
// CheckToShowDailyReward decides whether an offer is due, Show picks the day, fills the cells and
// starts TweenShow, and Collect or CollectX2 ends in Pay. The flag offered_ is raised by Show and
// lowered by Pay or Close, so one offer cannot pay twice. While videoPending_ is up, the single
// collection and a second video request are ignored. Cells count days from 1, while rewardDay and
// the saved progress count from 0.
void DailyRewardCell::SetItem(int amount, int day, int today) {
    Label* dayLabel = lbDay.Get();
    Label* amountLabel = lbAmount.Get();
    Sprite* bg = spriteBG.Get();
    const std::string dayText = LangMgr::Instance().getWord("Day ") + fmt::format("{}", day);
    const std::string amountText = fmt::format("+{}", amount);
    if (day < today) {
        if (dayLabel) {
            dayLabel->SetText(dayText);
            dayLabel->SetColor(Rgba8(165, 159, 115, 255));
        }
        if (amountLabel) {
            amountLabel->SetText(LangMgr::Instance().getWord("Rewarded "));
            amountLabel->SetColor(Rgba8(115, 110, 80, 255));
        }
        if (bg) bg->SetSpriteName("khung-1");
    } else if (day == today) {
        const Color yellow = Rgba8(255, 234, 0, 255);
        if (dayLabel) {
            dayLabel->SetText(LangMgr::Instance().getWord("Today"));
            dayLabel->SetColor(yellow);
        }
        if (amountLabel) {
            amountLabel->SetText(amountText);
            amountLabel->SetColor(yellow);
        }
        if (bg) bg->SetSpriteName("khung_nho_chon");
    } else {
        if (dayLabel) {
            dayLabel->SetText(dayText);
            dayLabel->SetColor(Color(1.0f));
        }
        if (amountLabel) {
            amountLabel->SetText(amountText);
            amountLabel->SetColor(Color(1.0f));
        }
        if (bg) bg->SetSpriteName("khung-1");
    }
}

// The shorter list sets the length, so an index below this count is valid in both rewards and
// rewardItems.
int DailyRewardUI::dayCount() const { return static_cast<int>(std::min(rewards.size(), rewardItems.size())); }

RewardedVideo* DailyRewardUI::Ads() const { return FindRewardedVideo(scene(), ads); }

bool DailyRewardUI::CheckToShowDailyReward() {
    if (offered_ && shown()) return false;  // already up
    // Using <= also refuses when the clock has been set back to before the recorded day.
    if (platform::Today() <= PersistenData::Of(*this).DailyRewardDay()) return false;  // taken today
    // The saved progress is the 0-based day last paid, so the next one is a step further: with 7
    // days, a saved 2 offers index 3, and a saved 6 gives 7, which Show wraps to 0.
    Show(PersistenData::Of(*this).DailyRewardProgress() + 1);
    return true;
}

void DailyRewardUI::Show(int day) {
    const int days = dayCount();
    if (days == 0) return;  // no cycle set up: nothing to offer
    // After the last day the cycle starts again; a damaged record (below -1) starts it too.
    rewardDay = day < 0 || day >= days ? 0 : day;
    // Both numbers are shifted to count from 1: with rewardDay 2, the third cell gets day 3 and
    // today 3 and is drawn as today's.
    for (int i = 0; i < days; ++i) rewardItems[static_cast<size_t>(i)].SetItem(rewards[static_cast<size_t>(i)], i + 1, rewardDay + 1);
    offered_ = true;
    videoPending_ = false;
    if (Widget* twice = btnCollectX2.Get()) {
        RewardedVideo* video = Ads();
        // Readiness is sampled once per Show, and the row is laid out afterwards so that it
        // reflects whether this button is active.
        twice->SetActive(video && video->IsRewardedReady());
    }
    if (Grid* row = gridClaim.Get()) row->Reposition();
    if (DailyMisssionText* marker = todayMarker.Get()) {
        marker->desc = rewardItems[static_cast<size_t>(rewardDay)].lbDay.Get();
        marker->Update();  // in place from the first frame drawn
    }
    GameUI::Show();
    // Stops a run left over from an earlier Show, which would otherwise start the same animations
    // in parallel with the new one.
    StopCoroutine(tweenCoro_);
    tweenCoro_ = StartCoroutine(TweenShow());
}

// Parks the cells and buttons below their resting places, then starts them one after another in
// real time, so a paused game does not hold them up. With three cells, they start at about 0.1,
// 0.2 and 0.3 seconds, and the first button at 0.3 + 0.25 + 0.1 = 0.65.
Routine DailyRewardUI::TweenShow() {
    // Resting positions are taken the first time: a replay must not start from a half-risen cell.
    auto setUp = [](std::vector<WidgetRef<Widget>>& hosts, std::vector<glm::vec2>& homes, float rise,
                    float seconds) {
        // A host that is empty gets a zero entry, which keeps homes and hosts index for index.
        if (homes.size() != hosts.size()) {
            homes.clear();
            for (auto& h : hosts) homes.push_back(h.Get() ? h.Get()->localPosition() : glm::vec2(0.0f));
        }
        for (size_t i = 0; i < hosts.size(); ++i) {
            Widget* w = hosts[i].Get();
            TweenPosition* t = w ? w->GetTween<TweenPosition>() : nullptr;
            if (!t) continue;
            t->Set(homes[i] - glm::vec2(0.0f, rise), homes[i], seconds);
            t->ignoreTimeScale = true;
            t->PlayForward();
            t->ResetToBeginning();
            // Held at its lowered start until play() reaches this host in the staggered loops
            // below.
            t->enabled = false;
        }
    };
    setUp(DayTweener, dayHomes_, kDayRise, kDayRiseSeconds);
    setUp(ClaimButtonTweener, buttonHomes_, kButtonRise, kButtonRiseSeconds);
    auto play = [](WidgetRef<Widget>& host) {
        if (Widget* w = host.Get())
            if (TweenPosition* t = w->GetTween<TweenPosition>()) t->PlayForward();
    };
    for (auto& host : DayTweener) {
        co_await WaitRealSeconds{kStagger};
        play(host);
    }
    co_await WaitRealSeconds{kButtonsWait};
    for (auto& host : ClaimButtonTweener) {
        co_await WaitRealSeconds{kStagger};
        play(host);
    }
}

void DailyRewardUI::Pay(int multiplier) {
    // Both collection paths end here, so a video that finishes after Close finds no offer and pays
    // nothing.
    if (!offered_ || rewardDay < 0 || rewardDay >= dayCount()) return;
    offered_ = false;
    videoPending_ = false;
    Prefs::Batch together(scene().prefs());  // the coins and the day's record, or neither
    PersistenData::Of(*this).AddCoin(MultiplyCoins(multiplier, rewards[static_cast<size_t>(rewardDay)]));
    // Stores the 0-based day, the form CheckToShowDailyReward adds 1 to.
    PersistenData::Of(*this).SaveRewardProgress(rewardDay);
    GameUI::Hide();
}

void DailyRewardUI::Collect() {
    if (videoPending_) return;  // the double collection is on its way
    Pay(1);
}

void DailyRewardUI::CollectX2() {
    if (!offered_ || videoPending_) return;
    RewardedVideo* video = Ads();
    if (!video) return;
    // Raised before the video is requested, so that a failure reported during the call itself can
    // still lower it.
    videoPending_ = true;
    // The callbacks may run after this screen is gone, so they hold a Ref and test it instead of
    // capturing this.
    const Ref<DailyRewardUI> self = MakeRef(this);
    auto done = std::make_shared<CallbackList>();
    done->Add([self] {
        if (DailyRewardUI* ui = self.Get()) ui->Pay(2);
    });
    auto failed = std::make_shared<CallbackList>();
    failed->Add([self] {
        if (DailyRewardUI* ui = self.Get()) ui->videoPending_ = false;
    });
    video->ShowRewarded(done, failed);
}

bool DailyRewardUI::Back() {
    if (!shown()) return false;
    Close();
    return true;
}

void DailyRewardUI::Close() {
    offered_ = false;
    videoPending_ = false;
    GameUI::Hide();
}

// The running coroutine works on this object's tween lists, so it must not outlive the object.
void DailyRewardUI::OnDestroy() { StopCoroutine(tweenCoro_); }

}  // namespace lf
