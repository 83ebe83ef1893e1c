// Label follower.
#include "game/ui/DailyMisssionText.h"

namespace lf {

// Copies the target's world position; does nothing while either reference is empty.
void DailyMisssionText::Update() {
    Widget* me = self.Get();
    const Widget* target = desc.Get();
    if (me && target) me->SetWorldPosition(target->worldPosition());
}

}  // namespace lf
