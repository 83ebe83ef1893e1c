#pragma once
// The demo fight behind the main menu: the demo stickmen stand on the demo arena's spawn points,
// each in its own colour, layer and a random outfit, and fight each other through their computer
// brains forever without dying. Panels that cover the demo (topPanel) silence its sounds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class CharacterInformation;
class Game;
class Map;

class MenuVisualEffectController : public Component {
public:
    Ref<GameObject> visualObject;  // root of the demo scene
    std::vector<Ref<CharacterInformation>> demoPlayers;
    Ref<Map> demoMap;              // its spawn points place the demo players
    std::vector<Color> playerColors;  // one per demo player
    Ref<Game> game;
    std::vector<WidgetRef<Widget>> topPanel;  // panels that cover the demo

    static constexpr int kFirstDemoLayer = 9;       // demo player i is on layer 9 + i
    static constexpr float kDemoHealth = 100.0f;

    void Show(bool start);
    void Hide();
    // False while any cover panel is itself active (the demo stays silent under it).
    bool CanPlaySound() const;
};

}  // namespace lf
