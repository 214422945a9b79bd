// The zombot: set-up, postures, states, the attack choice and chains, the acid spit, hits, the
// defeat by type and the break-up into carcasses.
#include "foes/machines/zombot_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/i_vizu_jumpable.h"
#include "effects/dp_sprite_palette.h"
#include "effects/sound_generator.h"
#include "foes/machines/wreckage.h"
#include "physics_combat/projectile_logic.h"

namespace {

// Runs a walking robot as a state machine: _Zombot_GoToState enters a state and points StateFn at
// its function, and that function watches _wait_time and _misc_counter to choose the next state.
// Calm states look for the player and hand over to _Zombot_ChooseAttack, which picks by type.
// Attacks that can be chained end in _ChainStep, which goes back to idle or spends one step of the
// red type's aggression. The slash's hit box and the acid come from numbered events in
// InformEvent, not from the state functions. Hits enter through ReceiveAttackResult, which may
// change the state, put the red type back to sleep or recycle the object.
constexpr FoeTraits kZombotTraits{.uses_mover = true, .uses_momentum = true};
using ZS = ZombotLogic::ZOMBOT_STATE;
using ZT = ZombotLogic::ZOMBOT_TYPE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
using Rule = Mover2::MOVER_COLLISION_RULE;

// Hurt box and body box belong together and are swapped as a pair by _Posture. It recognises a
// posture by its body height alone, so the four heights below must stay different.
struct Posture {
  eng::Vec2 hurt_size, hurt_offset, body_size, body_offset;
};
constexpr Posture kStanding{{1.125f, 2.125f}, {-0.06f, 0}, {1, 2.125f}, {-0.03f, 0}};
constexpr Posture kStandingHalf{{1.125f, 1.5f}, {-0.06f, 0.35f}, {1, 1.5f}, {-0.03f, 0.35f}};
constexpr Posture kLying{{1.125f, 1.13f}, {-0.06f, -0.5f}, {1, 1.13f}, {-0.03f, -0.5f}};
constexpr Posture kLyingHalf{{1.125f, 0.25f}, {-0.06f, -0.275f}, {1, 0.25f}, {-0.03f, -0.275f}};

}  // namespace

ZombotLogic::ZombotLogic() : CreatureFoe<ZombotLogic>(kZombotTraits) {}

void ZombotLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  if (_sprite) _palette = _sprite->gameObject()->GetComponent<DPSpritePalette>();
  if (_hitbox) _hitbox->SetLogicHolder(_transform);
  // Standing, as the template's body box: the postures change the boxes only when the height does.
  if (_hurtbox) _hurtbox->SetColliderSize(kStanding.hurt_size, kStanding.hurt_offset);
  // Must match the hurt box set just above: _Posture reads only the body box and returns early
  // when its height is already right, so a mismatch here would last.
  if (_platbox) {
    _platbox->SetSize(kStanding.body_size);
    _platbox->SetOffset(kStanding.body_offset);
  }
}

// ---- set-up ----

void ZombotLogic::Initialize_Zombot(int zombot_type, const std::string& object_code,
                                    const std::string& defeated_GIS, const std::string& instructions,
                                    bool face_right) {
  _BeginSetUp();
  // Set before anything below that asks _Red() or _Broken(): the palette, the walking sound and
  // the posture chosen on entering the first state.
  _type = zombot_type == 0 ? ZT::ZOMBOT_WHITE : zombot_type == 1 ? ZT::ZOMBOT_RED : ZT::ZOMBOT_BROKEN;
  _SetUpLayer(GL::num_layer_ENEMY, Rule::TEAM_ENEMY_NO_LIFTABLE);
  gameObject()->SetTag(GL::tag_enemy_wall);
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instructions;
  _target = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  _aggro_count = 0;
  _aggroed = _just_performed_ambush = _is_special = false;
  hp = kValues.hp;
  if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  _gravity = -38.f;
  _terminal_vy = -15.f;
  _momentum_x = 0;
  _velocity = {};
  if (_hurtbox) {
    _hurtbox->defense = 4;
    _hurtbox->poise = 2.5f;
    _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::METALLIC;
    _hurtbox->Activate(true, 0, 0);
  }
  if (_palette) _palette->SetPaletteIndex(_Broken() ? 1 : 0);
  if (_hitbox) {
    // The slash's reach, 1.1 ahead of the centre. The somersault replaces it with a wide box, so a
    // reused object has to get it back.
    _hitbox->SetColliderSize(true, 1.5f, 1.5f, {1.1f, 0});
    _hitbox->Deactivate(0);
  }
  _SetFlipped(!face_right);
  // An unknown instruction word throws below with no state function set and the looping sound
  // already released.
  StateFn = nullptr;
  _ReleaseLoopingAudio();
  if (instructions.empty())
    _Zombot_GoToState(ZS::IDLE);
  else if (instructions == "sleep")
    _Zombot_GoToState(ZS::SLEEPING);
  else if (instructions == "ambush")
    _Zombot_GoToState(ZS::AMBUSH);
  else
    throw std::invalid_argument(kUnknownInstruction + instructions);
  // Taken after the first state is entered, which is fine because sleeping, ambush and idle play
  // no footstep on entry. _Footstep plays it once per step.
  _TakeLoopingAudio("q1_zombot_walk", 1, _Red() ? 0.75f : 0.95f, _Red() ? 1.1f : 1.f, 30, true, false);
}

// ---- postures and helpers ----

void ZombotLogic::_Posture(bool lying) {
  // Type and lying give one of four postures; a broken zombot uses the half-height pair.
  const Posture& p = lying ? (_Broken() ? kLyingHalf : kLying) : (_Broken() ? kStandingHalf : kStanding);
  // Leaves the boxes alone on the many state changes that keep the height. Without a body box
  // there is nothing to compare, and the hurt box is simply set again.
  if (_platbox && _platbox->size().y == p.body_size.y) return;
  if (_hurtbox) _hurtbox->SetColliderSize(p.hurt_size, p.hurt_offset);
  if (_platbox) {
    _platbox->SetSize(p.body_size);
    _platbox->SetOffset(p.body_offset);
  }
}

bool ZombotLogic::_Ahead(eng::Vec2 size, int mask) const {
  return GL::E_SightBox(_Position(), size, FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT, mask) != nullptr;
}

// Applied once per call, so speed falls geometrically: from 3, ten calls at 0.85 leave about 0.6.
// In the air it does nothing, so a leap or a knock keeps its horizontal speed until landing.
void ZombotLogic::_Braking(float factor) {
  if (W::Grounded(*this)) _velocity.x *= factor;
}

// Leaves the box enabled, whatever it was before.
void ZombotLogic::_ToggleBodyBox() {
  if (!_platbox) return;
  _platbox->SetEnabled(false);
  _platbox->SetEnabled(true);
}

void ZombotLogic::_Footstep() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Play();
}

void ZombotLogic::_Puff(eng::Vec3 at, DIRECTION dir) const {
  _Particles(C_PART::Q1_CLOUD, at, -1, {0.7f, 0.7f}, dir, "ffffff");
}

// ---- states ----

void ZombotLogic::_Zombot_GoToState(ZOMBOT_STATE new_state) {
  // Both clocks restart on every entry, even from idle to idle. A caller that wants another
  // counter, animation speed or facing must set it after this call, as the red defeat does with
  // -480.
  _wait_time = 0;
  _misc_counter = 0;
  if (_anim) _anim->SetSpeed(1);
  if (_mover2) {
    // StateFn still holds the old state here, so the second test means "leaving RISING". The
    // sleeper's rule therefore lasts through getting up and changes only with the state after it.
    if (new_state == ZS::SLEEPING)
      _mover2->SetCollisionRule(Rule::TEAM_ENEMY_NO_LIFTABLE);
    else if (_InState(&ZombotLogic::_STATE_ZombotRising))
      _mover2->SetCollisionRule(Rule::TEAM_ENEMY);
  }
  // Undoes the somersault however it ends, by landing, a defeat or a string event. It has to run
  // before StateFn is replaced below; otherwise the spin, the tilt and the wide active hit box
  // would carry over into the next state.
  if (_InState(&ZombotLogic::_STATE_ZombotJumpAtk2)) {
    if (_sprite) {
      if (QM2::juicer) QM2::juicer->StopTransformEffectsOn(&_sprite->transform());
      eng::engine().tweens().CancelAll(_sprite->gameObject());
      _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    }
    _HitboxOff();
  }
  _state = new_state;
  const eng::Vec3 at = _Position();
  switch (new_state) {
    case ZS::SLEEPING:
      _SetAnim(_Random() < 0.5f ? 42 : 43);
      StateFn = &ZombotLogic::_STATE_ZombotSleep;
      break;
    case ZS::AMBUSH:
      // The pose depends on where it stands, so the same spot gives the same one: x = 5 leaves 2
      // and takes 46, x = 4 leaves 1 and takes 47. A negative x leaves a remainder of zero or less
      // and takes 47.
      _SetAnim(std::fmod(at.x, 3.f) > 1.5f ? 46 : 47);
      StateFn = &ZombotLogic::_STATE_ZombotAmbush;
      break;
    case ZS::RISING:
      _SetAnim(34);
      _Sfx("q1_zombot_getup", 1, 0.5f, 1);
      StateFn = &ZombotLogic::_STATE_ZombotRising;
      break;
    case ZS::IDLE:
      _SetAnim(30);
      StateFn = &ZombotLogic::_STATE_ZombotIdle;
      break;
    case ZS::PACE_FORWARD: {
      _SetAnim(31);
      const bool right = _Random() < 0.5f;
      // Set once; the pace function does not brake, so this speed carries the whole walk.
      _velocity.x = right ? 3.f : -3.f;
      _SetFlipped(!right);
      _Footstep();
      _ToggleBodyBox();
      StateFn = &ZombotLogic::_STATE_ZombotPace;
      break;
    }
    case ZS::HEAD_TURN:
    case ZS::HEAD_TURN_ATK:
      _SetAnim(new_state == ZS::HEAD_TURN ? 35 : 36);
      _Sfx("q1_zombot_headturn", 1, 0.8f, 1.1f);
      StateFn = new_state == ZS::HEAD_TURN ? &ZombotLogic::_STATE_ZombotHeadTurn
                                           : &ZombotLogic::_STATE_ZombotHeadTurnAtk;
      break;
    case ZS::WALKUP_ATK1:
      _SetAnim(31);
      // One short of 36, so the first tick already faces the player and sets the walking speed.
      // Starting from 0 would leave it without either for 35 ticks.
      _misc_counter = 35;
      _ToggleBodyBox();
      StateFn = &ZombotLogic::_STATE_ZombotWalkupAtk1;
      break;
    case ZS::SLASHING:
      _SetAnim(33);
      _SetUpHitbox(_hitbox, "q1_zombot_slash");
      // Its own box again (a somersault left the wide one on).
      if (_hitbox) _hitbox->SetColliderSize(true, 1.5f, 1.5f, {1.1f, 0});
      StateFn = &ZombotLogic::_STATE_ZombotSlashing;
      break;
    case ZS::SPIT_ATK:
      _SetAnim(41);
      // Uses up the ambush flag, so the white type's forced spit comes once and later choices are
      // random again.
      _just_performed_ambush = false;
      _Sfx("q1_zombot_gargle", 1, 0.5f, 1.1f);
      StateFn = &ZombotLogic::_STATE_ZombotSpitAtk;
      break;
    case ZS::RUNUP_ATK1:
      _SetAnim(32);
      // The first tick makes it 18, a multiple of both 9 and 18: the charge, its first footstep
      // and its dust start at once.
      _misc_counter = 17;
      _ToggleBodyBox();
      StateFn = &ZombotLogic::_STATE_ZombotRunupAtk1;
      break;
    case ZS::JUMP_ATK1:
    case ZS::JUMP_ATK3:
      _SetAnim(44);
      StateFn = new_state == ZS::JUMP_ATK1 ? &ZombotLogic::_STATE_ZombotJumpAtk1
                                           : &ZombotLogic::_STATE_ZombotJumpAtk3;
      break;
    case ZS::JUMP_ATK2:
      _SetAnim(45);
      _velocity.y = 20;
      // The direction is fixed at take-off, and a player at exactly the same x counts as left.
      // With gravity at -38, the upward 20 gives a rise of roughly 20 * 20 / 76 = 5.3 units if
      // nothing is in the way.
      _velocity.x = _PlayerPosition().x > at.x ? 5.f : -5.f;
      _Sfx("q1_zombot_scream", 1, 0.5f, 0.8f);
      _SetUpHitbox(_hitbox, "q1_zombot_somersault");
      if (_hitbox) _hitbox->SetColliderSize(true, 2.2f, 2.25f, {0, 0});
      _HitboxOn(2);
      if (QM2::juicer && _sprite) {
        _sprite->transform().SetLocalEulerAngles({0, 0, 0});
        QM2::juicer->J_RotateTween(&_sprite->transform(), 2160, {0, 0, 0}, 1, eng::Ease::Linear, nullptr, true);
      }
      StateFn = &ZombotLogic::_STATE_ZombotJumpAtk2;
      break;
  }
  // Only sleeping uses the low boxes, so a rising zombot has its full height from the first moment
  // of getting up.
  _Posture(new_state == ZS::SLEEPING);
}

void ZombotLogic::_STATE_ZombotSleep() {
  _Braking();
  // Tested before the increment, so each value is met once. These negative counts occur only after
  // a red defeat, which starts at -480: the first shake comes after 300 ticks, and the last of the
  // three is the strongest.
  if (_Red() && (_misc_counter == -180 || _misc_counter == -120 || _misc_counter == -60) && QM2::juicer &&
      _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, _misc_counter == -60 ? 1.f : 0.3f, 0.03125f, 0,
                                 true, eng::Ease::Linear, nullptr, 0, true);
  // Looks for the player on every 13th tick. From -480 it takes 493 ticks to reach the first look,
  // which is how long a defeated red one stays down at the least.
  if (++_misc_counter < 13) return;
  _misc_counter = 0;
  if (GL::E_SightBox(_Position(), {15, 10}, DIRECTION::LEFT_N_RIGHT, GL::mask_PLAYER))
    _Zombot_GoToState(ZS::RISING);
}

void ZombotLogic::_STATE_ZombotAmbush() {
  if (_wait_time < 0.2f) return;
  if (!_Ahead({2.3f, 1.6f}, GL::mask_PLAYER)) return;
  _Sfx("robo_reconnect", 1, 0.5f, _Pitch(1, 0.05f));
  _Zombot_GoToState(ZS::SLASHING);
  // Makes the white type's next choice a spit: the slash ends in _ChainStep, which goes to idle,
  // and the next sighting finds the flag set.
  _just_performed_ambush = true;
}

void ZombotLogic::_STATE_ZombotRising() {
  _Braking();
  if (_wait_time > 0.7f) _Zombot_GoToState(ZS::IDLE);
}

// True means the state has already changed, so the caller must return at once instead of running
// the rest of the old state's tick.
bool ZombotLogic::_CalmLook() {
  if (!_SpotPlayer(10, false, false)) return false;
  _Zombot_ChooseAttack();
  if (_Red()) {
    _aggro_count = 3;
    _aggroed = true;
  }
  return true;
}

void ZombotLogic::_STATE_ZombotIdle() {
  _Braking();
  if (++_misc_counter % 12 == 0 && _CalmLook()) return;
  if (_wait_time <= 1.5f) return;
  // One draw serves both tests. The whole types turn the head in 35% of cases and otherwise pace;
  // the broken one turns the head in 35%, stays as it is in 45% and turns round in 20%.
  const float r = _Random();
  if (r < 0.35f) {
    _Zombot_GoToState(ZS::HEAD_TURN);
  } else if (!_Broken()) {
    _Zombot_GoToState(ZS::PACE_FORWARD);
  } else {
    _Zombot_GoToState(ZS::IDLE);
    if (r > 0.8f) W::TurnRound(*this);
  }
}

void ZombotLogic::_STATE_ZombotPace() {
  ++_misc_counter;
  if (_misc_counter % 12 == 0) {
    if (_CalmLook()) return;
  } else if (_Ahead({2.3f, 1.6f}, GL::mask_LIFTABLE)) {
    _Zombot_GoToState(ZS::SLASHING);
    return;
  }
  if (_misc_counter % 24 == 0) _Footstep();
  if (_wait_time > 2) _Zombot_GoToState(ZS::IDLE);
}

void ZombotLogic::_STATE_ZombotWalkupAtk1() {
  ++_misc_counter;
  // The short wait gives it time to walk before it can strike. Only the white type is sent here by
  // _Zombot_ChooseAttack, so the walk ends in idle rather than in _ChainStep.
  if (_misc_counter % 10 == 0 && _wait_time > 0.25f && _Ahead({2.2f, 1.6f}, GL::mask_PLAYER_LIFTABLE)) {
    _Zombot_GoToState(ZS::SLASHING);
    return;
  }
  if (_misc_counter % 24 == 0) _Footstep();
  if (_misc_counter % 36 == 0) {
    _FacePlayer();
    _velocity.x = 3 * W::Dir(*this);
  }
  if (_wait_time > 4) _Zombot_GoToState(ZS::IDLE);
}

void ZombotLogic::_STATE_ZombotRunupAtk1() {
  ++_misc_counter;
  if (_misc_counter % 12 == 0 && _wait_time > 0.25f) {
    const bool a = _Ahead({2.3f, 1.6f}, GL::mask_PLAYER_LIFTABLE);
    bool b = false;
    if (_type != ZT::ZOMBOT_WHITE) {
      const eng::Vec3 at = _Position();
      // A wide box above the zombot, for a player who is out of the slash's reach but can be met
      // by a leap. The white type skips it and so does not somersault from here.
      b = GL::E_SightBox({at.x, at.y + 1, at.z}, {7, 6}, DIRECTION::UP, GL::mask_PLAYER) != nullptr;
    }
    if (a && b) {
      _Zombot_GoToState(_Random() < 0.5f ? ZS::JUMP_ATK1 : ZS::SLASHING);
      return;
    }
    if (b) {
      _Zombot_GoToState(ZS::JUMP_ATK1);
      return;
    }
    if (a) {
      _Zombot_GoToState(ZS::SLASHING);
      // Has to follow the state change, which puts the speed back to 1. The slash state still
      // lasts its full 1.2.
      if (_anim) _anim->SetSpeed(2);
      return;
    }
  }
  if (_misc_counter % 9 == 0) {
    _Footstep();
    const eng::Vec3 at = _Position();
    _Puff({at.x, at.y - 0.75f, 0}, FacesRight() ? DIRECTION::LEFT : DIRECTION::RIGHT);
  }
  if (_misc_counter % 18 == 0) {
    _FacePlayer();
    _velocity.x = 12 * W::Dir(*this);
  }
  if (_wait_time > 2) _ChainStep();
}

void ZombotLogic::_STATE_ZombotJumpAtk1() {
  _Braking();
  if (_wait_time > 0.3f) _Zombot_GoToState(ZS::JUMP_ATK2);
}

void ZombotLogic::_STATE_ZombotJumpAtk2() {
  // The zombot still stands on the ground when the leap begins; without the 0.3 wait that would
  // count as the landing.
  if (_wait_time <= 0.3f || !W::Grounded(*this)) return;
  const eng::Vec3 at = _Position();
  _Puff({at.x - 0.3f, at.y - 0.85f, 0}, DIRECTION::LEFT);
  _Puff({at.x + 0.3f, at.y - 0.85f, 0}, DIRECTION::RIGHT);
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.125f, 0.0625f, 2, 0, false);
  _Particles(C_PART::COLOR_BITS, {at.x + 0.4f, at.y - 0.5f, at.z}, 4, {0, 0}, DIRECTION::UP, "8c6239");
  _Sfx("robo_reconnect", 1, 0.5f, _Pitch(1, 0.05f));
  _Zombot_GoToState(ZS::JUMP_ATK3);
}

void ZombotLogic::_STATE_ZombotJumpAtk3() {
  _Braking();
  if (_wait_time > 0.3f) _ChainStep();
}

void ZombotLogic::_STATE_ZombotSlashing() {
  // The red one slides further: from a charge of 12, ten ticks at 0.95 leave about 7.2, against
  // about 2.4 at 0.85.
  _Braking(_Red() ? 0.95f : 0.85f);
  if (_wait_time > 1.2f) _ChainStep();
}

void ZombotLogic::_STATE_ZombotHeadTurn() {
  _Braking();
  if (_wait_time > 2) {
    _Zombot_GoToState(ZS::IDLE);
    return;
  }
  if (_wait_time < 0.5f || _wait_time > 1.5f) return;
  // The counter runs only inside the 0.5 to 1.5 window, so every twelfth tick there looks behind.
  // Facing does not change here; the attack that follows turns towards the player itself.
  if (++_misc_counter % 12 != 0 || !_SpotPlayer(10, true, false)) return;
  _Zombot_GoToState(ZS::HEAD_TURN_ATK);
  if (_Red()) {
    _aggro_count = 3;
    _aggroed = true;
  }
}

void ZombotLogic::_STATE_ZombotHeadTurnAtk() {
  _Braking();
  if (_wait_time > 0.4f) _Zombot_ChooseAttack();
}

void ZombotLogic::_STATE_ZombotSpitAtk() {
  _Braking();
  if (_wait_time < 1.5f) {
    ++_misc_counter;
    if (_misc_counter % 6 == 0)
      _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 1, {0, 0}, DIRECTION::DOWN, GL::green_color);
    // It follows the player only during the first 1.5, then keeps its facing, and the acid leaves
    // in whatever direction it faces when event 13 arrives.
    if (_misc_counter % 12 == 0) _FacePlayer();
  }
  if (_wait_time > 2.5f) _Zombot_GoToState(ZS::IDLE);
}

// ---- attacks ----

void ZombotLogic::_Zombot_ChooseAttack() {
  switch (_type) {
    case ZT::ZOMBOT_WHITE:
      // White: a spit straight after an ambush, else 65% approach and 35% spit. The approach is a
      // charge once "surprise_atk" has been received.
      if (_just_performed_ambush)
        _Zombot_GoToState(ZS::SPIT_ATK);
      else if (_Random() < 0.65f)
        _Zombot_GoToState(_is_special ? ZS::RUNUP_ATK1 : ZS::WALKUP_ATK1);
      else
        _Zombot_GoToState(ZS::SPIT_ATK);
      break;
    case ZT::ZOMBOT_RED:
      _Zombot_GoToState(ZS::RUNUP_ATK1);
      break;
    case ZT::ZOMBOT_BROKEN:
      if (_Random() < (_DistanceToPlayer2D() < 2 ? 0.7f : 0.5f)) {
        _Zombot_GoToState(ZS::SLASHING);
        // Entering the slash does not turn it, and the player may have been noticed behind, so the
        // broken type turns here.
        _FacePlayer();
      } else {
        _Zombot_GoToState(ZS::SPIT_ATK);
      }
      break;
  }
}

void ZombotLogic::_ChainStep() {
  if (!_aggroed) {
    _Zombot_GoToState(ZS::IDLE);
    return;
  }
  // The count is spent before choosing, and the choice still happens when it reaches 0. Starting
  // from 3, the first attack is followed by steps to 2, 1 and 0, each with another attack, making
  // four; the next call finds _aggroed false and goes to idle.
  if (--_aggro_count <= 0) _aggroed = false;
  _Zombot_ChooseAttack();
}

void ZombotLogic::_SpitAcids() {
  _Sfx("q1_zombot_spit", 1, 0.4f, 1);
  if (!QM2::item_gen) return;
  const float f = W::Dir(*this);
  for (int k = 1; k <= 3; ++k) {
    // Facing right, the three throws are (6, 5), (12, 6) and (18, 7), so they spread out in range.
    // Facing left mirrors x, and the angle goes from 70 to 180 - 70 = 110.
    const eng::Vec2 v{6.f * k * f, 4.f + k};
    QM2::item_gen->SummonProjectile(_Position())
        ->SetProjectileType(PT::Q1_ACID_SPIT, nullptr)
        ->SetMovement(PM::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, -20, true, 0, 0);
  }
}

// ---- hits and defeat ----

void ZombotLogic::Zombot_BreakIntoPieces(eng::Vec3 position, bool is_half_a_zombot, eng::Vec2 killing_knockback,
                                         const std::string& carcass_color) {
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("q1_metal_sweetener", position, 1, 0.4f, GL::M_RandomPitch(1.05f, 0.05f), 0);
  const WreckageParts parts{.head = -11,
                            .body = -14,
                            .side = [] { return eng::engine().random().Value() > 0.5f ? -12 : -13; },
                            .low = -15,
                            .dx = 0.5f,
                            .tint = carcass_color};
  ThrowWreckage(parts, position, killing_knockback, false, is_half_a_zombot);
}

bool ZombotLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  const bool bomb = r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  eng::Vec2 kb = r.knock_back;
  // A sleeping red one loses no hit points, but is still pushed and shows a zero. While the
  // counter is negative, after a defeat, the blow does not wake it either.
  if (_Red() && _InState(&ZombotLogic::_STATE_ZombotSleep)) {
    _velocity.y = kb.y;
    _momentum_x = kb.x;
    if (QM2::item_gen)
      QM2::item_gen->DisplaySymbol(_Position(), DamageNumberLogic::SYMBOL::ZERO, STYLE::NUM_POPUP_N_FALL_GRAY,
                                   nullptr);
    if (_misc_counter >= 0) _Zombot_GoToState(ZS::RISING);
    return false;
  }
  int damage = r.final_damage_transferred;
  // Doubled before everything below, so a bomb hit of 2 counts as 4 and also reaches the threshold
  // for the shake and splash.
  if (bomb) damage *= 2;
  _ShowDamage(damage, bomb ? STYLE::NUM_POPUP_FALL_FLASH_RED : STYLE::NUM_POPUP_N_FALL);
  hp -= damage;
  if (hp > 0) {
    if (!_Broken()) {
      _velocity.y = kb.y;
      _momentum_x = 2 * kb.x;
    }
    if (damage >= 4) {
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, 0.125f, 0.0625f, 0, false, eng::Ease::Linear,
                                     nullptr, 0, true);
      _Particles(C_PART::LIQUID_SMALL, _Position(), 4, {1, 1}, DIRECTION::NONE, "4dd260");
    }
    if (_Red()) {
      // Only calm states are broken off; a red one already attacking takes the damage and carries
      // on with its chain.
      if (_InState(&ZombotLogic::_STATE_ZombotIdle) || _InState(&ZombotLogic::_STATE_ZombotPace) ||
          _InState(&ZombotLogic::_STATE_ZombotHeadTurn) || _InState(&ZombotLogic::_STATE_ZombotHeadTurnAtk)) {
        _aggroed = true;
        _aggro_count = 3;
        _Zombot_GoToState(ZS::RUNUP_ATK1);
      }
    } else if (_InState(&ZombotLogic::_STATE_ZombotAmbush)) {
      _Sfx("robo_reconnect", 1, 0.5f, _Pitch(1, 0.05f));
      _Zombot_GoToState(ZS::RUNUP_ATK1);
    } else if (_InState(&ZombotLogic::_STATE_ZombotSleep)) {
      _Zombot_GoToState(ZS::RISING);
    } else if ((FacesRight() ? kb.x > 0 : kb.x < 0) &&
               (_InState(&ZombotLogic::_STATE_ZombotPace) || _InState(&ZombotLogic::_STATE_ZombotIdle))) {
      _Zombot_GoToState(ZS::HEAD_TURN);
    }
    return false;
  }
  // The red one only lies down, so its defeat may come again; the others leave once.
  if (_Red() ? IsRecycled() : !_DefeatGuard()) return false;
  const eng::Vec3 at = _Position();
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  _Particles(C_PART::LIQUID_SMALL, at, 4, {1, 1}, DIRECTION::NONE, "4dd260");
  // Indexed by the type's number, so the order must follow ZOMBOT_TYPE.
  static constexpr const char* kLoot[] = {"Q1_ZOMBOT_WHITE", "Q1_ZOMBOT_RED", "Q1_ZOMBOT_BROKEN"};
  _DropLoot(kLoot[static_cast<int>(_type)], true);
  _Sfx("q1_zombot_shutoff", 1, 0.5f, _Pitch(1, 0.1f));
  _Particles(C_PART::Q1_CLOUD, at, 2, {1, 1}, DIRECTION::UP, std::nullopt);
  switch (_type) {
    case ZT::ZOMBOT_BROKEN:
      if (bomb) kb = kb * 1.65f;
      Zombot_BreakIntoPieces(at, true, kb, carcass_red_color);
      break;
    case ZT::ZOMBOT_RED:
      _aggro_count = 0;
      _aggroed = false;
      _velocity.y = kb.y;
      _momentum_x = 2 * kb.x;
      _Zombot_GoToState(ZS::SLEEPING);
      // Hit points and counter are set after the state change, which would zero the counter. Each
      // further life has 40 hit points instead of the first one's 29, and returning here skips the
      // recycling below.
      hp = 40;
      _misc_counter = -480;
      return true;
    case ZT::ZOMBOT_WHITE:
      // A hard blow shatters it: a knock-back of (6, 4) has length 7.2 and breaks it up, (5, 4)
      // has 6.4 and leaves one whole carcass. A bomb breaks it up at any strength.
      if (kb.Length() >= 7 || bomb) {
        if (bomb) kb = kb * 1.65f;
        Zombot_BreakIntoPieces(at, false, kb, carcass_blue_color);
      } else {
        _LeaveCarcass(-16, kb * 1.5f, true, kb.x > 0, std::nullopt, carcass_blue_color);
      }
      break;
  }
  StateFn = nullptr;
  _Recycle();
  return true;
}

VIZU_JUMP_RXN ZombotLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(148, 0.4f, GL::M_RandomPitch(1, 0.1f), 0);
  // The jumper is thrown off to the side it landed on. Landing exactly in the middle, or a null
  // bouncer, sends it left; the z speed is kept.
  const bool right_of = bouncer_transform && bouncer_transform->position().x > _Position().x;
  velocity = {right_of ? 4.f : -4.f, 7, velocity.z};
  return VIZU_JUMP_RXN::BOUNCE_FREE_LIMITED;
}

// ---- events ----

void ZombotLogic::InformEvent(int event_id) {
  const eng::Vec3 at = _Position();
  switch (event_id) {
    case 10:
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, 0.5f, 0.03125f, 0, true, eng::Ease::Linear,
                                     nullptr, 0, true);
      break;
    case 11: {
      _Sfx("q1_zombot_scream", 1, 0.5f, 1.1f);
      const float f = W::Dir(*this);
      // The angle is mirrored for the facing at the moment of the strike, and set before the hit
      // box goes live so that the hit carries it.
      if (_hitbox) _hitbox->attack_stats.knock_back_angle = f > 0 ? 45.f : 135.f;
      _Puff({at.x - 0.5f, at.y - 0.75f, 0}, DIRECTION::LEFT);
      _Puff({at.x + 0.5f, at.y - 0.75f, 0}, DIRECTION::RIGHT);
      _Puff({at.x + 1.5f * f, at.y - 0.75f, 0}, f > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT);
      _HitboxOn(0.1f);
      break;
    }
    case 12:
      _Sfx("q1_zombot_headturn", 1, 0.85f, 1.1f);
      break;
    case 13:
      _SpitAcids();
      break;
    default:
      break;
  }
}

void ZombotLogic::_OnStringEvent(const std::string& e) {
  if (e != "surprise_atk") return;
  _is_special = true;
  // Added to what is left, so an unhurt zombot on its first life goes from 29 to 69.
  hp += 40;
  _Zombot_GoToState(ZS::RUNUP_ATK1);
}
