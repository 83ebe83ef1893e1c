#pragma once
// Share and rate: Share() captures the next drawn frame as "shared img.png" in the cache folder and
// shares it with the store link as its text; Rate() opens the store link. Nothing is reported
// back: a refused share or link leaves the game as it was.

#include <string>

#include "engine/core/Component.h"

namespace lf {

class KivSO : public Component {
public:
    static inline const std::string kSharedFileName = "shared img.png";
    static inline const std::string kShareSubject = "I'm playing this awesome game!";
    // The app's store link ("market://details?id=" + the package id, a build setting).
    static inline std::string defaultUrl = "market://details?id=com.limbfall.game";

    std::string url = defaultUrl;

    void Share();
    void Rate();
    Routine TakeSSAndShare();
};

// Analytics hooks; nothing is recorded.
class KivFA : public Component {
public:
    void LogAdventureEvent(int level, float timeplay) { (void)level, (void)timeplay; }
    void LogEndlessPlay(int passed, float timeplay) { (void)passed, (void)timeplay; }
};

// Social login hooks; nothing happens.
class KivFB : public Component {
public:
    void InitCallback() {}
    void OnHideUnity(bool isGameShown) { (void)isGameShown; }
};

}  // namespace lf
