#pragma once
// One arena of the quick-play rotation: its group (the arena's background number) and its id.

namespace lf {

struct LevelData {
    LevelData(int group, int level) : groupID(group), levelID(level) {}
    int groupID;
    int levelID;
};

}  // namespace lf
