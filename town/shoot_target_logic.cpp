// A shooting-gallery target: set-up, the move list, the hit and the smash.
#include "town/shoot_target_logic.h"

#include <stdexcept>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/numtext.h"
#include "engine/render/renderer.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "script/values/gis_values.h"
#include "ui/game_board_logic.h"

namespace {

using TT = ShootTargetLogic::TARGET_TYPE;

struct TargetLook {
  int picture;
  eng::Vec2 hurtbox;
};
// Indexed by the numeric value of TARGET_TYPE, so the rows must keep the enum's order: PERRO is 2
// and gets picture 34 with a 0.75 by 0.9375 hurtbox.
constexpr std::array<TargetLook, 4> kLooks{
    {{32, {0.875f, 2}}, {33, {1.6875f, 1}}, {34, {0.75f, 0.9375f}}, {71, {0.625f, 1.625f}}}};

// Lands exactly on the end instead of passing it. From (0,0,0) to (3,4,0) with a step of 1 the
// length is 5, so the result is (0.6, 0.8, 0).
eng::Vec3 MoveTowards(eng::Vec3 from, eng::Vec3 to, float max_step) {
  const eng::Vec3 d = to - from;
  const float len = d.Length();
  if (len <= max_step || len == 0) return to;
  return from + d * (max_step / len);
}

float PitchJitter() { return 1.f + eng::engine().random().Range(-0.1f, 0.1f); }

}  // namespace

// A child that is not found leaves its pointer null, which is why the other methods test these
// pointers before use.
void ShootTargetLogic::Awake() {
  _transform = &transform();
  if (eng::Transform* h = _transform->Find("Hurtbox")) _hurtbox = h->object()->GetComponent<Hurtbox>();
  if (eng::Transform* g = _transform->Find("MainGraphic"))
    _sprite = g->object()->GetComponent<eng::SpriteRenderer>();
  if (eng::Transform* s = _transform->Find("StickGraphic")) {
    _stick_transform = s;
    _stick_sprite = s->object()->GetComponent<eng::SpriteRenderer>();
  }
  object()->SetTag(GL::tag_enemy_ghost);
}

bool ShootTargetLogic::IsRecycled() const { return eng::engine().pools().IsRecycled(object()); }

// Clears the state first, so FixedUpdate has nothing left to run on a pooled target, and skips an
// object that is already back in its pool.
void ShootTargetLogic::_Recycle() {
  StateFn = nullptr;
  if (!IsRecycled()) eng::engine().pools().Recycle(object());
}

// Also undoes what an earlier life left on a pooled target: a smash disables the sprite, and a hit
// greys it and switches the hurtbox off. Kind, speed and exit direction are applied before the
// move list is checked, so they stay set if that check throws.
void ShootTargetLogic::GIS_InitializeTarget(std::span<const std::string> args) {
  // 1. The kind: its picture and its hurtbox.
  _target_type = qm::ParseEnumName<TARGET_TYPE>(gis::Arg(args, 1), TARGET_TYPE_names);
  const TargetLook& look = kLooks[static_cast<size_t>(_target_type)];
  if (_sprite) {
    _sprite->SetEnabled(true);
    if (QM2::sprite_lib)
      _sprite->SetSprite(
          ItemGenerator::SpriteAt(QM2::sprite_lib->puzzle_sprites, look.picture, "puzzle_sprites"));
  }
  if (_hurtbox) _hurtbox->SetColliderSize(look.hurtbox, {0, 0});
  // 2. Speed and exit.
  _spd = eng::ParseFloat(gis::Arg(args, 2));
  _exit_direction = qm::ParseEnumName<DIRECTION>(gis::Arg(args, 3), DIRECTION_names);
  if (_stick_transform)
    _stick_transform->SetLocalScale(_exit_direction == DIRECTION::UP ? eng::Vec3{1, -1, 1}
                                                                     : eng::Vec3{1, 1, 1});
  // 3. The moves.
  if (args.size() < 5)
    throw std::invalid_argument("Shooting Target object requires the 'move' parameter to be specified");
  _move_instruction_string = args[4];
  // 4.
  if (_sprite) _sprite->SetColor(eng::Color::White());
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  // Index 0 makes _GetNextMove place the target at its first point, so the reset has to come
  // before the call.
  _move_index = 0;
  _GetNextMove();
}

// Restarts the timer that waiting and exiting both read: minus the pause for a wait, 0 for an
// exit.
void ShootTargetLogic::_GoToState(TARGET_STATES target_state, float new_wait_time) {
  _wait_time = new_wait_time;
  switch (target_state) {
    case TARGET_STATES::WAIT:
      StateFn = &ShootTargetLogic::_STATE_TargetWait;
      break;
    case TARGET_STATES::MOVING:
      StateFn = &ShootTargetLogic::_STATE_TargetMoving;
      break;
    case TARGET_STATES::EXITING:
      StateFn = &ShootTargetLogic::_STATE_TargetExit;
      break;
    default:
      break;
  }
}

// Entries alternate: even indexes are points, odd ones pauses. With A!2!B!1!C the target appears
// at A, waits 2 seconds, goes to B, waits 1, goes to C, and then index 5 equals the list's size
// and it is recycled. A list of one point is recycled at once.
void ShootTargetLogic::_GetNextMove() {
  const std::vector<std::string> moves = qm::SplitText(_move_instruction_string, '!');
  if (_move_index == 0) {
    const eng::Vec3 start = gis::ParseVec(moves.at(0));
    _transform->SetPosition(start);
    _move_index = 1;
  } else {
    ++_move_index;
  }
  if (_move_index >= static_cast<int>(moves.size())) {
    _Recycle();  // the end of the list: it leaves unhurt
    return;
  }
  const std::string& entry = moves[static_cast<size_t>(_move_index)];
  if (_move_index % 2 == 1) {
    _GoToState(TARGET_STATES::WAIT, -eng::ParseFloat(entry));
  } else {
    _next_destination = gis::ParseVec(entry);
    _GoToState(TARGET_STATES::MOVING, 0);
  }
}

void ShootTargetLogic::FixedUpdate() {
  _wait_time += eng::time().deltaTime;
  if (StateFn) (this->*StateFn)();
}

void ShootTargetLogic::_STATE_TargetWait() {
  if (_wait_time > 0) _GetNextMove();
}

void ShootTargetLogic::_STATE_TargetMoving() {
  const eng::Vec3 at = _transform->position();
  const eng::Vec3 to = MoveTowards(at, _next_destination, _spd * eng::time().deltaTime);
  _transform->SetPosition(to);
  // Compares the positions before and after this step, not the distance left, so arrival normally
  // shows one step after landing. A step shorter than 0.01 counts as arrival too, so the speed
  // must cover at least that much per step.
  if (eng::Vec3::Distance(at, to) < 0.01f) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.4f, 2.f, 2, false, eng::Ease::Linear, nullptr,
                                      0);
    _GetNextMove();
  }
}

// The hit set the timer to 0: the target stays in place for the first second, then moves 12 units
// per second until 3 seconds, about 24 units in all. Any direction other than UP slides down.
void ShootTargetLogic::_STATE_TargetExit() {
  if (_wait_time > 1) {
    const float dy = (_exit_direction == DIRECTION::UP ? 12.f : -12.f) * eng::time().deltaTime;
    const eng::Vec3 at = _transform->position();
    _transform->SetPosition({at.x, at.y + dy, at.z});
  }
  if (_wait_time > 3) _Recycle();
}

bool ShootTargetLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  using E = Hitbox_ATK_EFFECT;
  const E e1 = attack_result.atk_effect1, e2 = attack_result.atk_effect2;
  // True for WIND_PUSH in one slot or both with nothing else beside it; WIND_PUSH together with
  // BOMB is still a full hit.
  const bool wind_only = (e1 == E::WIND_PUSH || e2 == E::WIND_PUSH) &&
                         (e1 == E::WIND_PUSH || e1 == E::NONE) && (e2 == E::WIND_PUSH || e2 == E::NONE);
  if (wind_only) return false;
  const eng::Vec3 at = _transform->position();
  // The score.
  bool good_hit = true;
  if (StateFn != &ShootTargetLogic::_STATE_TargetExit) {
    using SYM = DamageNumberLogic::SYMBOL;
    using STYLE = DamageNumberLogic::DISPLAY_STYLE;
    if (_target_type == TT::QUEEN) {
      good_hit = false;
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(at, SYM::MINUS_500, STYLE::HOVER_AND_FLASH_RED, nullptr);
      if (QM2::game_board) QM2::game_board->ScoreAdd(-500, true);
    } else {
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(at, SYM::PLUS_1000, STYLE::HOVER_AND_FLASH_GREEN, nullptr);
      if (QM2::game_board) QM2::game_board->ScoreAdd(1000, true);
    }
  }
  // The sound rises with the combo.
  const int combo = QM2::game_board ? QM2::game_board->score_combo : 0;
  // Combo 0 gives pitch 0.9. Combo 8 gives 1.22, still under the limit below; combo 9 gives 1.26
  // and switches to the jingle, which plays at normal pitch.
  const float p = 0.9f + 0.04f * static_cast<float>(combo);
  if (QM2::sound_g) {
    if (p > 1.225f)
      QM2::sound_g->PlayUncommonSfx("target_jingle", at, 1.f, 0.f, 1.f, 0.f);
    else if (good_hit)
      QM2::sound_g->PlayUncommonSfx("target_hit_bells", at, 1.f, 0.f, p, 0.f);
    else
      QM2::sound_g->PlayUncommonSfx("error_buzzer", at, 1.f, 0.f, 1.f, 0.f);
  }
  // Off it goes.
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("target_hit", 1.f, 1.f, 0);
  if (QM2::juicer && _sprite) {
    QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.75f, 5.f, 2, false, eng::Ease::Linear, nullptr,
                                    0);
    QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), GL::C_HexToColor("898989", 255), 0.75f, 0.f,
                             eng::Ease::Linear, nullptr, false, 0.f);
  }
  // The smash below leaves this state alone, so a target with a broken picture still runs its
  // three seconds and returns to the pool.
  _GoToState(TARGET_STATES::EXITING, 0);
  // A bomb or a hard hit breaks the picture.
  const eng::Vec2 kb = attack_result.knock_back;
  // The limit is strict: a knock-back of (9, 12) has length 15 and does not break the picture,
  // (12, 12) has about 17 and does. Testing enabled() lets it break only once until the next
  // set-up.
  if ((attack_result.HasAttackEffect(E::BOMB) || kb.Length() > 15.f) && _sprite && _sprite->enabled()) {
    _sprite->SetEnabled(false);
    using C = ParticleGenerator::C_PART;
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(C::Q1_DEBRIS_WOOD_CHIPS, at, 4, kb, DIRECTION::RIGHT, std::nullopt,
                                        false);
    if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(15, at, 1.f, 0.5f, PitchJitter(), 0.f);
    if (QM2::p_g) {
      if (_target_type == TT::PERRO) {
        QM2::p_g->GenerateCustomParticles(C::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, std::nullopt, false);
      } else {
        QM2::p_g->GenerateCustomParticles(C::Q1_CLOUD, at, 2, {1, 1}, DIRECTION::UP, std::nullopt, false);
        QM2::p_g->GenerateCustomParticles(C::Q1_DEBRIS_WOOD_PLANKS, at, 4, kb, DIRECTION::RIGHT, std::nullopt,
                                          false);
      }
    }
  }
  return true;
}
