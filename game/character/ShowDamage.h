#pragma once
// The overlay that shows each health loss as a floating number: a label per loss, drifting up
// and sideways while it fades, destroyed after 1.25 x `duration`. The director owns one. Label
// state is kept here, free of any drawing; the screen layer draws `labels()`.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lf {

class Camera;
struct HitReport;

// What each number copies from the template label.
struct DamageLabelTemplate {
    std::string text;          // prefix before the number
    float alphaFrom = 1.0f;    // alpha tween start
    float alphaTo = 0.0f;      // alpha tween end
};

// One floating number. Positions are UI units: screen pixels from the screen centre, +y up.
struct DamageLabel {
    std::string text;
    int fontSize = 30;
    Color color{1.0f};
    glm::vec2 from{0.0f}, to{0.0f};
    float moveDuration = 0.0f;   // s of the position tween
    float alphaFrom = 1.0f, alphaTo = 0.0f;
    float alphaDuration = 0.0f;  // s of the alpha tween
    float age = 0.0f;            // s since shown
    float lifetime = 0.0f;       // s until destroyed

    glm::vec2 position() const;
    float alpha() const;
};

class ShowDamage : public Component {
public:
    static constexpr int kCriticalFontSize = 50;
    static constexpr int kNormalFontSize = 30;
    static constexpr Color kCriticalColor{1.0f, 0.922f, 0.016f, 1.0f};

    DamageLabelTemplate sampleLabel;
    glm::vec2 moveAmount{60.0f, 120.0f};  // x: largest sideways drift, y: rise (UI units)
    float duration = 1.0f;                // s
    Ref<Camera> gameMainCamera;
    int screenWidth = 1280;               // pixels of the screen the camera renders to
    int screenHeight = 720;

    void OnTakeDamage(float damage, bool isHeadshot, const glm::vec3& worldPosition);
    // A stickman's health report: every landed hit on a stickman that is not a showcase figure
    // shows the health it took at the stickman's head. Draws from the game's random source.
    void OnStickmanHit(const HitReport& report);
    void Show(int damage, bool isCritical, const glm::vec2& position);

    const std::vector<DamageLabel>& labels() const { return labels_; }

    void Update() override;

private:
    std::vector<DamageLabel> labels_;
};

}  // namespace lf
