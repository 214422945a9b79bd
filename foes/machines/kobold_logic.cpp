// The kobold: set-up, idling and choices, shooting, bombs, warps and the panicked run, hits, and
// the dungeon ambush.
#include "foes/machines/kobold_logic.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/gis_interpreter.h"
#include "world/ai_zone.h"

namespace {

// Runs a ranged foe that stands at listed places, shoots fans of three bullets or throws bombs,
// and warps away when the player comes near. Idle is the hub: it checks distance and sight, then
// _ChooseNextAction rolls an action whose step function returns to idle. A hit or a warp ends in
// _ChooseWarpLocation, while the fourth warp without a hit between becomes a run on foot. In the
// ambush the kobold first directs waves of knights, reusing its attack and distance counters as
// the bow and spear counts still to beat, and then joins the ordinary fight through a warp.
constexpr FoeTraits kKoboldTraits{.uses_mover = true};
using KS = KoboldLogic::KOBOLD_STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// The room's stored script by number, at the origin.
void RunPack(int n) {
  if (QM2::level_builder)
    GisInterpreter::GIS_ProcessInstructions(QM2::level_builder->_GIS_PAK_instruction_map.at(n), {0, 0, 0});
}

}  // namespace

KoboldLogic::KoboldLogic() : CreatureFoe<KoboldLogic>(kKoboldTraits) {}

void KoboldLogic::Start() {
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  if (_platbox) _platbox->SetSize({0.75f, 2});
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 1, {1, 2}, {0, 0}, 1.f);
}

// ---- set-up ----

void KoboldLogic::Initialize_Kobold(const std::string& object_code, const std::string& defeated_GIS,
                                    const std::string& movement_locations,
                                    const std::string& special_instructions) {
  _BeginSetUp();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _movement_locations = movement_locations;
  _vizu_transform = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  // Undoes any tilt that a rotation wobble left on the sprite in an earlier life.
  if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  // Set before the state is entered, because the ambush entry replaces it with 10.
  hp = 45;
  _velocity = {};
  _num_attacks_at_curr_pos = _warp_burnout_counter = _num_times_vizu_was_far = 0;
  _spotted_player = false;
  // A pooled kobold forgets the bar of its last life.
  _my_health_bar.Forget();
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  if (special_instructions == "dungeon_ambush_logic") {
    // -1 means that no listed place counts as the current one, so the first warp may pick any of
    // them.
    _prev_warp_index = -1;
    _GoToState(KS::DUNGEON_AMBUSH_LOGIC);
  } else if (special_instructions.empty()) {
    const std::vector<eng::Vec3> places = _Places();
    const eng::Vec3 at = _Position();
    _prev_warp_index = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
      const float d = eng::Vec2::Distance({at.x, at.y}, {places[i].x, places[i].y});
      // Finds the listed place nearest to the kobold, so its first warp does not choose the spot
      // it already holds. The index test accepts the first place whatever its distance: distances
      // 4, 1 and 3 end at index 1. A tie keeps the earlier place, and an empty list leaves -1.
      if (_prev_warp_index < 0 || d < best) {
        best = d;
        _prev_warp_index = i;
      }
    }
    _GoToState(KS::IDLE);
  } else {
    throw std::invalid_argument(kUnknownCommand + special_instructions);
  }
}

std::vector<eng::Vec3> KoboldLogic::_Places() const {
  std::vector<eng::Vec3> places;
  size_t from = 0;
  // An empty list text yields no places. A trailing comma adds one more entry, parsed from empty
  // text, because the start may equal the length.
  while (from <= _movement_locations.size() && !_movement_locations.empty()) {
    const size_t comma = _movement_locations.find(',', from);
    // Commas separate the places, so a place's own text cannot contain one. For the last piece the
    // length is npos, which takes the rest of the string.
    places.push_back(QM2::GIS_ParseVec(_movement_locations.substr(from, comma == std::string::npos ? comma : comma - from)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return places;
}

// ---- states ----

void KoboldLogic::_FacePlayer() { _SetFlipped(!(_PlayerPosition().x > _Position().x)); }

void KoboldLogic::_GoToState(KOBOLD_STATE new_state) {
  // Both clocks restart on every change, so a caller that wants a longer or shorter wait has to
  // set it after this call.
  _wait_time = 0;
  _misc_counter = 0;
  if (_anim) _anim->SetSpeed(1);
  _state = new_state;
  switch (new_state) {
    case KS::IDLE:
      _SetAnim(0);
      StateFn = &KoboldLogic::_STATE_Idle;
      break;
    case KS::SHOOTING:
      // Shots and bombs share this count; beyond 10 it makes a warp much likelier, and a normal
      // warp sets it back to 0.
      ++_num_attacks_at_curr_pos;
      _SetAnim(1);
      _Sfx("q1_kobold_draw", 1, 0.5f, 1);
      StateFn = &KoboldLogic::_STATE_Shooting;
      break;
    case KS::GRENADING:
      ++_num_attacks_at_curr_pos;
      _SetAnim(4);
      StateFn = &KoboldLogic::_STATE_Grenading;
      break;
    case KS::HURT:
      // A hit ends the streak of warps, so the panicked run needs four new ones. The hurt state
      // shares the warp's step function, so a kobold that survives a hit also moves to another
      // place.
      _warp_burnout_counter = 0;
      _spotted_player = true;
      _SetAnim(3);
      StateFn = &KoboldLogic::_STATE_WarpingOrHurting;
      break;
    case KS::WARP:
      ++_warp_burnout_counter;
      _SetAnim(2);
      _Sfx("q1_kobold_warp1", 1, 0.5f, 1);
      // Attacks between warps do not reset the streak: counts 1, 2 and 3 warp, and the fourth
      // turns into the run.
      if (_warp_burnout_counter < 4) {
        _num_attacks_at_curr_pos = 0;
        StateFn = &KoboldLogic::_STATE_WarpingOrHurting;
      } else {
        _warp_burnout_counter = 0;
        // The run takes the kobold away from its place, so no place is barred from the next pick.
        _prev_warp_index = -1;
        StateFn = &KoboldLogic::_STATE_PanickedRun;
      }
      break;
    case KS::DUNGEON_AMBUSH_LOGIC:
      _SetAnim(0);
      _spotted_player = false;
      // Five bow and five spear defeats are owed. Their sum of 10 matches the hp below, and
      // _UpdateBar passes both numbers to the bar.
      _num_attacks_at_curr_pos = _num_times_vizu_was_far = 5;
      hp = 10;
      // Nothing runs until the "start_ambush" event installs the step function.
      StateFn = nullptr;
      break;
  }
}

void KoboldLogic::_STATE_Idle() {
  // Wears off knock-back speed on the ground only; in the air the sideways speed is kept.
  if (_mover2 && _mover2->collision_info.below) _velocity.x *= 0.85f;
  if (++_misc_counter < 12) return;
  _misc_counter = 0;
  // Comes before the sight check, so even a kobold that has not noticed the player warps away at
  // this range.
  if (_DistanceToPlayer() < 4.5f) {
    _GoToState(KS::WARP);
    return;
  }
  // Turning first means the sight box below opens toward the player, whichever way the kobold
  // faced before.
  _FacePlayer();
  if (!_spotted_player) {
    if (!_SightBox(_Position(), {10, 8}, FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT)) return;
    _spotted_player = true;
    if (QM2::item_gen)
      QM2::item_gen->DisplaySymbol(_Position() + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                   STYLE::HOVER_AND_FLASH_RED, nullptr);
    _CommonSfx(199, 1, 0.5f, 1);
    _ChooseNextAction();
  } else if (_wait_time > 0.5f) {
    _ChooseNextAction();
  }
}

KoboldLogic::ActionWeights KoboldLogic::_ActionWeights() const {
  const float r = _DistanceToPlayer();
  ActionWeights w;
  if (r > 12)
    w = {100, 0, 0};
  else if (r > 9)
    w = {80, 25, 0};
  else if (r > 6)
    w = {50, 50, 0};
  else if (r > 3)
    w = {20, 80, 0};
  else
    w = {10, 120, 0};
  // Takes effect from the eleventh attack at one place. Beyond 12 units shoot and bomb weigh 100
  // each, so the extra 200 gives warping half of the roll.
  if (_num_attacks_at_curr_pos > 10) w.warp += 200;
  // Copied after the distance bands, so a bomb is as likely as a shot unless there is a ceiling.
  w.bomb = w.shoot;
  const eng::Vec3 at = _Position();
  // Ground within 3 units overhead leaves little room for a lobbed bomb, so its weight is halved.
  if (eng::Physics2D::Raycast({at.x, at.y}, {0, 1}, 3, GL::mask_GROUND)) w.bomb /= 2;
  return w;
}

void KoboldLogic::_ChooseNextAction() {
  const ActionWeights w = _ActionWeights();
  // The count rises only when the player is over 15 units away. The sixth such choice still picks
  // an action, but back in idle the kobold must see the player in its box again.
  if (_DistanceToPlayer() > 15 && ++_num_times_vizu_was_far == 6) _spotted_player = false;
  // With shoot 50, bomb 25 and warp 50, a random 0.5 gives 62.5: past the shots, below 75, so a
  // bomb.
  const float v = _Random() * (w.shoot + w.warp + w.bomb);
  if (v < w.shoot)
    _GoToState(KS::SHOOTING);
  else if (v < w.shoot + w.bomb)
    _GoToState(KS::GRENADING);
  else
    _GoToState(KS::WARP);
}

void KoboldLogic::_STATE_Shooting() {
  if (_mover2 && _mover2->collision_info.below) _velocity.x *= 0.85f;
  const int n = ++_misc_counter;
  // The pose follows the player every sixth step from 30 to 90, with a warning shake at 60 and the
  // shot at 90.
  if (n >= 30 && n <= 90 && n % 6 == 0) {
    const eng::Vec3 at = _Position(), p = _PlayerPosition();
    static constexpr int kAim[8] = {12, 13, 14, 13, 12, 11, 10, 11};
    const int q = GL::M_AngleToQuadrant(GL::M_Vector2ToAngle({p.x - at.x, p.y - at.y}), 8);
    // The double remainder wraps any sector into the table, including negative ones: -1 becomes 7
    // and 8 becomes 0.
    _SetAnim(kAim[((q % 8) + 8) % 8]);
    _FacePlayer();
  }
  if (n == 60) _PrepShake();
  if (n == 90) {
    // The shot works out its own angle, so it goes where the player is at this step.
    _ShootLasers();
    if (QM2::juicer && _sprite)
      QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.25f, 10, 1, false, eng::Ease::Linear, nullptr, 0);
  }
  if (n == 120) _SetAnim(6);
  if (_wait_time > 2.25f) _GoToState(KS::IDLE);
}

void KoboldLogic::_STATE_Grenading() {
  // Only times the throw; the bomb itself leaves on the "throw_grenade" string event.
  if (_wait_time <= 1.111f) return;
  _GoToState(KS::IDLE);
  // Must follow the state change, which zeroes the timer. Idle then needs about 2.5 s instead of
  // 0.5 s before its next roll, though a player within 4.5 units still sets off a warp.
  _wait_time = -2;
}

void KoboldLogic::_STATE_WarpingOrHurting() {
  if (_mover2 && _mover2->collision_info.below) _velocity.x *= 0.85f;
  if (++_misc_counter == 30 && QM2::juicer && _sprite)
    QM2::juicer->J_BCFlashAdvanced(_sprite, false, GL::C_HexToColor("a863db", 188), eng::Color::White(), 0.5f, 3,
                                   eng::Ease::Linear, nullptr, true);
  if (_wait_time <= 0.65f) return;
  // Moves before idle begins, so idle's first distance check is made from the new place.
  _ChooseWarpLocation();
  _GoToState(KS::IDLE);
}

int KoboldLogic::_PickWarpLocation(float r) const {
  const std::vector<eng::Vec3> places = _Places();
  const eng::Vec3 p = _PlayerPosition();
  std::vector<float> weights;
  float sum = 0;
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    // Places far from the player weigh more, and the current one weighs nothing.
    const float w = i == _prev_warp_index ? 0.f : eng::Vec2::Distance({places[i].x, places[i].y}, {p.x, p.y});
    weights.push_back(w);
    sum += w;
  }
  // Takes r as a fraction of the total. With weights 10, 0 and 30, an r of 0.5 becomes 20; taking
  // off the first 10 leaves 10, the zero is skipped, and 10 < 30 picks index 2.
  r *= sum;
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    if (weights[i] != 0 && r < weights[i]) return i;
    r -= weights[i];
  }
  // Reached when no weight is left to win, as when the only place is the current one: the kobold
  // stays put, or takes the last place if it had none.
  return _prev_warp_index >= 0 ? _prev_warp_index : static_cast<int>(places.size()) - 1;
}

void KoboldLogic::_ChooseWarpLocation() {
  const std::vector<eng::Vec3> places = _Places();
  // Without places the kobold stays where it is. This also keeps the -1 that an empty pick would
  // return from being used as an index.
  if (places.empty()) return;
  _prev_warp_index = _PickWarpLocation(_Random());
  // Saved before the move, because the trail is drawn from the old position to the new one.
  const eng::Vec3 from = _Position();
  const eng::Vec3 to = places[_prev_warp_index] + eng::Vec3{0, 0.5f, 0};
  _transform->SetPosition(to);
  // Done after the move, since the player may now be on the other side.
  _FacePlayer();
  _Sfx("q1_kobold_warp2", 1, 0.5f, 1);
  if (QM2::p_g) QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::Q1_WARP_EFFECT, from, to, std::nullopt);
  // Puffs sit at 0/8 to 7/8 of the path, so a 16-unit warp leaves one every 2 units, starting at
  // the old position.
  for (int i = 0; i < 8; ++i)
    _Particles(C_PART::LINGERING_PARTICLE, from + (to - from) * (i / 8.f), 0, {1, 1}, DIRECTION::UP, "a863db");
}

void KoboldLogic::_STATE_PanickedRun() {
  const int n = ++_misc_counter;
  const eng::Vec3 at = _Position();
  if (n == 48) {
    if (QM2::juicer) QM2::juicer->J_LingeringSmoke(at, 0.31f, 1, 10, GL::black_color, false);
    _Particles(C_PART::SPARK_RAYS, at, 0, {0, 0}, DIRECTION::UP, GL::orange_color);
    _Sfx("wrecker_grenade_off", 1, 0.3f, 1);
  } else if (n == 96) {
    _SetAnim(5);
    _Sfx("q1_kobold_retreat", 1, 0.5f, _Pitch(1, 0.05f));
    // Picks the side away from the player once, so the run does not turn if the player gets past.
    const bool right = _PlayerPosition().x < at.x;
    _velocity.x = right ? 7.f : -7.f;
    _SetFlipped(!right);
  }
  // The first blast falls on step 112, the first multiple of 14 in range, and the next on 126.
  if (n >= 101 && n % 14 == 0 && QM2::p_g)
    QM2::p_g->NEWTYPE_BitsConicalBlast(9, 90, 180, 1, {at.x, at.y + 0.5f, at.z}, "00ffff", 15, 10, true);
  if (_wait_time > 3.5f) {
    // Stops the run outright; idle alone would only slow it down bit by bit.
    _velocity.x = 0;
    _GoToState(KS::IDLE);
  }
}

// ---- attacks ----

void KoboldLogic::_PrepShake() {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), _sprite->transform().localPosition(), 0.25f, 0.0625f, 0,
                                 false, eng::Ease::Linear, nullptr, 0, true);
}

void KoboldLogic::_ShootLasers() {
  const eng::Vec3 at = _Position(), p = _PlayerPosition();
  const float a = GL::M_Vector2ToAngle({p.x - at.x, p.y - at.y});
  _Sfx("q1_kobold_shoot", 1, 0.4f, 0.67f);
  const eng::Vec2 m2 = GL::M_GetPointOnCircle(at, 1, a);
  const eng::Vec3 m{m2.x, m2.y, 0};
  _Particles(C_PART::SPARK_RAYS, m, 0, GL::M_AngleToVector2(a, 1), DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, m, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  // The sound and flash have already played by here; without an item generator only the bullets
  // are left out.
  if (!QM2::item_gen) return;
  // An aim of 90 degrees sends bullets at 69, 90 and 111.
  for (float shot : {a - 21, a, a + 21})
    QM2::item_gen->SummonProjectile(m)
        ->SetProjectileType(PT::Q1_KOBOLD_BULLET, nullptr)
        ->SetMovement(PM::STRAIGHT, GL::M_AngleToVector2(shot, 14), shot, shot, 0, true, 0, 0);
}

void KoboldLogic::_ThrowGrenade() {
  _CommonSfx(228, 1, 0.15f, 1.1f);
  const eng::Vec3 s = _Position() + eng::Vec3{0, 1, 0};
  eng::Object* bomb = QM2::services.level_builder ? QM2::services.level_builder->CreateObjectAtRuntime(
                                                        LevelBuildLogic_RUNTIME_OBJ::Q1_CACTI_BOMB, s)
                                                  : nullptr;
  if (FruitLogic* fruit = bomb ? bomb->GetComponent<FruitLogic>() : nullptr)
    fruit->Initialize(6, "", "", "", DIRECTION::NONE);
  eng::Rigidbody2D* rb = bomb ? bomb->GetComponent<eng::Rigidbody2D>() : nullptr;
  // Without a level builder or a physics body there is nothing to throw, so the event ends here.
  if (!rb) return;
  const eng::Vec3 p = _PlayerPosition();
  const float d = _DistanceToPlayer();
  eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(s, p, d * 0.5f * std::numbers::pi_v<float> / 1.5f,
                                                     rb->gravityScale() * -9.8f);
  // Caps the speed but keeps the direction: (24, 32) has length 40 and becomes (18, 24).
  if (v.Length() > 30) v = v.Normalized() * 30;
  rb->SetVelocity(v);
  // Spin is cleared first so that the torque starts from rest; its sign makes the bomb tumble the
  // way it flies.
  rb->SetAngularVelocity(0);
  rb->AddTorque(v.x > 0 ? -75.f : 75.f);
}

// ---- hits ----

bool KoboldLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  eng::Vec2 kb = r.knock_back;
  // This effect defeats the kobold at any hp, shows a fixed 50 and swaps the knock-back for a
  // straight upward one.
  if (r.HasAttackEffect(Hitbox_ATK_EFFECT::SUPER_EFFECTIVE)) {
    hp = 0;
    kb = {0, 10};
    _ShowDamage(50);
  } else {
    hp -= r.final_damage_transferred;
    _ShowDamage(r.final_damage_transferred);
  }
  if (hp > 0) {
    _Sfx("q1_kobold_pain", 1, 0.5f, _Pitch(1, 0.05f));
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.3f, 2, eng::Ease::Linear, nullptr, 0);
    _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, "6dcff6");
    _velocity = {kb.x, kb.y, 0};
    // Pushed to the right, the kobold turns left, toward the side the blow came from.
    _SetFlipped(kb.x > 0);
    _GoToState(KS::HURT);
    return false;
  }
  // A false answer ends the hit with no defeat recorded and no loot dropped.
  if (!_DefeatGuard()) return false;
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, "6dcff6");
  _Sfx("q1_kobold_defeat", 1, 0.5f, _Pitch(1, 0.1f), 0.1f);
  _LeaveCarcass(-17, kb * 1.2f, false, false, std::nullopt);
  _DropLoot("Q1_KOBOLD", true);
  StateFn = nullptr;
  _Recycle();
  return true;
}

void KoboldLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_AIZone) return;
  const AIZone* zone = other->gameObject()->GetComponent<AIZone>();
  if (!zone || zone->message != "off_map") return;
  // Leaving the map closes the bar and recycles the kobold without recording a defeat or dropping
  // loot.
  _my_health_bar.Exit();
  StateFn = nullptr;
  _Recycle();
}

// ---- the ambush ----

void KoboldLogic::_UpdateBar() { _my_health_bar.Update(_num_attacks_at_curr_pos + _num_times_vizu_was_far, hp, true); }

void KoboldLogic::_STATE_DungeonAmbushLogic() {
  // Waves are checked once every 60 steps rather than on each one.
  if (++_misc_counter < 60) return;
  _misc_counter = 0;
  eng::Pools& pools = eng::engine().pools();
  const int bows = pools.CountLive("EnemyBowKnight"), spears = pools.CountLive("EnemySpearKnight");
  // A new bow wave needs every live bow knight in the pools gone and at least one defeat still
  // owed. The count owed selects the script: 5 runs pack 8, 4 or 3 runs pack 7, and 2 or 1 runs
  // packs 6 and 5.
  if (bows == 0 && _num_attacks_at_curr_pos >= 1) {
    if (_num_attacks_at_curr_pos == 5) {
      RunPack(8);
    } else if (_num_attacks_at_curr_pos == 4 || _num_attacks_at_curr_pos == 3) {
      RunPack(7);
    } else {
      RunPack(6);
      RunPack(5);
    }
  }
  if (spears == 0 && _num_times_vizu_was_far >= 1) {
    if (_num_times_vizu_was_far == 5 || _num_times_vizu_was_far == 2) {
      RunPack(1);
      RunPack(2);
    } else if (_num_times_vizu_was_far == 3) {
      RunPack(4);
    }
  }
  // The live counts come from the pools and the owed counts from the ko events, so both must reach
  // zero before the kobold itself fights.
  if (bows == 0 && spears == 0 && _num_attacks_at_curr_pos == 0 && _num_times_vizu_was_far == 0) {
    _my_health_bar.Exit();
    // The second phase times its cues by this counter and has to start from 0.
    _misc_counter = 0;
    hp = 65;
    StateFn = &KoboldLogic::_STATE_DungeonAmbushLogic2;
  }
}

void KoboldLogic::_STATE_DungeonAmbushLogic2() {
  const int n = ++_misc_counter;
  if (n == 180 && QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_kobold_howl", 1, 1, 2);
  if (n == 300) LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
  if (n == 360) {
    // Marks the player as seen, so the kobold attacks without a sight check after its entrance.
    _spotted_player = true;
    // A leftover streak could turn this entrance into the panicked run instead of a warp.
    _warp_burnout_counter = 0;
    _GoToState(KS::WARP);
  }
}

// ---- events ----

void KoboldLogic::_OnStringEvent(const std::string& e) {
  if (e == "shoot") {
    _ShootLasers();
  } else if (e == "prep_grenade") {
    _PrepShake();
  } else if (e == "throw_grenade") {
    _ThrowGrenade();
  } else if (e == "start_ambush") {
    _my_health_bar.Show(0, "ff0000", 1, true, false);
    // Installed directly, because going through _GoToState would clear StateFn again and put the
    // owed counts back to five.
    StateFn = &KoboldLogic::_STATE_DungeonAmbushLogic;
  } else if (e == "bow_ko") {
    // Lowered before the bar is redrawn, so the bar shows this defeat already taken off.
    --_num_attacks_at_curr_pos;
    _UpdateBar();
  } else if (e == "spear_ko") {
    --_num_times_vizu_was_far;
    _UpdateBar();
  }
}
