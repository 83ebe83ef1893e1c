// The music box's playlist and switch, the publisher's cards as drawn, and the demo fight's set-up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopPublisher.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/ui/MenuVisualEffectController.h"
#include "game/ui/MusicBox.h"
#include "game/ui/PublisherOverlay.h"
#include "tests/game/ui/ScreensFixture.h"

namespace lf {
namespace {

// The sample count is the length times the sample rate, cut to a whole number. The level is a
// constant 0.1, since only the name and the length matter to these tests.
audio::AudioClipPtr Clip(const std::string& name, double seconds) {
    auto c = std::make_shared<audio::AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(seconds * audio::kSampleRate), 0.1f);
    return c;
}

// The music box and its audio source share one object in a bare scene. `saved` and the scene work
// on the same store, which is how a switch made by a test reaches the box.
class MusicBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // The mixer is one instance for the whole process, so it is emptied before and after each
        // test. Otherwise a voice started by one test could still be running in the next.
        audio::Mixer::Instance().StopAll();
        scene.SetPrefs(store.store());
        GameObject* o = scene.CreateObject("Music");
        source = o->AddComponent<AudioSource>();
        box = o->AddComponent<MusicBox>();
        for (int i = 0; i < 3; ++i) box->clips.push_back(Clip("track" + std::to_string(i), 0.5));
    }
    void TearDown() override {
        scene.Clear();
        audio::Mixer::Instance().StopAll();
    }
    // Frames with the mixer advanced as a device-less run does.
    void Run(double seconds) {
        // The count is cut to whole frames: 0.6 s gives 36 and 0.5 s gives 30. The mixer ticks
        // before the scene steps, so a track that ends in this tick is already over when the box
        // gets its turn.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            audio::Mixer::Instance().Tick(1.0f / 60.0f);
            scene.StepFixed();
        }
    }
    // An empty string stands for silence. The tests can rely on that because the clips they make
    // have names.
    std::string Playing() const { return source->isPlaying() && source->clip ? source->clip->name : std::string(); }

    // Comes before `saved` and `scene`, which are set up from it. Members are destroyed in reverse
    // order, so the store also outlives them both.
    test::TempStore store;
    PersistenData saved{store.store()};
    Scene scene;
    AudioSource* source = nullptr;
    MusicBox* box = nullptr;
};

TEST_F(MusicBoxTest, PlaysTheTracksInOrderAtThreeQuartersVolume) {
    scene.StepFixed();
    // The first track is taken as found, because the start is drawn at random; what follows is
    // checked relative to it, modulo 3.
    const int first = box->currentIndex;
    EXPECT_EQ(Playing(), "track" + std::to_string(first));
    EXPECT_FLOAT_EQ(source->volume, 0.75f);
    EXPECT_FALSE(source->loop);
    // The tracks last 0.5 s each, so they end at about 0.5, 1.0 and 1.5 s. The checks fall at
    // about 0.6, 1.1 and 1.6 s, each a little after one change and well before the next.
    Run(0.6);
    EXPECT_EQ(box->currentIndex, (first + 1) % 3);
    Run(0.5);
    EXPECT_EQ(box->currentIndex, (first + 2) % 3);
    Run(0.5);
    EXPECT_EQ(box->currentIndex, first);  // the last one is followed by the first
}

TEST_F(MusicBoxTest, SwitchingMusicOffStopsAtOnceAndOnStartsARandomTrack) {
    scene.StepFixed();
    ASSERT_FALSE(Playing().empty());
    saved.SetMusic(false);
    // No frame runs between the switch and this check, so the stop has to happen inside the call
    // that saves the setting.
    EXPECT_TRUE(Playing().empty());
    Run(1.0);
    EXPECT_TRUE(Playing().empty());  // stays silent while off
    // Over several switches on, the start is drawn, not simply the next track.
    std::set<int> starts;
    // Twelve even draws from three tracks would all give the same one about once in 177,147 runs,
    // so the check below hardly ever fails by chance. Each round ends with the music off, so that
    // the next `SetMusic(true)` is a real change.
    for (int i = 0; i < 12; ++i) {
        saved.SetMusic(true);
        EXPECT_FALSE(Playing().empty());
        starts.insert(box->currentIndex);
        saved.SetMusic(false);
    }
    EXPECT_GT(starts.size(), 1u);
}

TEST_F(MusicBoxTest, TracksAreMadeWhenFirstPlayed) {
    int made = 0;
    // Three null entries keep the playlist's length at three while leaving every track to be made
    // by `loadClip`.
    box->clips.assign(3, nullptr);
    box->loadClip = [&made](int i) {
        ++made;
        return Clip("made" + std::to_string(i), 0.5);
    };
    scene.StepFixed();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Playing(), "made" + std::to_string(box->currentIndex));
    // 36 frames pass the end of one half-second track only, so the second track is made and the
    // third is still not asked for.
    Run(0.6);
    EXPECT_EQ(made, 2);
}

// A track still being made when it is asked for plays once it is there; switching the music off
// meanwhile forgets it.
TEST_F(MusicBoxTest, ATrackStillBeingMadePlaysWhenReady) {
    int asked = 0;
    box->clips.assign(3, nullptr);
    // The first three requests get null, meaning not ready yet, and the fourth gets a clip.
    box->loadClip = [&asked](int i) { return ++asked < 4 ? nullptr : Clip("made" + std::to_string(i), 0.5); };
    // The frame limit keeps a box that stops asking from hanging the test. Before each frame the
    // box must still be silent.
    for (int frame = 0; frame < 5 && asked < 4; ++frame) {
        EXPECT_TRUE(Playing().empty());
        scene.StepFixed();
    }
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(Playing(), "made" + std::to_string(box->currentIndex));

    // The clip made above is dropped and the counter set back, so the next requests find nothing
    // ready again.
    box->clips.assign(3, nullptr);
    asked = 0;
    saved.SetMusic(false);
    saved.SetMusic(true);  // asks again: not ready
    saved.SetMusic(false);
    Run(0.2);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(asked, 1) << "nothing is asked for once the music is off";
}

TEST_F(MusicBoxTest, SilentFromTheStartWhenMusicIsOff) {
    saved.SetMusic(false);
    Run(0.2);
    EXPECT_TRUE(Playing().empty());
}

class PublisherCardsTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        // The layer is set before the base set-up, so that it is known by the time the screens are
        // built.
        publisher = &layer;
        ScreensFixture::SetUp();
        layer.setListener(&answers);
    }
    // Keeps the layer's answers in order. It is declared before `layer`, so the listener is
    // destroyed after the layer that points to it.
    struct Answers : platform::NativeListener {
        std::vector<std::string> got;
        void sendToUnity(const std::string& m) override { got.push_back(m); }
    } answers;
    platform::DesktopPublisher layer;
};

TEST_F(PublisherCardsTest, RewardedCardCountsDownAndAnEarlyCloseForfeitsTheReward) {
    layer.receiveUnityMessage(R"({"cmd":"6"})");
    scene.StepFixed();
    ASSERT_TRUE(Visible("VideoCard"));
    EXPECT_EQ(Shown("Seconds"), "5");
    Widget* close = screens.publisher->videoClose.Get();
    EXPECT_TRUE(close && close->activeInHierarchy());
    // The card's clock moves only by what the test hands to the layer, and the scene step then
    // shows the new state. Two of five seconds gone leaves "3" on the counter and fills the bar to
    // 2/5 = 0.4.
    layer.Update(2.0f);
    scene.StepFixed();
    EXPECT_EQ(Shown("Seconds"), "3");
    EXPECT_NEAR(screens.publisher->videoBar->fillAmount(), 0.4f, 0.01f);
    Click(close, "video close");
    // A zero-length update gives the layer a turn to act on the click without moving its
    // countdown.
    layer.Update(0.0f);
    scene.StepFixed();
    EXPECT_FALSE(Visible("VideoCard"));
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], R"({"cmd":"8","flag":"0"})");
}

TEST_F(PublisherCardsTest, InterstitialClosesOnlyAfterAMomentAndTheBannerIsAStripAtTheBottom) {
    layer.receiveUnityMessage(R"({"cmd":"7"})");
    scene.StepFixed();
    ASSERT_TRUE(Visible("InterstitialCard"));
    EXPECT_FALSE(Visible("BtnCardClose"));
    layer.Update(2.0f);
    scene.StepFixed();
    Click("BtnCardClose");
    layer.Update(0.0f);
    scene.StepFixed();
    EXPECT_FALSE(Visible("InterstitialCard"));
    layer.receiveUnityMessage(R"({"cmd":"10"})");
    scene.StepFixed();
    ASSERT_TRUE(Visible("Banner"));
    // Layout coordinates have their origin at the centre of the screen and y grows upwards, so a
    // strip at the bottom has a strongly negative lower edge.
    EXPECT_LT(Find("Banner")->worldRect().min.y, -300.0f);
    layer.receiveUnityMessage(R"({"cmd":"11"})");
    scene.StepFixed();
    EXPECT_FALSE(Visible("Banner"));
}

TEST(DemoFight, DemoPlayersAreNamedColouredProtectedAndSilencedByCoverPanels) {
    test::TempStore store;
    Scene scene;
    scene.SetPrefs(store.store());
    GameObject* root = scene.CreateObject("Demo");
    auto* demo = root->AddComponent<MenuVisualEffectController>();
    // The controller shows and hides the very object it sits on, which is why the checks below
    // read the root's own active flag.
    demo->visualObject = root->ref();
    std::vector<CharacterInformation*> players;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = scene.CreateObject("Stickman", &root->transform());
        players.push_back(o->AddComponent<CharacterInformation>());
        o->AddComponent<CharacterHealth>();
        demo->demoPlayers.push_back(MakeRef(players.back()));
    }
    // Switched off first, so that it is `Show` that has to turn it on.
    root->SetActive(false);
    demo->Show(true);
    EXPECT_TRUE(root->activeSelf());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(players[i]->gameObject()->name, "DemoPlayer" + std::to_string(i));
        EXPECT_TRUE(players[i]->isDemo);
        EXPECT_FALSE(players[i]->health()->CanTakeDamage);
        EXPECT_EQ(players[i]->menuVisual.Get(), demo);
    }
    Widget cover("Panel Setting");
    cover.SetActive(false);
    // One covering panel that is active is enough to silence the demo; while it is inactive the
    // sound is allowed.
    demo->topPanel = {&cover};
    EXPECT_TRUE(demo->CanPlaySound());
    cover.SetActive(true);
    EXPECT_FALSE(demo->CanPlaySound());
    demo->Hide();
    EXPECT_FALSE(root->activeSelf());
    // Cleared by hand while `cover`, which the controller still lists, exists. As a later local it
    // would be destroyed before the scene.
    scene.Clear();
}

}  // namespace
}  // namespace lf
