// The juice engine's pool of slaves: the search with its start index, growth, reclamation of lost
// tweens, the reclaim of a room load and delayed script texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using Kind = JuiceSlaveLogic::TWEEN_KIND;

// Tests the pool itself, without a light engine. Slots are filled directly through Busy or through
// the engine's calls, and _curr_jsl_index is set by hand where a test needs the search to begin at
// a known slot. Script texts go to a recorder instead of the real interpreter.
class JuiceSlavesTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = QM2::services;
    juicer = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    target = E().CreateObject("Target");
    // The list is static so that the lambda below can reach it without a capture; it therefore
    // keeps its entries from one test to the next unless emptied here.
    ran.clear();
    QM2::services.gis_process_instructions = [](const std::string& text, eng::Vec3) { ran.push_back(text); };
  }
  void TearDown() override {
    QM2::services = saved_;
    QM2::juicer = nullptr;
    EngineTest::TearDown();
  }
  // Keeps the slave in the slot busy with a long shake.
  void Busy(int slot) {
    // Goes straight to the slave, so neither the search nor its index is involved. The 100 s shake
    // outlasts each test that uses it.
    juicer->_JSL_array[static_cast<size_t>(slot)]->SetShakeTween(&target->transform(), {0, 0, 0}, 100.f, 1.f,
                                                                 0, false, nullptr, 0.f, true);
  }
  JuiceSlaveLogic* Slot(int i) { return juicer->_JSL_array[static_cast<size_t>(i)]; }

  static inline std::vector<std::string> ran;
  CoreServices saved_{};
  JuiceEngine* juicer = nullptr;
  eng::Object* target = nullptr;
};

TEST_F(JuiceSlavesTest, ThePoolStartsWith128FreeInactiveSlavesUnderTheEngine) {
  EXPECT_EQ(QM2::juicer, juicer);
  ASSERT_EQ(juicer->_MAX_NUM_JSLs, 128);
  ASSERT_EQ(juicer->_JSL_array.size(), 128u);
  for (int i = 0; i < 128; ++i) {
    EXPECT_TRUE(Slot(i)->ready_to_serve);
    EXPECT_EQ(Slot(i)->DEBUG_index_number, i);
    EXPECT_EQ(Slot(i)->transform().parent(), &juicer->transform());
    EXPECT_FALSE(Slot(i)->object()->activeSelf());
  }
  EXPECT_FALSE(juicer->enabled());
}

TEST_F(JuiceSlavesTest, TheSearchStartsOnePastTheOldStartNotPastTheSlotFound) {
  for (int i = 5; i <= 9; ++i) Busy(i);
  juicer->_curr_jsl_index = 5;
  EXPECT_EQ(juicer->GetNewJSL(), Slot(10));
  // Slots 6 to 9 are busy, but the next search will still walk over them again, because the index
  // advances from the old start of 5 and not from slot 10.
  EXPECT_EQ(juicer->_curr_jsl_index, 6);
  // The index wraps round the pool.
  juicer->_curr_jsl_index = 127;
  EXPECT_EQ(juicer->GetNewJSL(), Slot(127));
  EXPECT_EQ(juicer->_curr_jsl_index, 0);
}

TEST_F(JuiceSlavesTest, AFullPoolGrowsByEightAndALostTweenIsFreedButNotHandedOut) {
  // Filling the slots directly leaves the search index at 0, so the search passes slot 3 on its
  // way round the whole pool.
  for (int i = 0; i < 128; ++i) Busy(i);
  // A tween cancelled from elsewhere leaves its slave busy until a search passes it.
  E().tweens().Cancel(static_cast<eng::TweenId>(Slot(3)->LT_id));
  ASSERT_FALSE(Slot(3)->ready_to_serve);
  JuiceSlaveLogic* got = juicer->GetNewJSL();
  EXPECT_TRUE(Slot(3)->ready_to_serve);
  EXPECT_EQ(Slot(3)->LT_id, -1);
  EXPECT_EQ(juicer->_MAX_NUM_JSLs, 136);
  ASSERT_EQ(juicer->_JSL_array.size(), 136u);
  // Slot 3 is free by now, yet the caller gets the first of the eight new slaves. The freed slot
  // becomes available to later searches.
  EXPECT_EQ(got, Slot(128));
  EXPECT_EQ(got->DEBUG_index_number, 128);
  EXPECT_EQ(got->transform().parent(), &juicer->transform());
  // After growth the index does stand one past the slave handed out, so the next request gets 129
  // without searching the old slots.
  EXPECT_EQ(juicer->_curr_jsl_index, 129);
  EXPECT_EQ(juicer->GetNewJSL(), Slot(129));
}

TEST_F(JuiceSlavesTest, ReusingASlaveCancelsOnlyItsOwnTween) {
  juicer->J_ShakeZero(&target->transform(), 1.f, 0.1f, eng::Ease::Linear, nullptr);
  JuiceSlaveLogic* first = Slot(0);
  const auto first_id = static_cast<eng::TweenId>(first->LT_id);
  Frames(70);  // ended: the slave is free again, its old id no longer runs
  ASSERT_TRUE(first->ready_to_serve);
  eng::Object* other = E().CreateObject("Other");
  juicer->J_ShakeZero(&other->transform(), 1.f, 0.1f, eng::Ease::Linear, nullptr);  // slot 1
  ASSERT_TRUE(Slot(1)->LT_id >= 0);
  const auto running = static_cast<eng::TweenId>(Slot(1)->LT_id);
  // Sends the search back to slot 0, whose slave has a finished tween behind it. Starting again
  // must not cancel by that outdated id in a way that stops the shake running in slot 1.
  juicer->_curr_jsl_index = 0;
  juicer->J_ShakeZero(&target->transform(), 1.f, 0.1f, eng::Ease::Linear, nullptr);  // slot 0 again
  EXPECT_NE(static_cast<eng::TweenId>(first->LT_id), first_id);
  EXPECT_TRUE(E().tweens().IsRunning(running));
}

TEST_F(JuiceSlavesTest, TheReclaimFreesEverySlaveLeavesTargetsWhereTheyAreAndRunsNoCallback) {
  int callbacks = 0;
  juicer->J_ShakeZero(&target->transform(), 1.f, 0.1f, eng::Ease::Linear, [&callbacks] { ++callbacks; });
  eng::Object* rocked = E().CreateObject("Rocked");
  juicer->J_RotateSineWobble(
      &rocked->transform(), 1.f, 10.f, 2, false, eng::Ease::Linear, [&callbacks] { ++callbacks; }, 0.f);
  juicer->J_QueueUp_GIS_Commands(0.5f, "SAVE");
  // Four frames move both targets off their rest but stay well short of the text's 0.5 s, which is
  // 30 frames.
  Frames(4);
  const eng::Vec3 shaken = target->transform().localPosition();
  const float rocked_z = rocked->transform().localEulerAngles().z;
  // Without these two checks the test could pass with targets that never moved, since staying in
  // place would then prove nothing.
  ASSERT_NE(shaken, eng::Vec3(0, 0, 0));
  ASSERT_NE(rocked_z, 0.f);
  juicer->ReclaimAll_JSLs();
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
  for (JuiceSlaveLogic* s : juicer->_JSL_array) EXPECT_EQ(s->LT_id, -1);
  // Long enough for the one-second effects and the delayed text to have finished. A surviving
  // tween would show itself by a target back at rest, a callback or a recorded text.
  Frames(90);
  EXPECT_EQ(target->transform().localPosition(), shaken);
  EXPECT_FLOAT_EQ(rocked->transform().localEulerAngles().z, rocked_z);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(ran.empty());
}

TEST_F(JuiceSlavesTest, ACallbackThatStartsAnEffectGetsAnotherSlave) {
  JuiceSlaveLogic* second = nullptr;
  juicer->J_ShakeZero(&target->transform(), 0.1f, 0.1f, eng::Ease::Linear, [this, &second] {
    // The finishing slave is still marked busy while its callback runs, so even a search that
    // starts at slot 0 has to pass it. Handing it out here would let its own clean-up end the new
    // effect.
    juicer->_curr_jsl_index = 0;  // the search would meet the finishing slave first
    second = juicer->GetNewJSL();
    second->SetShakeTween(&target->transform(), {0, 0, 0}, 1.f, 0.2f, 0, false, nullptr, 0.f, true);
  });
  Frames(10);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, Slot(0));
  EXPECT_TRUE(Slot(0)->ready_to_serve);
  EXPECT_FALSE(second->ready_to_serve);
}

TEST_F(JuiceSlavesTest, ADelayedTextRunsAfterItsGameTimeAndNotWhileTimeStands) {
  juicer->J_QueueUp_GIS_Commands(2.f, "puzzle,id$3,msg$FLIP_ON|SAVE");
  JuiceSlaveLogic* slave = Slot(0);
  EXPECT_EQ(slave->_tween_kind, Kind::GIS_DELAY);
  EXPECT_EQ(slave->_anim_instruction, "puzzle,id$3,msg$FLIP_ON|SAVE");
  // The delay of 2 s is 120 frames of game time. Half of it passes here, and the 120 frames with
  // time standing would complete it if real time counted.
  Frames(60);
  // A hit-stop or the pause: no game time passes.
  E().time().timeScale = 0;
  Frames(120);
  EXPECT_TRUE(ran.empty());
  E().time().timeScale = 1;
  // 60 + 58 = 118 frames are still short of 120; the four that follow bring the total to 122 and
  // leave room for rounding in the summed frame times.
  Frames(58);
  EXPECT_TRUE(ran.empty());
  Frames(4);
  ASSERT_EQ(ran.size(), 1u);
  // The text arrives in one call and unchanged; the juice engine does not split it at the bar.
  EXPECT_EQ(ran[0], "puzzle,id$3,msg$FLIP_ON|SAVE");
  EXPECT_TRUE(slave->ready_to_serve);
  EXPECT_EQ(slave->_tween_kind, Kind::NONE);
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
}

}  // namespace
