#pragma once
// A widget that follows the layout position of a description label, every frame.

#include "engine/core/Component.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class DailyMisssionText : public Component {
public:
    WidgetRef<Widget> desc;  // the label it follows
    WidgetRef<Widget> self;  // the widget that moves
    void Update() override;
};

}  // namespace lf
