#pragma once
// A game scene with the real director, the player's controls and stand-in stickmen (a hub,
// health and a brain on one object, no body), stepped at 1/60 s, on a saved-data store in memory
// of its own. No screen is built: the fixture hears the director's revive offers and answers
// them itself (AcceptOffer, DeclineOffer).
// Subclasses add what watches the fight before the director starts (AddScreens) and undo what
// that changed outside the scene (RemoveScreens), whichever TearDown they call.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PositionTween.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterRotation.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Weapon.h"
#include "game/control/AIController.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/flow/QuickplayMode.h"
#include "game/progress/PersistenData.h"
#include "game/services/RewardedVideo.h"

namespace lf::test {

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetPrefs(*store);
        ads = scene.CreateObject("Ads")->AddComponent<StandInRewardedVideo>();
        GameObject* controls = scene.CreateObject("Controls");
        controller = controls->AddComponent<Controller>();

        GameObject* directorObject = scene.CreateObject("Game");
        directorObject->SetActive(false);
        game = directorObject->AddComponent<Game>();
        Template<CharacterInformation> stickman;
        stickman.build = [](Scene& s) { return MakeStickman(s); };
        game->SetPlayerTemplate(stickman);
        std::vector<Template<Map>> arenas;
        for (int id = 0; id < 4; ++id) arenas.push_back(MakeMapTemplate(id, id % 2));
        game->SetMapTemplates(arenas);
        game->SetPlayerController(controller);
        game->SetRewardedVideo(ads);
        game->OnReviveOffer.Add([this](std::shared_ptr<CallbackList> done, std::shared_ptr<CallbackList> fail) {
            ++offers;
            offerDone_ = std::move(done);
            offerFail_ = std::move(fail);
        });
        AddScreens();
        directorObject->SetActive(true);
        scene.StepFixed();  // Start: the menu
    }
    void TearDown() override {
        scene.Clear();
        RemoveScreens();
    }
    // Builds what watches the director (screens), before the director starts.
    virtual void AddScreens() {}
    // Undoes what AddScreens changed outside the scene; runs from TearDown after the scene is cleared.
    virtual void RemoveScreens() {}

    // Answers the latest revive offer as a watched video (accept) or a refusal (decline).
    void AcceptOffer() { Answer(offerDone_); }
    void DeclineOffer() { Answer(offerFail_); }

    static CharacterInformation* MakeStickman(Scene& s) {
        GameObject* o = s.CreateObject("Stickman");
        auto* info = o->AddComponent<CharacterInformation>();
        o->AddComponent<CharacterHealth>();
        o->AddComponent<CharacterFighting>();
        o->AddComponent<CharacterRotation>();
        auto* aim = o->AddComponent<AimHelper>();
        aim->aimTarget = s.CreateObject("aim target", &o->transform())->ref();
        aim->aimPosition = s.CreateObject("aim position", &o->transform())->ref();
        o->AddComponent<AIController>();
        return info;
    }

    Template<Map> MakeMapTemplate(int id, int group) {
        GameObject* holder = scene.CreateObject("map template");
        holder->SetActive(false);
        auto* def = holder->AddComponent<Map>();
        def->id = id;
        def->backgroundID = group;
        for (int i = 0; i < 4; ++i) def->spawnPosition[static_cast<size_t>(i)] = glm::vec3(0.0f, 1.5f, -6.0f + 4.0f * i);
        Template<Map> t;
        t.definition = def;
        t.build = [def](Scene& s) {
            GameObject* o = s.CreateObject("Arena");
            auto* m = o->AddComponent<Map>();
            m->id = def->id;
            m->backgroundID = def->backgroundID;
            m->spawnPosition = def->spawnPosition;
            m->tweener = MakeRef(o->AddComponent<PositionTween>());
            return m;
        };
        return t;
    }

    void Run(double seconds) { scene.RunFor(seconds); }
    void RunReal(double seconds) {
        const double end = scene.time().unscaledTime + seconds;
        while (scene.time().unscaledTime < end - 1e-9) scene.StepFixed();
    }
    // Menu -> level -> countdown over: the fight is on.
    void StartFight() {
        game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        game->TouchToStartGame();
        Run(0.75 * 3 + 0.5 + 0.05);
    }
    CharacterInformation* Slot(int i) const { return game->players()[static_cast<size_t>(i)].Get(); }
    CharacterHealth* HealthOf(int i) const { return Slot(i)->health(); }
    // Damage of 1000 (passes every cooldown) from the stickman in slot `by` (-1: nobody).
    void Kill(int victim, int by) {
        HealthOf(victim)->TakeDamage(1000.0f, by >= 0 ? Slot(by) : nullptr, false);
    }
    // Lets the spawn protection and hit cooldown pass.
    void LetHitsLand() { Run(0.6); }

    // A weapon pool entry without art: an inactive definition and a builder of a bare body.
    Template<Weapon> StandInWeaponTemplate(int id, const char* sprName = "") {
        GameObject* holder = scene.CreateObject("weapon template");
        holder->SetActive(false);
        auto* def = holder->AddComponent<Weapon>();
        def->id = id;
        def->sprName = sprName;
        Template<Weapon> t;
        t.definition = def;
        t.build = [id](Scene& s) {
            GameObject* o = s.CreateObject("Weapon");
            o->AddComponent<Rigidbody>()->SetUseGravity(false);
            o->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.2f, 0.2f, 1.0f));
            auto* w = o->AddComponent<Weapon>();
            w->id = id;
            return w;
        };
        return t;
    }
    // Stand-in weapons with ids 0..count-1, in id order.
    std::vector<Template<Weapon>> StandInWeaponPool(int count, const char* sprName = "") {
        std::vector<Template<Weapon>> pool;
        for (int id = 0; id < count; ++id) pool.push_back(StandInWeaponTemplate(id, sprName));
        return pool;
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // before the scene: it outlives the scene's objects
    PersistenData saved{*store};
    Scene scene;
    Game* game = nullptr;
    StandInRewardedVideo* ads = nullptr;
    Controller* controller = nullptr;
    int offers = 0;  // revive offers the director made

private:
    void Answer(std::shared_ptr<CallbackList>& list) {
        std::shared_ptr<CallbackList> run = std::move(list);
        offerDone_.reset();
        offerFail_.reset();
        if (run) run->Invoke();
    }
    std::shared_ptr<CallbackList> offerDone_, offerFail_;
};

}  // namespace lf::test
