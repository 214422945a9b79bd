// The hero eats, drinks and eats from boxes (a timed state whose countdown the tool button speeds
// up), and cooks at a fire: the cooking state, its recovery, and the animation events that move the
// item through the pan.
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "town/cooking_interface_logic.h"
#include "ui/vizu_timer_logic.h"

using VS = VizuLogicOne::VIZU_STATE;

namespace {

// An item sprite position in the pan (pixels), for the animation's frame codes.
struct PanPosition {
  // x and y count sprite pixels, 16 to a world unit; _SetItemSpritePosForCooking divides them
  // before use.
  float x, y;
  bool post_cook;  // sized by the cooked item
  bool turn_36;    // the sprite turns a further 36 degrees
  int sound = -1;  // a common sound at the hero
  float pitch = 1;
  bool shrink = false;  // the item sprite then disappears
};

// The table is built on the first call and then shared. Its keys view string literals, which live
// as long as the program, so lookups by message cannot dangle. A key built from a temporary string
// would.
const std::unordered_map<std::string_view, PanPosition>& PanPositions() {
  static const std::unordered_map<std::string_view, PanPosition> table{
      {"57a", {19.5f, 3.5f, false, false}},
      {"59a", {19.5f, 3.5f, false, false}},
      {"56g", {19.5f, 3.5f, false, false}},
      {"58a", {19.5f, 3.5f, false, false}},
      {"57b", {18.5f, 2.5f, false, false, 207, 1.4f}},
      {"57c", {17.5f, 2.5f, false, false}},
      {"57d", {17.5f, 2.5f, false, false}},
      {"57e", {17.5f, 7.5f, false, true}},
      {"57f", {19.5f, 12.5f, false, true}},
      {"57g", {19.5f, 13.5f, false, true}},
      {"57h", {19.5f, 10.5f, false, true}},
      {"57i", {19.5f, 5.5f, false, true}},
      {"57j", {19.5f, 2.5f, false, false}},
      {"58q", {19.5f, 2.5f, false, false}},
      {"58b", {18.5f, 3.5f, false, false}},
      {"58o", {18.5f, 3.5f, false, false}},
      {"58p", {18.5f, 3.5f, false, false}},
      {"59b", {18.5f, 3.5f, false, false}},
      {"58c", {16.5f, 3.5f, false, false}},
      {"58d", {16.5f, 3.5f, false, false}},
      {"58e", {16.5f, 3.5f, false, false}},
      {"59c", {16.5f, 3.5f, false, false}},
      {"58f", {15.5f, 3.5f, false, false}},
      {"58h", {15.5f, 3.5f, false, false}},
      {"58j", {15.5f, 3.5f, false, false}},
      {"58g", {14.5f, 4.5f, false, false}},
      {"58i", {15.5f, 2.5f, false, false, 211}},
      {"58k", {14.5f, 3.5f, false, false}},
      {"58m", {14.5f, 3.5f, false, false}},
      {"58l", {13.5f, 3.5f, false, false}},
      {"58n", {15.5f, 2.5f, false, false}},
      {"56f", {18.5f, 2.5f, false, false}},
      {"56h", {18.5f, 2.5f, false, false}},
      {"56i", {16.5f, 1.5f, false, false}},
      {"59d", {12.5f, 5.5f, false, false}},
      {"59e", {12.5f, 6.5f, true, false}},
      {"59o", {16.5f, 5.5f, true, false}},
      {"59p", {19.5f, 2.5f, true, false}},
      {"59q", {19.5f, 3.5f, true, false}},
      {"59v", {18.5f, 3.5f, true, false}},
      {"59t", {16.5f, 3.5f, true, false}},
      {"59s", {18.5f, 3.5f, true, false, 34, 1.f, true}},
      {"59u", {15.5f, 4.5f, true, false, 34}},
  };
  return table;
}

// At 0.02 s a tick this leaves about 0.12 s between using up the item and leaving the state, time
// for the sprite to vanish and the jingle to start.
constexpr int kMealEndTicks = 6;  // the item is used up with this many ticks left

}  // namespace

// Runs once a frame for eating, drinking and a third state, which gets its own chewing sound. Time
// is turned into ticks, the ticks drive the timer and the item's size, and two thresholds end the
// meal: the item is used up at kMealEndTicks and the state is left at 0.
void VizuLogicOne::_STATE_EatOrDrink() {
  const float dt = eng::time().deltaTime;
  velocity.x *= vizu_tools::Drag(0.85f, dt);
  // This test comes before the countdown, so a meal given up in this frame cannot also reach
  // UsedUpItem below.
  if (_control && (_control->UP_DOWN_AXIS <= -0.95f || _control->CROUCH_HELD)) {
    // Abandoned: the item is kept.
    _MoveCancelations(true, true);
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  _frames_until_eat_finish_HELPER += dt;
  // One call takes off at most one tick, and the surplus waits in the helper. A 0.03 s frame takes
  // one tick and carries 0.01 s over to the next.
  if (_frames_until_eat_finish_HELPER >= 0.02f) {
    _frames_until_eat_finish_HELPER -= 0.02f;
    --_frames_until_eat_finish;
  }
  _consuming_food_effects_timer -= dt;
  // The bar fills when the item is used up, not when the state ends. With a maximum of 100, 56
  // ticks left show 1 - 50/100 = 0.5 and 6 left show 1. The check on the maximum prevents a
  // division by zero.
  if (_vizu_timer && _max_frames_to_finish_eat > 0)
    _vizu_timer->DisplayTimer(1.f - static_cast<float>(_frames_until_eat_finish - kMealEndTicks) /
                                        static_cast<float>(_max_frames_to_finish_eat));
  const bool eating = _curr_state_enum == VS::EATING_STATE;
  if (_consuming_food_effects_timer <= 0.f) {
    const int chew = eating ? 131 : _curr_state_enum == VS::DRINKING_STATE ? 130 : 201;
    vizu_tools::Gsfx(chew, GL::M_RandomPitch(1.f, 0.1f), 1);
    // Adding 0.3 instead of setting it keeps the overshoot, so the sounds hold their average
    // rhythm at uneven frame rates.
    _consuming_food_effects_timer += 0.3f;
  }
  // Food shrinks with the ticks left: 49 give a scale of 0.99, 25 give 0.75 and 14 give 0.64.
  // Below that the size is left alone until the disappearing effect takes over.
  if (eating && _item_sprite && _frames_until_eat_finish < 50 && _frames_until_eat_finish > 13) {
    const float s = 0.5f + 0.5f * (static_cast<float>(_frames_until_eat_finish) / 50.f);
    _item_sprite->transform().SetLocalScale({s, s, _item_sprite->transform().localScale().z});
  }
  // The test is <= because a speed-up can jump over the exact value, for example from 9 to 5. The
  // flag is needed because the condition stays true in the following frames, which would otherwise
  // use up another item and count another meal.
  if (_frames_until_eat_finish <= kMealEndTicks && !_finished_consuming) {
    _finished_consuming = true;
    vizu_tools::Gsfx(132, GL::M_RandomPitch(1.f, 0.1f), 1);
    _ItemSpriteOperations(eating ? ITEM_SPRITE_OP::DISAPPEAR_SHRINK : ITEM_SPRITE_OP::DISAPPEAR_FADE);
    _last_item_consumed_time = eng::time().time;
    if (_vizu_timer) _vizu_timer->Jingle();
    if (QM2::save_file) {
      QM2::save_file->UsedUpItem();
      QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::EAT_COUNT, 1, 9999);
    }
  }
  if (_frames_until_eat_finish <= 0) _GoToState(VS::DEFAULT, 0.f);
}

void VizuLogicOne::_SpeedUpEatingProcess() {
  if (_curr_state_enum != VS::DRINKING_STATE && QM2::juicer && _sprite_transform)
    QM2::juicer->J_ShakeAdvanced(_sprite_transform, _sprite_transform->localPosition(), 0.05f, 0.03125f, 2,
                                 false, eng::Ease::Linear, nullptr, 0.f, true);
  if (QM2::p_g && _item_sprite)
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::SPARK_DROPS,
                                      _item_sprite->transform().position(), 0, {0.f, 0.f}, DIRECTION::UP,
                                      std::string("00ffff"), false);
  // Four ticks are 0.08 s of the normal countdown. The result may drop below zero, which the <=
  // tests in _STATE_EatOrDrink allow for; they finish the meal on its next run.
  _frames_until_eat_finish -= 4;
  // Bringing the timer forward makes the next chewing sound come sooner, so the sounds quicken
  // along with the meal.
  _consuming_food_effects_timer -= 3.f * eng::time().fixedDeltaTime;
}

void VizuLogicOne::_SetItemSpritePosForCooking(float offset_x_in_pixels, float offset_y_in_pixels,
                                               bool use_post_cook_setting) {
  if (!_item_sprite) return;
  // Without a cooking interface, 0.5 cancels the -0.5 below and the y offset applies unchanged.
  float r = 0.5f;
  if (_cook_interface)
    r = use_post_cook_setting ? _cook_interface->successful_cooked_item_size
                              : _cook_interface->_item_being_cookeds_radius;
  // Adding r keeps the point r below the centre at one height for items of different sizes. For y
  // = 3.5, r = 0.5 gives 0.21875 and r = 0.25 gives -0.03125, so a smaller item's centre sits
  // lower.
  _item_sprite->transform().SetLocalPosition(
      {offset_x_in_pixels / 16.f, offset_y_in_pixels / 16.f - 0.5f + r, 0.f});
}

// Both the item id and its graphic index are checked against their tables; if either is out of
// range, the sprite keeps its former picture.
void VizuLogicOne::_ShowItemOnItemSprite(int item_id) {
  if (!_item_sprite || !QM2::sprite_lib || item_id < 0 || item_id >= static_cast<int>(DB::ITEM_DEFS.size()))
    return;
  const auto& sprites = QM2::sprite_lib->all_item_sprites;
  const int graphic = DB::ITEM_DEFS[item_id].graphic_id;
  if (graphic >= 0 && graphic < static_cast<int>(sprites.size())) _item_sprite->SetSprite(sprites[graphic]);
}

// Holds the hero still and puffs a cloud near the item every half second. The cooking itself
// advances through _CookingStringEvent, not here.
void VizuLogicOne::_STATE_Cooking() {
  velocity.x = 0.f;
  momentum.x = 0.f;
  _dust_timer += eng::time().deltaTime;
  if (_dust_timer >= 0.5f) {
    _dust_timer -= 0.5f;
    if (QM2::p_g && _item_sprite) {
      const float x = _item_sprite->transform().position().x + eng::engine().random().Range(-0.4f, 0.4f);
      QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD,
                                        {x, transform().position().y, 0.f}, -1, {0.5f, 0.5f}, DIRECTION::UP,
                                        std::string("ffffff"), false);
    }
  }
  // A way out for a cooking state that no other transition has ended after 25 seconds.
  if (_wait_time > 25.f) _GoToState(VS::DEFAULT, 0.f);
}

// The recovery after cooking is the tools' recovery; its own routine tells that the hero still cooks.
void VizuLogicOne::_STATE_CookingRecovery() { _STATE_FiredRecovery(); }

// Looks the message up among the frame codes first, then among the named events. The result tells
// the caller whether the message belonged to cooking; false means nothing was done.
bool VizuLogicOne::_CookingStringEvent(const std::string& message) {
  const eng::Vec3 at = transform().position();
  auto sound_at_hero = [&](int slot, float pitch) {
    if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(slot, at, 1.f, 0.f, pitch, 0.f);
  };
  // The pointer is null when there is no item sprite, so each direct use of it has to be guarded.
  eng::Transform* item = _item_sprite ? &_item_sprite->transform() : nullptr;
  auto set_angle = [&](float z) {
    if (item) item->SetLocalEulerAngles({0.f, 0.f, z});
  };
  auto wobble = [&] {
    if (QM2::juicer && item)
      QM2::juicer->J_ScaleSineWobble(item, 0.25f, 0.5f, 2, eng::Ease::Linear, nullptr, 0.f);
  };
  if (auto found = PanPositions().find(message); found != PanPositions().end()) {
    const PanPosition& p = found->second;
    _SetItemSpritePosForCooking(p.x, p.y, p.post_cook);
    // The turn is added to the current angle, so it builds up: the five codes 57e to 57i, played
    // once each, make 180 degrees. The success and failure events set the angle back to 0.
    if (p.turn_36 && item) set_angle(item->localEulerAngles().z + 36.f);
    if (p.sound >= 0) sound_at_hero(p.sound, p.pitch);
    if (p.shrink) _ItemSpriteOperations(ITEM_SPRITE_OP::DISAPPEAR_SHRINK);
    return true;
  }
  if (message == "pull_out_item_to_cook") {
    _ItemSpriteOperations(ITEM_SPRITE_OP::TAKE_OUT_TO_COOK);
  } else if (message == "fancy_pan_anim") {
    // The toss is skipped when cooking is almost finished. Otherwise clip 90 is picked in 40% of
    // cases and 91 in the rest, then rewound so that a repeated pick starts from its beginning.
    if (_cook_interface && !_cook_interface->AlmostFinished()) {
      _PlayAnim(eng::engine().random().Chance(0.4f) ? 90 : 91);
      if (_anim) _anim->Restart(0.f);
    }
  } else if (message == "pan_success") {
    // The third argument selects the cooked item's size, matching the sprite that is swapped in
    // below.
    _SetItemSpritePosForCooking(12.5f, 6.5f, true);
    sound_at_hero(209, 1.f);
    set_angle(0.f);
    if (_cook_interface) _ShowItemOnItemSprite(_cook_interface->_created_item_ID_on_success);
    wobble();
    if (QM2::p_g && item)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, item->position(), 1, {0.7f, 0.7f},
                                        DIRECTION::UP, std::string("ffffff"), false);
  } else if (message == "poof_fail") {
    if (_cook_interface) _ShowItemOnItemSprite(_cook_interface->_created_item_ID_on_failure);
    if (QM2::juicer && item) QM2::juicer->J_LingeringSmoke(item->position(), 1.f, 1.f, 5.f, "000000", false);
    set_angle(0.f);
    wobble();
    sound_at_hero(208, 1.f);
  } else if (message == "good_job_cooking") {
    // Getting back the same item that went into the pan counts as mediocre, even when the flag is
    // not set.
    const bool mediocre = _cook_interface && (_cook_interface->_play_mediocre_sfx ||
                                              _cook_interface->_created_item_ID_on_success ==
                                                  _cook_interface->_item_ID_being_cooked);
    vizu_tools::Gsfx(mediocre ? 212 : 210, 1.f, 2);
    _ItemSpriteOperations(ITEM_SPRITE_OP::DISAPPEAR_SHRINK);
  } else {
    return false;
  }
  return true;
}
