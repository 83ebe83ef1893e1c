// Presentation of the in-game display and the revive offer.
#include "game/ui/IngameView.h"

#include <fmt/format.h>

#include "engine/gui/Button.h"
#include "engine/gui/Tween.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/flow/Game.h"
#include "game/progress/PersistenData.h"
#include "game/ui/IngameUI.h"
#include "game/ui/RefSetters.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf {
namespace {
// Frames a list that has been rebuilt waits before its scroll returns to the start (the grid lays
// the new cells out first).
constexpr int kScrollResetFrames = 3;
}  // namespace

// Rewinds before playing, so a tween that has already run to its end is seen again; tweens of
// child widgets are not touched.
void RestartTweens(Widget* host) {
    if (!host) return;
    for (size_t i = 0; i < host->tweenCount(); ++i) {
        Tween* t = host->GetTween(i);
        t->ResetToBeginning();
        t->PlayForward();
    }
}

void IngameView::LateUpdate() { Refresh(); }

void IngameView::Refresh() {
    IngameUI* u = ui.Get();
    if (u) {
        SetActive(panel, u->shown());
        const IngameUI::Panel p = u->panel();
        SetActive(panelPregame, p == IngameUI::Panel::PreGame);
        SetActive(panelInplay, p == IngameUI::Panel::InPlay);
        SetActive(panelPostGame, p == IngameUI::Panel::PostGame);
        RefreshInplay(*u);
        RefreshSelectList(*u);
        RefreshFreeWeapon(*u);
        RefreshResults(*u);
    }
    // Outside the check because the revive offer has its own source and is shown without a display
    // too.
    RefreshRevive();
}

void IngameView::RefreshInplay(const IngameUI& u) {
    // The two flags should be opposites, so equal values mean the widget is in the wrong state and
    // has to be switched.
    if (Label* level = lbCLevel.Get())
        if (Widget* info = level->parent(); info && info->activeSelf() == u.versusMatch) info->SetActive(!u.versusMatch);
    if (Grid* g = gridPowerUps.Get(); g && g->activeSelf() == u.versusMatch) g->SetActive(!u.versusMatch);
    SetText(lbCLevel, u.lbCLevel);
    if (Sprite* bar = sprLevelProgress.Get()) bar->SetFillAmount(u.levelProgressFill);
    if (Label* caption = lbTime.Get()) {
        SetText(lbTime, u.lbTime);
        if (u.lbTimeRestarts != timeRestartsSeen_) {
            timeRestartsSeen_ = u.lbTimeRestarts;
            // The caption's length must be in place before the tweens restart, or the fade would
            // run with the previous one.
            if (TweenAlpha* fade = caption->GetTween<TweenAlpha>()) fade->duration = u.lbTimeDuration;
            RestartTweens(caption);
        }
    }
    const Game* director = game.Get();
    for (size_t i = 0; i < healthRows.size(); ++i) {
        const CharacterInformation* info = director ? director->players()[i].Get() : nullptr;
        SetActive(healthRows[i], info != nullptr && !u.versusMatch);
        if (!info) continue;
        if (Sprite* bar = sprHealthBar[i].Get()) {
            const CharacterHealth* h = info->health();
            // No health component or a maximum of 0 shows an empty bar; 30 of 120 gives 0.25.
            bar->SetFillAmount(h && h->maxHealth > 0.0f ? h->currentHealth / h->maxHealth : 0.0f);
            bar->SetColor(u.healthBarColor[i]);
        }
        SetText(lbName[i], u.names[i]);
        if (Label* name = lbName[i].Get()) name->SetColor(u.nameColor[i]);
    }
    // The grid is laid out once after the loop, and only if a button came or went, so that the
    // remaining buttons close the gap.
    bool relayout = false;
    for (size_t i = 0; i < lbPowerUpCount.size(); ++i) {
        Label* count = lbPowerUpCount[i].Get();
        if (!count) continue;
        SetText(lbPowerUpCount[i], u.lbPowerUpCount[i]);
        if (Widget* button = count->parent(); button && button->activeSelf() != u.powerUpButtonShown[i]) {
            button->SetActive(u.powerUpButtonShown[i]);
            relayout = true;
        }
    }
    if (Grid* g = gridPowerUps.Get(); g && relayout) g->Reposition();
}

void IngameView::RefreshSelectList(IngameUI& u) {
    SetActive(panelSelectWeapon, u.selectWeaponShown);
    // Compared by content: a list with the same ids in the same order keeps its cells and its
    // scroll position.
    if (u.listing != listingShown_) RebuildCells(u);
    if (u.selectWeaponTweenRestarts != selectRestartsSeen_) {
        selectRestartsSeen_ = u.selectWeaponTweenRestarts;
        RestartTweens(selectWeaponTweener.Get());
    }
    // RebuildCells sets the count to 3 and runs earlier in this same call, so it drops to 2 at
    // once, then to 1, and the scroll returns two refreshes after the rebuild.
    if (resetScrollFrames_ > 0 && --resetScrollFrames_ == 0) {
        if (Grid* g = grid.Get()) g->Reposition();
        if (ScrollView* s = scrView.Get()) s->ResetPosition();
    }
    // The weapon in use is a stored setting: read it once a frame, redraw the frames on a change.
    if (cells_.empty()) return;
    const int inUse = PersistenData::Of(*this).UsingWeapon();
    // RebuildCells empties usingShown_, so new cells are drawn at least once even when the setting
    // is unchanged.
    if (usingShown_ == inUse) return;
    usingShown_ = inUse;
    for (SelectWeaponCell& c : cells_) c.ShowUsing();
}

void IngameView::RefreshFreeWeapon(const IngameUI& u) {
    const bool offer = u.freeWeaponOfferShown;
    SetActive(panelFreeWeapon, offer);
    SetActive(btnFreeWeaponNoThanks, offer && !u.selectWeaponShown);
    // Side by side when both are up, each centred when alone.
    if (Widget* choice = panelSelectWeapon.Get())
        choice->SetLocalPosition({offer ? kChoiceBesideX : 0.0f, choice->localPosition().y});
    Widget* card = panelFreeWeapon.Get();
    if (!card || !offer) return;
    card->SetLocalPosition({u.selectWeaponShown ? kFreeWeaponBesideX : 0.0f, card->localPosition().y});
    if (u.freeWeaponTweenRestarts != freeWeaponRestartsSeen_) {
        freeWeaponRestartsSeen_ = u.freeWeaponTweenRestarts;
        RestartTweens(card);
        if (Sprite* icon = sprWeapon.Get()) {
            icon->SetSpriteName(u.freeWeaponSprite);
            icon->MakePixelPerfect();
            icon->SetLocalScale(kFreeWeaponIconScale);
        }
    }
    SetText(lbFreeWeaponName, u.freeWeaponName);
    SetText(lbFreeWeaponLevel, u.freeWeaponLevel);
    // Waiting for the video's answer: the button is dimmed.
    if (Widget* b = btnTryFreeWeapon.Get()) b->SetAlpha(u.freeWeaponVideoPending ? 0.5f : 1.0f);
}

void IngameView::RebuildCells(IngameUI& u) {
    for (SelectWeaponCell& c : cells_)
        if (Widget* w = c.root.Get()) w->Destroy();
    cells_.clear();
    usingShown_.reset();
    // Recorded before the early return: without a grid or a template the lists would otherwise go
    // on differing and the rebuild would run in every refresh.
    listingShown_ = u.listing;
    Grid* g = grid.Get();
    if (!g || !cellTemplate) return;
    for (int id : u.listing) {
        Widget* w = g->AddChild(cellTemplate->Clone());
        w->SetActive(true);
        SelectWeaponCell cell;
        cell.root = w;
        cell.sprIcon = w->FindChild<Sprite>("Icon");
        cell.sprNen = w->FindChild<Sprite>("Frame");
        cell.lbName = w->FindChild<Label>("Name");
        cell.lbLevel = w->FindChild<Label>("Level");
        if (id < 0) {
            cell.SetItem(nullptr, &u);
        } else {
            std::optional<WeaponCellItem> item = weaponInfo ? weaponInfo(id) : std::nullopt;
            // An id the lookup does not know still gets a cell that can be picked: id 2 shows as
            // "#3" with the pistol icon.
            if (!item) item = WeaponCellItem{id, fmt::format("#{}", id + 1), "weapon_pistol"};
            // The list's id replaces whatever the lookup filled in, so the cell stands for the
            // weapon that was listed.
            item->id = id;
            cell.SetItem(&*item, &u);
        }
        // Copied by value for the handler: the local cell is moved into cells_ below, so a
        // reference to it would dangle.
        const int weaponId = cell.connectWeaponID;
        Ref<IngameUI> owner = MakeRef(&u);
        w->onClick.Add([owner, weaponId] {
            if (IngameUI* o = owner.Get()) o->UseWeapon(weaponId);
        });
        cells_.push_back(std::move(cell));
    }
    // A list that fits is centred in the view; a longer one starts at the view's left edge.
    const ScrollView* view = scrView.Get();
    // With cells 100 wide and a view of 350, three cells (300) fit and are centred. Five (500) do
    // not: the grid moves to (100 - 350) / 2 = -125, which puts the first cell's centre half a
    // cell inside the left edge at -175.
    const float width = static_cast<float>(cells_.size()) * g->cellWidth;
    const bool fits = !view || width <= view->size().x;
    g->contentPivot = fits ? Pivot::Center : Pivot::Left;
    g->SetLocalPosition({fits ? 0.0f : (g->cellWidth - view->size().x) * 0.5f, 0.0f});
    g->Reposition();
    // A list that fits also cancels a reset still pending from a longer list before it; its scroll
    // is cleared at once below.
    resetScrollFrames_ = fits ? 0 : kScrollResetFrames;
    if (ScrollView* s = scrView.Get(); s && fits) s->SetScrollOffset(glm::vec2(0.0f));
}

void IngameView::RefreshResults(const IngameUI& u) {
    SetText(lbMissionLevel, u.lbMissionLevel);
    if (Label* l = lbMissionLevel.Get()) l->SetColor(u.levelRowColor);
    // The rows are laid out again when the level row comes or goes, so that a lost level leaves no
    // gap in the grid.
    if (Widget* row = levelRow.Get(); row && row->activeSelf() != u.levelRowShown) {
        row->SetActive(u.levelRowShown);
        if (Grid* g = gridRows.Get()) g->Reposition();
    }
    SetText(lbMissionKill, u.lbMissionKill);
    SetText(lbMissionDamage, u.lbMissionDamage);
    SetText(lbMissionHeadshot, u.lbMissionHeadshot);
    SetText(lbLevelCoin, u.lbLevelCoin);
    SetText(lbKillCoin, u.lbKillCoin);
    SetText(lbDamageCoin, u.lbDamageCoin);
    SetText(lbHeadShotCoin, u.lbHeadShotCoin);
    SetText(lbWinOrLose, u.lbWinOrLose);
    if (Label* l = lbWinOrLose.Get()) l->SetColor(u.winOrLoseColor);
    SetText(lbTotalCoin, u.lbTotalCoin);
    SetText(lbCoinVideo, u.lbCoinVideo);
    SetText(lbGetMulti, u.lbGetMulti);
    if (Widget* b = x2CoinButton.Get(); b && b->activeSelf() != u.x2CoinButtonShown) {
        b->SetActive(u.x2CoinButtonShown);
        if (Grid* g = gridBtn.Get()) g->Reposition();
    }
    // The tweens sit on the dialog's children, and they restart when it opens, not when it closes.
    if (Widget* dialog = RateDialog.Get(); dialog && dialog->activeSelf() != u.rateDialogShown) {
        dialog->SetActive(u.rateDialogShown);
        if (u.rateDialogShown)
            for (size_t i = 0; i < dialog->childCount(); ++i) RestartTweens(dialog->GetChild(i));
    }
    if (u.tweenItemsRestarts != tweenItemsRestartsSeen_) {
        tweenItemsRestartsSeen_ = u.tweenItemsRestarts;
        for (const WidgetRef<Widget>& host : tweenItems) RestartTweens(host.Get());
    }
}

void IngameView::RefreshRevive() {
    const WatchVideoContinue* w = watch.Get();
    if (!w) {
        SetActive(revivePanel, false);
        return;
    }
    SetActive(revivePanel, w->panelShown);
    if (w->panelScaleAnimationRestarts != reviveRestartsSeen_) {
        reviveRestartsSeen_ = w->panelScaleAnimationRestarts;
        RestartTweens(revivePanel.Get());
    }
    SetActive(nothanksbutton, w->nothanksbuttonShown);
    // Until the countdown has written its text, the whole seconds of timeToCount stand in, the
    // fraction cut off: 4.9 shows 4.
    SetText(lbTimeCount, w->lbTimeCount.empty() ? fmt::format("{}", static_cast<int>(w->timeToCount)) : w->lbTimeCount);
    if (Sprite* bar = reviveBar.Get()) bar->SetWidth(static_cast<float>(std::max(0, w->sprBarWidth)));
}

}  // namespace lf
