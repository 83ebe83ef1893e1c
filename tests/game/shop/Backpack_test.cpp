// The in-level backpack: one slot per owned weapon, taken once per level into the player's hands
// at its saved level, nothing while the player is frozen.
#include <gtest/gtest.h>

#include "content/Screens.h"
#include "content/ShopScreens.h"
#include "engine/gui/UIRoot.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Weapon.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "game/ui/BackpackUI.h"
#include "tests/game/flow/DirectorFixture.h"

namespace lf::test {
namespace {

// The tests run the real game flow with screens and shop screens built on top, and work the
// backpack both by clicks and by direct calls. Every weapon spawn the game announces is recorded
// with its holder.
class BackpackTest : public DirectorFixture {
protected:
    void SetUp() override {
        // The physics world is made before the base fixture sets up the game, and TearDown goes
        // the other way round.
        world = std::make_unique<PhysicsWorld>(scene);
        DirectorFixture::SetUp();
        storage = scene.CreateObject("Storage")->AddComponent<Storage>();
        std::vector<Template<Weapon>> pool = StandInWeaponPool(3, "weapon_pistol");
        // Storage and the game get the same three weapons, so an id means the same weapon in both.
        for (const Template<Weapon>& t : pool) storage->weapons.push_back(t.definition);
        game->SetWeaponPool(pool);
        ScreensOptions o;
        o.music = false;
        o.demoFight = false;
        screens = BuildScreens(scene, *game, o);
        backpack = BuildShopScreens(scene, *game, screens).backpack;
        screens.root->SetScreenSize({1280.0f, 720.0f});
        game->OnWeaponSpawned.Add([this](Weapon* w, CharacterInformation* holder) {
            // Id and level are copied when the event fires, so the record does not depend on the
            // weapon living on. A missing weapon is noted as -1.
            spawned.push_back({w ? w->id : -1, w ? w->Level : -1, holder});
        });
        scene.StepFixed();
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        world.reset();
    }
    bool Visible(const std::string& name) const {
        const Widget* w = screens.root->Find(name);
        // Also asks about the parents: a slot that is active itself inside a closed panel does not
        // count as visible.
        return w && w->activeInHierarchy();
    }
    void Click(const std::string& name) {
        Widget* w = screens.root->Find(name);
        ASSERT_TRUE(w && w->activeInHierarchy()) << name;
        // The pointer works in screen pixels while widgets are placed in layout units, so the
        // centre has to be converted first.
        const glm::vec2 px = screens.root->LayoutToScreen(w->worldRect().center());
        screens.root->PointerDown(-1, px);
        screens.root->PointerUp(-1, px);
        scene.StepFixed();
    }
    struct Spawn {
        int id, level;
        CharacterInformation* holder;
    };

    std::unique_ptr<PhysicsWorld> world;
    Storage* storage = nullptr;
    Screens screens;
    BackpackUI* backpack = nullptr;
    std::vector<Spawn> spawned;
};

TEST_F(BackpackTest, AnOwnedWeaponIsTakenOnceAtItsLevelAndThenTheBackpackHides) {
    // Saved before the level loads, since loading is what fills the backpack from the owned
    // weapons.
    saved.SetWeaponLevel(2, 3);
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    EXPECT_EQ(backpack->backPackWeapons, std::vector<int>{2});
    game->TouchToStartGame();
    // The sum is 2.8 s, by which time the fight is under way. Whatever it dropped itself is then
    // cleared from the record.
    Run(0.75 * 3 + 0.5 + 0.05);
    spawned.clear();  // the fight's own drops

    Slot(0)->freeze = true;  // e.g. a freeze power-up
    backpack->ShowBackPack();
    // Called directly, not through a click, so the refusal has to come from the backpack itself
    // and not from a hidden button.
    backpack->EquipWeapon(2);
    EXPECT_TRUE(spawned.empty()) << "frozen: nothing";
    EXPECT_TRUE(backpack->show) << "and the backpack stays open";
    backpack->HideBackPack();
    Slot(0)->freeze = false;
    Run(0.3);

    ASSERT_TRUE(Visible("BackPackGroup"));
    EXPECT_FALSE(Visible("BackpackSlots")) << "closed";
    Click("BtnBackpack");
    EXPECT_TRUE(backpack->show);
    EXPECT_TRUE(Visible("Guide"));
    Run(0.3);  // the slide
    EXPECT_TRUE(Visible("BackpackSlot2"));
    EXPECT_FALSE(Visible("BackpackSlot0"));
    Click("BackpackSlot2");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].id, 2);
    EXPECT_EQ(spawned[0].level, 3);
    EXPECT_EQ(spawned[0].holder, Slot(0));
    EXPECT_FALSE(backpack->show);
    EXPECT_FALSE(Visible("BackPackGroup")) << "nothing left to take";
    // The weapon has been taken, so even a direct call gives no second one in this level.
    backpack->EquipWeapon(2);
    EXPECT_EQ(spawned.size(), 1u) << "once per level";
}

TEST_F(BackpackTest, WithoutOwnedWeaponsTheBackpackIsHidden) {
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    EXPECT_TRUE(backpack->backPackWeapons.empty());
    EXPECT_FALSE(Visible("BackPackGroup"));
    // Filling it by hand brings the group back and turns on the slots for the given ids only.
    backpack->InitBackPack({0, 1});
    EXPECT_TRUE(screens.root->Find("BackPackGroup")->activeSelf());
    // Checked with activeSelf because the panel is still closed, so its slots would not count as
    // visible through their parents.
    EXPECT_TRUE(screens.root->Find("BackpackSlot1")->activeSelf());
    EXPECT_FALSE(screens.root->Find("BackpackSlot2")->activeSelf());
}

}  // namespace
}  // namespace lf::test
