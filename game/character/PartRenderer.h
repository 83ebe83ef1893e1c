#pragma once
// One limb line: each frame its points follow the world positions of the joints it passes
// through, flattened onto the play plane (x = 0).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class LineRenderer;

class PartRenderer : public Component {
public:
    std::vector<Ref<GameObject>> transforms;  // the joints the line passes through, in order
    Ref<LineRenderer> line;                   // on the same object, found at Start

    void Start() override;
    void Update() override;

private:
    void Draw();
};

}  // namespace lf
