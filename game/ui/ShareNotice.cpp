// Toast notice.
#include "game/ui/ShareNotice.h"

#include "engine/gui/Tween.h"
#include "game/ui/IngameView.h"

namespace lf {

void ShareNotice::Show(const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
    left_ = showSeconds;
    if (Widget* p = panel.Get()) {
        p->SetActive(true);
        RestartTweens(p);
    }
}

void ShareNotice::Update() {
    if (left_ <= 0.0f) return;
    left_ -= time().unscaledDeltaTime;
    if (left_ <= 0.0f)
        if (Widget* p = panel.Get()) p->SetActive(false);
}

}  // namespace lf
