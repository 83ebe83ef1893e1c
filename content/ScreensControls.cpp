// Layout of the controls screen: page tabs, a row of two slots per action, reset and back.
#include "content/ScreenWidgets.h"
#include "content/ScreensParts.h"
#include "game/ui/BindingsUI.h"

namespace lf::screens {

// Builds the screen once and leaves handles to its widgets in ui, which fills and drives them
// later. The captions, title and message are created empty here. The click handlers hold ui by
// reference, so it must outlive these buttons.
void BuildControlsScreen(UIRoot& root, BindingsUI& ui) {
    Widget* panel = AddLayer(&root, "PanelControls");
    AddBlockingDim(panel);
    ui.Panel = panel;
    Sprite* card = AddSprite(panel, "Card", "panel", {0.0f, 0.0f}, {740.0f, 670.0f});
    AddPopTween(card);
    ui.lbTitle = AddShadowLabel(card, "Title", "", {0.0f, 294.0f}, 44.0f, kGold);
    Widget* content = AddGroup(card, "Content");
    ui.content = content;

    constexpr float kTabY = 228.0f;
    for (int s = 0; s < kBindingSetCount; ++s) {
        const auto set = static_cast<BindingSet>(s);
        // With 230 between centres and tabs 216 wide, the first three stand at x -230, 0 and 230
        // with 14 between neighbours.
        Button* tab = AddButton(content, std::string("Tab") + std::string(BindingSetName(set)), "bt_select",
                                {-230.0f + 230.0f * static_cast<float>(s), kTabY}, {216.0f, 62.0f}, "", 0.0f);
        ui.tabLabels[static_cast<size_t>(s)] = AddLabel(tab, "Caption", "", {0.0f, 2.0f}, 28.0f, kPaper);
        ui.tabs[static_cast<size_t>(s)] = tab;
        tab->onClick.Add([&ui, set] { ui.ShowSet(set); });
        if (s == 0) tab->preferredFocus = true;
    }

    // The slot columns lie under the tabs and over the two buttons, so the arrows walk straight
    // from a tab into the rows and from the rows to the buttons.
    constexpr float kFirstRowY = 162.0f;
    constexpr float kRowStep = 44.0f;
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        // Rows run downwards: action 0 is at y 162, action 3 at 162 - 3 * 44 = 30. Each further
        // action lowers the last row by another 44, towards the message line at -248.
        const float y = kFirstRowY - kRowStep * static_cast<float>(a);
        BindingsUI::Row& row = ui.rows[static_cast<size_t>(a)];
        row.caption = AddLabel(content, std::string("Caption") + std::string(ActionName(action)), "", {-330.0f, y},
                               28.0f, kPaper, TextAlign::Left);
        for (int slot = 0; slot < kBindingSlots; ++slot) {
            // Slot 0 ("Key") is centred at x -20 and slot 1 ("Spare") at 200. At 210 wide, that
            // leaves 10 between them.
            Button* b = AddButton(content, std::string(ActionName(action)) + (slot == 0 ? "Key" : "Spare"), "bar_bg",
                                  {-20.0f + 220.0f * static_cast<float>(slot), y}, {210.0f, 38.0f}, "", 0.0f);
            b->hoverScale = glm::vec2(1.04f);
            row.slotLabels[static_cast<size_t>(slot)] = AddLabel(b, "Caption", "", {0.0f, 1.0f}, 24.0f, kPaper);
            row.slots[static_cast<size_t>(slot)] = b;
            b->onClick.Add([&ui, action, slot] { ui.ChooseSlot(action, slot); });
        }
    }

    // A child of the card, not of content, so the message and the title do not depend on content
    // being active.
    ui.lbMessage = AddLabel(card, "Message", "", {0.0f, -248.0f}, 24.0f, kGold);
    if (Label* m = ui.lbMessage.Get()) m->SetMaxWidth(700.0f);

    Button* reset = AddButton(content, "BtnReset", "bt_select", {-40.0f, -296.0f}, {300.0f, 64.0f}, "", 0.0f);
    ui.lbReset = AddLabel(reset, "Caption", "", {0.0f, 2.0f}, 28.0f, kPaper);
    reset->onClick.Add([&ui] { ui.ResetToDefaults(); });
    Button* back = AddButton(content, "BtnBack", "bt", {215.0f, -296.0f}, {200.0f, 64.0f}, "", 0.0f);
    ui.lbBack = AddLabel(back, "Caption", "", {0.0f, 2.0f}, 30.0f, kInk);
    back->onClick.Add([&ui] { ui.Close(); });

    // Hidden only after everything is built; the handles stored in ui stay usable while the panel
    // is inactive.
    panel->SetActive(false);
}

}  // namespace lf::screens
