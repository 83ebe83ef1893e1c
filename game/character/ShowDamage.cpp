// Floating damage numbers: placement, style, motion and lifetime.
#include "game/character/ShowDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"

namespace lf {

// A health loss passes from OnStickmanHit, which filters reports and picks a world point, through
// OnTakeDamage, which projects it to the screen, to Show, which stores a label. After that only
// the label's age changes: Update advances it, and position and alpha are computed from it on
// demand.
glm::vec2 DamageLabel::position() const {
    const float t = moveDuration > 0.0f ? std::min(age / moveDuration, 1.0f) : 1.0f;
    return from + (to - from) * t;
}

float DamageLabel::alpha() const {
    // A duration of zero or less counts as already finished, which avoids a division by zero; past
    // the end t stays at 1.
    const float t = alphaDuration > 0.0f ? std::min(age / alphaDuration, 1.0f) : 1.0f;
    return alphaFrom + (alphaTo - alphaFrom) * t;
}

void ShowDamage::OnTakeDamage(float amount, bool isHeadshot, const glm::vec3& worldPosition) {
    glm::vec2 offset(0.0f);
    if (const Camera* cam = gameMainCamera.Get()) {
        const glm::vec3 screen = cam->WorldToScreenPoint(worldPosition, screenWidth, screenHeight);
        // Moves the origin to the screen centre: at 1280 x 720, pixel (800, 500) becomes (160,
        // 140). Without a camera the label starts at the centre.
        offset = glm::vec2(screen.x - static_cast<float>(screenWidth / 2),
                           screen.y - static_cast<float>(screenHeight / 2));
    }
    // Rounds to the nearest whole number, halves away from zero: 12.5 shows as 13, 0.4 as 0.
    Show(static_cast<int>(std::lround(amount)), isHeadshot, offset);
}

void ShowDamage::OnStickmanHit(const HitReport& report) {
    const CharacterInformation* victim = report.victim;
    if (!report.landed || !victim || victim->isDemo) return;
    const Transform* head = victim->head();
    OnTakeDamage(report.loss, report.hit.isHeadShot, head ? head->position() : victim->transform().position());
}

void ShowDamage::Show(int amount, bool isCritical, const glm::vec2& position) {
    DamageLabel label;
    label.text = sampleLabel.text + std::to_string(amount);
    label.fontSize = isCritical ? kCriticalFontSize : kNormalFontSize;
    label.color = isCritical ? kCriticalColor : Color(1.0f);
    label.from = position;
    const float r = Rng().Range(-moveAmount.x, moveAmount.x);
    label.to = position + glm::vec2(r, moveAmount.y);
    // With duration 1 the drift ends at 0.75 s, the fade at 1 s, and the label is removed at 1.25
    // s.
    label.moveDuration = 0.75f * duration;
    label.alphaFrom = sampleLabel.alphaFrom;
    label.alphaTo = sampleLabel.alphaTo;
    label.alphaDuration = duration;
    label.lifetime = 1.25f * duration;
    labels_.push_back(std::move(label));
}

void ShowDamage::Update() {
    const float dt = time().deltaTime;
    for (DamageLabel& l : labels_) l.age += dt;
    labels_.erase(std::remove_if(labels_.begin(), labels_.end(),
                                 [](const DamageLabel& l) { return l.age >= l.lifetime; }),
                  labels_.end());
}

}  // namespace lf
