// The hero's small shared operations: stamina, the stick-driven horizontal speed, cancelling a tool,
// the body box shapes, the routine groups, the wake-up sequence, the failed ledge drop, the limit
// break's cost, the 0.02-second tick and the visual effects.
#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "script/director_logic.h"
#include "town/cooking_interface_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/map_name_logic.h"
#include "ui/stamina_hud_logic.h"

namespace {

float Dt() { return eng::time().deltaTime; }
float Now() { return eng::time().time; }
eng::Color Hex(std::string_view hex) { return GL::C_HexToColor(hex, 255); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stamina

void VizuLogicOne::_UseUpStamina(float amount, bool skip_cost) {
  // A skipped cost also leaves stamina_stun as it was.
  if (skip_cost) return;
  // There is no floor here: 10 stamina less a cost of 30 is stored as -20, and _EnoughStamina then
  // refuses until the value is back at its limit.
  QM2::vizu_interacter->stats.stamina -= amount;
  // The stun is set, not added, so repeated costs restart it instead of piling up. The
  // accessibility flag halves it from 2 to 1.
  stamina_stun = ACCESS_ENERGY_DELAY ? 1.f : 2.f;
}

// Tests against the fixed STAMINA_ACTION_LIMIT, not the cost of the coming action, and takes
// nothing itself; _UseUpStamina does the paying. The test flag refills the bar and always passes.
bool VizuLogicOne::_EnoughStamina(bool use_fx) {
  VizuStats& stats = QM2::vizu_interacter->stats;
  if (TestMgr::bStamina) {
    stats.stamina = stats.max_stamina;
    return true;
  }
  const bool enough = stats.stamina >= STAMINA_ACTION_LIMIT;
  // The bar and sprite flash only on a refusal, and only if the caller asked for it, so silent
  // checks can pass false.
  if (use_fx && !enough) {
    if (QM2::hud_stamina) QM2::hud_stamina->J_FlashStaminaBar();
    _FlashSprite(Hex("b7b6b6"), 0.5f, 2);
  }
  return enough;
}

void VizuLogicOne::_IncurLimitBreakCost() {
  VizuStats& stats = QM2::vizu_interacter->stats;
  // With 3 points the cost is 2 and 1 is left; with 1 point it is 0; with 9 it is the full 4 and 5
  // are left.
  const int cost = stats.hp < 5 ? stats.hp - 1 : 4;  // the cost never takes the last point
  stats.hp -= cost;
  if (QM2::hud_heart) QM2::hud_heart->J_UpdateHealth(stats.hp, stats.max_hp, false, false);
  // Shows the cost really taken, which may be less than 4.
  QM2::vizu_interacter->DisplayNumAboveHead(cost, DamageNumberLogic::DISPLAY_STYLE::VIZU_DAMAGE, true);
}

// ---------------------------------------------------------------------------------------------
// Movement

int VizuLogicOne::_MovementVx(float max_state_speed, float acceleration, float rest_drag, bool vary_ctrl_spd,
                              bool allow_quick_reversal) {
  // Changes velocity.x from the stick and returns the side pushed: 1 right, -1 left, 0 at rest.
  // _STATE_Grab compares that side with the facing to choose between its animations.
  const float a = _control->LEFT_RIGHT_AXIS;
  const float dt = Dt();
  int answer = 0;
  if (std::fabs(a) < 0.1f) {
    // The drag is given per 0.02 seconds and scaled by the frame time: with 0.6, a 0.02-second
    // frame keeps 0.6 of the speed and a 0.04-second frame keeps 0.36. The slowdown is thus the
    // same at any frame rate.
    velocity.x *= std::pow(rest_drag, 50.f * dt);
    // Multiplying alone would only creep towards zero, so a tiny rest is cut off.
    if (std::fabs(velocity.x) < 0.01f) velocity.x = 0.f;
    return 0;
  }
  if (a > 0) {
    velocity.x += acceleration * dt;
    // Drops what is left of the opposite speed at once: at -3 with a step of 0.5 the result is 0,
    // not -2.5. Without the flag the hero has to brake through zero first.
    if (allow_quick_reversal) velocity.x = std::max(velocity.x, 0.f);
    answer = 1;
  } else {
    velocity.x -= acceleration * dt;
    if (allow_quick_reversal) velocity.x = std::min(velocity.x, 0.f);
    answer = -1;
  }
  // Also cuts down a higher speed brought in from an earlier state, in a single call.
  velocity.x = std::clamp(velocity.x, -max_state_speed, max_state_speed);
  // Comes after the clamp and on each call, so a half-tilted stick settles below the maximum. At
  // 0.5 a 0.02-second frame halves the speed; at full tilt the factor is 1.
  if (vary_ctrl_spd) velocity.x *= std::pow(std::fabs(a), 50.f * dt);  // a tilted stick walks slower
  return answer;
}

// Clears what a tool leaves behind: the head hitbox, the aim reticule and the item sprite. It does
// not change the state, so callers such as PUT_AWAY_FISH_ROD follow it with _GoToState.
void VizuLogicOne::_MoveCancelations(bool play_putaway_sfx, bool wobble_vizu) {
  if (play_putaway_sfx && QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(173, 1.f, 1.f, 2);
  if (wobble_vizu && QM2::juicer)
    QM2::juicer->J_ScaleSineWobble(_sprite_transform, 0.4f, 0.1f, 2, eng::Ease::Linear, nullptr, 0.f);
  if (_hitbox_head) _hitbox_head->Deactivate(0.f);
  if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(false);
  _ItemSpriteOperations(ITEM_SPRITE_OP::DISAPPEAR_SHRINK);
}

// ---------------------------------------------------------------------------------------------
// The body box

namespace {

// Size and offset belong together: the offset lowers a shorter box so that the feet stay in place.
struct BodyShape {
  eng::Vec2 size, offset;
};
// Body box shapes by configuration number (the map body, 10, is the circle collider).
const BodyShape* ShapeOf(int configuration) {
  // The bottom edge is the offset minus half the height. Standing gives -0.719, crouching -0.1563
  // - 0.5625 = -0.719 and rolling -0.28 - 0.4375 = -0.718, so changing between them does not lift
  // the hero. The narrow box is centred, with its bottom at -0.4375.
  static const BodyShape standing{{0.5625f, 1.4375f}, {0.f, 0.f}};
  static const BodyShape crouching{{0.5625f, 1.125f}, {0.f, -0.1563f}};
  static const BodyShape rolling{{0.5625f, 0.875f}, {0.f, -0.28f}};
  static const BodyShape narrow{{0.25f, 0.875f}, {0.f, 0.f}};
  switch (configuration) {
    case 0:
      return &standing;
    case 1:
      return &crouching;
    case 2:
      return &rolling;
    case 4:
      return &narrow;
    default:
      // An unlisted number gives no shape, and the caller then keeps its earlier goal.
      return nullptr;
  }
}

}  // namespace

void VizuLogicOne::_GrowPlatboxToGoal() {
  // An injured hero (tag "player_injured") checks the room against ground and liftables only; else
  // foes count as well.
  const bool injured = object()->CompareTag(GL::tag_player_injured);
  // The two masks must follow the same tag test, or an injured hero would be stopped by foes on
  // some sides and not on others.
  const int sides = injured ? GL::mask_GROUND_LIFTABLE : GL::mask_GROUND_LIFTABLE_ENEMY;
  const int below = injured ? GL::mask_GROUND_LIFTABLE_OWP : GL::mask_GROUND_LIFTABLE_OWP_ENEMY;
  GL::C_SetHitbox(_platbox, _goal_hitbox_size, _goal_hitbox_offset, sides, below, sides, 0.2f, 0.015f, 0.01f,
                  true);
}

// Compares the size and not the offset; a missing box counts as not there yet.
bool VizuLogicOne::_PlatboxHasGoal() const { return _platbox && _platbox->size() == _goal_hitbox_size; }

// Switches between two bodies: number 10 uses the circle collider on a Dynamic rigidbody, the
// other numbers use the box on a Kinematic one. One collider is disabled whenever the other is
// enabled. For the box, the goal fields are set first, because the hurtbox, the growth and
// _PlatboxHasGoal all read them.
void VizuLogicOne::_SetHitboxConfiguration(int configuration) {
  // For a box shape this stays raised until the goal is reached; the shrinking branch below lowers
  // it at once, the growing branch leaves it for the retry.
  _need_to_change_hitbox = true;
  if (configuration == 10) {
    if (_cc) _cc->SetEnabled(true);
    if (_platbox) _platbox->SetEnabled(false);
    if (_rb) _rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
    if (_interacter_box) _interacter_box->SetSize({0.5625f, 0.8f});
    return;
  }
  if (_cc) _cc->SetEnabled(false);
  if (_platbox) _platbox->SetEnabled(true);
  if (_rb) {
    // Speed left from the Dynamic body is cleared before the switch, so the Kinematic body does
    // not start out with it.
    if (_rb->bodyType() == eng::RigidbodyType2D::Dynamic) _rb->SetVelocity({0.f, 0.f});
    _rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
  }
  if (const BodyShape* shape = ShapeOf(configuration)) {
    _goal_hitbox_size = shape->size;
    _goal_hitbox_offset = shape->offset;
  }
  if (_hurtbox) {
    // The hurtbox takes the goal size immediately, even while the body box is still held small by
    // the room.
    _hurtbox->SetColliderSize(_goal_hitbox_size, _goal_hitbox_offset);
    _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::HIDE;
  }
  if (!_platbox) return;
  const eng::Vec2 now = _platbox->size();
  // Shrinking needs no room check, but both sides must be no larger. Standing to crouching passes;
  // narrow to rolling has equal height but grows from 0.25 to 0.5625 in width, so it takes the
  // other branch.
  if (_goal_hitbox_size.y <= now.y && _goal_hitbox_size.x <= now.x) {
    _platbox->SetSize(_goal_hitbox_size);
    _platbox->SetOffset(_goal_hitbox_offset);
    _need_to_change_hitbox = false;
  } else {
    // Larger: grown as far as the room allows; the fixed step retries until it fits.
    _GrowPlatboxToGoal();
    // Keeps the hero counted as grounded while the box changes; InformEvent reads this same flag
    // to choose between standing and falling.
    if (_mover2) _mover2->collision_info.below = true;
  }
  if (_interacter_box) {
    // Copied from the body box and not from the goal, so it matches the size reached so far.
    _interacter_box->SetSize(_platbox->size());
    _interacter_box->SetOffset(_platbox->offset());
  }
}

// ---------------------------------------------------------------------------------------------
// Routine groups and small sequences

bool VizuLogicOne::_InWaterState() {
  // Goes by the running routine, not by the submerged fraction, which lets TOUCH_WATER use
  // different limits for entering and leaving.
  return _RoutineIs(&VizuLogicOne::_STATE_FloatOnWater) || _RoutineIs(&VizuLogicOne::_STATE_DivedIntoWater) ||
         _RoutineIs(&VizuLogicOne::_STATE_WaterDash) || _RoutineIs(&VizuLogicOne::_STATE_Drowning);
}

bool VizuLogicOne::_InNonGravityState() {
  return _RoutineIs(&VizuLogicOne::_STATE_ClimbingLadder) || _RoutineIs(&VizuLogicOne::_STATE_MapWalking) ||
         _RoutineIs(&VizuLogicOne::_STATE_ComboedDevoured) ||
         _RoutineIs(&VizuLogicOne::_STATE_RC_MovementNoGravity) ||
         _RoutineIs(&VizuLogicOne::_STATE_Hovering) || _RoutineIs(&VizuLogicOne::_STATE_Sleeping);
}

bool VizuLogicOne::_AttemptFlyOutOfAir() {
  // Falling and leaping allow it at once. An aerial attack allows it only after _wait_time has
  // risen above zero, so a wait that starts at zero or below holds it back first.
  if (_RoutineIs(&VizuLogicOne::_STATE_InAir) || _RoutineIs(&VizuLogicOne::_STATE_Leap)) return true;
  return (_RoutineIs(&VizuLogicOne::_STATE_AerialAttack) ||
          _RoutineIs(&VizuLogicOne::_STATE_LeapAerialAttack)) &&
         _wait_time > 0.f;
}

// Meant to be polled: _misc_count is the step and _wait_time the time within it. Waking runs 0 to
// 1, then reports true after a further 4.8 seconds, about 5.8 in all. Steps 2 and 3 play their
// animation and keep answering false.
bool VizuLogicOne::_CanExitSleepingState() {
  switch (_misc_count) {
    case 0:
      if (_wait_time > 1.f) {
        // Restarted so that the 4.8 seconds of the next step are counted from this animation and
        // not from falling asleep.
        _wait_time = 0.f;
        _misc_count = 1;
        _PlayAnim(120);
      }
      return false;
    case 1:
      return _wait_time > 4.8f;
    case 2:
      if (_wait_time > 1.f) {
        _wait_time = 0.f;
        _misc_count = 3;
        _PlayAnim(122);
        if (QM2::map_name) QM2::map_name->FadeOutName();
      }
      return false;
    // Step 3 ends up here, so the poll stays false after the second animation.
    default:
      return false;
  }
}

// Feedback for a refused drop: flash, sound and wobble, with the state left alone.
void VizuLogicOne::_FailLedgeDrop() {
  _FlashSprite(Hex("b7b6b6"), 0.25f, 1);
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(155, transform().position(), 1.f, 0.f, 1.3f, 0.f);
  if (QM2::juicer)
    QM2::juicer->J_ScaleSineWobbleAdvanced(_sprite_transform, {1, 1, 1}, 0.125f, 0.1f, 1, 1, true,
                                           eng::Ease::Linear, nullptr, 0.f, 0.f);
}

bool VizuLogicOne::_WallInGalesWay(bool scan_right) {
  // Callers of this form need just yes or no, so the helper's result is reduced to a bool.
  return static_cast<bool>(_WallInGalesWay_Helper(scan_right));
}

// Turns frame time into counts of 0.02 seconds, at most one per call. Two frames of 0.015 reach
// 0.03: the count rises by one and 0.01 is carried over, so no time is lost.
void VizuLogicOne::_IncreaseMiscCount() {
  _misc_count_HELPER += Dt();
  if (_misc_count_HELPER >= 0.02f) {
    _misc_count_HELPER -= 0.02f;
    ++_misc_count;
  }
}

// ---------------------------------------------------------------------------------------------
// Effects

void VizuLogicOne::_GroundImpactDust() {
  // At most one pair of puffs per 0.1 seconds, however often impacts are reported.
  if (Now() - _prev_impact_dust_time < 0.1f) return;
  _prev_impact_dust_time = Now();
  // The -1 switches the splash off, so a hero who is even partly in water raises nothing here.
  _EmitDustOrWaterParticle(-0.3f, -0.75f, DIRECTION::LEFT, -1, 0.f, 1);
  _EmitDustOrWaterParticle(0.3f, -0.75f, DIRECTION::RIGHT, -1, 0.f, 1);
}

void VizuLogicOne::_EmitDustOrWaterParticle(float offset_x, float offset_y, DIRECTION dir,
                                            int water_splash_intensity, float water_offset_x,
                                            int num_h20_parts_4_dash) {
  // Out of water a cloud appears at the given offset. In water that offset is ignored and a ray
  // looks for the surface, where the splash is placed.
  if (!QM2::p_g) return;
  const eng::Vec3 p = transform().position();
  if (_percent_submersed_in_water <= 0.f) {
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, {p.x + offset_x, p.y + offset_y, 0},
                                      -1, {0.7f, 0.7f}, dir, GL::white_color, false);
    return;
  }
  if (water_splash_intensity == -1) return;
  // The ray starts 2 above the hero and runs 4 down, so a surface up to 2 above or below is found.
  const eng::Vec2 from{p.x + water_offset_x, p.y + 2.f};
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, {0.f, -1.f}, 4.f, GL::mask_WATER);
  if (!hit) return;
  // Stays in use when the object hit has no IWaterBody to name its own colour.
  std::string color = WaterLogic_default_water_splash_color;
  if (IWaterBody* water = hit.collider->object()->GetComponent<IWaterBody>())
    color = water->WaterSplashColorString();
  // The surface height comes from the ray: from 7 with a distance of 1.5 it is 5.5.
  const eng::Vec3 at{from.x, from.y - hit.distance, 0.f};
  QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::ANIM_WATER_SPLASH, at, water_splash_intensity,
                                    {0, 0}, dir, color, false);
  // Strong splashes also throw up small bits; num_h20_parts_4_dash sets their number and has no
  // effect below intensity 3.
  if (water_splash_intensity >= 3)
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, at, num_h20_parts_4_dash,
                                      {0, 0}, DIRECTION::UP, color, false);
}

void VizuLogicOne::_FX_SprintGlowing() {
  // Tested again on every repeat, because the method hands itself to the tween as its callback.
  // The glow therefore stops by itself once a scene is directed or the sprint ends.
  if (QM2::director && QM2::director->is_directing) return;
  // Walking on the map has no sprint routine of its own, so there the flag decides.
  const bool sprinting = _RoutineIs(&VizuLogicOne::_STATE_Sprinting) ||
                         (_is_sprinting && _RoutineIs(&VizuLogicOne::_STATE_MapWalking));
  if (!sprinting || !QM2::juicer || !_sprite) return;
  // The glow repeats for as long as the sprint lasts.
  QM2::juicer->J_ColorLerp(
      _sprite, true, eng::Color::White(), Hex("b7b6b6"), 0.25f, 0.f, eng::Ease::Linear,
      [this] { _FX_SprintGlowing(); }, true, 1.f);
}

void VizuLogicOne::_PulseSpriteColor(eng::Color pulse_color) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(129, transform().position(), 1.f, 0.f, 0.75f, 0.f);
  if (!QM2::juicer || !_sprite) return;
  // Starts from the sprite's present colour, so the pulse does not begin with a jump.
  QM2::juicer->J_ColorLerp(_sprite, true, _sprite->color(), pulse_color, 0.4f, 0.f, eng::Ease::Linear,
                           nullptr, false, 0.f);
  // The way back starts at the colour the first tween ends on and finishes at white.
  QM2::juicer->J_ColorLerp(_sprite, true, pulse_color, eng::Color::White(), 0.4f, 0.8f, eng::Ease::Linear,
                           nullptr, false, 0.f);
}

void VizuLogicOne::_ItemSpriteOperations(ITEM_SPRITE_OP item_sprite_operation) {
  if (!_item_sprite) return;
  eng::Object* item = _item_sprite->object();
  eng::Transform& t = item->transform();
  eng::Tweens& tw = eng::engine().tweens();
  // Colour and rotation are reset along with the position because a fade leaves the sprite at
  // alpha 0; growing it alone would show nothing.
  auto show = [&](eng::Vec3 local_position) {
    t.SetLocalPosition(local_position);
    t.SetLocalEulerAngles({0, 0, 0});
    _item_sprite->SetColor(eng::Color::White());
    tw.Scale(item, {1, 1, 1}, 0.1f);
  };
  switch (item_sprite_operation) {
    case ITEM_SPRITE_OP::TAKE_OUT_TO_CONSUME:
      _item_sprite->SetSortingOrder(51);
      _item_sprite->SetSortingLayerID(GL::sort_layer_game_objects);
      show({0.25f, 0.f, 0.f});
      break;
    case ITEM_SPRITE_OP::DISAPPEAR_SHRINK:
      _item_sprite->SetSortingOrder(51);
      // Already hidden by scale, so no new tween is started.
      if (t.localScale() != eng::Vec3{0, 0, 0}) tw.Scale(item, {0, 0, 0}, 0.1f);
      break;
    case ITEM_SPRITE_OP::DISAPPEAR_FADE:
      _item_sprite->SetSortingOrder(51);
      if (_item_sprite->color().a != 0.f) {
        // The tween calls these functions after this method has returned, so they hold a copy of
        // the pointer.
        eng::SpriteRenderer* s = _item_sprite;
        tw.AlphaTo(
            item, [s] { return s->color(); }, [s](eng::Color c) { s->SetColor(c); }, 0.f, 0.1f);
      }
      break;
    case ITEM_SPRITE_OP::DISPLAY_OVER_HEAD:
      _item_sprite->SetSortingOrder(51);
      _item_sprite->SetSortingLayerID(GL::sort_layer_fg_effects);
      show({0.f, 1.375f, 0.f});
      break;
    case ITEM_SPRITE_OP::TAKE_OUT_TO_COOK: {
      // Drawn at 49 instead of the 51 used by the other operations.
      _item_sprite->SetSortingOrder(49);
      _item_sprite->SetSortingLayerID(GL::sort_layer_game_objects);
      // Without a cooking interface the id is -1, which fails the range test and leaves the sprite
      // as it is.
      const int id = _cook_interface ? _cook_interface->_item_ID_being_cooked : -1;
      if (QM2::sprite_lib && id >= 0 && id < static_cast<int>(DB::ITEM_DEFS.size())) {
        const auto& sprites = QM2::sprite_lib->all_item_sprites;
        const int graphic = DB::ITEM_DEFS[static_cast<size_t>(id)].graphic_id;
        // The item id and its graphic id index different tables, so each gets its own range test.
        if (graphic >= 0 && graphic < static_cast<int>(sprites.size()))
          _item_sprite->SetSprite(sprites[static_cast<size_t>(graphic)]);
      }
      // The position comes from the cooking helper, so show() cannot be used and its other steps
      // are repeated below.
      _SetItemSpritePosForCooking(19.5f, 3.5f, false);
      t.SetLocalEulerAngles({0, 0, 0});
      _item_sprite->SetColor(eng::Color::White());
      tw.Scale(item, {1, 1, 1}, 0.1f);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Small helpers of the effects

void VizuLogicOne::_FlashSprite(eng::Color flash_color, float duration, int flashes) {
  // The duration covers all the flashes: 0.5 with 2 flashes gives 0.5 / 4 = 0.125 seconds for each
  // way. flashes must be at least 1, since it is a divisor.
  if (!QM2::juicer || !_sprite) return;
  // Each flash goes from white to the colour and back.
  QM2::juicer->J_ColorLerp(_sprite, true, eng::Color::White(), flash_color, duration / (2.f * flashes), 0.f,
                           eng::Ease::Linear, nullptr, true, static_cast<float>(flashes));
}
