#pragma once
// The picture drawn behind the arena. The director picks one by the arena's background id.

#include "engine/core/Component.h"

namespace lf {

class BackgroundPicture : public Component {
public:
    int id = 0;  // pictures 0..5; other ids draw the camera's clear colour
};

}  // namespace lf
