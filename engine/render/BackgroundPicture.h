#pragma once
// The picture drawn behind the arena. The director picks one by the arena's background id.

#include "engine/core/Component.h"

namespace lf {

class BackgroundPicture : public Component {
public:
    static constexpr int kCount = 6;  // pictures 0..5; other ids draw the camera's clear colour
    int id = 0;
};

}  // namespace lf
