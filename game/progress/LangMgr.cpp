// The word list and the label rule.
#include "game/progress/LangMgr.h"

#include <unordered_set>

namespace lf {
namespace {

// Holds the word lists and looks texts up in them. init copies the three lists into a Chinese and
// an English map, and must run before lookups can find anything. Each lookup picks its map by isCn
// at that moment, so switching language needs no reload but changes only texts fetched afterwards.
// Labels pass through TranslateLabelText, which translates a fixed set of texts and leaves the
// rest alone.
struct Word {
    // Also the English text: init stores it as its own value in the English map. Rewording a key
    // therefore changes what English players read and breaks callers that still use the old
    // spelling.
    const char* key;
    // Keep any {0} of the key: Mission::Description puts its number there after translation, and a
    // text without it would lose the number.
    const char* chinese;
};

// Keys are exact: trailing spaces, letter case and the line break are part of them.
constexpr Word kWords[] = {
    {"Level ", "关卡"},
    {"PLAY", "开始游戏"},
    {"Sound", "声音"},
    {"Language", "语言"},
    {"Settings", "设置"},
    {"Music", "音乐"},
    {"ON", "开"},
    {"OF", "关"},
    {"OFF", "关"},
    {"SHOP ", "商店"},
    {"English", "中文"},
    {"Weapons", "武器"},
    {"Boosters", "推进器"},
    {"Recoil", "反冲"},
    {"ROF", "射速"},
    {"Damage", "损害"},
    {"Level", "瞄准"},
    {"Ammo", "弹药"},
    {"Outfits", "服装"},
    {"Health", "生命值"},
    {"Speed", "速度"},
    {"Equiping", "装备"},
    {"Continue?", "继续?"},
    {"Select Weapon", "选择武器"},
    {"GO", "下一步"},
    {"Upgrade", "升级"},
    {"Watch Video\nContinue", "观看视频继续"},
    {"No, Thanks", "不,谢谢"},
    {"Continue", "继续"},
    {"Level {0} completed", "关卡 {0} 完成"},
    {"Last hit {0} enemies", "最后一次攻击 {0} 敌人"},
    {"Deal {0} damage", "{0} 的伤害"},
    {"Perform {0} headshots", "执行{0}的击杀"},
    {"You Lose", "失 败"},
    {"You Win", "胜 利"},
    {"Get x{0} coins", "获得 x{0} 金币"},
    {"Collected", "收集"},
    {"Day ", "天"},
    {"Today", "今天"},
    {"Kill {0} enemies", "杀了{0}的敌人"},
    {"Shoot {0} bullets", "{0} 的子弹"},
    {"Completed {0} levels", "完成了{0}的关卡"},
    {"Move {0} units", "移动{0}个单位"},
    {"Pickup {0} weapons", "拾取{0}武器"},
    {"Rewarded ", "奖励"},
    {"Collect Reward", "收集奖励"},
    {"Default", "默认"},
    {"Dino", "恐龙"},
    {"Viking", "牛魔"},
    {"Cowboy", "牛仔"},
    {"Frog", "青蛙"},
    {"Good!", "好!"},
    {"You got'em", "你抓到他们了"},
    {"Get rekt", "纠正错误"},
    {"Next! Please", "请继续"},
    {"Too Easy", "太容易了"},
    {"I want more!", "我想要更多!"},
    {"Look at me!", "看着我!"},
    {"Fight!", "战斗!"},
    {"Master of stickman", "斯蒂克曼大师"},
    {"Not Unlocked", "未解锁"},
    {"No Weapon", "没有武器"},
    {"Daily Missions", "每日任务"},
    {"Level Competed!", "游戏胜利!"},
    {"Level Failed!", "游戏失败!"},
};

// Words the game shows beyond the list above: the catalogue's weapon and power-up names and
// descriptions, the in-play names of the four stickmen, and the captions of the free-weapon
// offer and the rating prompt.
constexpr Word kGameWords[] = {
    {"Pistol", "手枪"},
    {"Shotgun", "霰弹枪"},
    {"SMG", "冲锋枪"},
    {"Rifle", "步枪"},
    {"Sniper", "狙击枪"},
    {"Grenade Launcher", "榴弹发射器"},
    {"Bazooka", "火箭筒"},
    {"Minigun", "加特林"},
    {"Bouncer", "弹射枪"},
    {"Laser Blaster", "激光枪"},
    {"Heal", "治疗"},
    {"Immortal", "无敌"},
    {"Freeze", "冰冻"},
    {"Restores full health at once.", "立即恢复全部生命值。"},
    {"Takes no damage for 5 seconds.", "5秒内不受任何伤害。"},
    {"Freezes every enemy for 3 seconds.", "冻结所有敌人3秒。"},
    {"You", "你"},
    {"Enemy {0}", "敌人{0}"},
    {"Free Weapon!", "免费武器!"},
    {"For this level", "本关可用"},
    {"Try it", "试用"},
    {"Enjoying the game?", "喜欢这个游戏吗?"},
    {"Rate it in the store", "去商店给它评分吧"},
    {"Later", "以后再说"},
};

// The versus lobby, the results of a match and the per-seat display.
constexpr Word kVersusWords[] = {
    {"Versus", "对战"},
    {"Keyboard left", "键盘左侧"},
    {"Keyboard right", "键盘右侧"},
    {"Controller {0}", "手柄 {0}"},
    {"Controller", "手柄"},
    {"Computer", "电脑"},
    {"None", "无"},
    {"Ready!", "准备好了!"},
    {"Not ready", "未准备"},
    {"Open seat", "空位"},
    {"Rounds to win", "获胜回合数"},
    {"First to {0}", "先赢 {0} 回合"},
    {"Press a key to join", "按键加入"},
    {"Waiting for {0}", "等待 {0} 准备"},
    {"Everyone is ready!", "全员准备就绪!"},
    {"At least two seats must fight", "至少需要两个席位参战"},
    {"Join or ready: {0} (left keys), {1} (right keys), A or Start (controller)",
     "加入或准备:{0}(键盘左侧),{1}(键盘右侧),A 或 Start(手柄)"},
    {"Outfit: {0} {1} / {2} {3} / d-pad.  Leave: Esc or B.  Seats 1-4: computer or none (pad Y).  Rounds: - + (pad LB RB)",
     "服装:{0} {1} / {2} {3} / 方向键。离开:Esc 或 B。1-4:电脑或无(手柄 Y)。回合:- +(手柄 LB RB)"},
    {"Back", "返回"},
    {"{0} wins the match!", "{0} 赢得比赛!"},
    {"No winner", "没有胜者"},
    {"Rounds", "回合"},
    {"Kills", "击杀"},
    {"Damage dealt", "造成伤害"},
    {"Headshots", "爆头"},
    {"Rematch", "再来一局"},
    {"Lobby", "大厅"},
    {"Menu", "菜单"},
    {"{0} takes the round", "{0} 赢得本回合"},
    {"Nobody takes the round", "本回合无人获胜"},
};

// The texts of scene labels that a label translates by itself.
const std::unordered_set<std::string>& LabelKeys() {
    // Each entry needs a word in the tables, because TranslateLabelText uses getWord and a missing
    // word would blank the label. Having a word isn't enough to be listed: "Level" is translated
    // on a label, but "Level " with its trailing space is shown as it stands.
    static const std::unordered_set<std::string> keys = {
        "PLAY", "Sound", "Language", "Settings", "Music", "ON", "OFF", "SHOP ", "English",
        "Weapons", "Boosters", "Recoil", "ROF", "Damage", "Level", "Ammo", "Outfits", "Health",
        "Speed", "Equiping", "Continue?", "Watch Video\nContinue", "No, Thanks", "Continue",
        "Select Weapon", "GO", "Upgrade",
    };
    return keys;
}

}  // namespace

LangMgr& LangMgr::Instance() {
    // Built on the first call, with both maps empty until init runs.
    static LangMgr instance;
    return instance;
}

void LangMgr::init() {
    auto add = [this](const Word& w) {
        // Assignment overwrites, so a second init writes the same values again, and a key found in
        // two lists would keep the word of the later one.
        cn[w.key] = w.chinese;
        eng[w.key] = w.key;
    };
    for (const Word& w : kWords) add(w);
    for (const Word& w : kGameWords) add(w);
    for (const Word& w : kVersusWords) add(w);
}

std::string LangMgr::getWordOrKey(const std::string& key) const {
    std::string word = getWord(key);
    // An empty word counts as missing, so a name the table lacks comes back as it was passed.
    return word.empty() ? key : word;
}

std::string LangMgr::getWord(const std::string& key) const {
    const auto& table = isCn ? cn : eng;
    // find rather than operator[], which would insert an empty entry for each unknown key and
    // can't be used on a const map.
    const auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

std::string TranslateLabelText(const std::string& processed) {
    // Given directly rather than through the table; with the English table chosen the
    // caption stays English instead of showing the Chinese text.
    if (processed == "Daily Missions") return LangMgr::Instance().isCn ? "每日任务" : processed;
    // Before init this gives an empty label. With the English map chosen, the text maps to itself,
    // so "PLAY" stays "PLAY".
    if (LabelKeys().count(processed)) return LangMgr::Instance().getWord(processed);
    return processed;
}

}  // namespace lf
