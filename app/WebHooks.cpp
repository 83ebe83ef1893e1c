// What the page (and its browser test) may ask the game, as C functions the page calls:
//   lf_web_state()        one JSON object: {"state":"Menu"|"PreGame"|"Countdown"|"Fight"|
//                         "RoundChange"|"ReviveOffer"|"End"|"Results"|"none","level":N,"coins":N,
//                         "hip":[x,y,z] or null (the player's hip body),"timeScale":T (0: paused)}
//   lf_web_widget(name)   where the active widget of that name is: {"x":..,"y":..,"w":..,"h":..} in
//                         drawable pixels from the top-left, or null
//   lf_web_page_hidden()  commits and folds every write the store holds, before the page's
//                         saved folder is copied to IndexedDB (the page is hidden or closing)
//   lf_web_cover(on)      the page covers the game (the "turn your phone" card) or uncovers it:
//                         the window reports itself minimised or restored, so play pauses
// Only in the browser build with the window; the page reaches them as Module._lf_web_state etc.
#if defined(__EMSCRIPTEN__) && defined(LIMBFALL_HAS_WINDOW)
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/gui/UIRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/window/ui/UiLayer.h"
#include "game/character/CharacterInformation.h"
#include "game/flow/Game.h"
#include "game/flow/QuickplayMode.h"
#include "game/progress/PersistenData.h"

namespace {

const char* StateName(lf::Game::FlowState s) {
    using S = lf::Game::FlowState;
    switch (s) {
        case S::Menu: return "Menu";
        case S::PreGame: return "PreGame";
        case S::Countdown: return "Countdown";
        case S::Fight: return "Fight";
        case S::RoundChange: return "RoundChange";
        case S::ReviveOffer: return "ReviveOffer";
        case S::End: return "End";
        case S::Results: return "Results";
    }
    return "none";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lf_web_state() {
    static std::string out;
    const lf::Game* game = lf::Game::instance;
    std::string hip = "null";
    if (game) {
        if (const lf::CharacterInformation* player = game->player())
            if (const lf::Rigidbody* body = player->mainRig.Get()) {
                const glm::vec3 p = body->transform().position();
                hip = fmt::format("[{:.3f},{:.3f},{:.3f}]", p.x, p.y, p.z);
            }
    }
    lf::Prefs& store = game ? game->scene().prefs() : lf::Prefs::Current();
    out = fmt::format(R"({{"state":"{}","level":{},"coins":{},"hip":{},"timeScale":{}}})",
                      game ? StateName(game->flowState()) : "none", lf::QuickplayMode::Level(store),
                      lf::PersistenData(store).Coin(), hip, game ? game->scene().time().timeScale : 1.0f);
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lf_web_widget(const char* name) {
    static std::string out;
    out = "null";
    lf::UIRoot* root = lf::Game::instance ? lf::UiLayer::FindRoot(lf::Game::instance->scene()) : nullptr;
    const lf::Widget* w = root && name ? root->Find(name) : nullptr;
    if (w && w->activeInHierarchy()) {
        const lf::Rect r = w->worldRect();
        const glm::vec2 a = root->LayoutToScreen(r.min), b = root->LayoutToScreen(r.max);
        out = fmt::format(R"({{"x":{:.1f},"y":{:.1f},"w":{:.1f},"h":{:.1f}}})", std::min(a.x, b.x), std::min(a.y, b.y),
                          std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    return out.c_str();
}

// The page calls this with no scene to ask: the process's store is the one the game runs on.
EMSCRIPTEN_KEEPALIVE void lf_web_page_hidden() { lf::Prefs::Current().Checkpoint(); }

EMSCRIPTEN_KEEPALIVE void lf_web_cover(int covered) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = covered ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
}

}  // extern "C"

#endif
