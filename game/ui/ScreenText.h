#pragma once
// The few texts of the desktop's own screens that the word table lacks (pause card, controller
// prompt, share notice, promo cards), in both languages. The word table's flag chooses, so they
// switch together with every other text.

#include <string>

namespace lf {

enum class ScreenWord {
    Paused, Menu, ControllerLost, ControllerHint, ShareSaved, RewardIn, Reward, Close, Sponsored, PromoLine, Rate, Share,
    Difficulty, Easy, Normal, Hard, ColorBlind, Controls,
    // The reconnect prompt of a fight of several players, after the seats' names ("P2: ...").
    SeatReconnect, SeatsReconnect,
};

// The text in the language the word table uses now.
std::string ScreenText(ScreenWord word);

}  // namespace lf
