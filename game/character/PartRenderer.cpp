// Limb lines following their joints in the play plane.
#include "game/character/PartRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"

namespace lf {

void PartRenderer::Start() {
    line = MakeRef(GetComponent<LineRenderer>());
    if (LineRenderer* l = line.Get()) l->SetPositionCount(static_cast<int>(transforms.size()));
    Draw();
}

// The points feed only the picture: a scene nothing draws (headless play) skips them.
void PartRenderer::Update() {
    if (scene().drawn()) Draw();
}

void PartRenderer::Draw() {
    LineRenderer* l = line.Get();
    if (!l) return;
    for (size_t i = 0; i < transforms.size(); ++i) {
        if (const GameObject* joint = transforms[i].Get()) {
            const glm::vec3 p = joint->transform().position();
            l->SetPosition(static_cast<int>(i), glm::vec3(0.0f, p.y, p.z));
        }
    }
    l->SetEnabled(true);
}

}  // namespace lf
