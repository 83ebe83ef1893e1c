// Layouts of the versus screens: the lobby with its four seat cards, the display over a match
// and the results card.
#include <fmt/format.h>

#include "content/ScreenWidgets.h"
#include "content/ScreensParts.h"
#include "game/ui/ScreensDriver.h"
#include "game/ui/VersusHud.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusResultsUI.h"

namespace lf::screens {

// Builds the lobby hidden and leaves every changing widget in `ui`. Most labels start empty
// because no text table is passed in, so their words have to come through those references.
void BuildVersusLobby(UIRoot& root, VersusLobbyUI& ui) {
    Widget* panel = AddLayer(&root, "PanelVersus");
    AddBlockingDim(panel, Color32(8, 10, 16, 235));
    ui.Panel = panel;
    Widget* content = AddGroup(panel, "Content");
    // The seats read the arrows, Enter and the pads themselves: nothing here takes the focus.
    content->SetNavigable(false);
    AddPopTween(content, 0.92f, 0.25f);
    ui.lbTitle = AddShadowLabel(content, "Title", "", {0.0f, 300.0f}, 56.0f, kGold);

    // The handlers below copy this reference and test it at the click, so a click that finds no
    // component does nothing.
    Ref<VersusLobbyUI> owner = MakeRef(&ui);
    Button* back = AddButton(content, "BtnBack", "bt_select", {-530.0f, 300.0f}, {170.0f, 64.0f}, "", 0.0f);
    ui.lbBack = AddLabel(back, "Caption", "", {0.0f, 2.0f}, 30.0f, kPaper);
    back->onClick.Add([owner] {
        if (VersusLobbyUI* u = owner.Get()) u->Back();
    });

    // Four cards centred on the screen: seat 0 lands at 300 * (0 - 1.5) = -450, then -150, 150 and
    // 450. The cards are 280 wide, so 20 stays free between neighbours. The 1.5 holds for four
    // seats; another count needs another middle.
    constexpr float kCardStep = 300.0f;
    for (int i = 0; i < kVersusSeats; ++i) {
        VersusLobbyUI::SeatCard& c = ui.cards[static_cast<size_t>(i)];
        Sprite* card = AddSprite(content, fmt::format("Seat{}", i + 1), "panel",
                                 {kCardStep * (static_cast<float>(i) - 1.5f), 40.0f}, {280.0f, 400.0f});
        c.frame = AddSprite(card, "ColourBar", "white", {0.0f, 120.0f}, {220.0f, 8.0f});
        c.name = AddShadowLabel(card, "Name", "", {0.0f, 160.0f}, 54.0f, kPaper);
        // An empty seat's device line is its computer/none switch for the mouse and touch.
        Button* kind = AddButton(card, "BtnKind", "bar_bg", {0.0f, 82.0f}, {252.0f, 50.0f}, "", 0.0f);
        kind->hoverScale = glm::vec2(1.04f);
        // The seat number is captured by value, since the loop variable is gone by the time of a
        // click.
        kind->onClick.Add([owner, i] {
            if (VersusLobbyUI* u = owner.Get()) u->ToggleSeat(i);
        });
        c.kindButton = kind;
        // A child of the card, not of the button, though both sit at y 82. Hiding the button or
        // its growth under the pointer therefore leaves the text as it is, and being added later
        // it is drawn over the button.
        Label* device = AddLabel(card, "Device", "", {0.0f, 82.0f}, 24.0f, kPaper);
        device->SetMaxWidth(244.0f);
        device->overflow = Label::Overflow::Shrink;
        c.device = device;
        c.outfitIcon = AddSprite(card, "OutfitIcon", "icon_outfit_default", {0.0f, -10.0f}, {120.0f, 120.0f});
        c.outfitName = AddLabel(card, "OutfitName", "", {0.0f, -92.0f}, 26.0f, kPaper);
        c.state = AddShadowLabel(card, "State", "", {0.0f, -150.0f}, 30.0f, kPaper);
        if (Label* s = c.state.Get()) {
            s->SetMaxWidth(256.0f);
            s->overflow = Label::Overflow::Shrink;
        }
    }

    // The round wins that take the match, with - and + for the mouse.
    Widget* rounds = AddGroup(content, "Rounds", {0.0f, -206.0f});
    // Right-aligned at -40, so a longer caption grows to the left, away from the minus button
    // whose edge is at 10 - 28 = -18.
    ui.lbRoundsCaption = Align(AddLabel(rounds, "Caption", "", {-40.0f, 0.0f}, 30.0f, kPaper), TextAlign::Right);
    Button* less = AddButton(rounds, "BtnLess", "button_round", {10.0f, 0.0f}, {56.0f, 56.0f}, "-", 36.0f);
    // Only the direction is passed, -1 here and 1 below; the limits of the count are not checked
    // in the layout.
    less->onClick.Add([owner] {
        if (VersusLobbyUI* u = owner.Get()) u->StepRounds(-1);
    });
    ui.lbRounds = AddShadowLabel(rounds, "Count", "", {76.0f, 0.0f}, 44.0f, kGold);
    Button* more = AddButton(rounds, "BtnMore", "button_round", {142.0f, 0.0f}, {56.0f, 56.0f}, "+", 36.0f);
    more->onClick.Add([owner] {
        if (VersusLobbyUI* u = owner.Get()) u->StepRounds(1);
    });

    ui.lbStatus = AddShadowLabel(content, "Status", "", {0.0f, -262.0f}, 32.0f, kPaper);
    Label* join = AddLabel(content, "HintJoin", "", {0.0f, -304.0f}, 20.0f, kMuted);
    join->SetMaxWidth(1220.0f);
    join->overflow = Label::Overflow::Shrink;
    ui.lbHintJoin = join;
    Label* more2 = AddLabel(content, "HintMore", "", {0.0f, -332.0f}, 20.0f, kMuted);
    more2->SetMaxWidth(1220.0f);
    more2->overflow = Label::Overflow::Shrink;
    ui.lbHintMore = more2;

    panel->SetActive(false);
}

// Makes the widgets for all the seats up front and hides each seat's row, so the component only
// has to switch on the rows it needs. Texts, too, are left empty for it.
void BuildVersusHud(UIRoot& root, VersusHud& hud) {
    Widget* panel = AddLayer(&root, "PanelVersusHud");
    panel->SetNavigable(false);  // the keys and pads are the fighters'
    hud.panel = panel;

    // The round wins along the top, the wins the match needs under them.
    Widget* top = AddGroup(panel, "Score", {0.0f, -40.0f});
    top->SetAnchor(Pivot::Top);
    for (int i = 0; i < kVersusSeats; ++i) {
        Label* score = AddShadowLabel(top, fmt::format("Score{}", i + 1), "", {150.0f * (static_cast<float>(i) - 1.5f), 0.0f},
                                      38.0f, kPaper);
        // No sprite lies behind the scores, so the dark outline is what sets them off from the
        // fight.
        score->effect = Label::Effect::Outline;
        score->effectColor = Color32(12, 14, 20, 210);
        score->effectDistance = glm::vec2(2.0f);
        hud.scores[static_cast<size_t>(i)] = score;
    }
    Label* firstTo = AddLabel(top, "FirstTo", "", {0.0f, -42.0f}, 24.0f, kPaper);
    firstTo->effect = Label::Effect::Outline;
    firstTo->effectColor = Color32(12, 14, 20, 210);
    firstTo->effectDistance = glm::vec2(1.5f);
    hud.lbFirstTo = firstTo;
    // Hangs on the panel and not on the score group, so it does not move with the top anchor.
    Label* caption = AddShadowLabel(panel, "RoundCaption", "", {0.0f, 190.0f}, 54.0f, kPaper);
    caption->effect = Label::Effect::Outline;
    caption->effectColor = Color32(12, 14, 20, 220);
    caption->effectDistance = glm::vec2(3.0f);
    hud.lbCaption = caption;

    // One row per human seat along the bottom: name, health, ammunition.
    for (int i = 0; i < kVersusSeats; ++i) {
        VersusHud::SeatRow& row = hud.rows[static_cast<size_t>(i)];
        // Rows are 320 apart around the middle: -480, -160, 160 and 480, each 66 above the bottom
        // edge.
        Widget* group = AddGroup(panel, fmt::format("HudSeat{}", i + 1), {320.0f * (static_cast<float>(i) - 1.5f), 66.0f});
        group->SetAnchor(Pivot::Bottom);
        row.group = group;
        Label* name = AddLabel(group, "Name", "", {-132.0f, 0.0f}, 32.0f, kPaper, TextAlign::Left);
        name->effect = Label::Effect::Outline;
        name->effectColor = Color32(12, 14, 20, 210);
        name->effectDistance = glm::vec2(1.5f);
        row.name = name;
        AddSprite(group, "BarBack", "bar_bg", {20.0f, 12.0f}, {190.0f, 24.0f});
        // Shares the centre of its back and is smaller by 10 and 8, which leaves a rim of 5 at the
        // ends and 4 above and below. Move both together.
        Sprite* bar = AddSprite(group, "Bar", "bar_fill", {20.0f, 12.0f}, {180.0f, 16.0f});
        bar->type = Sprite::Type::Filled;
        row.bar = bar;
        row.punchIcon = AddSprite(group, "PunchFace", "icon_punch", {-44.0f, -22.0f}, {36.0f, 36.0f});
        // Lies exactly on the punch icon. The row starts with the punch showing, and whoever
        // switches must hide one when showing the other or the two overlap.
        Sprite* shoot = AddSprite(group, "ShootFace", "icon_shoot", {-44.0f, -22.0f}, {36.0f, 36.0f});
        shoot->SetActive(false);
        row.shootIcon = shoot;
        Label* ammo = AddLabel(group, "Ammo", "", {-18.0f, -22.0f}, 24.0f, kPaper, TextAlign::Left);
        ammo->effect = Label::Effect::Outline;
        ammo->effectColor = Color32(12, 14, 20, 210);
        ammo->effectDistance = glm::vec2(1.5f);
        row.ammo = ammo;
        group->SetActive(false);
    }
    panel->SetActive(false);
}

// Builds the results card hidden: a heading line, one row per seat and three ways out. Headings
// and rows are filled later through the references in `ui`.
void BuildVersusResults(UIRoot& root, VersusResultsUI& ui) {
    Widget* panel = AddLayer(&root, "PanelVersusResults");
    AddBlockingDim(panel);
    ui.Panel = panel;
    Sprite* card = AddSprite(panel, "Card", "panel", {0.0f, 0.0f}, {940.0f, 580.0f});
    AddPopTween(card, 0.9f, 0.25f);
    ui.card = card;
    ui.lbTitle = AddShadowLabel(card, "Title", "", {0.0f, 226.0f}, 60.0f, kGold);

    // Columns: seat, device, then the four figures.
    constexpr float kNameX = -400.0f, kDeviceX = -320.0f;
    // One table places both the headings and the figures. The row groups sit at x 0 of the card,
    // so the same numbers line up in both; change a column here and both follow.
    constexpr float kFigureX[4] = {0.0f, 100.0f, 228.0f, 376.0f};
    constexpr float kHeaderY = 148.0f;
    // This array, the names below and the two arrays inside the row loop are matched by index:
    // rounds, kills, damage, headshots. A new or moved column has to change in all of them.
    WidgetRef<Label>* headers[4] = {&ui.lbRoundsHeader, &ui.lbKillsHeader, &ui.lbDamageHeader, &ui.lbHeadshotsHeader};
    const char* headerNames[4] = {"RoundsHeader", "KillsHeader", "DamageHeader", "HeadshotsHeader"};
    for (int c = 0; c < 4; ++c) {
        Label* h = AddLabel(card, headerNames[c], "", {kFigureX[c], kHeaderY}, 22.0f, kMuted);
        h->SetMaxWidth(150.0f);
        h->overflow = Label::Overflow::Shrink;
        *headers[c] = h;
    }
    for (int i = 0; i < kVersusSeats; ++i) {
        VersusResultsUI::Row& row = ui.rows[static_cast<size_t>(i)];
        // Rows go down by 62 from 92: 92, 30, -32 and -94. With backs 54 high that leaves 8
        // between rows.
        Widget* group = AddGroup(card, fmt::format("ResultSeat{}", i + 1), {0.0f, 92.0f - 62.0f * static_cast<float>(i)});
        row.group = group;
        row.back = AddSprite(group, "Back", "khung-1", {0.0f, 0.0f}, {880.0f, 54.0f}, Color(1.0f, 1.0f, 1.0f, 0.45f));
        row.name = AddShadowLabel(group, "Name", "", {kNameX, 0.0f}, 32.0f, kPaper);
        Label* device = AddLabel(group, "Device", "", {kDeviceX, 0.0f}, 24.0f, kPaper, TextAlign::Left);
        // From -320 a full-width text ends at -60, short of the first figure column at 0.
        device->SetMaxWidth(260.0f);
        device->overflow = Label::Overflow::Shrink;
        row.device = device;
        WidgetRef<Label>* figures[4] = {&row.rounds, &row.kills, &row.damage, &row.headshots};
        const char* figureNames[4] = {"Rounds", "Kills", "Damage", "Headshots"};
        for (int c = 0; c < 4; ++c)
            *figures[c] = AddLabel(group, figureNames[c], "", {kFigureX[c], 0.0f}, c == 0 ? 32.0f : 28.0f,
                                   c == 0 ? kGold : kPaper);
        // The last value grows with the row, from 0.08 to 0.32, so the rows fade in one after
        // another from the top.
        AddFadeIn(group, 0.25f, 0.08f * static_cast<float>(i + 1));
    }

    Ref<VersusResultsUI> owner = MakeRef(&ui);
    // Holds what differs between the three buttons, with the action as a member function pointer
    // so one loop can bind them all.
    struct Way {
        const char* name;
        WidgetRef<Label>* caption;
        void (VersusResultsUI::*go)();
        float x;
    };
    const Way ways[] = {{"BtnRematch", &ui.lbRematch, &VersusResultsUI::Rematch, -280.0f},
                        {"BtnLobby", &ui.lbLobby, &VersusResultsUI::Lobby, 0.0f},
                        {"BtnMenu", &ui.lbMenu, &VersusResultsUI::Menu, 280.0f}};
    for (const Way& w : ways) {
        // The rematch is picked out by its action, not by its place in the table, so reordering
        // the entries keeps its look and its focus.
        const bool first = w.go == &VersusResultsUI::Rematch;
        Button* b = AddButton(card, w.name, first ? "bt" : "bt_select", {w.x, -214.0f}, {250.0f, 90.0f}, "", 0.0f);
        *w.caption = AddLabel(b, "Caption", "", {0.0f, 2.0f}, 34.0f, first ? kInk : kPaper);
        // Copies the member pointer out of `w`, because the table is a local that ends with this
        // function while the handler stays.
        b->onClick.Add([owner, go = w.go] {
            if (VersusResultsUI* u = owner.Get()) (u->*go)();
        });
        b->preferredFocus = first;
    }
    panel->SetActive(false);
}

}  // namespace lf::screens
