// Visibility mirror.
#include "game/ui/FuncTest.h"

namespace lf {

void FuncTest::Update() {
    Widget* mirror = canvasObject.Get();
    if (!mirror) return;
    const Widget* source = daliyMission.Get();
    // A missing source counts as hidden, so the mirror is switched off then.
    mirror->SetActive(source && source->activeInHierarchy());
}

}  // namespace lf
