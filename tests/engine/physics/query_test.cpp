// Ray casts, sphere overlaps and explosion pushes.
#include "tests/engine/physics/PhysicsFixture.h"

namespace lf::test {
namespace {

using QueryTest = PhysicsTest;

// The ball sits on layer 8 at the origin of x and z, with the compound three units to its right.
// The fixture's floor lies beneath both, its top at y = 0.
TEST_F(QueryTest, RaycastFindsTheClosestEnabledColliderInTheMask) {
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ball->SetUseGravity(false);
    ball->gameObject()->SetLayer(8);
    GameObject* compound = Object("Compound", {3, 2, 0});
    // The part is a unit box centred one above the root, so its top is at y = 3.5. The root's own
    // sphere, radius 0.2, stays at y = 2.
    GameObject* part = Object("Part", {3, 3, 0}, &compound->transform());
    part->AddComponent<BoxCollider>();
    Floating(compound->AddComponent<Rigidbody>());
    compound->AddComponent<SphereCollider>()->SetRadius(0.2f);

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: the ball's top is at
    // 2 + 0.5 = 2.5 and 10 - 2.5 = 7.5.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ball");
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_EQ(hit.transform, &ball->transform());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // Masked out, then switched off: the ray goes on to the floor.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, hit, ~(1u << 8)));
    EXPECT_EQ(hit.collider->gameObject(), floor);
    // The floor has a collider but no Rigidbody, so a hit must clear the body left in the reused
    // struct by the first cast.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject(), floor);

    // Too short, and from inside a collider.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.9f));
    // The ray starts half a unit below the floor's top, inside its box, and climbs through the
    // place of the ball. It finds nothing only because the ball's collider was switched off above.
    EXPECT_FALSE(Physics::Raycast({0, -0.5f, 0}, {0, 1, 0}, 100, hit, ~0u)) << "a ray from inside ignores the floor";

    // A compound's child collider is reported with the parent's body.
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject(), part);
    EXPECT_EQ(hit.rigidbody, compound->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    // This ray also runs through the ball's centre and needs that collider to be off. It then
    // meets the root's sphere at 3 - 0.2 = 2.8.
    ASSERT_TRUE(Physics::Raycast({-3, 2, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider, compound->GetComponent<SphereCollider>());
    EXPECT_NEAR(hit.point.x, 2.8f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereListsTouchedCollidersInCreationOrder) {
    Rigidbody* a = Ball("A", {0, 3, 0}, 0.5f);
    Rigidbody* b = Ball("B", {2, 3, 0}, 0.5f);
    Rigidbody* c = Ball("C", {5, 3, 0}, 0.5f);
    c->gameObject()->SetLayer(3);
    // The balls have gravity, but one step lowers them by only about 9.81 / 3600 = 0.003, far less
    // than the margins tested below.
    Steps(1);
    auto names = [](const std::vector<Collider*>& list) {
        std::string s;
        for (Collider* col : list) s += col->gameObject()->name;
        return s;
    };
    // A and B each have their centre 1 away and their surface 0.5 away, so a radius of 0.6 reaches
    // both and 0.4 reaches neither.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 3, 0}, 0.6f)), "AB");
    EXPECT_EQ(names(Physics::OverlapSphere({1, 3, 0}, 0.4f)), "") << "surfaces 0.5 away";
    EXPECT_EQ(names(Physics::OverlapSphere({2, 3, 0}, 0.1f)), "B") << "centre inside";
    // The mask drops layer 0, which holds the floor, A and B. C on layer 3 is what remains.
    EXPECT_EQ(names(Physics::OverlapSphere({3, 3, 0}, 10.0f, ~(1u << 0))), "C");
    b->GetComponent<SphereCollider>()->SetEnabled(false);
    // Layers 0 and 3 are both asked for, so just the disabled B is missing. The floor comes first
    // because the fixture made it before the balls.
    EXPECT_EQ(names(Physics::OverlapSphere({3, 3, 0}, 10.0f, 1u << 3 | 1u)), "FloorAC");
    (void)a;
}

struct BlastCase {
    const char* name;
    glm::vec3 center;
    // A radius of 0 turns the falloff off. The upward modifier lowers the blast point for the
    // direction of the push, while the falloff still uses the real centre.
    float radius, upwards;
    glm::vec3 expectedDv;  // for force 10 (impulse) on a body of mass 2
};

TEST_F(QueryTest, ExplosionFallsOffWithDistanceAndLiftsWithTheUpwardModifier) {
    // Ball radius 0.5 at (0, 5, 0); blasts to its side at x = -2 (surface 1.5 away).
    const float s = 1.0f - 1.5f / 5.0f;  // linear falloff over radius 5
    // The falloff factor is 1 - 0.3 = 0.7, so the speed gained is 5 x 0.7 = 3.5. Along this
    // direction it splits into about 2.91 in x and 1.94 in y.
    const glm::vec3 lifted = glm::normalize(glm::vec3(1.5f, 1.0f, 0.0f));  // from (-2, 4, 0) to the surface point
    // Full force gives 10 / 2 = 5. A radius of 1.4 falls just short of the surface at 1.5. The
    // centre inside lies 0.25 above the ball's middle and drives it down at 5 x 0.95 = 4.75.
    const BlastCase cases[] = {
        {"falloff", {-2, 5, 0}, 5.0f, 0.0f, glm::vec3(5.0f * s, 0, 0)},
        {"upward modifier", {-2, 5, 0}, 5.0f, 1.0f, 5.0f * s * lifted},
        {"out of reach", {-2, 5, 0}, 1.4f, 0.0f, glm::vec3(0.0f)},
        {"radius 0 is full force", {-20, 5, 0}, 0.0f, 0.0f, glm::vec3(5.0f, 0, 0)},
        {"centre inside: at the centre of mass", {0, 5.25f, 0}, 5.0f, 0.0f,
         glm::vec3(0, -5.0f * (1.0f - 0.25f / 5.0f), 0)},
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = Floating(Ball("Target", {0, 5, 0}, 0.5f, 2.0f));
        Steps(1);
        rb->AddExplosionForce(10.0f, c.center, c.radius, c.upwards, ForceMode::Impulse);
        // The impulse is only stored by the call; the velocity changes in this step.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDv.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.expectedDv.y, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, c.expectedDv.z, 1e-4f);
        // Each case puts its target at the same spot, so the old one has to go before the next is
        // made.
        scene.Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(QueryTest, ExplosionOnABoxActsAtItsNearestPointAndSpinsIt) {
    GameObject* o = Object("Crate", {0, 5, 0});
    // The crate spans x from -1 to 1 and y from 4 to 6.
    o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Rigidbody* rb = Floating(o->AddComponent<Rigidbody>());
    Steps(1);
    // Blast level with the crate's top edge: pushed along +x at (-1, 6, 0), above the centre.
    rb->AddExplosionForce(10.0f, {-3, 6, 0}, 10.0f, 0.0f, ForceMode::VelocityChange);
    Steps(1);
    // The nearest point is 2 from the blast, so 10 x 0.8 = 8 is left of the push.
    EXPECT_NEAR(rb->velocity().x, 10.0f * (1.0f - 2.0f / 10.0f), 1e-4f);
    // The arm from the centre of mass is (-1, 1, 0) and the push (8, 0, 0), so the z part of their
    // cross product is -8. The test asks only for the sign and a clear size.
    EXPECT_LT(rb->angularVelocity().z, -1.0f) << "(at - com) x force turns it about -z";
}

}  // namespace
}  // namespace lf::test
