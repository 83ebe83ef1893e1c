#pragma once
// While the colour-blind palette is on (and whenever `shownAnyway` says so), every fighter in the arena carries its seat number
// ("P1".."P4") over its head, in its seat's colour with a dark outline, so the seats are told
// apart by more than their colour. A mark rides just above the fighter's health bar and goes with
// it (a fighter down has neither). The marks are labels on `layer`, a layer of the widget tree
// under every panel; each frame places them where `camera` shows the heads.

#include <array>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class Camera;
class CharacterInformation;

class SeatMarks : public Component {
public:
    static constexpr int kSeats = 4;
    static constexpr float kAboveBar = 0.55f;  // world units from the health bar up to the mark
    static constexpr float kFontSize = 26.0f;

    // The fighter in each seat (0..3), or none.
    std::function<CharacterInformation*(int seat)> fighter;
    Ref<Camera> camera;
    WidgetRef<Widget> layer;
    // Whether the marks show without the palette too (a versus match, where each player looks for
    // their own fighter); unset: only with the palette.
    std::function<bool()> shownAnyway;

    // "P1" for seat 0 ... "P4" for seat 3.
    static std::string SeatName(int seat);
    // Where seat's mark stands in the world; none when the fighter is missing or down.
    static bool MarkPosition(const CharacterInformation* fighter, glm::vec3& at);

    const WidgetRef<Label>& mark(int seat) const { return marks_[static_cast<size_t>(seat)]; }

    void LateUpdate() override;

private:
    void MakeMarks(Widget& on);
    std::array<WidgetRef<Label>, kSeats> marks_{};
    bool made_ = false;
};

}  // namespace lf
