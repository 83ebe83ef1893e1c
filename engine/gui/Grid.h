#pragma once
// Lays its children out in cells of a fixed size, in child order, row by row (Horizontal) or column
// by column (Vertical). Hidden children take no cell, so the others close up.

#include "engine/gui/Widget.h"

namespace lf {

class Grid : public Widget {
public:
    enum class Arrangement { Horizontal, Vertical };

    explicit Grid(std::string n = {}) : Widget(std::move(n)) {}

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.f;   // layout units between neighbouring cell centres
    float cellHeight = 200.f;
    int maxPerLine = 0;        // cells per row (Horizontal) or column (Vertical); 0 = one line
    bool hideInactive = true;  // inactive children take no cell
    // Where the block of cell centres sits on the grid's position: TopLeft puts the first cell's
    // centre there, Center centres the whole block.
    Pivot contentPivot = Pivot::TopLeft;
    bool repositionNow = false;  // lays out on the next frame when set, then clears itself

    // Places the children now.
    void Reposition();

    void Update(float gameDt, float realDt) override;

protected:
    LF_WIDGET_CLONE(Grid)
};

}  // namespace lf
