// Impact reactions: choosing the commands of a reaction text for a survivor or a defeated target,
// and what each command plays (sounds, particles, camera shake, hit-stop).
#include <gtest/gtest.h>

#include "script/gis_interpreter.h"
#include "tests/physics_combat/hit_fixture.h"
#include "tests/support/sfx_record.h"

namespace hittest {
namespace {

using C_PART = ParticleGenerator_C_PART;

// Each test feeds reaction text to Hurtbox::IPEAS, mostly through Play, and checks what came out:
// recorded sounds, live particles, the camera's shake fields and the director's pause. Play
// rewrites a single table entry per call, so one test can try many texts in turn. It clears the
// sound record first, but not particles, shake or pause, which carry over between calls in a test.
class ReactionTest : public HitTest {
 protected:
  // Plays the reaction text for the pair VIZU_METAL_WPN / HIDE; the slots played come back.
  std::vector<int> Play(const std::string& text, bool defeated) {
    Hurtbox::_ipeas_map["VIZU_METAL_WPNHIDE"] = text;
    qmtest::ClearSfxPlays();
    Hurtbox::IPEAS({1, 2, 0}, defeated, HURT_M::HIDE, HIT_M::VIZU_METAL_WPN, std::nullopt);
    return CommonSlots();
  }
};

TEST_F(ReactionTest, TheThreePiecesForSurvivorsAndTheDefeated) {
  using V = std::vector<int>;
  // The text splits at '#' into a shared piece, a survivor's piece and a defeated target's piece,
  // so a survivor gets 1 then 2 and a defeated target 1 then 3.
  EXPECT_EQ(Play("common_sfx,1#common_sfx,2#common_sfx,3", false), (V{1, 2}));
  EXPECT_EQ(Play("common_sfx,1#common_sfx,2#common_sfx,3", true), (V{1, 3}));
  EXPECT_EQ(Play("#common_sfx,2#common_sfx,3", false), (V{2}));
  EXPECT_EQ(Play("#common_sfx,2#common_sfx,3", true), (V{3}));
  EXPECT_EQ(Play("common_sfx,1##", true), (V{1}));
  // Without any '#' the whole text is shared, so even a defeated target gets both commands.
  EXPECT_EQ(Play("common_sfx,1|common_sfx,4", true), (V{1, 4}));
  // An empty text is a legal entry that plays nothing, unlike a missing key, which throws.
  EXPECT_EQ(Play("", false), (V{}));
  // An unknown first word ends the reaction.
  EXPECT_EQ(Play("common_sfx,1|bogus,2|common_sfx,3", false), (V{1}));
  // The shared piece has already played slot 1 when the unknown word in the survivor's piece cuts
  // off slot 2.
  EXPECT_EQ(Play("common_sfx,1#bogus|common_sfx,2#", false), (V{1}));
  EXPECT_EQ(qmtest::MessageOf([&] { Play("common_sfx,1#common_sfx,2", false); }),
            "Malformed IPEAS CSV cmd data. Rxns must be separated into 3 discrete pieces via '#' or not "
            "separated at "
            "all!");
  // Three separators make four pieces, which fails just as two pieces do; one piece or three are
  // accepted.
  EXPECT_EQ(qmtest::MessageOf([&] { Play("a#b#c#d", false); }), Hurtbox::kMalformedIpeas);
}

TEST_F(ReactionTest, NoneOnEitherSideIsSilentAndAMissingPairFails) {
  Hurtbox::IPEAS({0, 0, 0}, false, HURT_M::NONE, HIT_M::VIZU_METAL_WPN, std::nullopt);
  Hurtbox::IPEAS({0, 0, 0}, false, HURT_M::HIDE, HIT_M::NONE, std::nullopt);
  EXPECT_TRUE(qmtest::SfxPlays().empty());
  EXPECT_EQ(qmtest::MessageOf([] {
              // The key puts the hitbox name first, the reverse of the argument order: Q1_BAT and
              // ROCK give Q1_BATROCK.
              Hurtbox::IPEAS({0, 0, 0}, false, HURT_M::ROCK, HIT_M::Q1_BAT, std::nullopt);
            }),
            "The given key 'Q1_BATROCK' was not present in the dictionary.");
}

TEST_F(ReactionTest, EachCommandPlaysAtTheContactPoint) {
  Play(
      "cpart,POW_BURST,intensity$2|cpart,SPARK_RAYS,color$ff0000|uncommon_sfx,tumbleweed_hit,vol$0.5|"
      "common_sfx,150,vol$0.2|action_shake,duration$0.3,intensity$0.2,xy_x_y$1",
      false);
  EXPECT_EQ(CountParticles(C_PART::POW_BURST), 1);
  EXPECT_EQ(CountParticles(C_PART::SPARK_RAYS), 1);
  for (CustomParticleLogic* p : eng::engine().FindObjectsOfType<CustomParticleLogic>()) {
    EXPECT_FLOAT_EQ(p->transform().position().x, 1.f);
    if (p->kind == C_PART::POW_BURST) {
      EXPECT_EQ(p->graphic_id, 14);
    } else {
      // A ray is drawn white now and then, else in the command's colour.
      EXPECT_TRUE(p->color() == GL::C_HexToColor("ff0000", 255) || p->color() == eng::Color::White());
    }
  }
  // The two sound commands are recorded in text order, the uncommon one first.
  ASSERT_EQ(qmtest::SfxPlays().size(), 2u);
  EXPECT_FALSE(qmtest::SfxPlays()[0].common);
  EXPECT_EQ(qmtest::SfxPlays()[0].name, "tumbleweed_hit");
  // The named sound keeps its vol$0.5, whereas the common one below reports 1 despite its vol$0.2.
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[0].position.y, 2.f);
  // slot 150 plays flat at full volume on global source 2
  EXPECT_TRUE(qmtest::SfxPlays()[1].global);
  EXPECT_EQ(qmtest::SfxPlays()[1].slot, 150);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[1].volume, 1.f);
  EXPECT_EQ(qmtest::SfxPlays()[1].src_index, 2);
  EXPECT_TRUE(camera->_shake_on);
  EXPECT_NEAR(camera->_shake_duration, 0.3f, 0.02f + 1e-5f);  // at most one fixed step spent
  EXPECT_FLOAT_EQ(camera->_shake_intensity, 0.1f);              // the camera halves what it is asked
  EXPECT_EQ(camera->_shake_axis_xy_x_y, 1);
  // The text gives no interval, so 2 is what a shake gets by default.
  EXPECT_EQ(camera->_shake_interval, 2);
}

TEST_F(ReactionTest, AHitStopHoldsTheLongestPauseAndEndsOnUnscaledTime) {
  // The longest request comes second on purpose: 0.1 must replace 0.05, and the later 0.02 must
  // not shorten it.
  Play("action_pause,0.05|action_pause,0.1|action_pause,0.02", false);
  EXPECT_EQ(eng::time().timeScale, 0.f);
  EXPECT_TRUE(director->action_pause_in_effect);
  EXPECT_FLOAT_EQ(director->_pause_time, 0.1f);
  const float game_time = eng::time().time;
  Frames(5);  // 0.083 s
  EXPECT_EQ(eng::time().timeScale, 0.f);
  EXPECT_FLOAT_EQ(eng::time().time, game_time);
  // Seven frames in all make about 0.117 s, past the 0.1 s pause. The count has to run on unscaled
  // time, because scaled time stands still while timeScale is 0 and the pause would never end.
  Frames(2);
  EXPECT_EQ(eng::time().timeScale, 1.f);
  EXPECT_FALSE(director->action_pause_in_effect);
}

TEST_F(ReactionTest, CommandErrorsAreTheHandlersOwn) {
  // The first three texts use a valid command with an argument key it does not know, and each
  // command reports its own message. The last fails earlier, on the particle name.
  EXPECT_EQ(qmtest::MessageOf([&] { Play("common_sfx,10,loud$1", false); }), GisInterpreter::kBadSfx);
  EXPECT_EQ(qmtest::MessageOf([&] { Play("cpart,POW_BURST,size$1", false); }), GisInterpreter::kBadCpart);
  EXPECT_EQ(qmtest::MessageOf([&] { Play("action_shake,strength$1", false); }), GisInterpreter::kBadShake);
  EXPECT_EQ(qmtest::MessageOf([&] { Play("cpart,NO_SUCH_PART", false); }),
            "Requested value 'NO_SUCH_PART' was not found.");
}

TEST_F(ReactionTest, TheBundledTableReactsToASwordOnHide) {
  Hurtbox::Load_IPEAS_RxnsFromCSV();
  qmtest::ClearSfxPlays();
  Target t = MakeTarget({5, 0});
  // Defeat is set before the hit lands, so the reaction takes the third piece, the pause, instead
  // of the survivor's shake.
  t.owner->defeat = true;
  Attack a = MakeAttack({5, 0}, Stat(1));
  a.hitbox->Activate(1, 0);
  // The pause lasts 0.05 s, about three frames, so running many more here would clear the flag
  // checked below.
  Frames(3);
  // "cpart,POW_BURST,intensity$2|common_sfx,10#action_shake,duration$0.1#action_pause,0.05"
  EXPECT_EQ(CountParticles(C_PART::POW_BURST), 1);
  EXPECT_EQ(CommonSlots(), std::vector<int>{10});
  EXPECT_TRUE(director->action_pause_in_effect);
  EXPECT_FALSE(camera->_shake_on);  // the survivor's shake did not play
}

}  // namespace
}  // namespace hittest
