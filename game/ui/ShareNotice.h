#pragma once
// A short notice at the bottom of the screen: the desktop share saved a screenshot and copied the
// store link (platform::ShareSheet::OnShared). It fades in and stays a moment in real time.

#include <string>

#include "engine/core/Component.h"
#include "engine/gui/Label.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class ShareNotice : public Component {
public:
    WidgetRef<Widget> panel;  // carries a TweenAlpha
    WidgetRef<Label> label;
    float showSeconds = 2.5f;  // real seconds the notice stays

    void Show(const std::string& text);
    bool showing() const { return left_ > 0.0f; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float left_ = 0.0f;
    uint64_t sharedId_ = 0;
    bool subscribed_ = false;
};

}  // namespace lf
