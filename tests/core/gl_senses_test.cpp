// Environment senses: sight boxes, alerts, corner checks, pushes, footsteps, water surfaces and
// splashes, submersion, scaring fish and the room-load clock.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/i_message_interface.h"
#include "tests/core/gl_room_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Puts recorders in place of the sound and particle services, so that what a sense asks for can be
// compared as plain data.
class SensesTest : public qmtest::RoomTest {
 protected:
  void SetUp() override {
    // Has to run before the assignments: it saves the services that TearDown puts back. In the
    // other order the saved set would hold pointers to this fixture's members and outlive them.
    RoomTest::SetUp();
    QM2::services.sfx = &sfx;
    QM2::services.particles = &particles;
  }
  qmtest::SfxRecorder sfx;
  qmtest::ParticleRecorder particles;
};

// Keeps alert ids in order of arrival, so a test sees both who was reached and how often. String
// events are dropped.
struct Listener : eng::Component, IMessageInterface {
  std::vector<int> events;
  void InformEvent(int id) override { events.push_back(id); }
  void InformStringEvent(const std::string&) override {}
};

struct Fish : eng::Component, IFishScare {
  std::vector<Vec2> scares;
  void Scare(Vec2 at) override { scares.push_back(at); }
};

// Returns the push unchanged, like a mover that nothing blocks.
struct Pusher : eng::Component, IOutsideForceMove {
  std::vector<Vec3> pushes;
  Vec3 OutsideForceMove(Vec3 v) override {
    pushes.push_back(v);
    return v;
  }
};

// Water with a splash colour of its own. A plain Water() box lacks this component, and the
// caller's colour then stays in force.
struct Pond : eng::Component, IWaterBody {
  std::string color = "123456";
  const std::string& WaterSplashColorString() const override { return color; }
};

TEST_F(SensesTest, SightBoxesExtendFromTheEye) {
  // Probes at the corners of the expected areas: (6, 6)..(10, 4) for LEFT, (8, 6)..(12, 4) for NONE.
  eng::BoxCollider2D* left_probe = Box("l", GL::num_layer_PLAYER, {6.05f, 5}, {0.1f, 0.1f});
  eng::BoxCollider2D* right_probe = Box("r", GL::num_layer_PLAYER, {11.95f, 5}, {0.1f, 0.1f});
  Vec3 eye{10, 5, 0};
  EXPECT_EQ(GL::E_SightBox(eye, {4, 2}, DIRECTION::LEFT, GL::mask_PLAYER), left_probe);
  EXPECT_EQ(GL::E_SightBoxAll(eye, {4, 2}, DIRECTION::LEFT, GL::mask_PLAYER).size(), 1u);
  // NONE centres the box on the eye, x 8 to 12, while RIGHT starts at the eye and runs to 14. The
  // probe at 11.9 to 12 lies in both, but outside the LEFT box, which is why that one counted a
  // single hit.
  EXPECT_EQ(GL::E_SightBox(eye, {4, 2}, DIRECTION::NONE, GL::mask_PLAYER), right_probe);
  EXPECT_EQ(GL::E_SightBox(eye, {4, 2}, DIRECTION::RIGHT, GL::mask_PLAYER), right_probe);
  EXPECT_EQ(GL::E_SightBox(eye, {4, 2}, DIRECTION::RIGHT, GL::mask_ENEMY), nullptr);
  Box("up", GL::num_layer_PLAYER, {10, 6.9f}, {0.1f, 0.1f});
  // With a width of 2 the box covers x 9 to 11, so the two earlier probes are out of it and the
  // new one is the single hit.
  EXPECT_EQ(GL::E_SightBoxAll(eye, {2, 2}, DIRECTION::UP, GL::mask_PLAYER).size(), 1u);
  EXPECT_TRUE(GL::E_SightBoxAll(eye, {2, 2}, DIRECTION::DOWN, GL::mask_PLAYER).empty());

  // Sight lines.
  EXPECT_FALSE(GL::E_ObstacleBlockingSight({0, 0}, {10, 0}, GL::mask_GROUND));
  Ground({5, 0}, {1, 1});
  EXPECT_TRUE(GL::E_ObstacleBlockingSight({0, 0}, {10, 0}, GL::mask_GROUND));
}

TEST_F(SensesTest, AlertsReachFoesAndListenersInTheBox) {
  auto* foe = Box("foe", GL::num_layer_ENEMY, {3, 0}, {1, 1})->gameObject()->AddComponent<Listener>();
  auto* ear = Box("ear", GL::num_layer_LISTENERS, {-3, 0}, {1, 1})->gameObject()->AddComponent<Listener>();
  auto* far = Box("far", GL::num_layer_ENEMY, {30, 0}, {1, 1})->gameObject()->AddComponent<Listener>();
  Box("deaf", GL::num_layer_ENEMY, {0, 3}, {1, 1});  // no message interface: skipped
  // A box 20 wide around the origin takes in the objects at 3 and -3 but not the one at 30.
  GL::E_AlertNearbyAllies(911, {0, 0, 0}, {20, 20});
  EXPECT_EQ(foe->events, (std::vector<int>{911}));
  EXPECT_EQ(ear->events, (std::vector<int>{911}));
  EXPECT_TRUE(far->events.empty());
}

TEST_F(SensesTest, CornersOfTheQuarterBoxInAMask) {
  // Body bounds (0, 0)..(4, 4): the quarter box is (1.5, 1.5)..(2.5, 2.5).
  eng::Bounds2D body{{0, 0}, {4, 4}};
  eng::BoxCollider2D* ladder = Box("ladder", GL::num_layer_LADDER, {2, 1}, {4, 1.5f});  // y 0.25..1.75
  // The result is a sum of bits: 1 upper left, 2 upper right, 4 lower left, 8 lower right. The
  // ladder ends at y 1.75, above the corners at 1.5 and below those at 2.5, so 4 + 8 = 12.
  EXPECT_EQ(GL::E_CornersResideInMaskCheck(body, {0, 0}, GL::mask_LADDER, 0.1f), 12);   // lower corners only
  // The offset lifts the lower corners to y 3, clear of the ladder's top.
  EXPECT_EQ(GL::E_CornersResideInMaskCheck(body, {0, 1.5f}, GL::mask_LADDER, 0.1f), 0);
  ladder->SetSize({4, 10});
  EXPECT_EQ(GL::E_CornersResideInMaskCheck(body, {0, 0}, GL::mask_LADDER, 0.1f), 15);
  // The offset moves the corners to x -0.5 and 0.5. The ladder starts at x 0, so the right pair
  // remains: 2 + 8 = 10.
  EXPECT_EQ(GL::E_CornersResideInMaskCheck(body, {-2, 0}, GL::mask_LADDER, 0.1f), 10);  // right corners only
}

TEST_F(SensesTest, MassMovePushesMoversAndBodies) {
  auto* mover = Box("foe", GL::num_layer_ENEMY, {1, 1}, {1, 1})->gameObject()->AddComponent<Pusher>();
  eng::BoxCollider2D* crate = Box("crate", GL::num_layer_LIFTABLE, {3, 1}, {1, 1});
  auto* rb = crate->gameObject()->AddComponent<eng::Rigidbody2D>();
  rb->SetVelocity({1, 0});
  // The mover is handed the push as it stands. The plain body gains 1.5 times the push on top of
  // its own velocity: 1 + 3 = 4 and 0 - 1.5 = -1.5.
  GL::E_MassMoveObjects({0, 2}, {4, 0}, GL::mask_LIFTABLE_ENEMY, {2, -1});
  EXPECT_EQ(mover->pushes, (std::vector<Vec3>{{2, -1, 0}}));
  EXPECT_NEAR(rb->velocity().x, 4.f, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, -1.5f, 1e-5f);
}

TEST_F(SensesTest, FootstepsByGround) {
  eng::BoxCollider2D* terrain = Ground({0, -0.5f}, {4, 1});
  terrain->transform().SetPosition({0, -0.5f, 5.7f});  // footstep offset 5 (truncated)
  eng::BoxCollider2D* tiles = Ground({10, -0.5f}, {4, 1});
  Water({20, -0.5f}, {4, 1});
  Box("crate", GL::num_layer_LIFTABLE, {30, -0.5f}, {4, 1});
  Owp({{38, 0}, {42, 0}})->transform().SetPosition({0, 0, 2});
  Ground({50, -1.5f}, {4, 1});
  Box("foe", GL::num_layer_ENEMY, {50, -0.5f}, {4, 1});  // a foe standing on ground
  (void)tiles;
  struct Case {
    float x;
    bool mute_if_enemy;
    int slot;
  };
  // The slot is 30 plus the whole part of the ground object's z: 5.7 gives 35, 0 gives 30, and the
  // one-way platform at z 2 gives 32. Water gives 40. At x 50 a foe covers the ground, and the
  // mute flag alone decides between -1 and 30. At x 70 there is nothing below, hence -1.
  for (Case c : {Case{0, false, 35}, Case{10, false, 30}, Case{20, false, 40}, Case{30, false, 30},
                 Case{40, false, 32}, Case{50, true, -1}, Case{50, false, 30}, Case{70, false, -1}}) {
    SCOPED_TRACE(c.x);
    sfx.plays.clear();
    // Volume, pitch and pan are passed in this order, but the sound service takes pan before
    // pitch. Three different values make a swap show up.
    EXPECT_EQ(GL::E_PlayFootstepSfx({c.x, 0.1f}, 0.7f, 1.1f, 0.4f, false, 0, c.mute_if_enemy, 2), c.slot);
    if (c.slot < 0) {
      EXPECT_TRUE(sfx.plays.empty());
      continue;
    }
    ASSERT_EQ(sfx.plays.size(), 1u);
    EXPECT_EQ(sfx.plays[0].slot, c.slot);
    EXPECT_FALSE(sfx.plays[0].global);
    EXPECT_EQ(sfx.plays[0].position, (Vec3{c.x, 0.1f, 0}));
    EXPECT_FLOAT_EQ(sfx.plays[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(sfx.plays[0].pan, 0.4f);
    EXPECT_FLOAT_EQ(sfx.plays[0].pitch, 1.1f);
    EXPECT_FLOAT_EQ(sfx.plays[0].delay, 0.f);
  }
  // On a global source.
  sfx.plays.clear();
  EXPECT_EQ(GL::E_PlayFootstepSfx({0, 0.1f}, 0.5f, 1, 0, true, 2, false, 2), 35);
  ASSERT_EQ(sfx.plays.size(), 1u);
  EXPECT_TRUE(sfx.plays[0].global);
  EXPECT_EQ(sfx.plays[0].global_index, 2);
  // Without a sound service the slot is still reported.
  QM2::services.sfx = nullptr;
  // The return value thus tells which ground was found, not that a sound was started.
  EXPECT_EQ(GL::E_PlayFootstepSfx({20, 0.1f}, 1, 1, 0, false, 0, false, 2), 40);
}

TEST_F(SensesTest, FootFinderPicksTheNearestGroundLeftmostFirst) {
  eng::Bounds2D body{{0, 1}, {2, 3}};                                  // centre (1, 2); rays at y 1.5
  // The default is the centre's x with the height of the rays, which is halfway between the body's
  // bottom, 1, and its centre, 2.
  EXPECT_EQ(GL::M_FootstepFinder(body, 3, 1, 0.1f), (Vec2{1, 1.5f}));  // nothing below: default
  Ground({1.6f, 0.5f}, {1, 1});  // ground under the right half only (x 1.1..2.1), top at 1
  // Rays at x 0.1, 0.95, 1.8 (skin inside the left edge to twice the skin inside the right).
  Vec2 foot = GL::M_FootstepFinder(body, 3, 1, 0.1f);
  // The ground starts at x 1.1, so the rays at 0.1 and 0.95 miss it and the third is the one that
  // hits.
  EXPECT_NEAR(foot.x, 1.8f, 1e-5f);
  EXPECT_EQ(foot.y, 1.5f);
  Ground({0, 0.5f}, {1, 1});  // level ground under the left ray too: equally near, leftmost wins
  foot = GL::M_FootstepFinder(body, 3, 1, 0.1f);
  EXPECT_NEAR(foot.x, 0.1f, 1e-5f);
}

TEST_F(SensesTest, WaterSurfaceAndSubmersion) {
  eng::BoxCollider2D* pond = Water({0, 0}, {10, 4});  // top at 2
  std::string color = "ffffff";
  // The surface point takes its x from the query and its y from the top of the water. The query's
  // z of 7 is not carried over.
  EXPECT_EQ(GL::E_FindWaterSurface({1, 2.5f, 7}, 1, &color), (Vec3{1, 2, 0}));
  EXPECT_EQ(color, "ffffff");  // this water body carries no colour of its own
  pond->gameObject()->AddComponent<Pond>();
  EXPECT_EQ(GL::E_FindWaterSurface({1, 2.5f, 0}, 1, &color), (Vec3{1, 2, 0}));
  EXPECT_EQ(color, "123456");
  // The colour pointer may be null when the caller wants just the surface.
  EXPECT_EQ(GL::E_FindWaterSurface({1, 2.5f, 0}, 1, nullptr), (Vec3{1, 2, 0}));
  color = "ffffff";
  // A miss returns the zero vector and leaves the colour as the caller set it.
  EXPECT_EQ(GL::E_FindWaterSurface({20, 2.5f, 0}, 1, &color), (Vec3{0, 0, 0}));
  EXPECT_EQ(color, "ffffff");

  eng::Bounds2D body{{0, 1}, {1, 3}};
  // The share is the water's top minus the body's bottom, over the body's height: (2 - 1) / 2 =
  // 0.5. It is capped at 1, since a top at 4 would give 1.5, but has no lower cap: a body above
  // the water gets a negative share, (0 - 1) / 2 = -0.5.
  EXPECT_FLOAT_EQ(GL::C_GetWaterSubmersionPercent(body, {{0, 0}, {1, 2}}), 0.5f);
  EXPECT_FLOAT_EQ(GL::C_GetWaterSubmersionPercent(body, {{0, 0}, {1, 4}}), 1.f);
  EXPECT_FLOAT_EQ(GL::C_GetWaterSubmersionPercent(body, {{0, -2}, {1, 0}}), -0.5f);
}

TEST_F(SensesTest, SplashesBySizeOfTheBody) {
  Water({0, 0}, {10, 4})->gameObject()->AddComponent<Pond>();  // top at 2
  struct Case {
    float height;
    int intensity, bits;
  };
  // The body's height picks the intensity: 0.9 still gives 0, while exactly 1.0 already gives 1.
  // The number of bits is 4 + 2 × intensity.
  for (Case c : {Case{0.9f, 0, 4}, Case{1.0f, 1, 6}, Case{2.0f, 2, 8}}) {
    SCOPED_TRACE(c.height);
    particles.requests.clear();
    sfx.plays.clear();
    eng::Bounds2D body{{0, 0}, {1, c.height}};
    ASSERT_TRUE(GL::E_GenerateWaterSplashViaBounds({0.5f, 2.2f, 0}, body, true, 141, 0.8f, 0.3f));
    ASSERT_EQ(particles.requests.size(), 2u);
    // Order matters to these checks: the colour bits are requested first, at the position passed
    // in (y 2.2), and the splash animation second, at the water's surface (y 2).
    const auto& bits = particles.requests[0];
    EXPECT_EQ(bits.kind, ParticleGenerator_C_PART::COLOR_BITS_XSMALL);
    EXPECT_EQ(bits.intensity, c.bits);
    EXPECT_EQ(bits.position, (Vec3{0.5f, 2.2f, 0}));
    EXPECT_EQ(bits.dir, DIRECTION::UP);
    EXPECT_EQ(bits.color, std::optional<std::string>("123456"));
    const auto& splash = particles.requests[1];
    EXPECT_EQ(splash.kind, ParticleGenerator_C_PART::ANIM_WATER_SPLASH);
    EXPECT_EQ(splash.intensity, c.intensity);
    EXPECT_FLOAT_EQ(splash.position.x, 0.5f);  // on the surface
    EXPECT_NEAR(splash.position.y, 2.f, 1e-5f);
    ASSERT_EQ(sfx.plays.size(), 1u);
    EXPECT_EQ(sfx.plays[0].slot, 141);
    // The pitch varies from splash to splash, so the test fixes its range, not its value.
    EXPECT_GE(sfx.plays[0].pitch, 0.9f);
    EXPECT_LE(sfx.plays[0].pitch, 1.1f);
  }
  // Slot 0 plays nothing; no water with no_splash_if_water_absent: nothing at all.
  sfx.plays.clear();
  particles.requests.clear();
  EXPECT_TRUE(GL::E_GenerateWaterSplashViaBounds({0.5f, 2.2f, 0}, {{0, 2}, {1, 3}}, true, 0, 1, 0));
  EXPECT_TRUE(sfx.plays.empty());
  EXPECT_EQ(particles.requests.size(), 2u);
  particles.requests.clear();
  EXPECT_FALSE(GL::E_GenerateWaterSplashViaBounds({50, 2.2f, 0}, {{0, 2}, {1, 3}}, true, 141, 1, 0));
  EXPECT_TRUE(particles.requests.empty());
  // Without the flag the splash goes to the origin in the default colour.
  EXPECT_TRUE(GL::E_GenerateWaterSplashViaBounds({50, 2.2f, 0}, {{0, 2}, {1, 3}}, false, 141, 1, 0));
  ASSERT_EQ(particles.requests.size(), 2u);
  EXPECT_EQ(particles.requests[1].position, (Vec3{0, 0, 0}));
  EXPECT_EQ(particles.requests[1].color, std::optional<std::string>("91dfe0"));
}

TEST_F(SensesTest, SplashesByIntensity) {
  Water({0, 0}, {10, 4});
  struct Case {
    int intensity, bits;
  };
  // Intensities 0 to 2 get 4, 6 and 8 bits, the same as when the body's height picks them; 3 and 4
  // drop to 2.
  for (Case c : {Case{0, 4}, Case{1, 6}, Case{2, 8}, Case{3, 2}, Case{4, 2}}) {
    particles.requests.clear();
    ASSERT_TRUE(GL::E_GenerateWaterSplash({1, 2.5f, 0}, c.intensity, true, 144, 1, 0.4f, DIRECTION::RIGHT));
    ASSERT_EQ(particles.requests.size(), 2u);
    EXPECT_EQ(particles.requests[0].intensity, c.bits) << c.intensity;
    EXPECT_EQ(particles.requests[1].intensity, c.intensity);
    EXPECT_EQ(particles.requests[1].dir, DIRECTION::RIGHT);
    EXPECT_EQ(particles.requests[1].color, std::optional<std::string>("91dfe0"));
  }
  // 5 and -1 lie just outside the accepted range 0 to 4. The error has to come before the first
  // request, so that a bad intensity leaves no half-made splash behind.
  for (int bad : {5, -1}) {
    particles.requests.clear();
    sfx.plays.clear();
    try {
      GL::E_GenerateWaterSplash({1, 2.5f, 0}, bad, true, 144, 1, 0.4f, DIRECTION::UP);
      FAIL() << "no error for " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Requested Unsupported Water Splash intensity: " + std::to_string(bad));
    }
    EXPECT_TRUE(particles.requests.empty());
    EXPECT_TRUE(sfx.plays.empty());
  }
  // Without water and with no_splash_if_water_absent the intensity is not even looked at.
  EXPECT_FALSE(GL::E_GenerateWaterSplash({50, 2.5f, 0}, 9, true, 144, 1, 0.4f, DIRECTION::UP));
}

TEST_F(SensesTest, ScaringFish) {
  auto fish_at = [&](Vec2 p, const std::string& tag, int layer) {
    return Box("fish", layer, p, {0.5f, 0.5f}, tag)->gameObject()->AddComponent<Fish>();
  };
  Fish* near = fish_at({1, 0}, GL::tag_fish, GL::num_layer_DEADRESTED);
  Fish* dead = fish_at({-1, 0}, GL::tag_fish, GL::num_layer_DEAD);
  Fish* far = fish_at({10, 0}, GL::tag_fish, GL::num_layer_DEADRESTED);
  Fish* untagged = fish_at({0, 1}, "Untagged", GL::num_layer_DEADRESTED);
  // To be scared, a fish needs the tag, one of the two layers and a place within the radius of 3.
  // The far and the untagged fish each fail one condition. Scare receives the centre of the
  // disturbance, not the fish's own position.
  GL::E_ScareFish({0, 0}, 3, 1.f);
  EXPECT_EQ(near->scares, (std::vector<Vec2>{{0, 0}}));
  EXPECT_EQ(dead->scares.size(), 1u);
  EXPECT_TRUE(far->scares.empty());
  EXPECT_TRUE(untagged->scares.empty());
  GL::E_ScareFish({0, 0}, 3, 0.f);  // never more than a random value in [0, 1]
  EXPECT_EQ(near->scares.size(), 1u);
}

TEST_F(SensesTest, SecondsSinceTheRoomLoaded) {
  // The clock is set by hand to make the difference exact. Without a load time, -1 stands in: 12.5
  // - (-1) = 13.5.
  eng::time().time = 12.5f;
  EXPECT_FLOAT_EQ(GL::SecsSinceLevelLoaded(), 13.5f);  // no room built yet: -1
  float loaded = 10.f;
  // The service holds a pointer, so the later change to loaded takes effect without installing it
  // again. It points at a local of this test, and RoomTest's TearDown replaces it before the
  // engine is torn down.
  QM2::services.time_level_loaded = &loaded;
  EXPECT_FLOAT_EQ(GL::SecsSinceLevelLoaded(), 2.5f);
  loaded = std::numeric_limits<float>::max();  // the title room
  // 12.5 minus the largest float is hugely negative, so a test for "at least n seconds since
  // loading" does not succeed there.
  EXPECT_LT(GL::SecsSinceLevelLoaded(), -1e30f);
}

}  // namespace
