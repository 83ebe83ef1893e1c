// Several human seats in one fight, each on its own keyboard layout or controller: measured on
// the real game scene's ragdolls over seconds of play, a seat's stickman walks and jumps only from
// its own device. And the hand-back of a controller that went away to its seat.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/GameScene.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterInformation.h"
#include "game/control/Controller.h"
#include "game/control/SeatControls.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/flow/SpawnHelpers.h"
#include "game/progress/PersistenData.h"
#include "game/ui/IngameUI.h"

namespace lf::test {
namespace {

constexpr int kPadOfSeat2 = 5;

class SeatsInAFight : public ::testing::Test {
protected:
    void SetUp() override {
        Rng().Seed(4);
        content::GameSceneOptions o;
        o.allowComputer = false;  // no brains: only the seats' devices move anyone
        o.store = store.get();
        game_ = std::make_unique<content::GameScene>(o);
        Scene& scene = game_->scene;
        scene.StepFixed();
        in_.PadConnected(kPadOfSeat2);
        in_.PadConnected(9);  // a controller no seat reads
        Game& g = *game_->game;
        g.LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        g.gameSession->currentMapID = 0;  // flat ground
        g.SpawnMap();
        for (size_t i = 0; i < 4; ++i) spawn::TweenTransform(*g.players()[i].Get()).SetPosition(g.playingMap()->spawnPosition[i]);
        game_->ingame->StartPlayGame();
        while (g.flowState() != Game::FlowState::Fight) Frame();
        const std::array<InputSource, 3> sources{InputSource::Keyboard(BindingSet::KeyboardRight), InputSource::Pad(kPadOfSeat2),
                                                 InputSource::Keyboard(BindingSet::KeyboardLeft)};
        for (int s = 1; s <= 3; ++s) {
            seats_[static_cast<size_t>(s)] = AddSeatControls(scene, s, sources[static_cast<size_t>(s - 1)], &in_);
            Controller* c = seats_[static_cast<size_t>(s)]->controller.Get();
            c->SetControl(g.players()[static_cast<size_t>(s)].Get());
            c->ShowController();
        }
        Run(1.0, {});  // settle
    }
    void TearDown() override { game_.reset(); }
    void Frame(const std::function<void(Input&)>& feed = {}) {
        in_.BeginFrame();
        if (feed) feed(in_);
        game_->scene.StepFixed();
    }
    void Run(double seconds, const std::function<void(Input&)>& feed) {
        const double end = game_->scene.time().time + seconds;
        while (game_->scene.time().time < end) Frame(feed);
    }
    glm::vec3 Hip(int seat) const { return game_->game->players()[static_cast<size_t>(seat)]->HipPosition(); }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // the scene's saved data
    PersistenData saved{*store};
    std::unique_ptr<content::GameScene> game_;
    Input in_;
    std::array<SeatControls*, 4> seats_{};
};

TEST_F(SeatsInAFight, EachSeatWalksAndJumpsOnlyFromItsOwnDevice) {
    struct Case {
        const char* what;
        std::function<void(Input&, bool)> hold;  // (input, down)
        int mover;                               // the seat that must move; -1 nobody
        float way;                               // +1 toward +z (screen left), -1 toward -z
        bool jump;
    };
    auto key = [](Key k) { return [k](Input& in, bool down) { in.KeyEvent(k, down); }; };
    auto button = [](int pad, PadButton b) { return [pad, b](Input& in, bool down) { in.PadButtonEvent(pad, b, down); }; };
    const Case cases[] = {
        {"right layout: Right arrow", key(Key::Right), 1, -1.0f, false},
        {"left layout: A", key(Key::A), 3, 1.0f, false},
        {"seat 2's controller: d-pad right", button(kPadOfSeat2, PadButton::DPadRight), 2, -1.0f, false},
        {"a controller no seat reads: d-pad left", button(9, PadButton::DPadLeft), -1, 0.0f, false},
        {"right layout: Up", key(Key::Up), 1, 0.0f, true},
        {"seat 2's controller: A", button(kPadOfSeat2, PadButton::A), 2, 0.0f, true},
        {"left layout: W", key(Key::W), 3, 0.0f, true},
        {"a controller no seat reads: A", button(9, PadButton::A), -1, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<glm::vec3, 4> before{};
        std::array<float, 4> highest{};
        for (int s = 1; s <= 3; ++s) {
            before[static_cast<size_t>(s)] = Hip(s);
            highest[static_cast<size_t>(s)] = Hip(s).y;
        }
        // A walk: held 1.5 s. A jump: one press, then 0.6 s to rise.
        bool first = true;
        const double hold = c.jump ? 0.6 : 1.5;
        const double end = game_->scene.time().time + hold;
        while (game_->scene.time().time < end) {
            Frame([&](Input& in) {
                if (first || !c.jump) c.hold(in, true);
                if (c.jump && !first) c.hold(in, false);
            });
            first = false;
            for (int s = 1; s <= 3; ++s) highest[static_cast<size_t>(s)] = std::max(highest[static_cast<size_t>(s)], Hip(s).y);
        }
        Frame([&](Input& in) { c.hold(in, false); });
        for (int s = 1; s <= 3; ++s) {
            const size_t i = static_cast<size_t>(s);
            const float walked = Hip(s).z - before[i].z;
            const float rose = highest[i] - before[i].y;
            if (s == c.mover && !c.jump) {
                EXPECT_GT(walked * c.way, 1.5f) << "seat " << s << " walks its way";
            } else {
                EXPECT_LT(std::abs(walked), 0.5f) << "seat " << s << " stays";
            }
            if (s == c.mover && c.jump) {
                EXPECT_GT(rose, 0.5f) << "seat " << s << " jumps";
            } else {
                EXPECT_LT(rose, 0.3f) << "seat " << s << " stays down";
            }
        }
        Run(1.5, {});  // land and stand still again
    }
    // The seats spend no power-up stock: seat 3's heal key (1) leaves the saved count alone.
    const int heals = saved.HealPowerUps();
    Frame([](Input& in) { in.KeyEvent(Key::Num1, true); });
    Frame([](Input& in) { in.KeyEvent(Key::Num1, false); });
    EXPECT_EQ(saved.HealPowerUps(), heals);
}

// Controllers going and coming: a seat waits for a controller once its own goes; the returning id
// takes its seat back, else a new controller takes the first waiting seat; a keyboard seat never
// waits and a controller nobody waits for takes nothing.
TEST(SeatPads, AControllerThatGoesLeavesItsSeatWaitingAndAReturningOneTakesItBack) {
    const std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // the bindings' store
    Scene scene;
    scene.SetPrefs(*store);
    AddSeatControls(scene, 0, InputSource::Keyboard(BindingSet::KeyboardLeft));
    AddSeatControls(scene, 2, InputSource::Pad(4));
    AddSeatControls(scene, 1, InputSource::Pad(3));
    const std::vector<SeatControls*> seats = SeatsOf(scene);
    ASSERT_EQ(seats.size(), 3u);
    ASSERT_EQ(seats[1]->seat, 1) << "in seat order";
    auto seatOf = [](const SeatControls* s) { return s ? s->seat : -1; };
    std::vector<std::pair<int, int>> taken;  // (seat, pad) told to whoever plays the match
    for (SeatControls* s : seats) s->onPadTaken = [&taken](const SeatControls& c) { taken.emplace_back(c.seat, c.padId()); };
    auto waiting = [&] {
        std::string w;
        for (const SeatControls* s : seats) w += s->waitingForPad ? '1' : '0';
        return w;
    };

    EXPECT_EQ(seatOf(seat_pads::Lost(seats, 7)), -1) << "nobody read pad 7";
    EXPECT_EQ(waiting(), "000");
    EXPECT_EQ(seatOf(seat_pads::Lost(seats, 3)), 1);
    EXPECT_EQ(waiting(), "010");
    EXPECT_EQ(seatOf(seat_pads::Connected(seats, 3)), 1) << "the same id back";
    EXPECT_EQ(seats[1]->source(), InputSource::Pad(3));
    EXPECT_EQ(waiting(), "000");

    seat_pads::Lost(seats, 3);
    seat_pads::Lost(seats, 4);
    EXPECT_EQ(seatOf(seat_pads::FirstWaiting(seats)), 1);
    EXPECT_EQ(seatOf(seat_pads::Connected(seats, 4)), 2) << "its own id goes to its seat, not the first waiting";
    EXPECT_EQ(seatOf(seat_pads::Connected(seats, 10)), 1) << "a new controller takes the first waiting seat";
    EXPECT_EQ(seats[1]->source(), InputSource::Pad(10));
    EXPECT_EQ(seats[1]->padId(), 10);
    EXPECT_EQ(seatOf(seat_pads::Connected(seats, 11)), -1) << "nobody waits";
    EXPECT_EQ(seatOf(seat_pads::Connected(seats, 10)), -1) << "read already";
    EXPECT_EQ(seats[0]->source(), InputSource::Keyboard(BindingSet::KeyboardLeft));
    EXPECT_EQ(waiting(), "000");
    const std::vector<std::pair<int, int>> told{{1, 3}, {2, 4}, {1, 10}};
    EXPECT_EQ(taken, told) << "each hand-back is told, with the seat's new controller";
    scene.Clear();
}

}  // namespace
}  // namespace lf::test
