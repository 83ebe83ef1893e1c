#pragma once
// A bullet that bounces off whatever it meets, keeping its speed, until its contacts run out.
#include "game/combat/Bullet.h"

namespace lf {

class BounceBullet : public Bullet {
public:
    int bounceCount = 3;  // contacts left; the last one removes it without harm

    void FixedUpdate() override;  // no steering: physics bounces it
    void LateUpdate() override;   // velocity back to speed along its current direction
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void RememberBuilt() override { builtBounceCount_ = bounceCount; }
    void RestoreBuilt() override { bounceCount = builtBounceCount_; }

private:
    int builtBounceCount_ = 3;
};

}  // namespace lf
