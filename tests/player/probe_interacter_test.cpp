// The interaction probe in the demo room: loot, consumable effects, splashes, door signs,
// checkpoints and the numbers over the head.
#include <algorithm>

#include "core/db.h"
#include "core/gl.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "port/virtual_controller.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"
#include "ui/display_messages_logic.h"
#include "world/funnel_start.h"

namespace qmtest {
namespace {

constexpr int kBerry = 4;  // ITEM, limit 5

// The GIS text handed to the interpreter last.
std::string g_last_gis;

// Loot, coins and water are handed to the probe by calling its contact handlers directly, so a
// result comes from one known contact and does not hang on the timing of the physics. Such objects
// are placed away from the hero, or the engine could deliver the same contact a second time.
class ProbeTest : public HeroTest {
 protected:
  // How often a common sound slot played on a global source (global) or at a position.
  int Played(int slot, bool global = true) const {
    // Slot, common flag and kind of source must all match, so the same slot number played from
    // another set or another kind of source is not counted.
    const auto& plays = qmtest::SfxPlays();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const qmtest::SfxPlay& p) {
      return p.common && p.slot == slot && p.global == global;
    }));
  }
  // This is the live list and not a copy. Messages from earlier in a test stay in it, so the tests
  // index them in the order of posting.
  std::vector<DisplayMessagesLogic::Message>& Posted() { return QM2::display_messages->posted; }
  // The digits of the number object shown last.
  std::string LastNumberDigits() const {
    // The index names the number object used last. The right sprite counts only while it is
    // enabled, as a single symbol leaves it off. For 30 the result is
    // "hud_sprites/8+hud_sprites/5": the 3 is sprite 8 and the 0 is sprite 5.
    DamageNumberLogic* d = QM2::item_gen->_damage_numbers_array.at(QM2::item_gen->_damage_num_index);
    std::string s = d->_left_sprite->sprite()->name;
    if (d->_right_sprite->enabled()) s += "+" + d->_right_sprite->sprite()->name;
    return s;
  }
  // A loot of berries away from the hero (its contact is handed to the probe by the test).
  LootLogic* Berries(int quantity, bool partial) {
    return QM2::item_gen->SpawnLoot(kBerry, quantity, Pos() + eng::Vec3(6, 3, 0), std::nullopt, {0, 0}, false,
                                    partial, true, false, 0, 0, std::nullopt, false);
  }
  // Three berries held and every slot taken: two more fit.
  void RoomForTwoBerries() {
    SaveFile& s = *QM2::save_file;
    s._item_IDs[0] = kBerry;
    s._item_ID_count[0] = 3;
    // With no free slot a second stack cannot be started, so the room left is that of the first: 5
    // - 3 = 2.
    s.SLOTS_USED = s.SLOTS_MAX;
  }
  eng::Collider2D* ColliderOf(eng::Component* c) { return c->gameObject()->GetComponent<eng::Collider2D>(); }
  // A door (not a walk-through exit) whose box the hero stands in.
  FunnelStart* DoorAtTheHero() {
    eng::Object* door_object = E().CreateObject("TestDoor");
    door_object->transform().SetPosition(Pos());
    door_object->SetLayer(GL::num_layer_INTERACTIVE);
    door_object->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Static);
    auto* box = door_object->AddComponent<eng::BoxCollider2D>();
    box->SetSize({2, 3});
    // As a trigger the box can overlap the hero without pushing him out of it.
    box->SetIsTrigger(true);
    auto* door = door_object->AddComponent<FunnelStart>();
    door->_profile = IFunnelStart::DOOR_PROFILE::PANSELO_BACK;
    return door;
  }
};

TEST_F(ProbeTest, PartialLootTakesWhatFitsAndWholeOrNothingLootRefuses) {
  RoomForTwoBerries();
  LootLogic* partial = Berries(3, true);
  ASSERT_EQ(partial->gameObject()->layer(), GL::num_layer_LOOT);
  probe->OnTriggerEnter2D(ColliderOf(partial));
  EXPECT_EQ(QM2::save_file->_item_ID_count[0], 5);
  // Two of the three berries fill the stack to 5, and the third stays in the loot.
  EXPECT_EQ(partial->quantity, 1);  // told (false, 2)
  ASSERT_EQ(Posted().size(), 1u);
  // The notice gives the number taken, 2, and not the 3 that were offered.
  EXPECT_EQ(Posted()[0].text,
            eng::Format(DB::TRANSLATE_map.at("ITEM_GET_MULTIPLE"), 2, *DB::ITEM_DEFS[kBerry].item_name));
  EXPECT_EQ(Posted()[0].type, DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  EXPECT_EQ(Played(133), 1);

  // Only the count is put back; the slots are still all in use, so there is room for two again.
  QM2::save_file->_item_ID_count[0] = 3;
  LootLogic* whole = Berries(3, false);
  probe->OnTriggerEnter2D(ColliderOf(whole));
  EXPECT_EQ(QM2::save_file->_item_ID_count[0], 3);
  // Two berries would fit, but this loot goes whole or not at all and keeps its three.
  EXPECT_EQ(whole->quantity, 3);  // told (false, 0)
  EXPECT_EQ(Played(134), 1);
  ASSERT_EQ(Posted().size(), 2u);
  EXPECT_EQ(Posted()[1].text,
            eng::Format(DB::TRANSLATE_map.at("INVENTORY_FULL"), *DB::ITEM_DEFS[kBerry].item_name));
  EXPECT_EQ(Posted()[1].type, DisplayMessagesLogic::MSG_TYPE::INVENTORY_FULL);
}

TEST_F(ProbeTest, LootFlagsChooseTheNoticeAndTheCollectedScriptRuns) {
  QM2::services.gis_process_instructions = [](const std::string& text, eng::Vec3) { g_last_gis = text; };
  // The script runs from the comma after its keyword to the next semicolon, so the comma inside it
  // is kept and SIZE=1 is not part of it.
  DB::ITEM_DEFS[kBerry].commands = "FREE;COLLECTED_GIS,play_sfx$12,set$x;SIZE=1";
  probe->OnTriggerEnter2D(ColliderOf(Berries(1, false)));
  EXPECT_EQ(g_last_gis, "play_sfx$12,set$x");
  EXPECT_EQ(Played(133), 0);  // the script replaces the sound
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].text,
            eng::Format(DB::TRANSLATE_map.at("ITEM_GET"), "<sprite=30>" + *DB::ITEM_DEFS[kBerry].item_name));

  DB::ITEM_DEFS[kBerry].commands = "MUTE";
  probe->OnTriggerEnter2D(ColliderOf(Berries(2, false)));
  // The one message left in the list is that of the first loot.
  EXPECT_EQ(Posted().size(), 1u);  // a mute item posts nothing
  // This text has no collected script, so the usual sound is back: MUTE silences the notice and
  // not the sound.
  EXPECT_EQ(Played(133), 1);
  // The hook sits in the shared services. Left in place, it could send the scripts of a later test
  // to g_last_gis.
  QM2::services.gis_process_instructions = nullptr;
}

TEST_F(ProbeTest, ACoinTouchedIsMoneyAndGoesBackToItsPool) {
  QM2::item_gen->SpawnPickups(PickupLogic_PICKUP_CLASS::Q1_RAI, 3, Pos() + eng::Vec3(8, 4, 0), false);
  const std::vector<eng::Object*> coins = E().pools().Live(QM2::item_gen->pickup_template);
  // Stops the test here if nothing was spawned, since the next line takes the first element.
  ASSERT_FALSE(coins.empty());
  auto* coin = coins[0]->GetComponent<PickupLogic>();
  ASSERT_EQ(coin->gameObject()->layer(), GL::num_layer_PICKUP);
  // Read first, because the check is on the gain and not on a fixed total.
  const int money = QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::MONEY));
  probe->OnTriggerEnter2D(ColliderOf(coin));
  // The gain is the amount of the one coin touched, however the 3 was shared out. The coin goes to
  // its pool and is not destroyed, so its amount can still be read here.
  EXPECT_EQ(QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::MONEY)), money + coin->amount);
  EXPECT_EQ(Played(135), 1);
  EXPECT_TRUE(E().pools().IsRecycled(coin->gameObject()));
}

TEST_F(ProbeTest, EffectsHealHurtAndCap) {
  Stats().max_hp = 100;
  Stats().hp = 20;
  probe->Apply_TIDAL_effects("hp,-30", true);
  // 20 - 30 would be -10; the health stops at 1.
  EXPECT_EQ(Stats().hp, 1);                                      // an effect never kills
  // The number shows the whole effect, 30, and not the 19 points really lost.
  EXPECT_EQ(LastNumberDigits(), "hud_sprites/8+hud_sprites/5");  // 30
  EXPECT_EQ(Played(163), 1);

  Stats().hp = 100;
  probe->Apply_TIDAL_effects("hp,60", true);
  EXPECT_EQ(Stats().hp, 100);
  EXPECT_EQ(Played(162), 1);
  struct Case {
    const char* text;
    int slot;
  };
  // The sound changes between 10 and 11: a heal of 10 plays slot 160, while 11 and 50 play slot
  // 161.
  for (Case c : {Case{"hp,10", 160}, Case{"hp,11", 161}, Case{"hp,50", 161}}) {
    Stats().hp = 1;
    const int before = Played(c.slot);
    probe->Apply_TIDAL_effects(c.text, false);
    EXPECT_EQ(Played(c.slot), before + 1) << c.text;
  }
  // The last "hp" wins; unknown words and the leading empty field are skipped.
  Stats().hp = 1;
  probe->Apply_TIDAL_effects(",hp,5,bogus,hp,7", false);
  // 1 + 7 = 8; were both entries applied it would be 13.
  EXPECT_EQ(Stats().hp, 8);

  Stats().stamina_buff = 0;
  // Buff time adds up until the cap: three rounds make 1110, and the fourth would make 1480 but is
  // cut to 1200.
  for (int k = 0; k < 4; ++k) probe->Apply_TIDAL_effects("st_regen,370", true);
  EXPECT_EQ(Stats().stamina_buff, 1200.f);
  Stats().max_stamina = 125;
  Stats().stamina = 100;
  // One text can carry several effects, each with its own cap: 100 + 50 stops at the maximum of
  // 125, and 2000 stops at 1200.
  probe->Apply_TIDAL_effects("st,50,atk_buff,2000", false);
  EXPECT_EQ(Stats().stamina, 125.f);
  EXPECT_EQ(Stats().attack_buff, 1200.f);
  EXPECT_EQ(MessageOf([&] { probe->Apply_TIDAL_effects("st", false); }),
            "An effect key has no value after it. Culprit: st");
}

TEST_F(ProbeTest, RandomHealthIsNeverZero) {
  // The highest result, 121, lies well below this maximum, so the cap cannot turn a heal into no
  // change and upset the check.
  Stats().max_hp = 250;
  // The effect is random, so many draws are taken, each from the same 100, to give a zero or a
  // value out of range the chance to show.
  for (int k = 0; k < 60; ++k) {
    Stats().hp = 100;
    probe->Apply_TIDAL_effects("random_hp", false);
    EXPECT_NE(Stats().hp, 100);
    EXPECT_GE(Stats().hp, 100 - 14);
    EXPECT_LE(Stats().hp, 100 + 21);
  }
}

TEST_F(ProbeTest, TwoWaterExitsWithinATenthMakeOneSplash) {
  // A pool far from the probe: leaving it finds no other water around the probe.
  eng::Object* pool = E().CreateObject("Pool");
  pool->SetLayer(GL::num_layer_WATER);
  pool->transform().SetPosition(Pos() + eng::Vec3(0, -40, 0));
  pool->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Static);
  auto* water = pool->AddComponent<eng::BoxCollider2D>();
  water->SetSize({4, 2});
  water->SetIsTrigger(true);
  // 0.2 s, so that a splash from the hero's arrival cannot swallow the first one counted here.
  Step(12);
  // The splash plays at a position, so the count asks for plays that are not global.
  const int before = Played(144, false);
  probe->OnTriggerExit2D(water);
  probe->OnTriggerExit2D(water);
  EXPECT_EQ(Played(144, false), before + 1);
  // 8 / 60 is about 0.13 s.
  Step(8);  // more than 0.1 s later
  probe->OnTriggerExit2D(water);
  EXPECT_EQ(Played(144, false), before + 2);
}

TEST_F(ProbeTest, ADoorShowsTheLockedOrTheEnterSign) {
  FunnelStart* door = DoorAtTheHero();
  eng::Object* door_object = door->gameObject();
  Step(2);
  VirtualController* vc = VizuInteracter::_Controller();
  ASSERT_NE(vc, nullptr);
  // Both parts are needed, as a hidden sign may still hold the sprite it showed last.
  auto sign_is = [&](int n) {
    return probe->_interact_sign->enabled() &&
           probe->_interact_sign->sprite() == QM2::sprite_lib->hud_sprites.at(n);
  };

  door->_is_open = false;
  door->_ql_to_open_lock = "ALWAYS_FALSE";
  probe->ScanForInteractSigns(nullptr);
  EXPECT_EQ(probe->_up_interact_object, door_object);
  EXPECT_TRUE(sign_is(VizuInteracter::SIGN_LOCKED));
  // The locked door asks for a symbol on the confirm button, while the open door further down asks
  // for one on the grab button.
  EXPECT_TRUE(vc->confirmButtonSpriteRequest[static_cast<int>(ConfirmButtonType::Interact)]);

  // Takes back all that the scan set: the sign, the button request and the remembered object.
  probe->NoInteractionsCurrently();
  EXPECT_FALSE(probe->_interact_sign->enabled());
  EXPECT_FALSE(vc->confirmButtonSpriteRequest[static_cast<int>(ConfirmButtonType::Interact)]);
  EXPECT_EQ(probe->_up_interact_object, nullptr);

  door->_is_open = true;
  probe->ScanForInteractSigns(nullptr);
  EXPECT_TRUE(sign_is(VizuInteracter::SIGN_DOOR));
  EXPECT_TRUE(vc->GrabButtonSpriteRequest[static_cast<int>(GrabButtonType::Door)]);
  probe->SetEnableTalkHint(false);  // only the talk sign listens
  EXPECT_TRUE(probe->_interact_sign->enabled());
}

// Every state but a limited bounce forgets the door the hero stands at; back in his default state
// (after a hurt, a jump, a swing, the remote controls) he finds it again, with no new contact.
TEST_F(ProbeTest, BackInHisDefaultStateTheHeroFindsTheDoorHeStandsAt) {
  FunnelStart* door = DoorAtTheHero();
  door->_is_open = true;
  Step(2);
  probe->ScanForInteractSigns(nullptr);
  // Unless the door was found first, a null pointer after the state change would prove nothing.
  ASSERT_EQ(probe->_up_interact_object, door->gameObject());
  struct Case {
    VS left;
    VS back;
  };
  const Case cases[] = {{VS::HURT, VS::DEFAULT},
                        {VS::IN_AIR, VS::DEFAULT},
                        {VS::ATK_ONE, VS::DEFAULT},
                        {VS::REMOTE_CONTROLLED_NO_GRAV, VS::EXIT_REMOTE_CONTROLS}};
  for (const Case& c : cases) {
    // The cases share the same checks, so the trace tells which state failed.
    SCOPED_TRACE(static_cast<int>(c.left));
    hero->_GoToState(c.left, 0.f);
    EXPECT_EQ(probe->_up_interact_object, nullptr);
    EXPECT_FALSE(probe->_interact_sign->enabled());
    // No step runs between the two state changes, so the door is found again inside this call and
    // not through the physics.
    hero->_GoToState(c.back, 0.f);
    EXPECT_EQ(probe->_up_interact_object, door->gameObject());
    EXPECT_TRUE(probe->_interact_sign->enabled());
  }
}

TEST_F(ProbeTest, CheckpointsReturnWithTheirFacing) {
  const eng::Vec3 spot = Pos() + eng::Vec3(2, 0, 0);
  hero->transform().SetLocalScale(GL::flipped_x);
  probe->RecordCheckpoint(spot, 0, "keep", false);
  // Moved 20 units up so that the return shows in the position.
  hero->transform().SetPosition(spot + eng::Vec3(0, 20, 0));
  probe->ReturnToCheckpoint();
  EXPECT_EQ(Pos(), spot);
  EXPECT_EQ(hero->transform().localScale(), GL::flipped_x);  // "keep" keeps the facing

  probe->RecordCheckpoint(spot, 0, "right", false);
  // The hero still faces left here, so the recorded word has to override his present facing.
  probe->ReturnToCheckpoint();
  EXPECT_EQ(hero->transform().localScale(), eng::Vec3(1, 1, 1));
  probe->RecordCheckpoint(spot, 0, "left", false);
  probe->ReturnToCheckpoint();
  EXPECT_EQ(hero->transform().localScale(), GL::flipped_x);

  VizuInteracter::_Controller()->SetLevelName("q1_atai_well_03");
  // The checkpoint at the spot is still recorded, yet in this level the return goes to a fixed
  // place instead.
  probe->ReturnToCheckpoint();
  EXPECT_EQ(Pos(), eng::Vec3(64.5f, 118.f, 0.f));
}

TEST_F(ProbeTest, NumbersInQuickSuccessionStack) {
  Step(70);  // more than a second after anything shown on arrival
  probe->DisplayNumAboveHead(5, DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, false);
  Step(30);  // half a second
  DamageNumberLogic* second =
      probe->DisplayNumAboveHead(6, DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, false);
  // Half a second after the first number the second is raised from 1 to 2, so that they do not
  // cover each other.
  EXPECT_EQ(second->_offset_to_target.y, 2.f);
  DamageNumberLogic* combo =
      probe->DisplayNumAboveHead(7, DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, true);
  // The last argument marks a combo number, which stays at height 1 even right after another one.
  EXPECT_EQ(combo->_offset_to_target.y, 1.f);
  Step(70);
  // More than a second has passed, so the stacking starts again at 1.
  EXPECT_EQ(probe->DisplayNumAboveHead(8, DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, false)
                ->_offset_to_target.y,
            1.f);
  // 248 and 250 show as their own symbols.
  probe->DisplayNumAboveHead(250, DamageNumberLogic::DISPLAY_STYLE::HOVER, true);
  // A name without a plus means that the right sprite is off: 250 is one symbol and no row of
  // digits.
  EXPECT_EQ(LastNumberDigits(), "hud_sprites/84");
}

}  // namespace
}  // namespace qmtest
