#pragma once
// Game time of a scene. All durations in seconds.

namespace lf {

struct Time {
    float deltaTime = 0.0f;            // scaled time of this frame; equals fixedDeltaTime inside a physics step
    float unscaledDeltaTime = 0.0f;    // real time of this frame (clamped to maximumDeltaTime)
    float fixedDeltaTime = 1.0f / 60;  // physics step, changeable at run time (next step uses it)
    float timeScale = 1.0f;            // 0 pauses physics and game-time routines; 0.5 is slow motion
    float maximumDeltaTime = 1.0f / 3; // longest frame the game will simulate
    double time = 0.0;                 // game seconds since the scene started (scaled)
    double unscaledTime = 0.0;         // real seconds since the scene started
    double fixedTime = 0.0;            // game time at the current/last physics step
    long frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;          // true while physics-step behaviours run
};

}  // namespace lf
