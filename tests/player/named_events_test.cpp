// The hero's named events in the demo room: animation requests, sounds by name, hugging an animal,
// the hover-warp position and the developer hook.
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"
#include "town/animal_life_logic.h"

namespace qmtest {
namespace {

// Sends the hero events by name, as text, and checks what each one changes: the animator's
// integer, the recorded sounds, his speed and phase counter, or an animal in front of him. Other
// tests call the footstep, hover-warp and developer functions directly. Several build their own
// colliders in the room and run a frame before probing them.
class NamedEventsTest : public HeroTest {
 protected:
  // Gives -1 without an animator, a value none of the tests expects.
  int Anim() const { return hero->_anim ? hero->_anim->GetInteger(hero->anim_state) : -1; }
};

TEST_F(NamedEventsTest, PlayAnimTakesTheNumberAfterTheDollar) {
  ASSERT_NE(hero->_anim, nullptr);
  hero->InformStringEvent("play_anim_x$3");
  EXPECT_EQ(Anim(), 3);
  // The number ends at the next dollar, so "$27$loop" gives 27. With no dollar, or no digits after
  // it, the event throws.
  hero->InformStringEvent("play_anim$27$loop");
  EXPECT_EQ(Anim(), 27);
  EXPECT_ANY_THROW(hero->InformStringEvent("play_anim"));
  EXPECT_ANY_THROW(hero->InformStringEvent("play_anim$x"));
  // This name carries no number and has a fixed animation of its own.
  hero->InformStringEvent("hover_loop");
  EXPECT_EQ(Anim(), 68);
}

TEST_F(NamedEventsTest, AnUnknownTextOnlyPlaysTheSoundOfThatName) {
  hero->_GoToState(VS::DEFAULT, 0.f);
  // Gives the animation a known start, so the 0 at the end shows that the unknown text left it
  // alone. The sounds are cleared afterwards so that just one play is counted.
  hero->InformStringEvent("play_idle");
  qmtest::ClearSfxPlays();
  hero->InformStringEvent("target_jingle");
  ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
  EXPECT_FALSE(qmtest::SfxPlays()[0].common);
  EXPECT_EQ(qmtest::SfxPlays()[0].name, "target_jingle");
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(Anim(), 0);
}

TEST_F(NamedEventsTest, TheSwimDashEventsSetItsPhases) {
  hero->transform().SetLocalScale(GL::flipped_x);
  hero->InformStringEvent("start_swim_dash");
  EXPECT_EQ(hero->_misc_count, 1);
  // Facing left makes the dash speed negative; the sign follows the hero's scale.
  EXPECT_FLOAT_EQ(hero->velocity.x, -1.5f * hero->max_vx_run);
  hero->InformStringEvent("slow_swim_dash");
  EXPECT_EQ(hero->_misc_count, 2);
}

TEST_F(NamedEventsTest, AGrabWhiffHugsTheAnimalInFront) {
  eng::Object* animal = E().CreateObject("Animal");
  animal->SetLayer(GL::num_layer_ENEMY);
  auto* circle = animal->AddComponent<eng::CircleCollider2D>();
  circle->SetRadius(0.3f);
  auto* life = animal->AddComponent<AnimalLifeLogic>();
  life->InitializeCat(DIRECTION::LEFT, "");  // a petting flips its pose toggle
  hero->transform().SetLocalScale({1, 1, 1});
  const eng::Vec3 p = Pos();
  // With a radius of 0.3 the circle's near edge is 0.5 in front of the hero's centre, slightly
  // below it.
  animal->transform().SetPosition({p.x + 0.8f, p.y - 0.25f, 0});
  Frames(1);
  hero->InformStringEvent("grab_whiff");
  EXPECT_EQ(life->_misc_count, 1);
  hero->transform().SetLocalScale(GL::flipped_x);  // facing away
  hero->InformStringEvent("grab_whiff");
  // Still 1 after the second grab: another petting would have flipped the toggle back.
  EXPECT_EQ(life->_misc_count, 1);
}

TEST_F(NamedEventsTest, StepsOnAWebStopTheWalkAndSlowTheSprint) {
  // A web (ground of footstep kind 9) a unit above the floor, the hero standing on it.
  const eng::Bounds2D feet = hero->_platbox->bounds();
  // Measured from the bottom of the hero's foot box, so that lifting him by the same unit puts his
  // feet at the web's top.
  const float web_top = feet.min.y + 1.f;
  eng::Object* web = E().CreateObject("Web");
  web->SetLayer(GL::num_layer_GROUND);
  web->AddComponent<eng::BoxCollider2D>()->SetSize({2.f, 0.2f});
  // The z of 9 is what marks the ground as a web; the same box at z 0 further down gives the plain
  // footstep. The box is 0.2 high, hence the centre 0.1 below its top.
  web->transform().SetPosition({Pos().x, web_top - 0.1f, 9.f});
  // The extra 0.01 leaves a small gap, so his foot box does not start inside the web.
  hero->transform().SetPosition({Pos().x, Pos().y + 1.01f, 0.f});
  Frames(1);
  hero->_GoToState(VS::DEFAULT, 0.f);
  hero->velocity.x = 5.f;
  hero->_PerformFootstep(0.9f, 1.f);
  EXPECT_EQ(qmtest::SfxPlays().back().slot, 39);
  EXPECT_FLOAT_EQ(hero->velocity.x, 0.f);
  hero->_GoToState(VS::SPRINT_STATE, 0.f);
  hero->velocity.x = -hero->max_vx_sprint;
  hero->_PerformFootstep(0.9f, 1.f);
  // A sprint keeps three quarters of its speed and its direction, where the walk drops from 5 to
  // 0.
  EXPECT_FLOAT_EQ(hero->velocity.x, -0.75f * hero->max_vx_sprint);
  // Plain ground leaves the walk alone.
  web->transform().SetPosition({Pos().x, web_top - 0.1f, 0.f});
  Frames(1);
  hero->_GoToState(VS::DEFAULT, 0.f);
  hero->velocity.x = 5.f;
  hero->_PerformFootstep(0.9f, 1.f);
  EXPECT_EQ(qmtest::SfxPlays().back().slot, 30);
  EXPECT_FLOAT_EQ(hero->velocity.x, 5.f);
}

TEST_F(NamedEventsTest, HoverWarpAndDeveloperCommands) {
  hero->transform().SetPosition({12.f, 7.f, 0});
  hero->_SaveHoverWarpVizuPosition();
  EXPECT_EQ(hero->GetHoverWarpVizuPosition(), eng::Vec2(12, 7));
  // Overwrites the saved (12, 7), so the move must go to the position set last.
  hero->SetHoverWarpVizuPosition({3, 4});
  hero->_ChangePosition();
  EXPECT_EQ(Pos(), eng::Vec3(3, 4, 0));

  hero->DebugCommand(6);
  EXPECT_FLOAT_EQ(Stats().lift_power, 7.f);
  hero->DebugCommand(5);
  EXPECT_FLOAT_EQ(Stats().lift_power, 4.f);
  // Tried before command 2, because once the map mode is entered this check could not tell the two
  // apart.
  hero->DebugCommand(3);
  EXPECT_NE(State(), VS::MAP_MODE);
  hero->DebugCommand(2);
  EXPECT_EQ(State(), VS::MAP_MODE);
}

}  // namespace
}  // namespace qmtest
