// The word table and the label rule.
#include "game/progress/LangMgr.h"

#include <gtest/gtest.h>

#include "content/Catalogue.h"
#include "content/Weapons.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Weapon.h"

namespace lf {
namespace {

// Checks word lookup and label translation on the one shared LangMgr. getWord reads the table isCn
// selects and gives an empty string for an unknown key, getWordOrKey gives the key back instead,
// and TranslateLabelText translates only label keys and passes other text through. The instance
// outlives each test, so the language is put back to Chinese afterwards.
class LangMgrTest : public testing::Test {
protected:
    void SetUp() override {
        lang.init();
        lang.isCn = true;
    }
    void TearDown() override { lang.isCn = true; }
    LangMgr& lang = LangMgr::Instance();
};

TEST_F(LangMgrTest, KeysAreExact) {
    struct Case {
        const char* key;
        const char* chinese;
    };
    // Case, spaces and line breaks all count: "Level" and "Level " are two entries with different
    // words.
    const Case cases[] = {
        {"SHOP ", "商店"},
        {"SHOP", ""},  // the key has a trailing space
        {"Level", "瞄准"},
        {"Level ", "关卡"},
        {"Perform {0} headshots", "执行{0}的击杀"},
        {"Watch Video\nContinue", "观看视频继续"},
        {"Watch Video Continue", ""},
        {"Equip", ""},
        {"play", ""},
        {"OF", "关"},
        {"English", "中文"},
        {"Level Competed!", "游戏胜利!"},
        {"Rewarded ", "奖励"},
        {"Day ", "天"},
        {"Get x{0} coins", "获得 x{0} 金币"},
    };
    for (const Case& c : cases) EXPECT_EQ(lang.getWord(c.key), c.chinese) << c.key;
}

TEST_F(LangMgrTest, EnglishTableMapsEachKeyToItself) {
    lang.isCn = false;
    // Equal sizes, together with the lookup of each Chinese key below, prove that both tables hold
    // the same keys.
    EXPECT_EQ(lang.eng.size(), lang.cn.size());
    for (const auto& [key, text] : lang.cn) EXPECT_EQ(lang.getWord(key), key);
    EXPECT_EQ(lang.getWord("Equip"), "");
}

TEST_F(LangMgrTest, EmptyBeforeInit) {
    LangMgr& l = LangMgr::Instance();
    auto saved = l.cn;
    // Clears the shared table, so the copy has to go back at the end or later tests would find no
    // words.
    l.cn.clear();
    EXPECT_EQ(l.getWord("PLAY"), "");
    // A label key missing from the table gives an empty string, not the label itself.
    EXPECT_EQ(TranslateLabelText("PLAY"), "");
    l.cn = saved;
}

TEST_F(LangMgrTest, LabelRule) {
    struct Case {
        const char* label;
        const char* shown;
    };
    const Case cases[] = {
        {"OFF", "关"},
        {"OF", "OF"},  // in the table but not a label key
        {"Daily Missions", "每日任务"},
        {"Watch Video\nContinue", "观看视频继续"},
        {"Watch Video Continue", "Watch Video Continue"},
        {"SHOP ", "商店"},
        {"SHOP", "SHOP"},
        {"Level", "瞄准"},
        {"Level ", "Level "},      // a caption key, not a label key
        {"Fight!", "Fight!"},
        {"关卡 5 完成", "关卡 5 完成"},  // texts code already looked up pass unchanged
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslateLabelText(c.label), c.shown) << c.label;

    lang.isCn = false;
    EXPECT_EQ(TranslateLabelText("OFF"), "OFF");
    EXPECT_EQ(TranslateLabelText("Daily Missions"), "Daily Missions");
}

TEST_F(LangMgrTest, EveryNameTheGameShowsHasAChineseWordAndUnknownNamesStayReadable) {
    Scene scene;
    PhysicsWorld world(scene);
    std::vector<std::string> shown = {"You", "Enemy {0}"};
    // Names come from the game's own content, so a new weapon, power-up or outfit without a
    // Chinese word fails here.
    for (const Weapon* w : content::MakeWeaponCatalogue(scene).definitions) shown.push_back(w->itemName);
    for (const PowerUp& p : content::PowerUps()) {
        shown.push_back(p.itemName);
        shown.push_back(p.desc);
    }
    for (const OutfitData& o : content::Outfits()) shown.push_back(o.name);
    for (const std::string& key : shown) {
        const std::string word = lang.getWord(key);
        EXPECT_FALSE(word.empty()) << key;
        // An entry that merely repeats its key does not count as translated.
        EXPECT_NE(word, key) << key;
    }
    EXPECT_EQ(lang.getWordOrKey("Dino"), "恐龙");
    EXPECT_EQ(lang.getWordOrKey("Space Laser 3000"), "Space Laser 3000") << "a name the table lacks";
    lang.isCn = false;
    EXPECT_EQ(lang.getWordOrKey("Dino"), "Dino");
    // The world is destroyed before the scene, being declared later, so the objects are cleared
    // while it still exists.
    scene.Clear();
}

}  // namespace
}  // namespace lf
