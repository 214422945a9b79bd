// The recycler: the price its display settles on while the player stands under the intake, the
// sale or refusal, queued payouts, the platinum coins and the gains counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/pickup_logic.h"
#include "tests/world/objects/room_objects_fixture.h"
#include "world/recycler_logic.h"

namespace roomtest {
namespace {

constexpr int kScrap = 222;     // an ITEM priced 12
constexpr int kHeirloom = 223;  // "NO_DISCARD"
constexpr int kFlute = 29;     // a TOOL

class RecyclerTest : public RoomObjectsTest {
 protected:
  void SetUp() override {
    RoomObjectsTest::SetUp();
    ASSERT_TRUE(OpenObjects("shop", Obj("name=\"puzzle\" x=\"160\" y=\"64\" width=\"48\" height=\"32\" "
                                        "type=\"type=p_recycler\"")))
        << AllErrors();
    recycler = Only<RecyclerLogic>();
    ASSERT_NE(recycler, nullptr) << AllErrors();
    ASSERT_EQ(DB::ITEM_DEFS[kScrap].price, 12);
  }
  // The player: a box under the intake.
  void PlayerUnderIntake() {
    eng::Object* v = E().CreateObject("Vizu");
    v->SetLayer(GL::num_layer_PLAYER);
    const eng::Vec3 intake = recycler->sucker_transform->position();
    v->transform().SetPosition({intake.x, intake.y - 2.f, 0});
    v->AddComponent<eng::BoxCollider2D>()->SetSize({1, 2});
    player = v;
  }
  void Equip(int item, int count) {
    QM2::save_file->AddItemToolOrStatusIdToInventory(item, count, true);
    QM2::save_file->GIS_Equip(item);
  }
  int Gains() const { return QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::RECYCLER_GAINS); }
  std::vector<PickupLogic*> Coins() const { return Live<PickupLogic>(); }
  int CoinMoney() const {
    int n = 0;
    for (PickupLogic* c : Coins()) n += c->amount;
    return n;
  }
  bool AnyPlatinum() const {
    for (PickupLogic* c : Coins())
      if (c->amount == 25) return true;
    return false;
  }

  RecyclerLogic* recycler = nullptr;
  eng::Object* player = nullptr;
};

TEST_F(RecyclerTest, TheDisplayFlickersThenSettlesOnThePriceOfTheStack) {
  EXPECT_EQ(recycler->DisplayText(), "--");
  Equip(kScrap, 3);
  Steps(5);
  EXPECT_EQ(recycler->DisplayText(), "--");  // nobody under the intake
  PlayerUnderIntake();
  Steps(2);
  EXPECT_EQ(recycler->_goal_num_to_display, 36);
  EXPECT_NE(recycler->DisplayText(), "36");  // still flickering
  Steps(12);
  EXPECT_EQ(recycler->DisplayText(), "36");
  // A tool is not for sale.
  Equip(kFlute, 1);
  Steps(1);
  EXPECT_EQ(recycler->DisplayText(), "--");
  EXPECT_EQ(recycler->_prev_scanned_ITEM_ID, 0);
  Equip(kHeirloom, 1);
  Steps(1);
  EXPECT_EQ(recycler->DisplayText(), "--");
}

TEST_F(RecyclerTest, TooManyCoinsOrAnUnsellableItemRefuseAndKeepTheItem) {
  Equip(kScrap, 3);
  for (int i = 0; i < 101; ++i)
    QM2::item_gen->SpawnPickups(PickupLogic_PICKUP_CLASS::Q1_RAI, 1, recycler->transform().position(), false);
  ASSERT_EQ(Coins().size(), 101u);
  recycler->InformStringEvent("recycle");
  EXPECT_TRUE(QM2::save_file->HasItem(kScrap, 3));
  EXPECT_EQ(recycler->light_sprite->color(), eng::Color(1, 0, 0, 1));
  Steps(40);
  EXPECT_EQ(Gains(), 0);

  for (int item : {kHeirloom, kFlute}) {
    Equip(item, 1);
    recycler->InformStringEvent("recycle");
    EXPECT_TRUE(QM2::save_file->HasItem(item, 1));
  }
  // An empty tool slot is item 0: its picture is shown, then it refuses.
  QM2::save_file->tool_hud_ID = 0;
  QM2::save_file->tool_hud_DI = -1;
  EXPECT_EQ(qmtest::MessageOf([&] { recycler->InformStringEvent("recycle"); }), "(no error)");
  EXPECT_EQ(Picture(recycler->sold_item_sprite), "item_" + std::to_string(DB::ITEM_DEFS[0].graphic_id));
}

TEST_F(RecyclerTest, TwoSalesHalfASecondApartPayTwiceInOrder) {
  Equip(kScrap, 3);
  recycler->InformStringEvent("recycle");
  EXPECT_FALSE(QM2::save_file->HasItem(kScrap, 1));
  EXPECT_EQ(recycler->_money_to_eject, 36);
  Steps(25);
  Equip(kScrap, 2);
  recycler->InformStringEvent("recycle");
  EXPECT_EQ(recycler->_backup_money, 24);  // waits for the payout under way
  Steps(50);                               // the first payout, 1.5 s after the first sale
  EXPECT_EQ(Gains(), 36);
  EXPECT_EQ(CoinMoney(), 36);
  EXPECT_EQ(recycler->_money_to_eject, 24);
  Steps(30);
  EXPECT_EQ(Gains(), 60);
  EXPECT_EQ(CoinMoney(), 60);
  EXPECT_EQ(recycler->_money_to_eject, 0);
  EXPECT_EQ(recycler->light_sprite->color(), eng::Color(0, 1, 1, 0.7f));
}

TEST_F(RecyclerTest, PayoutsAbove90UsePlatinumCoinsAndTheGainsStopAt99999) {
  struct Case {
    int count;  // of scrap at 12
    int paid;
    bool platinum;
  };
  // 91 is not a multiple of 12: the case sets the price of the stack directly through the count.
  QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::RECYCLER_GAINS) = 99990;
  for (const Case& c : {Case{8, 96, true}, Case{7, 84, false}}) {
    SCOPED_TRACE(c.count);
    for (PickupLogic* coin : Coins()) E().pools().Recycle(coin->object());
    Equip(kScrap, c.count);
    recycler->InformStringEvent("recycle");
    Steps(80);
    EXPECT_EQ(CoinMoney(), c.paid);
    EXPECT_EQ(AnyPlatinum(), c.platinum);
  }
  EXPECT_EQ(Gains(), 99999);
  // 91 and 90 themselves, straight to the payout.
  for (const Case& c : {Case{0, 91, true}, Case{0, 90, false}}) {
    for (PickupLogic* coin : Coins()) E().pools().Recycle(coin->object());
    recycler->_money_to_eject = c.paid;
    recycler->_ReleaseMoney();
    Frames(1);
    EXPECT_EQ(CoinMoney(), c.paid);
    EXPECT_EQ(AnyPlatinum(), c.platinum) << c.paid;
  }
}

}  // namespace
}  // namespace roomtest
