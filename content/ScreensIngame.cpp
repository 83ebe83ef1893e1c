// Layouts of the in-game display: weapon choice, in-play panel with the on-screen controls,
// results, and the revive offer.
#include <fmt/format.h>

#include "content/ScreenWidgets.h"
#include "content/ScreensParts.h"
#include "engine/gui/Grid.h"
#include "engine/gui/ScrollView.h"
#include "game/control/Controller.h"
#include "engine/core/Scene.h"
#include "game/progress/PersistenData.h"
#include "game/services/KivSO.h"
#include "game/ui/ControlsView.h"
#include "game/ui/IngameUI.h"
#include "game/ui/IngameView.h"
#include "game/ui/PauseCard.h"
#include "game/ui/ScreensDriver.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::screens {
namespace {

// Builds the weapon choice card: a sideways scroll list that starts empty, a cell template to fill
// it from, and the GO button. The template is handed to the view instead of being attached to the
// grid, so it never appears as a weapon itself.
void BuildSelectWeapon(Widget* pregame, IngameView& view, IngameUI& ui) {
    Sprite* card = AddSprite(pregame, "PanelSelectWeapon", "panel", {0.0f, 10.0f}, {800.0f, 440.0f});
    card->SetActive(false);
    // The same card is kept under two handles, one as the panel to show or hide and one as the
    // holder of the pop animation. Replacing the card means setting both.
    view.panelSelectWeapon = card;
    view.selectWeaponTweener = card;
    AddPopTween(card, 0.8f, 0.3f);
    AddShadowLabel(card, "Title", "Select Weapon", {0.0f, 172.0f}, 44.0f, kGold);

    auto* scroll = card->AddChild<ScrollView>("WeaponScroll");
    scroll->movement = ScrollView::Movement::Horizontal;
    scroll->SetSize({740.0f, 236.0f});
    scroll->SetLocalPosition({0.0f, 16.0f});
    view.scrView = scroll;
    auto* grid = scroll->AddChild<Grid>("WeaponGrid");
    grid->arrangement = Grid::Arrangement::Horizontal;
    // Cells are 190 wide, so a step of 206 leaves 16 between them; the 740 wide scroll view shows
    // about three and a half at a time.
    grid->cellWidth = 206.0f;
    grid->contentPivot = Pivot::Center;
    view.grid = grid;

    // One cell: frame, icon, name and the level row.
    auto cell = std::make_unique<Button>("WeaponCell");
    cell->SetSize({190.0f, 220.0f});
    // The button's own graphic is made invisible, because the Frame child below draws the cell;
    // the button is there for the click and the hover scale.
    cell->SetColor(Color(0.0f));
    cell->hoverScale = glm::vec2(1.05f);
    // The template brings only the click sound. The saved data is looked up once, while building,
    // and the handler keeps that result. Choosing a weapon is not wired up here.
    cell->onClick.Add([saved = PersistenData::Of(ui)] { ClickSound(saved); });
    AddSprite(cell.get(), "Frame", "khung_nho", {0.0f, 0.0f}, {190.0f, 220.0f});
    AddSprite(cell.get(), "Icon", "no_weapon_sprite", {0.0f, 32.0f}, {110.0f, 110.0f});
    Label* name = AddLabel(cell.get(), "Name", "", {0.0f, -50.0f}, 22.0f, kPaper);
    name->SetMaxWidth(172.0f);  // long names shrink to stay inside the frame
    name->overflow = Label::Overflow::Shrink;
    Widget* levelRow = AddGroup(cell.get(), "LevelRow", {0.0f, -84.0f});
    AddLabel(levelRow, "Level", "", {0.0f, 0.0f}, 20.0f, kGold);
    cell->SetActive(false);
    // Ownership passes to the view and the local pointer is null from here on, so any further
    // setup of the cell has to come before this line.
    view.cellTemplate = std::move(cell);

    Button* go = AddButton(card, "BtnGo", "bt", {0.0f, -160.0f}, {250.0f, 86.0f}, "GO", 40.0f);
    go->preferredFocus = true;  // Enter starts with the weapon in use
    // The handler keeps a Ref and looks the display up at each click, so a click after the display
    // is gone does nothing. The other buttons that call the display follow the same pattern.
    Ref<IngameUI> owner = MakeRef(&ui);
    go->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->StartPlayGame();
    });
}

// The try-a-free-weapon card: beside the weapon choice, or alone with its own way on.
void BuildFreeWeapon(Widget* pregame, IngameView& view, IngameUI& ui, ScreensDriver& driver) {
    // Builds the free weapon card and, separately, the "No, Thanks" button. The button hangs on
    // the pregame panel and not on the card, so the two are shown and hidden independently; both
    // start hidden. The card starts at the beside position, to the side of the weapon choice.
    Sprite* card = AddSprite(pregame, "PanelFreeWeapon", "panel", {IngameView::kFreeWeaponBesideX, 10.0f},
                             {340.0f, 440.0f});
    card->SetActive(false);
    AddPopTween(card, 0.8f, 0.3f);
    view.panelFreeWeapon = card;
    // The label is created empty and registered in driver.words with its English text, so the
    // wording comes from the driver. Text passed straight to AddShadowLabel, as with "Select
    // Weapon", is not registered there.
    driver.words.Add(AddShadowLabel(card, "FreeTitle", "", {0.0f, 172.0f}, 38.0f, kGold), "Free Weapon!");
    AddSprite(card, "FreeGlow", "khung-1", {0.0f, 74.0f}, {290.0f, 150.0f});  // not the selection frame
    Sprite* icon = AddSprite(card, "FreeWeaponIcon", "", {0.0f, 74.0f}, {256.0f, 128.0f});
    view.sprWeapon = icon;
    view.lbFreeWeaponName = AddLabel(card, "FreeWeaponName", "", {0.0f, -18.0f}, 28.0f, kPaper);
    view.lbFreeWeaponLevel = AddLabel(card, "FreeWeaponLevel", "", {0.0f, -54.0f}, 24.0f, kGold);
    driver.words.Add(AddLabel(card, "FreeWeaponFor", "", {0.0f, -86.0f}, 20.0f, kMuted), "For this level");
    Button* tryIt = AddButton(card, "BtnTryFreeWeapon", "bt", {0.0f, -160.0f}, {250.0f, 86.0f}, "", 0.0f);
    AddLabel(tryIt, "Play", "\u25B6", {-74.0f, 2.0f}, 30.0f, Color32(235, 64, 52));
    driver.words.Add(AddLabel(tryIt, "Caption", "", {14.0f, 2.0f}, 36.0f, kInk), "Try it");
    Ref<IngameUI> owner = MakeRef(&ui);
    // Starts the level through TryFreeWeaponAndStart, while GO and "No, Thanks" both call
    // StartPlayGame. Changes to how a level starts from this panel have to consider both paths.
    tryIt->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->TryFreeWeaponAndStart();
    });
    view.btnTryFreeWeapon = tryIt;
    // Alone (no weapon owned), the level starts from here without the trial.
    Button* no = AddButton(pregame, "BtnFreeWeaponNoThanks", "", {0.0f, -252.0f}, {260.0f, 56.0f}, "No, Thanks", 28.0f,
                           kMuted);
    no->SetColor(Color(0.0f));
    no->preferredFocus = true;  // Enter starts as is, as the weapon choice's GO does
    no->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->StartPlayGame();
    });
    no->SetActive(false);
    view.btnFreeWeaponNoThanks = no;
}

// Builds the in-play readouts as groups anchored to the top, top-left and top-right, so their
// offsets count from those edges and not from the centre. The widgets are left in view for later
// updates. The pause handler holds the card by reference, so the card must outlive the button; the
// power-up handlers hold a Ref and cope with a missing controller.
void BuildHud(Widget* inplay, IngameView& view, PauseCard& pause, const Ref<Controller>& controller) {
    // Level caption and progress at the top centre.
    Widget* top = AddGroup(inplay, "LevelInfo", {0.0f, -42.0f});
    top->SetAnchor(Pivot::Top);
    view.lbCLevel = AddShadowLabel(top, "LevelCaption", "", {0.0f, 0.0f}, 34.0f, kPaper);
    AddSprite(top, "ProgressBack", "bar_bg", {0.0f, -42.0f}, {380.0f, 28.0f});
    // The fill is 368 x 18 on a 380 x 28 back, leaving a border of 6 at the sides and 5 above and
    // below. Being a Filled sprite, it shows progress by its fill amount and keeps its size: 0.5
    // would show half of it. It starts empty.
    Sprite* fill = AddSprite(top, "ProgressFill", "bar_fill", {0.0f, -42.0f}, {368.0f, 18.0f}, kGold);
    fill->type = Sprite::Type::Filled;
    fill->SetFillAmount(0.0f);
    view.sprLevelProgress = fill;

    // The big centre caption: pops from large and fades out over the duration it is given.
    Label* caption = AddShadowLabel(inplay, "CenterCaption", "", {0.0f, 90.0f}, 128.0f, kPaper);
    caption->effect = Label::Effect::Outline;
    caption->effectColor = Color32(20, 24, 36, 200);
    caption->effectDistance = glm::vec2(3.0f);
    // Two separate tweens work on the caption: one shrinks it from 1.7 to normal size in 0.3 s,
    // the other fades it out. Both are off until a caption is shown, and both need restarting for
    // each new one.
    TweenScale* pop = caption->AddTween<TweenScale>();
    pop->Set(glm::vec2(1.7f), glm::vec2(1.0f), 0.3f);
    pop->method = Tween::Method::EaseOut;
    pop->enabled = false;
    TweenAlpha* fade = caption->AddTween<TweenAlpha>();
    fade->Set(1.0f, 0.0f, 0.5f);
    fade->method = Tween::Method::EaseIn;
    fade->enabled = false;
    // With the fade switched off, nothing else would bring the caption to its faded-out state, so
    // it is set transparent by hand to match the end of the animation.
    caption->SetAlpha(0.0f);
    view.lbTime = caption;

    // Health bars and names of the four slots, top-left.
    Widget* bars = AddGroup(inplay, "HealthBars", {36.0f, -40.0f});
    bars->SetAnchor(Pivot::TopLeft);
    // Index i is the fighter's slot in healthRows, lbName and sprHealthBar alike, so the three
    // must be filled together. Rows step down by 42: slot 0 is at y 0 in the group and slot 3 at
    // -126.
    for (size_t i = 0; i < 4; ++i) {
        Widget* row = AddGroup(bars, fmt::format("HealthRow{}", i), {0.0f, -42.0f * static_cast<float>(i)});
        view.healthRows[i] = row;
        Label* name = AddLabel(row, "Name", "", {0.0f, 0.0f}, 20.0f, kPaper, TextAlign::Left);
        name->effect = Label::Effect::Outline;
        name->effectColor = Color32(12, 14, 20, 210);
        name->effectDistance = glm::vec2(1.5f);
        view.lbName[i] = name;
        AddSprite(row, "BarBack", "bar_bg", {200.0f, 0.0f}, {180.0f, 22.0f});
        Sprite* bar = AddSprite(row, "Bar", "bar_fill", {200.0f, 0.0f}, {170.0f, 14.0f});
        bar->type = Sprite::Type::Filled;
        view.sprHealthBar[i] = bar;
        // Rows start hidden, so a slot without a fighter leaves no empty bar on the screen; a slot
        // in use has to have its row switched on.
        row->SetActive(false);
    }

    // Pause at the top-right, power-ups in a column under it.
    Widget* right = AddGroup(inplay, "RightColumn", {-64.0f, -64.0f});
    right->SetAnchor(Pivot::TopRight);
    Button* pauseButton = AddButton(right, "BtnPause", "icon_pause", {0.0f, 0.0f}, {84.0f, 84.0f}, "", 0.0f);
    pauseButton->onClick.Add([&pause] { pause.Pause(); });
    pause.pauseButton = pauseButton;
    auto* grid = right->AddChild<Grid>("PowerUps");
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 104.0f;
    grid->SetLocalPosition({0.0f, -112.0f});
    view.gridPowerUps = grid;
    // The order here is shared with kUse below and with view.lbPowerUpCount: 0 heals, 1 gives
    // immortality, 2 freezes. Reordering one without the others would put an icon or a count on
    // the wrong power-up.
    static const char* kIcons[3] = {"icon_heal", "icon_immortal", "icon_freeze"};
    // Heal, immortality, freeze: each button uses one of its kind (the controls check the count).
    static void (Controller::*const kUse[3])() = {&Controller::UseHealthPowerUp, &Controller::UseImmoPowerUp,
                                                   &Controller::UseFreezePowerUp};
    for (size_t i = 0; i < 3; ++i) {
        Button* b = AddButton(grid, fmt::format("PowerUp{}", i), kIcons[i], {0.0f, 0.0f}, {92.0f, 92.0f}, "", 0.0f);
        // Each handler stores its own copy of the member function pointer, so it does not depend
        // on the loop index afterwards. The button for i = 1, for example, calls UseImmoPowerUp on
        // whatever the controller reference yields at the click.
        b->onClick.Add([controller, use = kUse[i]] {
            if (Controller* c = controller.Get()) (c->*use)();
        });
        AddSprite(b, "CountBack", "bar_bg", {-30.0f, -34.0f}, {58.0f, 30.0f});
        view.lbPowerUpCount[i] = AddLabel(b, "Count", "", {-30.0f, -34.0f}, 20.0f, kPaper);
    }
    // The buttons were all created at 0,0; this call spreads them down the column in steps of 104,
    // so it must follow the last one added.
    grid->Reposition();
}

// Builds the on-screen controls and the small ammunition display as siblings under one layer, so
// either can be shown without the other. controls.controller has to be set before this call: the
// joystick's pad and the button handlers take it from there while building and do not notice a
// later change.
void BuildControls(Widget* inplay, ControlsView& controls) {
    Widget* layer = AddLayer(inplay, "Controls");
    controls.layer = layer;
    Widget* touch = AddLayer(layer, "TouchControls");
    controls.touchControls = touch;

    // The steering zone: the lower-left part of the screen; the base is placed by the view.
    auto* zone = touch->AddChild<JoystickZone>("JoystickZone");
    zone->SetAnchor(Pivot::BottomLeft);
    zone->SetPivot(Pivot::BottomLeft);
    zone->SetSize(ControlsView::kZoneSize);
    // The zone writes to the controller's own joystick, so both work on one pad. Without a
    // controller at build time the zone keeps its default pad value.
    if (Controller* c = controls.controller.Get()) zone->pad = c->moveJoystick;
    controls.joystickZone = zone;
    Sprite* base = AddSprite(touch, "JoystickBase", "joystick_base", {-470.0f, -200.0f}, {230.0f, 230.0f});
    controls.joystickBase = base;
    // The knob is a child of the base, so it moves along when the base is placed, and its own
    // position is the offset from the base's centre.
    controls.joystickKnob = AddSprite(base, "JoystickKnob", "joystick_knob", {0.0f, 0.0f}, {108.0f, 108.0f});

    // Attack (with its two faces and the ammunition) and jump, bottom-right.
    Widget* buttons = AddGroup(touch, "ActionButtons", ControlsView::kActionButtons);
    buttons->SetAnchor(Pivot::BottomRight);
    controls.actionButtons = buttons;
    Button* attack = AddButton(buttons, "BtnAttack", "", {0.0f, 0.0f}, {176.0f, 176.0f}, "", 0.0f);
    // The button itself is invisible and supplies only the touch area. The punch and shoot faces
    // lie on top of each other at the same size, and only one should be active; the punch face is
    // the one shown at first.
    attack->SetColor(Color(0.0f));
    controls.punchIcon = AddSprite(attack, "PunchFace", "icon_punch", {0.0f, 0.0f}, {176.0f, 176.0f});
    Sprite* shoot = AddSprite(attack, "ShootFace", "icon_shoot", {0.0f, 0.0f}, {176.0f, 176.0f});
    shoot->SetActive(false);
    controls.shootIcon = shoot;
    AddSprite(attack, "AmmoBack", "bar_bg", {0.0f, -96.0f}, {92.0f, 34.0f});
    controls.lbAmountAmmo = AddLabel(attack, "Ammo", "", {0.0f, -96.0f}, 24.0f, kPaper);
    Ref<Controller> c = controls.controller;
    // Press and release are used here because attacking can be held: the press makes one attack
    // and then starts the hold, and the release ends it. Dropping the release handler would leave
    // the controller believing the button is still down.
    attack->onPress.Add([c](const PointerEvent&) {
        if (Controller* k = c.Get()) {
            k->SimpleCallAttack();
            k->OnHoldButtonAttack();
        }
    });
    attack->onRelease.Add([c](const PointerEvent&) {
        if (Controller* k = c.Get()) k->OnReleaseButtonAttack();
    });
    Button* jump = AddButton(buttons, "BtnJump", "icon_jump", {-200.0f, -40.0f}, {128.0f, 128.0f}, "", 0.0f);
    jump->onPress.Add([c](const PointerEvent&) {
        if (Controller* k = c.Get()) k->Jump();
    });

    // Without the touch controls: the attack's face and the ammunition beside the player's
    // health bar (top-left), clear of the arena's corners.
    Widget* hud = AddGroup(layer, "AmmoHud", {394.0f, -40.0f});
    hud->SetAnchor(Pivot::TopLeft);
    AddSprite(hud, "Back", "bar_bg", {22.0f, 0.0f}, {112.0f, 40.0f});
    controls.hudPunchIcon = AddSprite(hud, "PunchFace", "icon_punch", {-12.0f, 0.0f}, {44.0f, 44.0f});
    Sprite* hudShoot = AddSprite(hud, "ShootFace", "icon_shoot", {-12.0f, 0.0f}, {44.0f, 44.0f});
    hudShoot->SetActive(false);
    controls.hudShootIcon = hudShoot;
    Label* hudAmmo = AddLabel(hud, "Ammo", "", {18.0f, 0.0f}, 24.0f, kPaper, TextAlign::Left);
    hudAmmo->effect = Label::Effect::Outline;
    hudAmmo->effectColor = Color32(12, 14, 20, 210);
    hudAmmo->effectDistance = glm::vec2(1.5f);
    controls.lbAmmoHud = hudAmmo;
    hud->SetActive(false);
    controls.ammoHud = hud;
}

// Builds the results card, its rows, total and buttons, and the rating dialog above them. The
// card, each row and the total go into view.tweenItems in the order they should appear, with
// delays that grow down the list, so the results are revealed one after another.
void BuildResults(Widget* postgame, IngameView& view, IngameUI& ui, ScreensDriver& driver) {
    Sprite* card = AddSprite(postgame, "ResultsCard", "panel", {0.0f, 0.0f}, {780.0f, 600.0f});
    AddPopTween(card, 0.9f, 0.25f);
    view.tweenItems.push_back(card);
    view.lbWinOrLose = AddShadowLabel(card, "WinOrLose", "", {0.0f, 236.0f}, 68.0f, kGold);
    Ref<IngameUI> owner = MakeRef(&ui);

    // Each entry points at the two label handles in view that the loop below fills in, so a new
    // result line needs only its handles and an entry here. The order of the table is the order on
    // the card.
    struct Row {
        const char* name;
        WidgetRef<Label>* left;
        WidgetRef<Label>* right;
    } rows[] = {{"RowLevel", &view.lbMissionLevel, &view.lbLevelCoin},
                {"RowKill", &view.lbMissionKill, &view.lbKillCoin},
                {"RowDamage", &view.lbMissionDamage, &view.lbDamageCoin},
                {"RowHeadshot", &view.lbMissionHeadshot, &view.lbHeadShotCoin}};
    // The rows close up when one is hidden (the level row of a lost level).
    auto* rowGrid = card->AddChild<Grid>("ResultRows");
    rowGrid->arrangement = Grid::Arrangement::Vertical;
    rowGrid->cellHeight = 60.0f;
    rowGrid->contentPivot = Pivot::Center;
    rowGrid->SetLocalPosition({0.0f, 50.0f});
    view.gridRows = rowGrid;
    float delay = 0.08f;
    for (const Row& r : rows) {
        Widget* row = AddGroup(rowGrid, r.name);
        // The level row is recognised by the address of its handle and not by its position, so
        // reordering the table does not break it. The view needs this row on its own to hide it.
        if (r.left == &view.lbMissionLevel) view.levelRow = row;
        AddSprite(row, "Back", "khung-1", {0.0f, 0.0f}, {680.0f, 52.0f}, Color(1.0f, 1.0f, 1.0f, 0.55f));
        *r.left = AddLabel(row, "What", "", {-320.0f, 0.0f}, 26.0f, kPaper, TextAlign::Left);
        *r.right = AddLabel(row, "Coins", "", {270.0f, 0.0f}, 28.0f, kGold, TextAlign::Right);
        AddSprite(row, "Coin", "icon_coin", {304.0f, 0.0f}, {38.0f, 38.0f});
        AddFadeIn(row, 0.25f, delay);
        view.tweenItems.push_back(row);
        // The rows start at 0.08, 0.16, 0.24 and 0.32 s, which leaves delay at 0.40 for the total
        // below. An added row pushes the total back by itself.
        delay += 0.08f;
    }
    rowGrid->Reposition();
    Widget* total = AddGroup(card, "RowTotal", {0.0f, -118.0f});
    Label* totalLabel = AddShadowLabel(total, "Total", "", {44.0f, 0.0f}, 54.0f, kGold);
    totalLabel->alignment = TextAlign::Right;
    // Pivot and alignment together pin the number's right edge at x 44, so a longer total grows to
    // the left. The coin's left edge is at 84 - 28 = 56, which keeps 12 free whatever the amount.
    totalLabel->SetPivot(Pivot::Right);
    view.lbTotalCoin = totalLabel;
    AddSprite(total, "Coin", "icon_coin", {84.0f, 0.0f}, {56.0f, 56.0f});
    AddFadeIn(total, 0.3f, delay);
    // Shares its delay with the total's fade, so the number shrinks into place while it appears:
    // both begin at 0.40 s, the fade ends at 0.70 and the pop at 0.75. It ignores the time scale,
    // so slowed or stopped game time does not hold it up.
    TweenScale* totalPop = total->AddTween<TweenScale>();
    totalPop->Set(glm::vec2(1.4f), glm::vec2(1.0f), 0.35f);
    totalPop->delay = delay;
    totalPop->method = Tween::Method::EaseOut;
    totalPop->ignoreTimeScale = true;
    totalPop->enabled = false;
    view.tweenItems.push_back(total);

    auto* buttons = card->AddChild<Grid>("ResultButtons");
    buttons->arrangement = Grid::Arrangement::Horizontal;
    // The buttons are 232 wide, which leaves 14 between them. Three cells centre at x -246, 0 and
    // 246 and span 724 of the card's 780, so a fourth would not fit at this size.
    buttons->cellWidth = 246.0f;
    buttons->contentPivot = Pivot::Center;
    buttons->SetLocalPosition({0.0f, -226.0f});
    view.gridBtn = buttons;
    Button* video = AddButton(buttons, "BtnCoinVideo", "bt", {0.0f, 0.0f}, {232.0f, 96.0f}, "", 0.0f);
    view.lbCoinVideo = AddLabel(video, "CoinVideo", "", {0.0f, 16.0f}, 30.0f, kInk);
    view.lbGetMulti = AddLabel(video, "GetMulti", "", {0.0f, -20.0f}, 20.0f, kInk);
    video->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->GetMoreCoinEndgame();
    });
    view.x2CoinButton = video;
    // The caption says "Continue", but the action is the display's Replay(). It takes the focus
    // first, so confirming on the results carries on playing instead of opening the video or the
    // menu.
    Button* replay = AddButton(buttons, "BtnReplay", "bt_select", {0.0f, 0.0f}, {232.0f, 96.0f}, "Continue", 34.0f,
                               kPaper);
    replay->preferredFocus = true;
    replay->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->Replay();
    });
    Button* menu = AddButton(buttons, "BtnMenu", "bt_select", {0.0f, 0.0f}, {232.0f, 96.0f}, "", 34.0f, kPaper);
    // driver.texts takes a ScreenWord key, whereas driver.words takes the English text itself.
    // Either way the label starts empty and gets its wording through the driver.
    driver.texts.Add(AddLabel(menu, "Caption", "", {0.0f, 2.0f}, 34.0f, kPaper), ScreenWord::Menu);
    menu->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->ToMenu();
    });
    buttons->Reposition();

    // Share: the display's log line, then the share service (a screenshot with the store link).
    Button* share = AddButton(card, "BtnShare", "bt_select", {300.0f, 244.0f}, {128.0f, 56.0f}, "", 0.0f);
    driver.texts.Add(AddLabel(share, "Caption", "", {0.0f, 2.0f}, 24.0f, kPaper), ScreenWord::Share);
    // The share service is searched for in the display's scene at each click, so it need not exist
    // while the screens are built. If there is none, only ShareGame() runs.
    share->onClick.Add([owner] {
        IngameUI* u = owner.Get();
        if (!u) return;
        u->ShareGame();
        if (KivSO* so = u->scene().FindObjectOfType<KivSO>()) so->Share();
    });

    // The rating prompt, over the results (shown only when the display asks for it).
    Widget* rate = AddLayer(postgame, "RateDialog");
    AddBlockingDim(rate);
    Sprite* rateCard = AddSprite(rate, "RateCard", "panel", {0.0f, 0.0f}, {560.0f, 380.0f});
    AddPopTween(rateCard, 0.7f, 0.3f);
    driver.words.Add(AddShadowLabel(rateCard, "RateTitle", "", {0.0f, 130.0f}, 42.0f, kGold), "Enjoying the game?");
    // Five stars at x -160, -80, 0, 80 and 160. They are plain pictures without a handler; only
    // the two buttons below answer the prompt.
    for (int i = 0; i < 5; ++i)
        AddSprite(rateCard, fmt::format("Star{}", i), "icon_star", {-160.0f + 80.0f * static_cast<float>(i), 48.0f},
                  {68.0f, 68.0f});
    driver.words.Add(AddLabel(rateCard, "RateLine", "", {0.0f, -22.0f}, 26.0f, kPaper), "Rate it in the store");
    Button* rateNow = AddButton(rateCard, "BtnRate", "bt", {-120.0f, -110.0f}, {220.0f, 80.0f}, "", 0.0f);
    driver.texts.Add(AddLabel(rateNow, "Caption", "", {0.0f, 2.0f}, 34.0f, kInk), ScreenWord::Rate);
    rateNow->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->RateNow();
    });
    Button* later = AddButton(rateCard, "BtnRateLater", "bt_select", {120.0f, -110.0f}, {220.0f, 80.0f}, "", 0.0f);
    later->preferredFocus = true;  // a player pressing on through the results does not open the store
    driver.words.Add(AddLabel(later, "Caption", "", {0.0f, 2.0f}, 30.0f, kPaper), "Later");
    later->onClick.Add([owner] {
        if (IngameUI* u = owner.Get()) u->CloseRateDialog();
    });
    // Returns true even if the display is gone, so the key stays with the dialog and does not
    // reach the in-game panel's own back rule while the dialog is open.
    rate->onBack = [owner] {  // back is "Later"
        if (IngameUI* u = owner.Get()) u->CloseRateDialog();
        return true;
    };
    rate->SetActive(false);
    view.RateDialog = rate;
}

}  // namespace

// Builds the whole in-game panel with its three stages, pregame, in-play and post-game, and passes
// the shared view to each builder to collect the handles. controls.controller must already be set,
// since both the controls and the power-up buttons copy it. The revive offer is added separately
// by BuildRevive, under the panel made here.
void BuildIngame(UIRoot& root, IngameView& view, IngameUI& ui, ControlsView& controls, PauseCard& pause,
                 ScreensDriver& driver) {
    Widget* panel = AddLayer(&root, "PanelIngame");
    panel->SetActive(false);
    view.panel = panel;
    Ref<IngameUI> owner = MakeRef(&ui);
    // In a versus match the back key (Escape, which the keyboard players share) pauses the fight
    // instead of quitting the game; quick play keeps the device's rule (back quits mid-fight).
    panel->onBack = [owner, paused = MakeRef(&pause)] {
        IngameUI* u = owner.Get();
        if (!u) return false;
        if (u->Back()) return true;
        if (!u->versusMatch || u->panel() != IngameUI::Panel::InPlay) return false;
        if (PauseCard* p = paused.Get()) p->Pause();
        return true;
    };
    Widget* pregame = AddLayer(panel, "PanelPregame");
    view.panelPregame = pregame;
    BuildSelectWeapon(pregame, view, ui);
    BuildFreeWeapon(pregame, view, ui, driver);
    Widget* inplay = AddLayer(panel, "PanelInplay");
    view.panelInplay = inplay;
    // In a fight the keys and the pad steer the stickman: the focus stays out of the display.
    inplay->SetNavigable(false);
    BuildControls(inplay, controls);
    BuildHud(inplay, view, pause, controls.controller);
    Widget* postgame = AddLayer(panel, "PanelPostGame");
    view.panelPostGame = postgame;
    BuildResults(postgame, view, ui, driver);
    // The stages and the panel around them all start hidden, so showing one takes two steps: the
    // outer panel must be active as well as the stage.
    pregame->SetActive(false);
    inplay->SetActive(false);
    postgame->SetActive(false);
}

// Builds the revive offer inside the in-game panel, so it can be seen only while that panel is
// active. The view receives the count, the bar and the decline button to update, while the buttons
// talk to watch through a Ref and do nothing once it is gone.
void BuildRevive(Widget& ingamePanel, IngameView& view, WatchVideoContinue& watch) {
    Widget* panel = AddLayer(&ingamePanel, "PanelRevive");
    AddBlockingDim(panel);
    Sprite* card = AddSprite(panel, "Card", "panel", {0.0f, 10.0f}, {540.0f, 460.0f});
    AddPopTween(card, 0.7f, 0.3f);
    view.revivePanel = panel;
    // The panel's own scale animation is the card's pop (restarted when the offer opens).
    TweenScale* pop = panel->AddTween<TweenScale>();
    pop->Set(glm::vec2(0.9f), glm::vec2(1.0f), 0.25f);
    pop->method = Tween::Method::EaseOut;
    pop->enabled = false;
    AddShadowLabel(card, "Title", "Continue?", {0.0f, 172.0f}, 52.0f, kGold);
    view.lbTimeCount = AddShadowLabel(card, "TimeCount", "10", {0.0f, 72.0f}, 112.0f, kPaper);
    AddSprite(card, "BarBack", "bar_bg", {0.0f, -20.0f}, {380.0f, 28.0f});
    Sprite* bar = AddSprite(card, "Bar", "bar_fill", {-180.0f, -20.0f}, {360.0f, 18.0f}, kGold);
    // The left pivot makes x -180 the bar's left edge, so it spans -180 to 180 on a back that
    // reaches from -190 to 190. Narrowing it then pulls in the right end only, as a running-out
    // timer should.
    bar->SetPivot(Pivot::Left);
    view.reviveBar = bar;
    Ref<WatchVideoContinue> w = MakeRef(&watch);
    Button* video = AddButton(card, "BtnWatch", "bt", {0.0f, -100.0f}, {340.0f, 104.0f}, "Watch Video\nContinue", 28.0f);
    video->onClick.Add([w] {
        if (WatchVideoContinue* p = w.Get()) p->WatchAdsToRevive();
    });
    video->preferredFocus = true;
    Button* no = AddButton(card, "BtnNoThanks", "", {0.0f, -184.0f}, {240.0f, 50.0f}, "No, Thanks", 26.0f, kMuted);
    no->SetColor(Color(0.0f));
    no->onClick.Add([w] {
        if (WatchVideoContinue* p = w.Get()) p->NoThanks();
    });
    // Starts hidden and also serves as the signal for the back key below: declining is possible
    // only once this button is active.
    no->SetActive(false);
    view.nothanksbutton = no;
    // The offer covers the fight: back declines it once "No, Thanks" is offered, and is taken
    // (not a quit) before that.
    WidgetRef<Widget> noRef = no;
    // Checks activeInHierarchy, so the button counts as offered only when it and its parents are
    // active. Before that the key is swallowed without effect. Returning true in both cases keeps
    // it from the in-game panel's handler, which could pause the fight or pass the key on.
    panel->onBack = [w, noRef] {
        const Widget* n = noRef.Get();
        if (WatchVideoContinue* p = w.Get(); p && n && n->activeInHierarchy()) p->NoThanks();
        return true;
    };
    panel->SetActive(false);
}

}  // namespace lf::screens
