// How a real level's stickmen look to the player: each wears its own colour on every outfit (the
// player is the one green figure), and a stickman held by the freeze power-up shows it until it
// thaws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Arenas.h"
#include "content/Catalogue.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRenderer.h"
#include "game/combat/Laser.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/progress/OutfitData.h"
#include "game/progress/PersistenData.h"

namespace lf::test {
namespace {

class FightLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rng().Seed(11);
        content::GameSceneOptions o;
        o.allowComputer = false;  // nobody strikes: every colour seen is the resting one
        o.store = store.get();
        game = std::make_unique<content::GameScene>(o);
        game->scene.StepFixed();  // the director's Start: the menu
    }
    void TearDown() override { game.reset(); }

    // A level started and played to "Fight!".
    void StartFight() {
        Game* g = game->game;
        g->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        g->TouchToStartGame();
        for (int i = 0; i < 60 * 15 && g->flowState() != Game::FlowState::Fight; ++i) game->scene.StepFixed();
        ASSERT_EQ(g->flowState(), Game::FlowState::Fight);
    }
    std::vector<CharacterInformation*> Stickmen() const {
        std::vector<CharacterInformation*> out;
        for (const Ref<CharacterInformation>& r : game->game->players()) out.push_back(r.Get());
        return out;
    }
    // The outfit sprites of `info` that are drawn now (its worn model).
    static std::vector<const SpriteRenderer*> ShownOutfitSprites(const CharacterInformation& info) {
        std::vector<const SpriteRenderer*> out;
        for (const SpriteRenderer* s : info.gameObject()->GetComponentsInChildren<SpriteRenderer>())
            if (s->gameObject()->activeInHierarchy() && s->enabled() && s->sprite.rfind("outfit_", 0) == 0)
                out.push_back(s);
        return out;
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // the scene's saved data
    PersistenData saved{*store};
    std::unique_ptr<content::GameScene> game;

private:
};

bool Near(const Color& a, const Color& b) { return glm::length(glm::vec3(a) - glm::vec3(b)) < 0.05f; }

TEST_F(FightLookTest, EveryOutfitWornByAnyStickmanIsTintedItsOwnColourNeverThePlayers) {
    StartFight();
    const std::vector<CharacterInformation*> all = Stickmen();
    const Color player = game->game->playerColors()[0];
    for (size_t slot = 0; slot < all.size(); ++slot) {
        CharacterInformation* info = all[slot];
        ASSERT_NE(info, nullptr);
        const Color own = game->game->playerColors()[slot];
        EXPECT_EQ(Near(own, player), slot == 0) << slot;
        info->ShowHit();  // a hit flash passes and leaves the outfit as it was
        for (int i = 0; i < 45; ++i) game->scene.StepFixed();
        for (const OutfitData& od : content::Outfits()) {
            info->SetOutFit(od);
            const std::vector<const SpriteRenderer*> shown = ShownOutfitSprites(*info);
            ASSERT_EQ(shown.size(), 2u) << slot << " " << od.name;  // the tint layer and the own-colour parts
            for (const SpriteRenderer* s : shown) {
                const bool tint = s->sprite == od.spriteName + "_tint";
                EXPECT_TRUE(tint || s->sprite == od.spriteName + "_detail") << s->sprite;
                // The tint layer takes the wearer's colour; the rest is drawn in its own colours.
                EXPECT_TRUE(Near(s->color, tint ? own : Color(1.0f))) << slot << " " << s->sprite;
            }
        }
    }
}

// Each level wears the palette the settings chose when it started: the default one unless the
// colour-blind palette is on.
TEST_F(FightLookTest, EachLevelWearsThePaletteTheSettingsChoseWhenItStarted) {
    for (bool colorBlind : {false, true, false}) {
        SCOPED_TRACE(colorBlind ? "colour-blind palette" : "default palette");
        saved.SetColorBlindPalette(colorBlind);
        StartFight();
        const std::array<Color, 4> expected = content::PlayerColors(colorBlind);
        const std::vector<CharacterInformation*> all = Stickmen();
        for (size_t slot = 0; slot < all.size(); ++slot) {
            ASSERT_NE(all[slot], nullptr);
            EXPECT_EQ(all[slot]->characterRenderer->baseColor, expected[slot]) << slot;
        }
        game->game->LoadMenu(false);
    }
}

TEST_F(FightLookTest, AFrozenStickmanKeepsItsFlakesAndIcyLookUntilItThawsAndOnlyThen) {
    StartFight();
    game->controller->UsePowerUp(2);  // the freeze power-up
    std::vector<CharacterInformation*> frozen = Stickmen();
    frozen.erase(frozen.begin());  // not the caster
    double held = 0.0;
    while (frozen[0]->freeze && held < 10.0) {
        for (CharacterInformation* info : frozen) {
            const CharacterRenderer* look = info->characterRenderer.Get();
            const ParticleSystem* flakes = info->particles()->freezeEffect.Get();
            ASSERT_TRUE(look && flakes);
            EXPECT_TRUE(info->freeze);
            EXPECT_TRUE(look->frozenLook()) << held;
            EXPECT_GT(flakes->particleCount(), 0) << held;
            EXPECT_FALSE(Near(look->currentColor(), look->baseColor)) << held;
        }
        game->scene.StepFixed();
        held += game->scene.time().fixedDeltaTime;
    }
    EXPECT_NEAR(held, Controller::kFreezeSeconds, 0.05);
    for (CharacterInformation* info : frozen) {
        const CharacterRenderer* look = info->characterRenderer.Get();
        EXPECT_FALSE(info->freeze);
        EXPECT_FALSE(look->frozenLook());
        EXPECT_FALSE(info->particles()->freezeEffect->isEmitting());
        EXPECT_TRUE(Near(look->currentColor(), look->baseColor));
    }
    // A plain freeze (the director's, for countdowns and round changes) leaves the look alone.
    for (CharacterInformation* info : frozen) {
        info->Freeze(true);
        EXPECT_FALSE(info->characterRenderer->frozenLook());
        info->DeFreeze();
    }
}

// Every beam an arena holds, the burning and the harmless, ends on something inside the arena:
// it is drawn only as far as it reaches, never through a wall to the screen's edge.
TEST_F(FightLookTest, EveryArenaBeamEndsOnWhatItMeetsInsideTheArena) {
    StartFight();
    Game* g = game->game;
    int beams = 0;
    for (const content::ArenaLayout& layout : content::ArenaLayouts()) {
        if (layout.laserTurrets.empty() && layout.lasers.empty()) continue;
        g->gameSession->currentMapID = layout.id;
        g->SpawnMap();
        for (int i = 0; i < 30; ++i) game->scene.StepFixed();
        const std::vector<LaserBeam*> found = game->scene.FindObjectsOfType<LaserBeam>();
        EXPECT_EQ(found.size(), layout.laserTurrets.size() + layout.lasers.size()) << layout.name;
        for (const LaserBeam* beam : found) {
            ++beams;
            const glm::vec3 end = beam->endLaser->transform().position();
            EXPECT_TRUE(beam->hasHit) << layout.name << " " << beam->gameObject()->name;
            EXPECT_LE(std::abs(end.z), 12.5f) << layout.name;
            EXPECT_GE(end.y, -0.1f) << layout.name;
            EXPECT_LE(end.y, 12.5f) << layout.name;
        }
    }
    EXPECT_GE(beams, 2);  // the turret's arena and the one with a harmless beam
}

}  // namespace
}  // namespace lf::test
