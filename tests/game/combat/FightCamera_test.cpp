// The game camera keeps the whole arena and every living fighter on screen: measured on the
// real game scene, with fighters put where the arena's view alone would lose them and over
// whole headless levels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/GameScene.h"
#include "content/HeadlessLevels.h"
#include "content/HeadlessMatches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/FightCamera.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/flow/SpawnHelpers.h"

namespace lf::test {
namespace {

// A camera looking along +x with the framing on it, for a screen of `px`.
struct FramedCamera {
    FramedCamera(Scene& scene, const DirectorLink* director, glm::ivec2 px) : screen(px) {
        GameObject* o = scene.CreateObject("Main Camera");
        o->transform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
        camera = o->AddComponent<Camera>();
        fit = o->AddComponent<FightCamera>();
        fit->screen = px;
        fit->director = director;
        fit->Fit();
    }
    bool Shows(const glm::vec3& world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world, screen.x, screen.y);
        return s.z > 0.0f && s.x >= 0.0f && s.x <= float(screen.x) && s.y >= 0.0f && s.y <= float(screen.y);
    }
    // The fighter's body from its feet to its head.
    bool ShowsWhole(const CharacterInformation& f) const {
        const glm::vec3 hip = f.HipPosition();
        return Shows(hip) && Shows(hip + glm::vec3(0.0f, 1.2f, 0.0f)) && Shows(hip - glm::vec3(0.0f, 1.0f, 0.0f));
    }
    glm::ivec2 screen;
    Camera* camera = nullptr;
    FightCamera* fit = nullptr;
};

// Each game scene keeps its saved data in a store in memory of its own.
class FightCameraTest : public ::testing::Test {};

// A fighter blasted above the walls, dropping past an open floor's edge or pressed against a
// side kill wall is followed out at once; once it is back (or dead) the view eases back to the
// arena's, and the arena's corners stay on screen all along.
TEST_F(FightCameraTest, AFighterOutsideTheArenaViewIsFramedAndTheViewComesBack) {
    Rng().Seed(5);
    content::GameSceneOptions o;
    o.allowComputer = false;
    content::GameScene game(o);
    game.scene.StepFixed();
    game.game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    game.scene.StepFixed();
    const glm::ivec2 screens[] = {{1280, 720}, {720, 1280}};
    for (glm::ivec2 px : screens) {
        FramedCamera cam(game.scene, game.game, px);
        const ArenaView arena;
        const struct {
            const char* where;
            glm::vec3 hip;
        } cases[] = {
            {"above the walls", {0.0f, 15.5f, 3.0f}},
            {"falling past the floor's edge", {0.0f, -6.0f, -9.0f}},
            {"high in a corner", {0.0f, 15.2f, -15.5f}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << px.x << " x " << px.y << ", " << c.where);
            CharacterInformation& f = *game.game->players()[1].Get();
            if (!f.isAlive) f.health()->Respawn(-1.0f);
            spawn::TweenTransform(f).SetPosition(c.hip);
            game.scene.StepFixed();
            ASSERT_TRUE(f.isAlive) << "still in the fight there";
            EXPECT_TRUE(cam.ShowsWhole(f)) << "hip at " << f.HipPosition().y << ", " << f.HipPosition().z << " shown "
                                           << cam.fit->shown().yMin << ".." << cam.fit->shown().yMax << " / "
                                           << cam.fit->shown().zMin << ".." << cam.fit->shown().zMax << " screen "
                                           << cam.camera->WorldToScreenPoint(f.HipPosition(), px.x, px.y).x << ","
                                           << cam.camera->WorldToScreenPoint(f.HipPosition(), px.x, px.y).y;
            for (float z : {-arena.halfWidth, arena.halfWidth})
                for (float y : {arena.bottom, arena.top}) EXPECT_TRUE(cam.Shows({0.0f, y, z}));
            spawn::TweenTransform(f).SetPosition(game.game->playingMap()->spawnPosition[1]);
            game.scene.RunFor(4.0);
            EXPECT_NEAR(cam.fit->shown().yMax, arena.top, 0.05f) << "back to the arena's view";
            EXPECT_NEAR(cam.fit->shown().yMin, arena.bottom, 0.05f);
        }
        game.scene.Destroy(cam.camera->gameObject());
        game.scene.StepFixed();
    }
}

// Counts, after every frame, the living fighters the framing camera and the arena's view alone
// show whole (on the framed camera's object, after its framing).
class ViewWatch : public Component {
public:
    const Game* game = nullptr;
    const FramedCamera* framed = nullptr;
    const FramedCamera* fixed = nullptr;
    long frames = 0, fighterFrames = 0, lostFixed = 0, hipLostFixed = 0, lostFramed = 0;

    void LateUpdate() override {
        ++frames;
        for (const Ref<CharacterInformation>& r : game->Fighters()) {
            const CharacterInformation* f = r.Get();
            if (!f || !f->isAlive) continue;
            ++fighterFrames;
            if (!framed->ShowsWhole(*f)) ++lostFramed;
            if (!fixed->ShowsWhole(*f)) ++lostFixed;
            if (!fixed->Shows(f->HipPosition())) ++hipLostFixed;
        }
    }
    void Report(const char* what) {
        std::printf("camera, %s: %ld frames, %ld living-fighter frames; the arena view alone loses %ld (the hip itself "
                    "in %ld), the framing %ld\n", what, frames, fighterFrames, lostFixed, hipLostFixed, lostFramed);
        EXPECT_GT(frames, 1000);
        EXPECT_EQ(lostFramed, 0);
    }
};

// Plays `play` in `scene` with both cameras watched; the watch's counts.
template <typename Play>
void Watched(Scene& scene, const Game& game, ViewWatch& total, Play play) {
    FramedCamera framed(scene, &game, {1280, 720});
    FramedCamera fixed(scene, nullptr, {1280, 720});
    ViewWatch* w = framed.camera->gameObject()->AddComponent<ViewWatch>();
    w->game = &game;
    w->framed = &framed;
    w->fixed = &fixed;
    play();
    total.frames += w->frames;
    total.fighterFrames += w->fighterFrames;
    total.lostFixed += w->lostFixed;
    total.hipLostFixed += w->hipLostFixed;
    total.lostFramed += w->lostFramed;
}

int Repeats(const char* variable) {
    const char* env = std::getenv(variable);
    return env ? std::max(1, std::atoi(env)) : 1;
}

// Whole headless levels (the autopilot and three computer fighters), and whole versus matches of
// four computer seats: every frame, every living fighter is on screen. How often the arena's view
// alone would have lost one is printed (LIMBFALL_CAMERA_LEVELS / LIMBFALL_CAMERA_MATCHES set how
// many are played per seed).
TEST_F(FightCameraTest, EveryLivingFighterStaysOnScreenThroughWholeLevels) {
    ViewWatch total;
    for (uint64_t seed : {2u, 7u}) {
        content::HeadlessLevels run(seed, 300.0);
        Watched(run.scene().scene, *run.scene().game, total, [&] {
            for (int i = Repeats("LIMBFALL_CAMERA_LEVELS"); i > 0; --i) run.PlayLevel();
        });
    }
    total.Report("quick play");
}

TEST_F(FightCameraTest, EveryLivingFighterStaysOnScreenThroughVersusMatches) {
    ViewWatch total;
    for (uint64_t seed : {3u, 8u}) {
        content::HeadlessMatches run(seed, 600.0);
        Watched(run.scene().scene, *run.scene().game, total, [&] {
            for (int i = Repeats("LIMBFALL_CAMERA_MATCHES"); i > 0; --i)
                EXPECT_TRUE(run.PlayMatch(content::ComputerMatch(4, Difficulty::Normal, 2)).ended);
        });
    }
    total.Report("versus");
}

}  // namespace
}  // namespace lf::test
