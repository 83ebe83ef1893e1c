#pragma once
// Mirrors one widget's visibility onto another: `canvasObject` is active exactly while
// `daliyMission` is active in its hierarchy.

#include "engine/core/Component.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class FuncTest : public Component {
public:
    WidgetRef<Widget> daliyMission;
    WidgetRef<Widget> canvasObject;
    void Update() override;
};

}  // namespace lf
