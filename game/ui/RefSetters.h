#pragma once
// Setters through widget references for the screen components, which refresh their widgets from
// state every frame: each does nothing when the widget has gone, and SetText leaves an unchanged
// text alone (no copy per frame).

#include <string>

#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

inline void SetActive(const WidgetRef<Widget>& w, bool on) {
    if (Widget* p = w.Get()) p->SetActive(on);
}

inline void SetText(const WidgetRef<Label>& l, const std::string& text) {
    if (Label* p = l.Get(); p && p->text() != text) p->SetText(text);
}

}  // namespace lf
