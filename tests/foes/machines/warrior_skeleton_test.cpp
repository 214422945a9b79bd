// What the warriors share, over a table of the five kinds: an unaware foe's hit counts twice and
// alerts the foe itself and its allies at once (its alert script, its cry), a fighting one's hit
// counts once; two lethal hits in one step defeat it once; a special instruction, even an empty
// one, makes it sparkle on its period (the troll never does); the calm floor probes of a pacing
// foe at a ledge over a one-way platform and at a bare chasm.
#include <gtest/gtest.h>

#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/ninja_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "foes/machines/viking_logic.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

// One row of the table: the level type, full hp, carcasses of a defeat, the sparkle period (0
// none) and whether the alert is the common cry 199.
template <class Foe>
struct Kind;
template <>
struct Kind<VikingLogic> {
  static constexpr const char* type = "q1_viking";
  static constexpr int hp = 55, carcasses = 2, sparkle = 25;
};
template <>
struct Kind<SpearKnightLogic> {
  static constexpr const char* type = "q1_spearknight";
  static constexpr int hp = 60, carcasses = 1, sparkle = 21;
};
template <>
struct Kind<TrollLogic> {
  static constexpr const char* type = "q1_troll";
  static constexpr int hp = 165, carcasses = 1, sparkle = 0;
};
template <>
struct Kind<NinjaLogic> {
  static constexpr const char* type = "q1_ninja";
  static constexpr int hp = 40, carcasses = 1, sparkle = 25;
};
template <>
struct Kind<BowKnightLogic> {
  static constexpr const char* type = "q1_bowknight";
  static constexpr int hp = 40, carcasses = 1, sparkle = 25;
};

template <class Logic>
class WarriorSkeletonTest : public WarriorRoomTest {
 protected:
  using K = Kind<Logic>;
  // The foe at column 20 (and, when asked, a viking ally at column 24), settled on the floor.
  Logic* OpenWith(const std::string& settings, bool with_ally = false) {
    std::string objects = Foe("type=" + std::string(K::type) + settings, 20);
    if (with_ally) objects += Foe("type=q1_viking;face_right", 24);
    EXPECT_TRUE(OpenRoom(objects)) << AllErrors();
    Steps(40);
    for (Logic* f : Live<Logic>())
      if (f->transform().position().x < 22) return f;
    return nullptr;
  }
  static VikingLogic* Ally() {
    for (VikingLogic* v : Live<VikingLogic>())
      if (v->transform().position().x > 22) return v;
    return nullptr;
  }
};

using Kinds = ::testing::Types<VikingLogic, SpearKnightLogic, TrollLogic, NinjaLogic, BowKnightLogic>;
TYPED_TEST_SUITE(WarriorSkeletonTest, Kinds);

TYPED_TEST(WarriorSkeletonTest, AnUnawareHitCountsTwiceAndAlertsTheFoeAndItsAlliesAtOnce) {
  using K = Kind<TypeParam>;
  TypeParam* foe = this->OpenWith(";alerted_GIS=POC_WRITE,warriors_alerted", true);
  ASSERT_NE(foe, nullptr);
  ASSERT_NE(this->Ally(), nullptr);
  EXPECT_EQ(foe->hp, K::hp);
  ASSERT_FALSE(foe->_aggroed);
  ASSERT_FALSE(this->Ally()->_aggroed);
  qmtest::ClearSfxPlays();
  foe->ReceiveAttackResult(this->Hit(6, {1, 1}));
  EXPECT_EQ(foe->hp, K::hp - 12);
  EXPECT_TRUE(foe->_aggroed);
  EXPECT_TRUE(this->Ally()->_aggroed);                          // reached at once, not a second later
  EXPECT_TRUE(QM2::save_file->POC_Exists("warriors_alerted"));  // its alert script ran
  this->Steps(1);
  if constexpr (std::is_same_v<TypeParam, TrollLogic>)
    EXPECT_EQ(this->UncommonPlays("troll_alert"), 1);
  else
    EXPECT_GE(this->CommonPlays(199), 1);
  foe->ReceiveAttackResult(this->Hit(6, {1, 1}));
  EXPECT_EQ(foe->hp, K::hp - 18);
}

TYPED_TEST(WarriorSkeletonTest, TwoLethalHitsInOneStepDefeatItOnce) {
  using K = Kind<TypeParam>;
  TypeParam* foe = this->OpenWith("");
  ASSERT_NE(foe, nullptr);
  const std::string code = foe->_object_code;
  ASSERT_FALSE(code.empty());
  foe->hp = 1;
  foe->_aggroed = true;
  const int carcasses = this->Carcasses();
  EXPECT_TRUE(foe->ReceiveAttackResult(this->Hit(5, {4, 2})));
  EXPECT_FALSE(foe->ReceiveAttackResult(this->Hit(5, {4, 2})));
  EXPECT_EQ(this->Carcasses(), carcasses + K::carcasses);
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  EXPECT_TRUE(foe->IsRecycled());
}

TYPED_TEST(WarriorSkeletonTest, AnySpecialInstructionSparklesOnTheKindsPeriod) {
  using K = Kind<TypeParam>;
  TypeParam* plain = this->OpenWith("");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->_shiny);
  // The troll takes no special instruction at all.
  if constexpr (K::sparkle > 0) {
    TypeParam* foe = this->OpenWith(";initial_behavior=");
    ASSERT_NE(foe, nullptr);
    EXPECT_TRUE(foe->_shiny);
    foe->_shiny_count = 0;
    this->Steps(K::sparkle - 1);
    EXPECT_EQ(foe->_shiny_count, K::sparkle - 1);
    this->Steps(1);
    EXPECT_EQ(foe->_shiny_count, 0);
  }
}

TYPED_TEST(WarriorSkeletonTest, ALedgeOntoAOneWayPlatformIsWalkableAndABareChasmIsNot) {
  // The floor starts at column 30; a one-way platform level with it runs on from column 26.
  const std::string objects = Foe("type=" + std::string(Kind<TypeParam>::type) + ";face_right", 40);
  ASSERT_TRUE(this->OpenRoom(objects, OneWay(26, 30, 12), 30)) << this->AllErrors();
  this->Steps(40);
  TypeParam* foe = Only<TypeParam>();
  ASSERT_NE(foe, nullptr);
  const float y = foe->transform().position().y;
  foe->transform().SetPosition({30.4f, y, 0});  // looking left past the floor's edge: the platform
  EXPECT_EQ(static_cast<int>(foe->_ScanEnvironment(false, 1)), 0);
  foe->transform().SetPosition({25.f, y, 0});  // past the platform's edge (x 25.5): nothing within reach
  const int chasm =
      std::is_same_v<TypeParam, NinjaLogic> || std::is_same_v<TypeParam, BowKnightLogic> ? 1 : 2;
  EXPECT_EQ(static_cast<int>(foe->_ScanEnvironment(false, 1)), chasm);
  foe->transform().SetPosition({40, y, 0});  // open floor
  EXPECT_EQ(static_cast<int>(foe->_ScanEnvironment(false, 1)), 0);
}

}  // namespace
}  // namespace warriortest
