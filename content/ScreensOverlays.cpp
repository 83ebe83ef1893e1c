// Layouts of the pause card, the controller prompt, the share notice and the publisher's cards.
#include "content/ScreenWidgets.h"
#include "content/ScreensParts.h"
#include "game/ui/PauseCard.h"
#include "game/ui/PublisherOverlay.h"
#include "game/ui/ReconnectPrompt.h"
#include "game/ui/ScreensDriver.h"
#include "game/ui/ShareNotice.h"

namespace lf::screens {
namespace {
Label* AddText(Widget* parent, ScreensDriver& driver, ScreenWord word, const std::string& name, glm::vec2 pos,
               float size, Color color) {
    Label* l = AddLabel(parent, name, ScreenText(word), pos, size, color);
    driver.texts.Add(l, word);
    return l;
}

// The game's own advertisement: title, tag line and a parade of outfits and weapons.
void AddPromo(Widget* card, ScreensDriver& driver, float scale) {
    Widget* promo = AddGroup(card, "Promo");
    promo->SetLocalScale(scale);
    AddShadowLabel(promo, "PromoTitle", "LIMBFALL", {0.0f, 150.0f}, 120.0f, kPaper);
    AddText(promo, driver, ScreenWord::PromoLine, "PromoLine", {0.0f, 66.0f}, 34.0f, kGold);
    static const char* kHeads[] = {"icon_outfit_default", "icon_outfit_dino", "icon_outfit_viking", "icon_outfit_cowboy",
                                   "icon_outfit_frog"};
    for (int i = 0; i < 5; ++i)
        AddSprite(promo, "Head", kHeads[i], {-300.0f + 150.0f * static_cast<float>(i), -50.0f}, {130.0f, 130.0f});
    static const char* kGuns[] = {"weapon_shotgun", "weapon_bazooka", "weapon_laser"};
    for (int i = 0; i < 3; ++i)
        AddSprite(promo, "Gun", kGuns[i], {-300.0f + 300.0f * static_cast<float>(i), -170.0f}, {220.0f, 110.0f});
}

Button* AddCloseButton(Widget* parent, PublisherOverlay& overlay, glm::vec2 pos) {
    Button* close = AddButton(parent, "BtnCardClose", "khung-1", pos, {76.0f, 76.0f}, "X", 36.0f, kPaper);
    close->onClick.Add([&overlay] { overlay.CloseCard(); });
    close->SetActive(false);
    return close;
}
}  // namespace

void BuildPause(UIRoot& root, PauseCard& pause, ScreensDriver& driver) {
    Widget* panel = AddLayer(&root, "PanelPause");
    AddBlockingDim(panel);
    Sprite* card = AddSprite(panel, "Card", "panel", {0.0f, 0.0f}, {460.0f, 340.0f});
    AddText(card, driver, ScreenWord::Paused, "Title", {0.0f, 110.0f}, 52.0f, kGold);
    Button* resume = AddButton(card, "BtnContinue", "bt", {0.0f, 10.0f}, {300.0f, 88.0f}, "Continue", 36.0f);
    resume->onClick.Add([&pause] { pause.Resume(); });
    Button* menu = AddButton(card, "BtnMenu", "bt_select", {0.0f, -100.0f}, {300.0f, 80.0f}, "", 0.0f);
    AddText(menu, driver, ScreenWord::Menu, "Caption", {0.0f, 2.0f}, 34.0f, kPaper);
    menu->onClick.Add([&pause] { pause.ToMenu(); });
    resume->preferredFocus = true;
    panel->onBack = [&pause] {
        pause.Resume();  // back on the pause card goes on with the fight
        return true;
    };
    panel->SetActive(false);
    pause.panel = panel;
}

void BuildReconnect(UIRoot& root, ReconnectPrompt& prompt, ScreensDriver& driver) {
    Widget* panel = AddLayer(&root, "PanelReconnect");
    AddBlockingDim(panel);
    // Wide enough for the seats' title naming all four.
    Sprite* card = AddSprite(panel, "Card", "panel", {0.0f, 0.0f}, {860.0f, 260.0f});
    prompt.title = AddText(card, driver, ScreenWord::ControllerLost, "Title", {0.0f, 50.0f}, 44.0f, kGold);
    // A seat's title names the seat; the prompt sets it when it shows.
    Label* seatTitle = AddLabel(card, "SeatTitle", "", {0.0f, 50.0f}, 38.0f, kGold);
    seatTitle->SetActive(false);
    prompt.seatTitle = seatTitle;
    AddText(card, driver, ScreenWord::ControllerHint, "Hint", {0.0f, -30.0f}, 28.0f, kPaper);
    panel->onBack = [&prompt] {
        prompt.Dismiss();
        return true;
    };
    panel->SetActive(false);
    prompt.panel = panel;
}

void BuildShareNotice(UIRoot& root, ShareNotice& notice) {
    Widget* panel = AddGroup(&root, "ShareNotice", {0.0f, 34.0f});
    panel->SetAnchor(Pivot::Bottom);
    AddSprite(panel, "Back", "bar_bg", {0.0f, 0.0f}, {640.0f, 64.0f});
    notice.label = AddLabel(panel, "Text", "", {0.0f, 0.0f}, 28.0f, kPaper);
    AddFadeIn(panel, 0.2f);
    panel->SetActive(false);
    notice.panel = panel;
}

void BuildPublisher(UIRoot& root, PublisherOverlay& overlay, ScreensDriver& driver) {
    // The banner: a strip at the bottom.
    Widget* banner = AddGroup(&root, "Banner", {0.0f, 46.0f});
    banner->SetAnchor(Pivot::Bottom);
    AddSprite(banner, "Back", "panel", {0.0f, 0.0f}, {740.0f, 92.0f});
    AddSprite(banner, "Head", "icon_outfit_cowboy", {-320.0f, 0.0f}, {72.0f, 72.0f});
    AddLabel(banner, "Name", "LIMBFALL", {-270.0f, 10.0f}, 34.0f, kPaper, TextAlign::Left);
    Label* line = AddText(banner, driver, ScreenWord::PromoLine, "Line", {-270.0f, -22.0f}, 20.0f, kGold);
    Align(line, TextAlign::Left);
    AddText(banner, driver, ScreenWord::Sponsored, "Tag", {300.0f, 0.0f}, 20.0f, kMuted);
    banner->SetActive(false);
    overlay.banner = banner;

    // The interstitial: a card over a dimmed screen; its close button comes after a moment.
    Widget* inter = AddLayer(&root, "InterstitialCard");
    AddBlockingDim(inter, Color32(8, 10, 16, 200));  // the card takes every touch while it is up
    Sprite* card = AddSprite(inter, "Card", "panel", {0.0f, 0.0f}, {860.0f, 540.0f});
    AddPromo(card, driver, 0.9f);
    AddText(card, driver, ScreenWord::Sponsored, "Tag", {-360.0f, 236.0f}, 22.0f, kMuted);
    overlay.interstitialClose = AddCloseButton(card, overlay, {392.0f, 232.0f});
    // The native layer takes the back key first; should a card still be drawn, back closes it.
    inter->onBack = [&overlay] {
        overlay.CloseCard();
        return true;
    };
    inter->SetActive(false);
    overlay.interstitialCard = inter;

    // The rewarded "video": the whole screen, a countdown and a bar of the part watched.
    Widget* video = AddLayer(&root, "VideoCard");
    auto* back = video->AddChild<FullScreen>("Back");
    back->SetColor(Color32(28, 22, 58));
    back->SetInteractive(true);
    AddPromo(video, driver, 1.0f);
    Widget* corner = AddGroup(video, "Countdown", {-100.0f, -80.0f});
    corner->SetAnchor(Pivot::TopRight);
    AddSprite(corner, "Ring", "button_round", {0.0f, 0.0f}, {96.0f, 96.0f}, Color32(255, 255, 255, 60));
    overlay.lbVideoCountdown = AddLabel(corner, "Seconds", "5", {0.0f, 2.0f}, 44.0f, kPaper);
    overlay.lbVideoCaption = AddText(corner, driver, ScreenWord::RewardIn, "Caption", {-20.0f, -72.0f}, 22.0f, kGold);
    overlay.videoClose = AddCloseButton(corner, overlay, {-120.0f, 0.0f});
    AddText(video, driver, ScreenWord::Sponsored, "Tag", {0.0f, 0.0f}, 24.0f, kMuted)->SetAnchor(Pivot::TopLeft);
    if (Widget* tag = video->Find("Tag")) tag->SetLocalPosition({90.0f, -60.0f});
    Widget* barRow = AddGroup(video, "Progress", {0.0f, 60.0f});
    barRow->SetAnchor(Pivot::Bottom);
    AddSprite(barRow, "Back", "bar_bg", {0.0f, 0.0f}, {920.0f, 30.0f});
    Sprite* bar = AddSprite(barRow, "Bar", "bar_fill", {0.0f, 0.0f}, {908.0f, 20.0f}, kGold);
    bar->type = Sprite::Type::Filled;
    bar->SetFillAmount(0.0f);
    overlay.videoBar = bar;
    video->onBack = inter->onBack;
    video->SetActive(false);
    overlay.videoCard = video;
}

}  // namespace lf::screens
