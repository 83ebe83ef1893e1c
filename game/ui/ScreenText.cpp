// Bilingual texts of the desktop screens.
#include "game/ui/ScreenText.h"

#include "game/progress/LangMgr.h"

namespace lf {

// Uses the word's numeric value as an index into a table of English and Chinese pairs and picks
// the column by the language flag at the time of the call. The result does not follow a later
// language change, so callers have to ask again.
std::string ScreenText(ScreenWord word) {
    struct Pair {
        const char* en;
        const char* cn;
    };
    // Rows must keep the order of ScreenWord: RewardIn has the value 5 and so reads the sixth row.
    static constexpr Pair kTexts[] = {
        {"Paused", "暂停"},
        {"Menu", "菜单"},
        {"Controller disconnected", "手柄已断开"},
        {"Reconnect it, or press any key to go on", "请重新连接,或按任意键继续"},
        {"Screenshot saved, link copied", "截图已保存,链接已复制"},
        {"Reward in", "奖励倒计时"},
        {"Reward earned!", "已获得奖励!"},
        {"Close", "关闭"},
        {"Sponsored", "推广"},
        {"Ragdoll fights, one punch at a time", "布娃娃大乱斗,一拳一拳来"},
        {"Rate", "评分"},
        {"Share", "分享"},
        {"Difficulty", "难度"},
        {"Easy", "简单"},
        {"Normal", "普通"},
        {"Hard", "困难"},
        {"Colour-blind", "色盲模式"},
        {"Controls", "按键设置"},
        {"reconnect the controller", "请重新连接手柄"},
        {"reconnect the controllers", "请重新连接手柄"},
    };
    const Pair& p = kTexts[static_cast<int>(word)];
    return LangMgr::Instance().isCn ? p.cn : p.en;
}

}  // namespace lf
