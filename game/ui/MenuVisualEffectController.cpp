// The menu's demo fight.
#include "game/ui/MenuVisualEffectController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/control/AIController.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/progress/Storage.h"

namespace lf {

// Can be called again after Hide: each call puts the characters back on their spawn points,
// refills their health and draws new outfits. The start flag decides only whether the brains'
// delay is reset as well.
void MenuVisualEffectController::Show(bool start) {
    if (GameObject* v = visualObject.Get()) v->SetActive(true);
    // Gathered in a pass of its own so that every brain registers the complete list, including
    // characters the main loop has not reached yet. The list also holds the brain's own character.
    std::vector<CharacterInformation*> all;
    for (const Ref<CharacterInformation>& r : demoPlayers)
        if (CharacterInformation* p = r.Get()) all.push_back(p);
    const Map* map = demoMap.Get();
    const Storage* catalogue = Storage::instance();
    for (size_t i = 0; i < demoPlayers.size(); ++i) {
        CharacterInformation* p = demoPlayers[i].Get();
        if (!p) continue;
        // A character with no matching spawn point stays where it is, and one with no matching
        // colour below keeps its own.
        if (map && i < map->spawnPosition.size()) p->transform().SetPosition(map->spawnPosition[i]);
        p->gameObject()->name = fmt::format("DemoPlayer{}", i);
        if (i < playerColors.size()) p->SetColor(playerColors[i]);
        // Character 0 goes to layer 9 and character 2 to layer 11, so each has a layer to itself.
        Game::SetCharacterLayer(p->gameObject(), kFirstDemoLayer + static_cast<int>(i));
        p->isDemo = true;
        p->menuVisual = MakeRef(this);
        AIController* brain = p->GetComponent<AIController>();
        if (brain) {
            brain->SetEnabled(true);
            brain->RegisterEnemies(all);
        }
        if (CharacterHealth* h = p->health()) {
            h->Respawn(kDemoHealth);
            h->CanTakeDamage = false;
            h->SetHealthBar(0.0f, Color(1.0f));
        }
        // Picks an index from 0 to size - 1; with no catalogue or an empty one there is nothing to
        // pick, and the outfit stays as it was.
        if (catalogue && !catalogue->outfits.empty()) {
            const int pick = Rng().Range(0, static_cast<int>(catalogue->outfits.size()));
            p->SetOutFit(catalogue->outfits[static_cast<size_t>(pick)]);
        }
        if (start && brain) brain->ResetDelay();
        // Releases the Freeze that an earlier Hide applied, once the character is fully set up.
        p->DeFreeze();
    }
}

void MenuVisualEffectController::Hide() {
    for (const Ref<CharacterInformation>& r : demoPlayers)
        if (CharacterInformation* p = r.Get()) p->Freeze(false);
    if (GameObject* v = visualObject.Get()) v->SetActive(false);
}

// Looks at each panel's own flag only, so a panel that is active itself under a hidden parent
// still silences the demo.
bool MenuVisualEffectController::CanPlaySound() const {
    for (const WidgetRef<Widget>& panel : topPanel)
        if (const Widget* w = panel.Get(); w && w->activeSelf()) return false;
    return true;
}

}  // namespace lf
