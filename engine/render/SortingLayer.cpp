// Sorting layer ranks.
#include "engine/render/SortingLayer.h"

namespace lf {

int SortingLayerRank(const std::string& name) {
    static const char* const kLayers[] = {"Background", "Default", "Foreground", "Effects"};
    for (int i = 0; i < 4; ++i)
        if (name == kLayers[i]) return i;
    // This is the index of "Default" in kLayers, so reordering the layers means changing it too.
    return 1;
}

}  // namespace lf
