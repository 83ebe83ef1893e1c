// Seat numbers over the fighters' heads.
#include "game/ui/SeatMarks.h"

#include "engine/core/GameObject.h"
#include "engine/gui/UIRoot.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterRenderer.h"
#include "game/progress/PersistenData.h"

namespace lf {

// Each frame LateUpdate asks for the fighter in a seat, MarkPosition turns it into a world point
// above the health bar, and the camera projects that point onto the label layer. The labels are
// created once, on the first frame that has a layer, and afterwards only shown, hidden, moved and
// coloured. A seat's index links its fighter, its label and its name.
std::string SeatMarks::SeatName(int seat) { return "P" + std::to_string(seat + 1); }

bool SeatMarks::MarkPosition(const CharacterInformation* info, glm::vec3& at) {
    // A false result leaves the output position untouched, so callers must test it before using
    // the point.
    if (!info || !info->isAlive || !info->gameObject()->activeInHierarchy()) return false;
    const CharacterHealth* h = info->health();
    const GameObject* bar = h ? h->hpGroup.Get() : nullptr;
    if (!bar || !bar->activeInHierarchy()) return false;
    at = bar->transform().position() + glm::vec3(0.0f, kAboveBar, 0.0f);
    return true;
}

void SeatMarks::MakeMarks(Widget& on) {
    for (int seat = 0; seat < kSeats; ++seat) {
        Label* l = on.AddChild<Label>("Seat mark", SeatName(seat));
        l->SetFontSize(kFontSize);
        l->effect = Label::Effect::Outline;
        l->effectColor = {0.05f, 0.05f, 0.08f, 1.0f};
        l->effectDistance = {2.0f, 2.0f};
        l->SetActive(false);
        marks_[static_cast<size_t>(seat)] = l;
    }
    made_ = true;
}

void SeatMarks::LateUpdate() {
    Widget* on = layer.Get();
    if (!on) return;
    // Done here rather than at start because the labels need the layer as their parent; made_
    // prevents a second set.
    if (!made_) MakeMarks(*on);
    const bool wanted = PersistenData::Of(*this).ColorBlindPalette() || (shownAnyway && shownAnyway());
    const Camera* cam = camera.Get();
    const UIRoot* root = on->root();
    const glm::vec2 screen = root ? root->screenSize() : glm::vec2(0.0f);
    // Falls back to 1 so that the division below is never by zero.
    const float ppu = root && root->pixelsPerUnit() > 0.0f ? root->pixelsPerUnit() : 1.0f;
    for (int seat = 0; seat < kSeats; ++seat) {
        Label* l = marks_[static_cast<size_t>(seat)].Get();
        if (!l) continue;
        // When marks are not wanted, or the camera or lookup is unset, the fighter is null and the
        // label is hidden by the ordinary path. Past the show test, both info and cam are
        // therefore known to be set.
        const CharacterInformation* info = wanted && fighter && cam ? fighter(seat) : nullptr;
        glm::vec3 at{0.0f};
        const bool show = MarkPosition(info, at);
        if (l->activeSelf() != show) l->SetActive(show);
        if (!show) continue;
        const glm::vec3 p = cam->WorldToScreenPoint(at, static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Moves the origin to the screen centre, then turns pixels into layer units: x = 1200 on a
        // 1920 wide screen at 2 pixels per unit gives 120.
        l->SetLocalPosition(glm::vec2(p.x - 0.5f * screen.x, p.y - 0.5f * screen.y) / ppu);
        if (const CharacterRenderer* r = info->characterRenderer.Get()) l->SetColor(r->baseColor);
    }
}

}  // namespace lf
