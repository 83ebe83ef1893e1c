// Grid layout.
#include "engine/gui/Grid.h"

#include <algorithm>

namespace lf {

// Places the children that count, taken in child order, around the grid's origin. Update calls it
// after the base update when repositionNow is set, and the flag is cleared first, so one request
// gives one layout even with no cells.
void Grid::Reposition() {
    repositionNow = false;
    std::vector<Widget*> cells;
    for (size_t i = 0; i < childCount(); ++i) {
        Widget* c = GetChild(i);
        if (c->destroyed() || (hideInactive && !c->activeSelf())) continue;
        cells.push_back(c);
    }
    // Zero cells would make perLine 0, and the line count below divides by it.
    if (cells.empty()) return;
    const int n = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? std::min(maxPerLine, n) : n;
    // Rounds up: 7 cells at 3 per line give 3 lines.
    const int lines = (n + perLine - 1) / perLine;
    const bool horizontal = arrangement == Arrangement::Horizontal;
    const int cols = horizontal ? perLine : lines;
    const int rows = horizontal ? lines : perLine;
    // Extent of the block of cell centres, and the shift that puts its pivot point on the origin.
    const glm::vec2 extent{static_cast<float>(cols - 1) * cellWidth, static_cast<float>(rows - 1) * cellHeight};
    const glm::vec2 f = PivotFraction(contentPivot);
    // With f = (0.5, 0.5), 3 columns and 2 rows of 200, the extent is (400, 200) and the shift
    // (-200, 100).
    const glm::vec2 shift{-f.x * extent.x, (1.f - f.y) * extent.y};
    for (int i = 0; i < n; ++i) {
        const int along = i % perLine, across = i / perLine;
        const int col = horizontal ? along : across;
        const int row = horizontal ? across : along;
        cells[static_cast<size_t>(i)]->SetLocalPosition(
            glm::vec2{static_cast<float>(col) * cellWidth, -static_cast<float>(row) * cellHeight} + shift);
    }
}

void Grid::Update(float gameDt, float realDt) {
    Widget::Update(gameDt, realDt);
    if (repositionNow) Reposition();
}

}  // namespace lf
