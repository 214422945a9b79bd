// The stealer bird: set-up, perching, hovering, the dive and the theft, hits, the retreat and the
// template.
#include "foes/creatures/stealer_bird_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/frame/foe_template.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"

namespace {

using S = StealerBirdLogic::BIRD_STATE;
using G = StealerBirdLogic::STOLEN_GOOD;

// The coins a good stands for, their picture (SpriteLib::q1_tiles) and where the beak holds them.
struct GoodRow {
  // Matches the amounts in `have` and `take`. _DropThing spawns this many, so a bird hit after
  // taking 5 gives back 5; change the three together or money appears or vanishes.
  int coins;
  int sprite;
  eng::Vec2 offset;
  const char* have;  // the money test
  const char* take;  // the script that takes and shows the money
};

// Null for NOTHING and for PLAYER_IS_POOR, so callers treat both as having no picture and nothing
// to drop. The table is static, so the returned pointer stays valid.
const GoodRow* Row(G good) {
  static const GoodRow rows[] = {
      {5, 154, {0.1875f, -0.525f}, "MONEY_HAVE,Q1_RAI,5", "money_adjust,Q1_RAI,-5|money_show,Q1_RAI"},
      {3, 153, {0.1875f, -0.5625f}, "MONEY_HAVE,Q1_RAI,3", "money_adjust,Q1_RAI,-3|money_show,Q1_RAI"},
      {1, 152, {0.1875f, -0.5f}, "MONEY_HAVE,Q1_RAI,1", "money_adjust,Q1_RAI,-1|money_show,Q1_RAI"},
  };
  switch (good) {
    case G::Q1_5_RAI:
      return &rows[0];
    case G::Q1_3_RAI:
      return &rows[1];
    case G::Q1_1_RAI:
      return &rows[2];
    default:
      return nullptr;
  }
}

eng::Vec3 V3(eng::Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

StealerBirdLogic::StealerBirdLogic() : CreatureFoe<StealerBirdLogic>(FoeTraits{}) {}

void StealerBirdLogic::Awake() {
  FoeFrame::Awake();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  // Of the sprites among the children, "AnimObject" is the body, the other one the coins.
  for (eng::SpriteRenderer* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    // The name must match the child that the template looks up; under another name the body would
    // be taken for the coins and _sprite would not be set here.
    if (r->gameObject()->name() == "AnimObject")
      _sprite = r;
    else if (!_stolen_item_sprite)
      _stolen_item_sprite = r;
  }
}

void StealerBirdLogic::RegisterTemplate(eng::Engine& e) {
  if (e.templates().Has(kTemplate)) return;
  e.templates().Register(kTemplate, [](eng::Engine& en) {
    eng::Object* o = BuildFoeTemplateObject(
        en, kTemplate,
        {.clips = "stealer_bird", .hitbox_is_box = true, .body_width = 1.f, .body_height = 0.75f});
    eng::Transform* art = o->transform().Find("AnimObject");
    GL::ResolveSpriteRenderOrder(art->object()->GetComponent<eng::SpriteRenderer>(), "game_objects,44");
    if (auto* hurt = o->transform().Find("Hurtbox")->object()->GetComponent<eng::BoxCollider2D>())
      hurt->SetSize({1.f, 0.75f});
    eng::Object* coins = en.CreateObject("StolenItem", &o->transform());
    auto* coin_sprite = coins->AddComponent<eng::SpriteRenderer>();
    GL::ResolveSpriteRenderOrder(coin_sprite, "game_objects,45");
    coin_sprite->SetEnabled(false);
    o->AddComponent<StealerBirdLogic>();
    return o;
  });
}

// ---- set-up ----

void StealerBirdLogic::InitializeStealer(bool face_right, const std::string& object_code,
                                         const std::optional<std::string>& defeated_GIS,
                                         const std::optional<std::string>& instruction) {
  // Set-up has to overwrite whatever an earlier life left in a recycled bird, including hover
  // offsets that a retreat has multiplied. _GoToState comes last because it builds on the parts
  // and fields prepared before it.
  _BeginSetUp();
  // The index advances before it is used, so from 0 the first bird gets {7, 5}, then {7, 4}, {6,
  // 5} and {6, 4}. Birds set up one after another therefore hover at different points.
  _AIR_ROTATION_OFFSET = (_AIR_ROTATION_OFFSET + 1) % 4;
  static constexpr eng::Vec2 kOffsets[4] = {{6, 4}, {7, 5}, {7, 4}, {6, 5}};
  _follow_vizu_offset_x = kOffsets[_AIR_ROTATION_OFFSET].x;
  _follow_vizu_offset_y = kOffsets[_AIR_ROTATION_OFFSET].y;
  if (!instruction || instruction->empty())
    _can_peck = false;
  else if (*instruction == "peck")
    _can_peck = true;
  else
    throw std::invalid_argument(kBadInstruction);
  _SetUpLayer(GL::num_layer_ENEMY);
  _SetUpFlap(1);
  _FaceRight(face_right);
  _object_code = object_code;
  _defeat_script = defeated_GIS;
  _defeated_GIS = defeated_GIS.value_or("");
  // The thresholds elsewhere depend on this total: 5 damage leaves 7 and the bird fights on, 6
  // damage leaves 6 and it flees.
  _hp = 12;
  if (_hurtbox) {
    _hurtbox->defense = 0;
    _hurtbox->Activate(true, 0, 0);
  }
  _SetUpHitbox("q1_stealer_swoop", true, {1.375f, 0.625f});
  _HitboxOff();
  _ResetLooks();
  _velocity = {};
  _swoop_audio_index = -1;
  _EquipThing(G::NOTHING);
  _GoToState(S::IDLE);
}

// Called again by the retreat with pitch 1.2, so the flap source is set up anew while the bird
// lives and the fleeing bird beats at a higher pitch.
void StealerBirdLogic::_SetUpFlap(float pitch) {
  _TakeLoopingAudio("crow_flap", 1, 0.95f, pitch, 40, true);
  // The wing beats play it once each.
  if (LoopingAudioLogic* loop = _my_looping_audio.get())
    loop->SetUp(false, 0, "crow_flap", false, 1, 0.95f, pitch, 40, true);
}

void StealerBirdLogic::_PlayFlap() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Play();
}

// ---- carrying ----

void StealerBirdLogic::_EquipThing(STOLEN_GOOD good) {
  // Recorded before the sprite check, because the drop and the choice to retreat read this field
  // and must work even without a coin sprite.
  _stolen_good = good;
  if (!_stolen_item_sprite) return;
  const GoodRow* row = Row(good);
  if (!row) {
    _stolen_item_sprite->SetEnabled(false);
    return;
  }
  if (QM2::sprite_lib && row->sprite < static_cast<int>(QM2::sprite_lib->q1_tiles.size()))
    _stolen_item_sprite->SetSprite(QM2::sprite_lib->q1_tiles[row->sprite]);
  // The resting place in the beak. Animation events later shift the coins from here, so it must be
  // stored before _SetStolenItemOffset is called.
  _stolen_good_offset_x = row->offset.x;
  _stolen_good_offset_y = row->offset.y;
  _SetStolenItemOffset(0);
  _stolen_item_sprite->SetEnabled(true);
}

// The shift is measured from the resting place, not from the last position, so repeated events
// cannot make the coins drift. For the 5-coin good a shift of 0.125 gives y = −0.525 + 0.125 =
// −0.4.
void StealerBirdLogic::_SetStolenItemOffset(float y_offset) {
  if (_stolen_item_sprite)
    _stolen_item_sprite->transform().SetLocalPosition(
        {_stolen_good_offset_x, _stolen_good_offset_y + y_offset, 0});
}

void StealerBirdLogic::_DropThing() {
  const GoodRow* row = Row(_stolen_good);
  if (!row) return;
  // Read while the coins are still carried, so the pickups appear at the beak; without a coin
  // sprite they appear at the bird itself.
  const eng::Vec3 at = _stolen_item_sprite ? _stolen_item_sprite->transform().position() : _Position();
  if (QM2::item_gen) QM2::item_gen->SpawnPickups(ItemGenerator::PICKUP_CLASS::Q1_RAI, row->coins, at, false);
  _EquipThing(G::NOTHING);
}

// ---- states ----

void StealerBirdLogic::_GoToState(BIRD_STATE new_state) {
  // Checked before any field changes, so a bad value leaves the current state running untouched.
  if (static_cast<int>(new_state) > 5 || static_cast<int>(new_state) < 0) throw std::out_of_range(kBadState);
  // These three are shared by the states, each giving them its own meaning, so they restart at
  // zero here and a state that wants another start value sets it below.
  _misc_counter = 0;
  _multi_var = 0;
  _wait_time = 0;
  _SetAnimSpeed(1);
  // This forgets the dive sound without stopping it. A caller that wants silence must call
  // _StopSwoopSound first, while the index is still known.
  _swoop_audio_index = -1;
  // The dive alone keeps a tilt and a live hitbox. Leaving it by any route levels the bird and
  // stops it from striking.
  if (new_state != S::SWOOP_ATTACK) {
    _SetRotation(0);
    _HitboxOff();
  }
  _state = new_state;
  switch (new_state) {
    case S::IDLE:
      // Starts the step count at 0 to 4 so that birds do not all look for the player on the same
      // step: from 4 the first look comes on step 2, from 0 on step 6. The min covers a random
      // value of exactly 1.
      _misc_counter = std::min(4, static_cast<int>(_Random() * 5));
      _SetAnim(0);
      StateFn = &StealerBirdLogic::_STATE_Idle;
      break;
    case S::FOLLOW_PLAYER:
      _SetAnim(2);
      _velocity = {0, 1, 0};
      // Starts the timer between −1 and 1, so the dive at 5 comes 4 to 6 seconds after entry and
      // birds alerted together do not dive together.
      _wait_time = _Random() * 2 - 1;
      StateFn = &StealerBirdLogic::_STATE_FollowPlayer;
      break;
    case S::SWOOP_ATTACK: {
      _SetAnim(3);
      // The aim is taken once, here. The player can sidestep, since the dive does not steer
      // afterwards.
      const eng::Vec3 to_player = _PlayerPosition() - _Position();
      _velocity = V3(GL::M_Vector2MakeSum1({to_player.x, to_player.y}) * 24.f);
      const float angle = GL::M_Vector2ToAngle({_velocity.x, _velocity.y});
      const bool right = _velocity.x > 0;
      _FaceRight(right);
      // The unflipped art faces left, so a leftward dive needs half a turn added: straight left is
      // 180, plus 180 makes 360, which is level.
      _SetRotation(right ? angle : angle + 180);
      _EmitClouds(right ? DIRECTION::LEFT : DIRECTION::RIGHT, false);
      if (QM2::sound_g)
        _swoop_audio_index = QM2::sound_g->PlayUncommonSfx("crow_swoop", _Position(), 1, 0.5f, 1, 0);
      _HitboxOn(50);
      StateFn = &StealerBirdLogic::_STATE_SwoopAttack;
      break;
    }
    case S::RECOVERY:
      _SetAnim(2);
      _SetAnimSpeed(2);
      StateFn = &StealerBirdLogic::_STATE_Recovery;
      break;
    case S::HURT:
      _SetAnim(6);
      // Turns the bird against its knock-back, towards the blow. The velocity must therefore be
      // set before this state is entered.
      _FaceRight(_velocity.x <= 0);
      StateFn = &StealerBirdLogic::_STATE_Hurt;
      break;
    case S::RETREAT:
      _SetAnim(4);
      // Pushes the hover point far off, {6, 4} becoming {600, 400}, so the ordinary steering
      // carries the bird away diagonally. The next set-up writes fresh offsets.
      _follow_vizu_offset_x *= 100;
      _follow_vizu_offset_y *= 100;
      if (QM2::juicer && _sprite)
        QM2::juicer->J_BCFlashAdvanced(_sprite, false, GL::C_HexToColor("c7c96f", 255), eng::Color::White(),
                                       1, 8, eng::Ease::Linear, nullptr, true);
      _SetUpFlap(1.2f);
      StateFn = &StealerBirdLogic::_STATE_Retreat;
      break;
  }
}

void StealerBirdLogic::_STATE_Idle() {
  ++_misc_counter;
  if (_misc_counter % 6 == 0 &&
      _SightBox(_Position(), {10, 10}, FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT)) {
    // The bird may be gone or recycled when the second is up, so the call holds a reference that
    // can turn null and tests both before alerting anyone.
    eng::Ref<StealerBirdLogic> self(this);
    eng::engine().tweens().DelayedCall(
        1.f,
        [self] {
          if (StealerBirdLogic* bird = self.get(); bird && !bird->IsRecycled()) bird->_AlertOthers();
        },
        QM2::OBJ_CLR_ON_LVL_LOAD);
    _GoToState(S::FOLLOW_PLAYER);
    _Sfx("crow_idle1", 1, 0.55f, 0.8f);
    return;
  }
  if (_wait_time <= 2) return;
  // Restarting between −1 and 0 puts 2 to 3 seconds between rolls. Each roll has a 40% chance of a
  // caw and, separately, a 30% chance of a peck if pecking is allowed.
  _wait_time = -_Random();
  if (_Random() < 0.4f) {
    const float r = _Random();
    _Sfx(r < 0.13f   ? "crow_idle3"
         : r < 0.26f ? "crow_idle2"
                     : "crow_idle1",
         1, 0.4f, _Pitch(1, 0.1f), _Random() * 0.35f);
  }
  if (_can_peck && _Random() < 0.3f) _SetAnim(1);
}

void StealerBirdLogic::_STATE_FollowPlayer() {
  // Steers on every twelfth step and glides on the same velocity in between. The entry velocity
  // lifts the bird off its perch until the first steering.
  if (++_misc_counter % 12 == 0)
    _UpdateSpeedAndDirection(_wait_time < time_limit_til_attack ? 8.f : 10.f, true);
  _Translate();
  // The warning before the dive: the wings beat twice as fast from 3.75. Phase 1 also lets
  // animation event 1 start the final pose after 4.25.
  if (_multi_var == 0 && _wait_time > 3.75f) {
    _multi_var = 1;
    _SetAnim(2);
    _SetAnimSpeed(2);
  }
  if (_wait_time > 5) _GoToState(S::SWOOP_ATTACK);
}

void StealerBirdLogic::_STATE_SwoopAttack() {
  _Translate();
  if (_multi_var == 0 && _wait_time > 0.6f) {
    _multi_var = 1;
    // Level out and turn upward.
    const float goal =
        GL::M_Vector2ToAngle({_velocity.x, std::fabs(_velocity.y)}) + (_velocity.x <= 0 ? 180.f : 0.f);
    const float from = _transform->eulerAngles().z;
    // Goes the short way round. If the current angle reads 333 and the goal is 27, the target
    // becomes 387, a turn of 54 instead of 306 backwards.
    const float to = from + eng::mathf::DeltaAngle(from, goal);
    eng::Ref<StealerBirdLogic> self(this);
    eng::engine()
        .tweens()
        .Value(from, to, 0.2f,
               [self](float z) {
                 StealerBirdLogic* bird = self.get();
                 // A hit within these 0.2 seconds changes the state and levels the bird; without
                 // this test the remaining steps would tilt it again.
                 if (bird && bird->_state == S::SWOOP_ATTACK) bird->_SetRotation(z);
               })
        .SetHolder(gameObject());
  } else if (_multi_var == 1 && _wait_time > 0.7f) {
    _multi_var = 2;
    // Mirrors the fall into a climb at the same speed, halfway through the tilt. A dive that was
    // already rising keeps its course.
    _velocity.y = std::fabs(_velocity.y);
    _EmitClouds(_velocity.x <= 0 ? DIRECTION::RIGHT : DIRECTION::LEFT, false);
  } else if (_multi_var == 2 && _wait_time > 1.075f) {
    _EmitClouds(DIRECTION::UP, true);
    _GoToState(S::RECOVERY);
  }
}

void StealerBirdLogic::_STATE_Recovery() {
  _velocity = V3(GL::M_Vec2VelocityChange({_velocity.x, _velocity.y}, {0, 1}, 0.075f));
  _Translate();
  if (_multi_var == 0 && _wait_time > 1) {
    _multi_var = 1;
    _SetAnimSpeed(1);
  }
  // A theft is acted on here, after the dive and recovery have run out. PLAYER_IS_POOR also counts
  // as a good, so robbing an empty purse ends in retreat, while a miss leads to another hover and
  // dive.
  if (_wait_time > 2) _GoToState(_stolen_good != G::NOTHING ? S::RETREAT : S::FOLLOW_PLAYER);
}

void StealerBirdLogic::_STATE_Hurt() {
  // The bird has no gravity of its own, so the fall after a hit is made here: half a second adds
  // 10 units per second downwards.
  _velocity.y -= 20 * eng::time().fixedDeltaTime;
  _Translate();
  if (_wait_time > 0.5f) _GoToState(_hp > 6 ? S::RECOVERY : S::RETREAT);
}

void StealerBirdLogic::_STATE_Retreat() {
  if (++_misc_counter % 12 == 0) {
    ++_multi_var;
    // Speed grows from about 3.5 to the cap of 10, reached after 6.5 seconds.
    _UpdateSpeedAndDirection(std::min(_wait_time + 3.5f, 10.f), false);
    // The distance is tested at every sixth steering, that is every 72 steps. The return keeps a
    // recycled bird from being moved; leaving this way records no defeat.
    if (_multi_var >= 6) {
      _multi_var = 0;
      if (_DistanceToPlayer() > 100) {
        _Recycle();
        return;
      }
    }
  }
  _Translate();
}

// ---- movement ----

void StealerBirdLogic::_UpdateSpeedAndDirection(float max_spd, bool face_the_player) {
  const eng::Vec3 player = _PlayerPosition();
  const eng::Vec3 at = _Position();
  const eng::Vec2 left{player.x - _follow_vizu_offset_x, player.y + _follow_vizu_offset_y};
  const eng::Vec2 right{player.x + _follow_vizu_offset_x, player.y + _follow_vizu_offset_y};
  const eng::Vec2 here{at.x, at.y};
  // Of the two hover points, left and right of the player, the nearer one is taken, so the bird
  // need not cross over the player.
  const eng::Vec2 goal = eng::Vec2::Distance(left, here) < eng::Vec2::Distance(right, here) ? left : right;
  eng::Vec2 v = goal - here;
  // The velocity equals the remaining distance, so the bird slows as it arrives: 3 units away
  // gives 3 per second, while 16 away with a limit of 8 is halved. At the goal itself the length
  // is 0 and no division takes place.
  if (v.Length() > max_spd) v = v * (max_spd / v.Length());
  _velocity = V3(v);
  _FaceRight(face_the_player ? player.x > at.x : v.x > 0);
}

void StealerBirdLogic::_Translate() {
  _transform->SetPosition(_Position() + _velocity * eng::time().fixedDeltaTime);
}

void StealerBirdLogic::_SetRotation(float degrees) { _transform->SetEulerAngles({0, 0, degrees}); }

void StealerBirdLogic::_SetAnimSpeed(float speed) {
  if (_anim) _anim->SetSpeed(speed);
}

void StealerBirdLogic::_EmitClouds(DIRECTION dir, bool multi_direction) const {
  const eng::Vec3 at = _Position();
  const eng::Vec3 puffs[3] = {at + eng::Vec3{0.5f, -0.5f, 0}, at + eng::Vec3{-0.5f, -0.5f, 0},
                              at + eng::Vec3{0, 0.5f, 0}};
  const DIRECTION all[3] = {DIRECTION::RIGHT, DIRECTION::LEFT, DIRECTION::UP};
  for (int i = 0; i < 3; ++i)
    _Particles(C_PART::Q1_CLOUD, puffs[i], -1, {0.7f, 0.7f}, multi_direction ? all[i] : dir, GL::white_color);
  if (!multi_direction) _Particles(C_PART::Q1_CLOUD, at, -2, {1.3f, 1.3f}, dir, GL::white_color);
}

// 911 is one of the codes that InformEvent answers by starting the hover, and it does so for
// perched birds alone, so birds already in action are not disturbed.
void StealerBirdLogic::_AlertOthers() const { _AlertAllies({14, 12}, 911); }

void StealerBirdLogic::_StopSwoopSound() {
  if (_swoop_audio_index >= 0 && QM2::sound_g) QM2::sound_g->StopSfx(_swoop_audio_index);
  _swoop_audio_index = -1;
}

// ---- hits, the theft and events ----

void StealerBirdLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (attack_result.collided_layer_mask != GL::mask_HURTBOX || !QM2::vizu_script) return;
  eng::Object* player_hurtbox = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
  if (!attack_result.damaged_party || !player_hurtbox ||
      attack_result.damaged_party->gameObject() != player_hurtbox)
    return;
  if (QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED)) return;
  // Tried from the largest down, so a player with 4 loses 3 and one with 2 loses 1. With nothing
  // to take, or no save file, the loop falls through to PLAYER_IS_POOR.
  const G goods[3] = {G::Q1_5_RAI, G::Q1_3_RAI, G::Q1_1_RAI};
  for (G good : goods) {
    const GoodRow* row = Row(good);
    if (!QM2::save_file || !QM2::save_file->QL_EvaluateExpression(row->have)) continue;
    _EquipThing(good);
    GisInterpreter::GIS_ProcessInstructions(row->take, _Position());
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(138, 2, 1, 2);
    _CommonSfx(157, 1, 0, 1, 0.5f);
    return;
  }
  _EquipThing(G::PLAYER_IS_POOR);
}

bool StealerBirdLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  if (IsDefeated() || IsRecycled()) return false;
  const int damage = attack_result.final_damage_transferred;
  const eng::Vec2 kb = attack_result.knock_back;
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.1f, 2, 2, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
  _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
  if (damage >= 6) _Particles(C_PART::LIQUID_SMALL, _Position(), 3, {1, 1}, DIRECTION::NONE, "4dd260");
  // Before the damage is applied, so a fatal hit returns the coins too. The good is cleared, so a
  // second hit does not drop them again.
  _DropThing();
  _hp -= damage;
  _AlertOthers();
  // Must precede _GoToState, which discards the sound's index.
  _StopSwoopSound();
  if (_hp > 0) {
    _Sfx("crow_hurt", 1, 0.4f, _hp >= 7 ? 0.95f : 1.1f);
    _velocity = V3(kb);
    _GoToState(S::HURT);
    return false;
  }
  if (!_DefeatGuard()) return false;
  _Particles(C_PART::LIQUID_SMALL, _Position(), 2, {1, 1}, DIRECTION::NONE, "4dd260");
  _RecordDefeat();
  _Sfx("crow_death", 1, 0.4f, _Pitch(1, 0.1f));
  _LeaveCarcass(-20, kb * 1.5f, false, FacesRight(),
                _defeat_script ? std::nullopt : std::optional<std::string>("Q1_STEALER"));
  // Last, because the particles, the record and the carcass above still use the bird's position
  // and facing.
  _Recycle();
  return true;
}

void StealerBirdLogic::InformEvent(int event_id) {
  switch (event_id) {
    case 1:
      // Phase 1 is the speeded-up beat, and moving to 2 makes the pose start once per hover even
      // if the event repeats.
      if (_state == S::FOLLOW_PLAYER && _multi_var == 1 && _wait_time > 4.25f) {
        _multi_var = 2;
        if (QM2::juicer && _sprite)
          QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr,
                                         0);
        _SetAnim(7);
      }
      break;
    case 2:
      _PlayFlap();
      break;
    case 3:
      // Lets the animation run on about half the time, so its length varies.
      if (_Random() < 0.5f) _SetAnim(0);
      break;
    case 4:
      _SetAnim(0);
      break;
    case 10:
      _SetStolenItemOffset(0);
      break;
    case 11:
      _SetStolenItemOffset(0.125f);
      break;
    case 12:
      _SetStolenItemOffset(0.1875f);
      _PlayFlap();
      break;
    case 13:
      _SetStolenItemOffset(-0.125f);
      break;
    case 14:
      _SetStolenItemOffset(-0.1875f);
      break;
    case 910:
    case 911:
    case 912:
      if (_InState(&StealerBirdLogic::_STATE_Idle)) _GoToState(S::FOLLOW_PLAYER);
      break;
    default:
      break;
  }
}

// HURT serves here for what entering it does: the hitbox goes off and the tilt is levelled.
void StealerBirdLogic::_OnAboutToBeDevoured() { _GoToState(S::HURT); }

void StealerBirdLogic::_OnDevoured() { _RecycleDevoured(false); }

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetStealerRotation() {
  StealerBirdLogic::_AIR_ROTATION_OFFSET = 0;
}
// Initialised for its side effect, registering the hook during static initialisation; the value
// itself is not read.
[[maybe_unused]] const bool kStealerRotationForgotten = eng::AddForgetHook(&ForgetStealerRotation);
}  // namespace
