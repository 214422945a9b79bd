// road_04, the road's first foe room: a hero who arrives without a bat is handed one at the door,
// so a tap of the attack key swings it at the foes ahead.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "foes/creatures/slime_logic.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "tests/app/notices_room_fixture.h"

namespace apptest {
namespace {

class RoadFoeRoomTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
};

TEST_F(RoadFoeRoomTest, ATapOfTheAttackKeySwingsTheBatAndTheSwingStrikesTheSlime) {
  Open("road_04");
  // The hero's hearts and stamina of a new game, as the game sets them when the room opens.
  Save().GeneralInt(SaveFile::SAVE_ENUMS::HP) = SaveFile::kNewGameHp;
  Save().RestorePlayerVitals();
  TestMgr::bHandleMode = true;  // the keyboard plays
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(hero, nullptr);
  Frames(150);  // the hero lands at the door
  EXPECT_TRUE(hero->DEBUG_CAN_ATTACK);
  eng::Transform* graphic = hero->object()->transform().Find("Graphic");
  ASSERT_NE(graphic, nullptr);
  auto* anim = graphic->object()->GetComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  auto clip = [anim] { return anim->hasState() ? anim->currentStateInfo().clip : std::string("(none)"); };

  // A tap (down one frame) swings at once: the first ground swing, not the held charge.
  std::string seen;
  Dev().PressKey(eng::Key::J);
  Frames(1);
  Dev().ReleaseKey(eng::Key::J);
  bool swung = false;
  for (int i = 0; i < 6 && !swung; ++i) {
    seen += clip() + " ";
    swung = clip() == "vizu_17";
    Frames(1);
  }
  EXPECT_TRUE(swung) << seen << "stamina " << QM2::vizu_interacter->stats.stamina;
  Frames(60);

  // Walked up to the slime on the floor, the swing strikes it: it pops.
  auto slimes = E().FindObjectsOfType<SlimeLogic>();
  ASSERT_EQ(slimes.size(), 1u);
  SlimeLogic* slime = slimes[0];
  Dev().PressKey(eng::Key::D);
  for (int i = 0; i < 600 && slime->transform().position().x - hero->GetTransform()->position().x > 1.5f; ++i) Frames(1);
  Dev().ReleaseKey(eng::Key::D);
  ASSERT_LE(slime->transform().position().x - hero->GetTransform()->position().x, 1.5f);
  EXPECT_FALSE(slime->IsDefeated());
  Dev().PressKey(eng::Key::J);
  Frames(1);
  Dev().ReleaseKey(eng::Key::J);
  Frames(20);
  EXPECT_TRUE(slime->IsDefeated());
}

}  // namespace
}  // namespace apptest
