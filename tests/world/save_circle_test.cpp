// The save point: placing it, healing on each step onto the circle, its light, and the save
// animation's events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "core/sprite_event_script.h"
#include "effects/light_engine.h"
#include "effects/light_unit_logic.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "world/save_circle_logic.h"

namespace qmtest {
namespace {

// Drives one hand-built save point through its settings text, a player collider moved on and off
// the circle, and the named events of its save animation. Three recorders stand in for the player,
// the sounds and the particles, and the fixture plugs them into QM2 before the circle is
// activated. Results are read back from those recorders and from the circle's own sprites,
// animator and light unit. A test calls SetUp to place the circle, which also gives it its light,
// and then runs frames so that the overlap and the hover can act.
struct Hero : IVizuScript {
  std::vector<VIZU_CMD> commands;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD c, float) override { commands.push_back(c); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  eng::Transform* GetTransform() override { return nullptr; }
  int Heals() const {
    int n = 0;
    for (VIZU_CMD c : commands) n += c == VIZU_CMD::HALF_HEAL;
    return n;
  }
};

struct Sfx : ISfxService {
  std::vector<std::vector<float>> common;  // slot, pan, pitch, delay
  std::vector<std::pair<int, int>> global;
  int PlayCommonSfx(int slot, eng::Vec3, float, float pan, float pitch, float delay) override {
    // The position and the unnamed float are dropped; the slot becomes a float so that one vector
    // can be compared whole.
    common.push_back({static_cast<float>(slot), pan, pitch, delay});
    return 0;
  }
  void PlayGlobalCommonSfx(int slot, float, float, int src) override { global.emplace_back(slot, src); }
};

struct Particles : IParticleService {
  int lingering = 0;
  void GenerateCustomParticles(ParticleGenerator_C_PART kind, eng::Vec3, int, eng::Vec2, DIRECTION,
                               std::optional<std::string>, bool) override {
    lingering += kind == ParticleGenerator_C_PART::LINGERING_PARTICLE;
  }
};

// Owns the services the circle reaches through QM2. The recorders are members and the globals hold
// plain pointers to them, so TearDown has to unhook them before the fixture dies.
class SaveCircleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = QM2::services;
    save_ = std::make_unique<SaveFile>();
    QM2::save_file = save_.get();
    QM2::vizu_script = &hero_;
    QM2::services.sfx = &sfx_;
    QM2::services.particles = &particles_;
    E().CreateObject("LightEngine")->AddComponent<LightEngine>();

    // The scene's save point: floor circle, and a book with its animator and event forwarder.
    eng::Object* root = E().CreateObject("SaveCircle");
    // Kept inactive while the components are added and the references wired, so that nothing
    // started by activation finds them null.
    root->SetActive(false);
    floor_ = root->AddComponent<eng::SpriteRenderer>();
    eng::Object* book = E().CreateObject("Book", &root->transform());
    book_ = book->AddComponent<eng::SpriteRenderer>();
    animator_ = book->AddComponent<eng::Animator>();
    book->AddComponent<SpriteEventScript>();
    circle_ = root->AddComponent<SaveCircleLogic>();
    circle_->floor_light_sprite = floor_;
    circle_->book_sprite = book_;
    circle_->animator = animator_;
    root->SetActive(true);

    eng::Object* p = E().CreateObject("Player");
    p->SetLayer(GL::num_layer_PLAYER);
    p->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 1.2f});
    player_ = &p->transform();
    // Well away from the spots where the tests place the circle (0 to 10 on both axes), so no heal
    // happens before a test moves the player.
    player_->SetPosition({50, 50, 0});
  }
  void TearDown() override {
    QM2::services = saved_;
    // These pointers lie outside CoreServices, so restoring saved_ does not reset them.
    QM2::vizu_script = nullptr;
    QM2::save_file = nullptr;
    QM2::light_eng = nullptr;
    EngineTest::TearDown();
  }
  // Local height under the circle's root, which leaves out where the circle was placed and shows
  // the hover alone.
  float BookY() { return book_->transform().localPosition().y; }
  // The light the save point took, with its unit.
  LightUnitLogic* Unit() { return circle_->_light_logic; }

  CoreServices saved_;
  std::unique_ptr<SaveFile> save_;
  Hero hero_;
  Sfx sfx_;
  Particles particles_;
  SaveCircleLogic* circle_ = nullptr;
  eng::SpriteRenderer* floor_ = nullptr;
  eng::SpriteRenderer* book_ = nullptr;
  eng::Animator* animator_ = nullptr;
  eng::Transform* player_ = nullptr;
};

TEST_F(SaveCircleTest, SteppingOffAndOnHealsAgain) {
  ASSERT_TRUE(circle_->SetUp({10, 5, 0}, ""));
  EXPECT_EQ(QM2::services.save_circle, circle_);
  Frames(10);
  EXPECT_EQ(hero_.Heals(), 0);

  player_->SetPosition({10, 5, 0});
  Frames(30);
  EXPECT_EQ(hero_.Heals(), 1);  // once per step onto the circle, not while standing on it
  EXPECT_EQ(sfx_.global, (std::vector<std::pair<int, int>>{{225, 2}}));
  EXPECT_GT(floor_->color().a, 0.95f);        // brightened toward opaque white
  EXPECT_GT(Unit()->light()->range(), 4.4f);  // toward 6 by 0.02 per step
  EXPECT_FLOAT_EQ(animator_->speed(), 1.1f);
  EXPECT_GE(particles_.lingering, 1);

  player_->SetPosition({14, 5, 0});
  Frames(5);
  EXPECT_FLOAT_EQ(animator_->speed(), 0.7f);
  // Off the centre by 0.3 and 0.2: touching the circle is enough, and coming back after leaving
  // counts as a new step.
  player_->SetPosition({10.3f, 5.2f, 0});
  Frames(5);
  EXPECT_EQ(hero_.Heals(), 2);
}

TEST_F(SaveCircleTest, SettingsPlaceTheLightAndTheDrawingOrder) {
  // The first two intensity numbers arrive as _float_1 and _float_2; with the third at 0, _float_3
  // comes out as 0.04.
  ASSERT_TRUE(circle_->SetUp({3, 4, 0}, "intensity=2,5,0;sort=fg_tiles,7;sort_book=fg_tiles,9"));
  ASSERT_NE(Unit(), nullptr);
  EXPECT_EQ(Unit()->StateFn, &LightUnitLogic::_Behavior_LightIntensityBackForth);
  EXPECT_FLOAT_EQ(Unit()->_float_1, 2.f);
  EXPECT_FLOAT_EQ(Unit()->_float_2, 5.f);
  EXPECT_FLOAT_EQ(Unit()->_float_3, 0.04f);
  eng::Light2D* light = Unit()->light();
  EXPECT_FLOAT_EQ(light->range(), 4.f);
  EXPECT_EQ(light->transform().position().z, -1.f);
  EXPECT_EQ(floor_->sortingOrder(), 7);
  EXPECT_EQ(book_->sortingOrder(), 9);
  EXPECT_EQ(animator_->GetInteger("anim"), SaveCircleLogic::kAnimSpin);

  // Placing the same circle again with no settings has to bring back the defaults, not keep 2, 5,
  // 7 and 9 from the first call.
  ASSERT_TRUE(circle_->SetUp({3, 4, 0}, ""));
  EXPECT_FLOAT_EQ(circle_->_light_logic->_float_1, 3.f);  // defaults 3 and 6
  EXPECT_FLOAT_EQ(circle_->_light_logic->_float_2, 6.f);
  EXPECT_EQ(floor_->sortingOrder(), 60);
  EXPECT_EQ(book_->sortingOrder(), 40);
}

TEST_F(SaveCircleTest, AFalseConditionLeavesItHiddenWithoutALight) {
  circle_->SetDown();
  EXPECT_FALSE(circle_->SetUp({3, 4, 0}, "ql=SI_TRUE,ZERO_RUN_CLR"));
  EXPECT_FALSE(circle_->gameObject()->activeSelf());
  EXPECT_EQ(E().pools().CountPooled(LightEngine::light_unit_template), 0);

  // The condition names this save entry, so setting it turns the same settings text from false to
  // true.
  save_->MarkBool(save_->TranslateSaveIndex("ZERO_RUN_CLR"), true);
  EXPECT_TRUE(circle_->SetUp({3, 4, 0}, "ql=SI_TRUE,ZERO_RUN_CLR"));
  EXPECT_TRUE(circle_->gameObject()->activeSelf());
  // Exactly one live unit also shows that the refused SetUp left none behind.
  EXPECT_EQ(E().pools().CountLive(LightEngine::light_unit_template), 1);

  EXPECT_THAT(
      MessageOf([&] {
        circle_->SetUp({0, 0, 0}, "colour=red");
      }),
      ::testing::HasSubstr("Unrecognized property requested of 'SaveCircle' object. Culprit: colour"));
  // Values that lack numbers name the key and the count.
  EXPECT_THAT(MessageOf([&] {
                circle_->SetUp({0, 0, 0}, "intensity=2,5");
              }),
              ::testing::HasSubstr("'intensity' of 'SaveCircle' needs 3 numbers. Culprit: 2,5"));
  EXPECT_THAT(MessageOf([&] {
                // The count is right here, so the check gets as far as the single values; pieces
                // are numbered from 1, and the word is the second.
                circle_->SetUp({0, 0, 0}, "intensity=2,high,0");
              }),
              ::testing::HasSubstr("'intensity' of 'SaveCircle': piece 2 needs a number"));
  EXPECT_THAT(MessageOf([&] {
                circle_->SetUp({0, 0, 0}, "sort");
              }),
              ::testing::HasSubstr("'sort' of 'SaveCircle' needs a value (sort=...)"));
}

TEST_F(SaveCircleTest, TheSaveAnimationStopsTheHoverUntilSpinLoop) {
  ASSERT_TRUE(circle_->SetUp({0, 0, 0}, ""));
  Frames(20);
  circle_->InformStringEvent("save_anim");
  EXPECT_EQ(animator_->GetInteger("anim"), SaveCircleLogic::kAnimSave);
  ASSERT_EQ(sfx_.common.size(), 1u);
  EXPECT_EQ(sfx_.common[0], (std::vector<float>{248.f, 0.f, 1.3f, 0.15f}));
  // Both are taken after the event and compared exactly: the sprite and the timer have to stand
  // still for the 20 frames.
  const float y = BookY();
  const float phase = circle_->_up_down_timer;
  Frames(20);
  EXPECT_EQ(BookY(), y);
  EXPECT_EQ(circle_->_up_down_timer, phase);

  circle_->InformStringEvent("fx1");
  EXPECT_EQ(sfx_.global.back(), (std::pair<int, int>{190, 2}));
  circle_->InformStringEvent("spin_loop");
  EXPECT_EQ(animator_->GetInteger("anim"), SaveCircleLogic::kAnimSpin);
  Frames(3);
  EXPECT_GT(circle_->_up_down_timer, phase);  // resumes from the phase where it stopped
  // Three frames move the timer by less than 0.2, so the 20 paused frames are not caught up in one
  // jump.
  EXPECT_LT(circle_->_up_down_timer, phase + 0.2f);
  EXPECT_NE(BookY(), y);
  circle_->InformStringEvent("something else");  // ignored
}

}  // namespace
}  // namespace qmtest
