#pragma once
// How a hit's push reaches a ragdoll. A bullet's or a punch's push on one light limb alone would
// sling it at hundreds of units per second: the joint solver cannot hold that in a step, the
// joint gapes for a few tenths of a second and the limb can pass through walls and floors. The
// whole push is still delivered, and aimed where it landed, but no body gains more than
// `holdSpeed` along the push in one step: the hit body takes it first, together with every body
// that hangs from it (a forearm carries its hand), then each body between it and the root in turn
// (upper arm, torso, hip); what is left is shared by the whole figure by mass. A hit high on the
// figure still tips it over, a hit on a leg sweeps it, and a hit on the root shoves it.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace lf {

class Rigidbody;

// `figure` lists every body of the ragdoll (bodies hang from their parents through ragdoll
// joints); `hit` is one of them. `push` is in impulse units. Bodies moved by their transform
// (a frozen figure) take no part. A hit body outside any figure takes the whole push.
void DeliverHitPush(Rigidbody& hit, const std::vector<Ref<Rigidbody>>& figure, const glm::vec3& push,
                    float holdSpeed);

}  // namespace lf
