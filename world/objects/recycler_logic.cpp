// RecyclerLogic: the price scan, the display's flicker, the sale's machinery and the payout.
#include "world/recycler_logic.h"

#include <algorithm>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "physics_combat/item_generator.h"
#include "world/objects/room_object_effects.h"

namespace {

using P = ParticleGenerator_C_PART;
// The light's resting colour, which _RestoreInteractiveCapability brings back after a sale's green
// or a refusal's red.
constexpr eng::Color kIdleLight{0, 1, 1, 0.7f};

// Gives null when the child does not exist, so a recycler built without some part still loads. The
// rest of the code tests each part before using it.
template <class T>
T* PartOn(eng::Transform& root, std::string_view child) {
  eng::Transform* t = root.Find(child);
  return t ? t->object()->GetComponent<T>() : nullptr;
}

}  // namespace

void RecyclerLogic::Awake() {
  base_transform = transform().Find("Base");
  sucker_transform = transform().Find("Sucker");
  chute_transform = transform().Find("Chute");
  sold_item_transform = transform().Find("SoldItem");
  sold_item_sprite = PartOn<eng::SpriteRenderer>(transform(), "SoldItem");
  light_sprite = PartOn<eng::SpriteRenderer>(transform(), "Light");
  price_display = PartOn<eng::RichText>(transform(), "Price");
}

// Sets the counters and the display back to "nothing offered". Both pending sums are cleared too,
// so no payout carries over from earlier use.
void RecyclerLogic::Initialize() {
  _prev_scanned_ITEM_ID = 0;
  _prev_scanned_ITEM_COUNT = 0;
  _goal_num_to_display = 0;
  _money_to_eject = 0;
  _backup_money = 0;
  if (price_display) price_display->SetText("--");
}

std::string RecyclerLogic::DisplayText() const { return price_display ? price_display->text() : ""; }

// ---- the scan ----

int RecyclerLogic::_SellablePrice() const {
  const SaveFile* save = QM2::save_file;
  // Item IDs below 5 have no price here. The same test keeps negative IDs away from the cast to
  // size_t, and the upper bound keeps the table index in range.
  if (!save || save->tool_hud_ID < 5 || static_cast<size_t>(save->tool_hud_ID) >= DB::ITEM_DEFS.size())
    return 0;
  const ItemGridLogic_ItemOrToolDef& def = DB::ITEM_DEFS[static_cast<size_t>(save->tool_hud_ID)];
  if (def.classification != ItemGridLogic_ITEM_CLASS::ITEM) return 0;
  if (def.commands && def.commands->find("NO_DISCARD") != std::string::npos) return 0;
  return def.price;
}

// Prices what the player holds while standing under the sucker. It runs every physics step, so it
// relies on two early returns, one here and one in SetPriceDisplay, to avoid restarting the
// flicker and its sound each time.
void RecyclerLogic::FixedUpdate() {
  if (!sucker_transform) return;
  const eng::Vec3 intake = sucker_transform->position();
  const bool player_under =
      eng::Physics2D::OverlapBox({intake.x, intake.y - 2.f}, {1.5f, 2.f}, 0.f, GL::mask_PLAYER) != nullptr;
  const int price = player_under ? _SellablePrice() : 0;
  // Nobody underneath and nothing sellable are handled alike: the display is cleared, which also
  // forgets the last scan.
  if (price <= 0) {
    SetPriceDisplay(0);
    return;
  }
  // The pointer can be followed without a test, because _SellablePrice gives a price above 0 only
  // when a save file exists.
  const SaveFile& save = *QM2::save_file;
  const std::span<int> counts = QM2::save_file->FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true);
  const int slot = save.tool_hud_DI;
  // A slot outside the counts is taken as 0 items, which leads to a total of 0 and a cleared
  // display.
  const int count =
      slot >= 0 && static_cast<size_t>(slot) < counts.size() ? counts[static_cast<size_t>(slot)] : 0;
  if (save.tool_hud_ID == _prev_scanned_ITEM_ID && count == _prev_scanned_ITEM_COUNT) return;
  _prev_scanned_ITEM_ID = save.tool_hud_ID;
  _prev_scanned_ITEM_COUNT = count;
  // The display shows the value of the whole stack: 3 items at 20 each show 60.
  SetPriceDisplay(count * price);
}

// ---- the display ----

void RecyclerLogic::SetPriceDisplay(int num_to_display) {
  // An unchanged total leaves the display alone, even when it comes from a different item.
  if (num_to_display == _goal_num_to_display) return;
  _goal_num_to_display = num_to_display;
  if (price_display) price_display->SetText("--");
  const eng::Vec3 at = base_transform ? base_transform->position() : transform().position();
  if (num_to_display != 0) {
    // The timer starts from zero so that the first random number waits its full interval. The
    // tween callback reads the goal when it runs, so an earlier tween that is still going also
    // ends on the newest total.
    _wait_timer = 0;
    if (QM2::sound_g)
      QM2::sound_g->PlayUncommonSfx("recycler_display", at, 1.f, 0.f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.25f, [this](float v) { _TweenPriceDisplay(v); })
        .SetHolder(QM2::OBJ_CLR_ON_LVL_LOAD);
  } else {
    if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("recycler_display", at, 1.f, 0.f, 1.3f, 0.f);
    // Without forgetting the scan, offering the same stack again would hit the early return in
    // FixedUpdate and the display would stay at "--".
    _prev_scanned_ITEM_ID = 0;
    _prev_scanned_ITEM_COUNT = 0;
  }
}

// Shows random numbers until the tween reaches 1, then the real total. A goal that has dropped to
// 0 in the meantime stops it, so "--" is not overwritten.
void RecyclerLogic::_TweenPriceDisplay(float time_in_tween) {
  if (!price_display || _goal_num_to_display == 0) return;
  if (time_in_tween >= 1.f) {
    price_display->SetText(std::to_string(_goal_num_to_display));
    return;
  }
  _wait_timer += eng::engine().time().deltaTime;
  // Limits how often the number changes. At 60 frames a second one frame adds about 0.017, so the
  // number changes on every second frame.
  if (_wait_timer <= 0.025f) return;
  _wait_timer = 0;
  price_display->SetText(std::to_string(eng::engine().random().Range(0, 99)));
}

// ---- recycling ----

void RecyclerLogic::InformStringEvent(const std::string&) {
  // Tries to sell the equipped item; the event's text is not used. Both refusals come before any
  // money is recorded, and the payout itself happens later in _ReleaseMoney.
  SaveFile* save = QM2::save_file;
  if (!save) return;
  // The picture of what is offered (an empty slot shows item 0's).
  if (sold_item_sprite && QM2::sprite_lib && save->tool_hud_ID >= 0 &&
      static_cast<size_t>(save->tool_hud_ID) < DB::ITEM_DEFS.size())
    sold_item_sprite->SetSprite(ItemGenerator::SpriteAt(
        QM2::sprite_lib->all_item_sprites, DB::ITEM_DEFS[static_cast<size_t>(save->tool_hud_ID)].graphic_id,
        "all_item_sprites"));
  // This limit is tested before SellToolEquippedItem, so a refusal for too many pickups on the
  // floor leaves the player's item unsold.
  const std::string pickups = QM2::item_gen ? QM2::item_gen->pickup_template : "Pickup";
  if (eng::engine().pools().HasPool(pickups) && eng::engine().pools().CountLive(pickups) > kMaxLivePickups) {
    _Refuse();
    return;
  }
  const int money = save->SellToolEquippedItem();
  if (money == 0) {
    _Refuse();
    return;
  }
  // A sale made while an earlier payout is pending goes to the backup sum. With 50 pending and 30
  // sold, the first release pays 50 and moves the 30 up, and the second release pays 30.
  if (_money_to_eject != 0)
    _backup_money += money;
  else
    _money_to_eject = money;
  const eng::Vec3 at = transform().position();
  auto& tweens = eng::engine().tweens();
  if (QM2::juicer && sucker_transform)
    QM2::juicer->J_ShakeAdvanced(sucker_transform, _SUCKER_ANCHOR, 0.4f, 0.0625f, 0, false, eng::Ease::Linear,
                                 nullptr, 0.f, true);
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::WOBBLE, 0.f);
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("recycler_processing", at, 1.f, 0.f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  if (QM2::juicer && sold_item_transform) {
    const eng::Vec3 player = QM2::vizu_script ? QM2::vizu_script->GetTransform()->position() : at;
    const eng::Vec3 offset = player - sold_item_transform->position();
    QM2::juicer->J_DisplaceTween(sold_item_transform, offset, 0.25f, eng::Ease::InQuad, 0.f, true);
  }
  if (QM2::juicer && base_transform)
    QM2::juicer->J_ShakeAdvanced(base_transform, {0, 0, 0}, 0.6f, 0.03125f, 0, false, eng::Ease::Linear,
                                 nullptr, 0.35f, true);
  // Either branch must end in _ReleaseMoney, since nothing else pays out. The fallback's 1.45 is
  // the wobble's 0.6 plus 0.85, so the money comes at the same moment without the juicer.
  if (QM2::juicer && chute_transform)
    QM2::juicer->J_RotateSineWobbleAdvanced(
        chute_transform, {0, 0, 0}, 0.6f, 3.f, 3, true, false, eng::Ease::Linear, [this] { _ReleaseMoney(); },
        0.85f);
  else
    tweens.DelayedCall(
        1.45f, [this] { _ReleaseMoney(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
  if (light_sprite) light_sprite->SetColor({0, 1, 0, 1});
  // The light returns to idle at 1.1 seconds, ahead of the payout at 1.45, so a further sale can
  // arrive while money is still pending.
  tweens.DelayedCall(
      1.1f, [this] { _RestoreInteractiveCapability(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
}

void RecyclerLogic::_Refuse() {
  if (QM2::juicer && sucker_transform)
    QM2::juicer->J_RotateSineWobble(sucker_transform, 0.4f, 5.f, 2, false, eng::Ease::Linear, nullptr, 0.f);
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("q1_door_locked_scifi", transform().position(), 1.f, 0.f, 1.2f, 0.f);
  if (light_sprite) light_sprite->SetColor({1, 0, 0, 1});
  eng::engine().tweens().DelayedCall(
      0.5f, [this] { _RestoreInteractiveCapability(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
}

void RecyclerLogic::_RestoreInteractiveCapability() {
  // Reached through a delayed call, by which time the recycler may be back in its pool.
  if (eng::engine().pools().IsRecycled(object()) || !light_sprite) return;
  if (QM2::juicer)
    QM2::juicer->J_ColorLerp(light_sprite, false, light_sprite->color(), kIdleLight, 0.25f, 0.f,
                             eng::Ease::Linear, nullptr, false, 0.f);
  else
    light_sprite->SetColor(kIdleLight);
}

// ---- the payout ----

void RecyclerLogic::_ReleaseMoney() {
  if (eng::engine().pools().IsRecycled(object())) return;
  const eng::Vec3 at = transform().position();
  if (QM2::juicer && chute_transform)
    QM2::juicer->J_ShakeAdvanced(chute_transform, {2.21f, -0.36f, 0}, 0.25f, 0.03125f, 0, false,
                                 eng::Ease::Linear, nullptr, 0.f, true);
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(209, at, 1.f, 0.f, 1.3f, 0.f);
  const eng::Vec3 chute = (chute_transform ? chute_transform->position() : at) + eng::Vec3{1.125f, 1.375f, 0};
  room_objects::Particles(P::Q1_CLOUD, chute, 1, {1, 1});
  if (QM2::item_gen)
    QM2::item_gen->SpawnPickups(PickupLogic_PICKUP_CLASS::Q1_RAI, _money_to_eject, chute,
                                _money_to_eject > 90);
  if (QM2::save_file)
    QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::RECYCLER_GAINS, _money_to_eject, kGainsCap);
  // Moves the waiting sum up for the next release, or leaves 0, which tells the next sale that
  // nothing is pending.
  _money_to_eject = _backup_money;
  _backup_money = 0;
}
