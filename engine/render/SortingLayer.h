#pragma once
// Named sorting layers of lines, sprites and particles, drawn back to front in this order:
// "Background", "Default", "Foreground", "Effects". Within a layer a lower sorting order draws
// first. An unknown name sorts as "Default".

#include <string>

namespace lf {

// Rank of a sorting layer (lower draws first).
int SortingLayerRank(const std::string& name);

// One key that orders drawables: by layer rank, then by sorting order.
inline long long SortingKey(const std::string& layerName, int sortingOrder) {
    return static_cast<long long>(SortingLayerRank(layerName)) * (1LL << 32) + sortingOrder;
}

}  // namespace lf
