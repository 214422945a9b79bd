// The developer tester placed in a room: every hit through its hurt shape runs its script, and a
// JSL1 tester restarts its effect cycle at step 0 on each hit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_event_script.h"
#include "effects/juice_engine.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "port/tester_logic.h"
#include "tests/app/placed_scene.h"

namespace apptest {
namespace {

using TesterTest = PlacedSceneTest;

TEST_F(TesterTest, TwoHitsRunTheScriptTwiceAndRestartTheCycleEachTime) {
  const int before = QM2::save_file->GetInt(3);
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=tester;instruction=JSL1;defeated_GIS=FILE_INTEGER_ADD,3,5")))
      << AllErrors();
  ASSERT_EQ(Live<TesterLogic>().size(), 1u);
  TesterLogic* tester = Live<TesterLogic>()[0];
  EXPECT_EQ(tester->_type, TesterLogic::TEST_TYPE::JSL1);
  EXPECT_EQ(tester->object()->tag(), "enemy_ghost");
  EXPECT_EQ(tester->_sprite->object()->GetComponent<SpriteEventScript>()->client, tester);
  ASSERT_NE(tester->_hurtbox, nullptr);
  auto* hurt = tester->_hurtbox->GetComponent<Hurtbox>();
  ASSERT_NE(hurt->_hurtable, nullptr);
  EXPECT_EQ(hurt->hurtbox_material, Hurtbox::HURTBOX_MATERIAL::LIFT_WOOD_L);
  EXPECT_TRUE(hurt->ipeas_only);

  EXPECT_FALSE(hurt->_hurtable->ReceiveAttackResult({}));
  Frames(15);  // a quarter of the first effect (the alpha fade)
  EXPECT_EQ(tester->action_index, 0);
  EXPECT_LT(tester->_sprite->color().a, 0.95f);
  EXPECT_FALSE(hurt->_hurtable->ReceiveAttackResult({}));
  EXPECT_EQ(tester->action_index, 0);
  EXPECT_FLOAT_EQ(tester->_sprite->color().a, 1.f);  // the restart reset the sprite
  EXPECT_EQ(QM2::save_file->GetInt(3), before + 10);
  // One cycle only runs on: a second later it is at step 1, not two steps further.
  Frames(70);
  EXPECT_EQ(tester->action_index, 1);
  Frames(60);
  EXPECT_EQ(tester->action_index, 2);
}

TEST_F(TesterTest, WithoutTheEffectsServiceAHitRunsItsScriptThenFailsLoudly) {
  const int before = QM2::save_file->GetInt(3);
  ASSERT_TRUE(OpenObjects("foes", Enemy("type=tester;instruction=JSL1;defeated_GIS=FILE_INTEGER_ADD,3,5")))
      << AllErrors();
  auto* hurt = Live<TesterLogic>().at(0)->_hurtbox->GetComponent<Hurtbox>();
  JuiceEngine* const juicer = QM2::juicer;
  QM2::juicer = nullptr;
  try {
    hurt->_hurtable->ReceiveAttackResult({});
    ADD_FAILURE() << "the cycle stopped without a word";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("visual-effects service"), std::string::npos) << e.what();
  }
  QM2::juicer = juicer;
  EXPECT_EQ(QM2::save_file->GetInt(3), before + 5);  // the hit's script ran first
}

TEST_F(TesterTest, AnUnknownTestTypeIsALevelDataError) {
  OpenObjects("foes", Enemy("type=tester;instruction=JSL9"));
  EXPECT_NE(AllErrors().find("JSL9"), std::string::npos);
}

}  // namespace
}  // namespace apptest
