#pragma once
// The director fixture with the in-game display and the revive offer's panel watching the
// director through its view, in English.

#include "game/progress/LangMgr.h"
#include "game/ui/DirectorView.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"
#include "tests/game/flow/DirectorFixture.h"

namespace lf::test {

class DirectorScreensFixture : public DirectorFixture {
protected:
    void AddScreens() override {
        LangMgr::Instance().init();
        wasCn_ = LangMgr::Instance().isCn;
        LangMgr::Instance().isCn = false;
        GameObject* ui = scene.CreateObject("UI");
        ingame = ui->AddComponent<IngameUI>();
        revive = ui->AddComponent<WatchVideoContinue>();
        revive->ads = ads;
        ingame->ads = ads;
        ingame->game = MakeRef(game);
        view = game->gameObject()->AddComponent<DirectorView>();
        view->ingame = MakeRef(ingame);
        view->revive = MakeRef(revive);
        view->Watch(*game);
    }
    void RemoveScreens() override { LangMgr::Instance().isCn = wasCn_; }

    IngameUI* ingame = nullptr;
    WatchVideoContinue* revive = nullptr;
    DirectorView* view = nullptr;

private:
    bool wasCn_ = true;
};

}  // namespace lf::test
