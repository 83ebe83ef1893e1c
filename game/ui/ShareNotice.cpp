// Toast notice.
#include "game/ui/ShareNotice.h"

#include <filesystem>

#include "engine/gui/Tween.h"
#include "engine/platform/ShareSheet.h"
#include "game/ui/IngameView.h"
#include "game/ui/ScreenText.h"

namespace lf {

// Turns a share event into a timed notice: the handler builds the text, Show starts the countdown
// and the tweens, and Update hides the panel. The handler captures this object, so OnDestroy
// unsubscribes it.
void ShareNotice::Start() {
    sharedId_ = platform::ShareSheet::OnShared.Add([this](const platform::ShareRequest& r) {
        const std::string file = std::filesystem::path(r.filePath).filename().string();
        Show(file.empty() ? ScreenText(ScreenWord::ShareSaved) : ScreenText(ScreenWord::ShareSaved) + ": " + file);
    });
    subscribed_ = true;
}

void ShareNotice::OnDestroy() {
    if (subscribed_) platform::ShareSheet::OnShared.Remove(sharedId_);
    subscribed_ = false;
}

void ShareNotice::Show(const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
    // A new notice restarts the full time instead of adding to what is left.
    left_ = showSeconds;
    if (Widget* p = panel.Get()) {
        p->SetActive(true);
        RestartTweens(p);
    }
}

void ShareNotice::Update() {
    if (left_ <= 0.0f) return;
    // Unscaled time lets the notice expire even while game time is stopped.
    left_ -= time().unscaledDeltaTime;
    if (left_ <= 0.0f)
        if (Widget* p = panel.Get()) p->SetActive(false);
}

}  // namespace lf
