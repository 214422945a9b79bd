// The bug queen: creation, set-up, the state change and the routines of waiting, idling, dazes and
// defeat, the move choice, damage, the battle flags and bar, and her animation and script events.
#include "bosses/second_gen/queen_bug_logic.h"

#include <cmath>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/nest_logic.h"
#include "physics_combat/item_generator.h"

namespace {
using S = QueenBugLogic::STATE;
float Now() { return eng::time().time; }
}  // namespace

// ---- creation and set-up ----

void QueenBugLogic::Awake() {
  FoeFrame::Awake();
  _FindNamedBoxes({"BodyHitbox", "FangHitbox"}, {"FleshHurtbox", "MaskHurtbox"});
  body_hitbox = NamedHitbox("BodyHitbox");
  fang_hitbox = NamedHitbox("FangHitbox");
  flesh_hurtbox = NamedHurtbox("FleshHurtbox");
  mask_hurtbox = NamedHurtbox("MaskHurtbox");
  // ReceiveAttackResult tells the hurtboxes apart by this number and turns ordinary hits on limb 1
  // away.
  if (flesh_hurtbox) flesh_hurtbox->limb_number = 0;
  if (mask_hurtbox) mask_hurtbox->limb_number = 1;
  move_pool.clear();
}

void QueenBugLogic::Initialize(const std::string& instruction, const std::string& object_code,
                               const std::string& defeated_GIS) {
  _BeginLife();
  _ForgetHealthBars();
  _instruction = instruction;
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _target = VizuPositionHelper::GetVizuTransform(this);
  _last_dizzy_attack_time = 0;
  // DIZZY_2 raises the counter before using it, so -1 makes the first fall take landing 0.
  _dizzy_counter = -1;
  _max_hp = _hp = 500;
  _travel_chance = 0.5f;
  _summon_bomb_bugs = false;
  move_pool.clear();
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  gameObject()->SetTag(GL::tag_enemy_ghost);

  // Loops still held from an earlier life are released before new ones are requested; otherwise a
  // reused object would lose its hold on them. Without a sound generator the handles stay empty.
  for (LoopingAudioHandle* loop : {&_looping_audio_roll, &_looping_audio_rampage}) {
    if (LoopingAudioLogic* l = loop->get()) l->Release();
    *loop = {};
    if (QM2::sound_g) *loop = QM2::sound_g->RequestLoopingAudioObj();
  }
  _looping_audio_roll.SetUp(false, 0, "q1_boss_drake_roll", true, 1, 0, 1, 40, true);
  _looping_audio_roll.Follow(_transform);
  _looping_audio_rampage.SetUp(false, 0, "bug_queen_rampage", true, 1, 0.5f, 1, 40, true);
  _looping_audio_rampage.Follow(_transform);

  // Both hitboxes are prepared and then closed; the fangs open briefly on the "snap" event.
  for (Hitbox* box : {body_hitbox, fang_hitbox}) {
    _SetUpHitbox(box, "q1_bug_queen_tackle");
    if (box) box->Deactivate(0);
  }
  if (flesh_hurtbox) flesh_hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::HIDE;
  for (Hurtbox* box : {flesh_hurtbox, mask_hurtbox})
    if (box) box->Activate(true, 0, 0);

  // Defeat leaves the sprite shrunk, tinted and perhaps tilted, so a reused object has to be put
  // back to its normal look.
  if (_sprite) {
    _sprite->transform().SetLocalScale({kGraphicScale, kGraphicScale, kGraphicScale});
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    _sprite->SetColor(eng::Color::White());
  }
  _SetSortLayer(GL::sort_layer_bg_tiles);
  // Comes last because entering the cutscene state switches off the hurtboxes that were activated
  // above.
  _GoToState(instruction == "cutscene" ? S::CUTSCENE_MODE : S::IDLE_B4_BATTLE);
}

// ---- the state change ----

void QueenBugLogic::_OnStateClockReset() {
  // A new state counts its effects from zero and does not inherit an animation speed tuned by the
  // one before.
  _fx_counter = 0;
  _SetAnimSpeed(1);
}

// Resets the clock, records the state, then does the entry work and picks the routine to run each
// step. BATTLE_START and RECOVER_RAMPAGE_1 do their part and pass straight on to another state, so
// they return with that state's _state and StateFn in place.
void QueenBugLogic::_GoToState(STATE state) {
  _ResetStateClock();
  _state = state;
  switch (state) {
    case S::CUTSCENE_MODE:
      _SetAnim(0);
      for (Hurtbox* box : {flesh_hurtbox, mask_hurtbox})
        if (box) box->Activate(false, 0, 0);
      StateFn = &QueenBugLogic::_STATE_Cutscene;
      break;
    case S::SLEEP_MODE:
      break;  // the routine before keeps running
    case S::IDLE_B4_BATTLE:
      _SetRotation(90);
      _SetAnim(-1);
      StateFn = &QueenBugLogic::_STATE_IdleB4Battle;
      break;
    case S::BATTLE_START:
      _BattleMusicAndHealthHud(true);
      _GoToState(S::SUMMON_ATK_1);
      return;
    case S::IDLE:
      _SetAnim(0);
      StateFn = &QueenBugLogic::_STATE_Idle;
      break;
    case S::RECOVER_RAMPAGE_1:
      _Roar();
      _GoToState(S::RAMPAGE_1);
      return;
    case S::RECOVER_RAMPAGE_2:
      _Roar();
      _EnterRampage(S::RAMPAGE_1);
      // The charge goes on from the floor: the wall on the player's side is already chosen.
      _rampage_state = 2;
      // With the player at x 40 and her at 29.5 the goal is the right wall, (59, 108.5). Without a
      // target, or with the player at exactly her x, it is the left wall.
      _destination = {_target && _target->position().x > _Position().x ? _FIELD_RIGHT : _FIELD_LEFT,
                      _FIELD_BOTTOM, 0};
      break;
    case S::SUMMON_ATK_1:
      _SetAnim(5);
      StateFn = &QueenBugLogic::_STATE_SummonAtk1;
      break;
    case S::SUMMON_ATK_2:
      _Roar();
      StateFn = &QueenBugLogic::_STATE_SummonAtk2;
      break;
    case S::WEB_ATK_1:
    case S::ACID_ATK_1:
      // On true the attack is put off: animation, _shooting_acid and StateFn are left alone here.
      if (_DelayedAttackToTravel(state)) return;
      _SetAnim(5);
      // Acid and web share one wind-up routine; this flag tells SHOOT_N_REST later which of the
      // two to release.
      _shooting_acid = state == S::ACID_ATK_1;
      StateFn = &QueenBugLogic::_STATE_Shooting;
      break;
    case S::SHOOT_N_REST:
      // The volley goes out on entering the state; the routine then does nothing but wait.
      if (_shooting_acid)
        _ShootAcid();
      else
        _ShootWebs();
      StateFn = &QueenBugLogic::_STATE_ShootNRest;
      break;
    case S::RAMPAGE_1:
    case S::RAMPAGE_2:
    case S::RAMPAGE_3:
      _EnterRampage(state);
      break;
    case S::DIZZY_1:
      _SetAnim(3);
      _Sfx("bug_queen_dizzy", 1, 0, _Pitch(1, 0.1f));
      _RockSprite(1, 20, 2, false);
      StateFn = &QueenBugLogic::_STATE_Dizzy1;
      break;
    case S::DIZZY_2: {
      _SetAnim(3);
      _Sfx("bug_queen_squeal2", 1, 0, _Pitch(1, 0.1f));
      _Sfx("bug_queen_dizzy", 1, 0, _Pitch(1, 0.1f));
      eng::Tweens& tw = eng::engine().tweens();
      tw.MoveY(gameObject(), _FIELD_BOTTOM, 0.75f).SetEase(eng::Ease::InQuad);
      // The counter survives from one fall to the next, so the landing angles come in the fixed
      // order 45, 225, 135, 315 and then start over.
      _dizzy_counter = (_dizzy_counter + 1) % 4;
      static constexpr float kLandings[4] = {45, 225, 135, 315};
      tw.Rotate(gameObject(), {0, 0, kLandings[_dizzy_counter]}, 0.75f).SetEase(eng::Ease::InQuad);
      StateFn = &QueenBugLogic::_STATE_Dizzy2;
      break;
    }
    case S::DYING_1:
      _looping_audio_roll.Stop();
      _looping_audio_rampage.Stop();
      // With the hurtboxes off, no further hit can reach her and disturb the defeat sequence.
      for (Hurtbox* box : {flesh_hurtbox, mask_hurtbox})
        if (box) box->Activate(false, 0, 0);
      if (body_hitbox) body_hitbox->Deactivate(0);
      _SetAnim(3);
      _Sfx("bug_queen_dizzy", 1, 0, _Pitch(1, 0.1f));
      _Sfx("bug_queen_squeal2", 1, 0, _Pitch(1, 0.1f));
      _RockSprite(1, 20, 2, false);
      _BattleMusicAndHealthHud(false);
      _DeSummon();
      StateFn = &QueenBugLogic::_STATE_Dying1;
      break;
    case S::DYING_2:
      _Sfx("bug_queen_dizzy", 1, 0, _Pitch(1, 0.1f));
      _Sfx("bug_queen_roar", 1, 0, 1.1f);
      // The fade over 5 s and the shrink over 6 s both fit inside the 7 s that _STATE_Dying2 waits
      // before its finale.
      if (QM2::juicer && _sprite) {
        QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), eng::Color::Black(), 5, 0,
                                 eng::Ease::Linear, nullptr, false, 0);
        QM2::juicer->J_ScaleTween(&_sprite->transform(), {0.2f, 0.2f, 0.2f},
                                  _sprite->transform().localScale(), 6, eng::Ease::Linear, 0);
      }
      StateFn = &QueenBugLogic::_STATE_Dying2;
      break;
  }
}

// ---- routines ----

void QueenBugLogic::_STATE_Cutscene() {
  _TurnTowardsPlayer(true, false);
  // _misc_counter serves as the approach stage: 1 is set by "cutscene_approach" and makes her move
  // at 5 units per second, and 2 ends the approach once she is within 3 units.
  if (_misc_counter != 1 || !_target) return;
  const eng::Vec3 goal = _target->position();
  _MoveTowards(goal, 5 * eng::time().fixedDeltaTime);
  const eng::Vec3 d = goal - _Position();
  if (std::hypot(d.x, d.y) < 3) _misc_counter = 2;
}

void QueenBugLogic::_STATE_IdleB4Battle() {
  if (++_misc_counter > 120) {
    _misc_counter = 0;
    _Pulse(0.25f, 0.05f, 1);
  }
  // The distance is tested about five times a second instead of every step; clearing _wait_time
  // starts the next interval.
  if (_wait_time < 0.2f) return;
  _wait_time = 0;
  if (_DistanceToPlayer2D() < 9) _GoToState(S::BATTLE_START);
}

void QueenBugLogic::_STATE_Idle() {
  if (_wait_time >= 2) _GoToState(_GetNextMove());
}

void QueenBugLogic::_STATE_ShootNRest() {
  if (_wait_time >= 1) _GoToState(S::IDLE);
}

void QueenBugLogic::_STATE_Dizzy1() {
  // Ordinary hits shorten this wait, since ReceiveAttackResult adds 0.75 s for each: four of them
  // bring her recovery forward by 3 s.
  if (_wait_time > 11) _GoToState(S::RECOVER_RAMPAGE_1);
}

void QueenBugLogic::_STATE_Dizzy2() {
  const int n = _CountStep();
  if (n % 24 == 0) _Pulse(0.125f, 0.075f, 1);
  // The fall entered with DIZZY_2 lasts 0.75 s, which is 45 steps at 60 steps per second, so
  // crash, shake and dust meet the landing.
  if (n == 45) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.5f, 0.125f, eng::Ease::Linear, nullptr);
    _Sfx("q1_boss_drake_crash", 1, 0, _Pitch(1, 0.1f));
    _CameraShake(0.5f, 0.0625f, 2, 0);
    const float z = Facing();
    // DeltaAngle takes care of the wrap at 360, and the 5 degree margin absorbs small rounding in
    // the tweened rotation.
    auto near = [z](float a) { return std::fabs(eng::mathf::DeltaAngle(z, a)) <= 5; };
    // Shifts the dust row to suit the landing angle: from index 0 the clouds stand at x offsets
    // -4.5, -1.5 and 1.5, from index 1 at -1.5, 1.5 and 4.5.
    const int first = near(45) || near(225) ? 0 : 1;
    const eng::Vec3 p = _Position();
    for (int i = first; i < first + 3; ++i)
      _Particles(C_PART::Q1_CLOUD, {p.x - 4.5f + 3.f * i, p.y - 2, 0}, 1, {1, 1}, DIRECTION::UP,
                 std::nullopt);
    _DeSummon();
  }
  if (_wait_time > 9) _GoToState(S::RECOVER_RAMPAGE_2);
}

void QueenBugLogic::_STATE_Dying1() {
  // The nests burst 30 steps apart. A nest that is not found is passed over and the sequence
  // carries on.
  const int n = _CountStep();
  if (n == 30) _TellNestToExplode("nest1");
  if (n == 60) _TellNestToExplode("nest2");
  if (n == 90) {
    _Sfx("bug_queen_squeal2", 1, 0, _Pitch(1, 0.1f));
    _TellNestToExplode("nest3");
  }
  if (n == 120) _TellNestToExplode("nest4");
  if (n == 150) _TellNestToExplode("nest5");
  if (_wait_time > 4) _GoToState(S::DYING_2);
}

void QueenBugLogic::_STATE_Dying2() {
  // The count is read before it is raised, so the first cloud comes on the very first step; 15
  // follow one another up to step 336, in alternating colours.
  const int n = _misc_counter++;
  const eng::Vec3 p = _Position();
  if (n < 360 && n % 24 == 0) {
    // The spread follows the sprite's current scale, so the clouds draw closer together as she
    // shrinks.
    const eng::Vec3 s = _sprite ? _sprite->transform().localScale() : eng::Vec3{1, 1, 1};
    const eng::Vec3 at = GL::M_GetLocationWithDevi(p, {s.x, s.y});
    _CommonSfx(101, 1, 0.7f, _Pitch(1, 0.1f));
    _Particles(C_PART::Q1_CLOUD, at, 6, {1, 1}, DIRECTION::UP,
               std::string(n % 48 == 0 ? "6e579e" : "9e578d"));
  }
  if (n == 359) _SpriteShakeZero(1, 0.0625f);
  // Past this point the finale runs once, because it clears StateFn and recycles her at the end.
  if (_wait_time <= 7) return;
  RunGis("DELAY,2.5|global_uncommon_sfx,victory_fanfare,pan$0,vol$1", p);
  _Sfx("bug_queen_squeal1", 1, 0, _Pitch(1, 0.1f));
  if (QM2::juicer && _sprite) {
    QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), eng::Color::Black(), 0.25f, 0,
                             eng::Ease::Linear, nullptr, false, 0);
    QM2::juicer->J_ScaleTween(&_sprite->transform(), {0.15f, 0.15f, 0.15f}, _sprite->transform().localScale(),
                              4, eng::Ease::Linear, 0);
  }
  _CommonSfx(101, 1, 0, 1);
  _Particles(C_PART::Q1_CLOUD, p, 5, {1, 1}, DIRECTION::UP, std::string("9e578d"));
  _Particles(C_PART::Q1_CLOUD, p, 6, {1, 1}, DIRECTION::UP, std::string("6e579e"));
  if (eng::Transform* piece = NamedObject("h_piece")) {
    piece->SetPosition(p);
    if (auto* body = piece->object()->GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0, 10});
  } else if (QM2::item_gen) {
    QM2::item_gen->SpawnPickups(ItemGenerator::PICKUP_CLASS::Q1_RAI, 70, p, false);
  }
  if (QM2::save_file) QM2::save_file->OC_Write(kDefeatedFlag);
  StateFn = nullptr;
  // The loops are given back before recycling, so neither sound goes on playing for a boss that is
  // gone.
  for (LoopingAudioHandle* loop : {&_looping_audio_roll, &_looping_audio_rampage}) {
    if (LoopingAudioLogic* l = loop->get()) l->Release();
    *loop = {};
  }
  _Recycle();
}

// ---- move choice ----

int QueenBugLogic::CrawlerCount() { return static_cast<int>(LiveObjects(kCrawlerTemplate).size()); }

QueenBugLogic::STATE QueenBugLogic::_GetNextMove() {
  // With five or fewer crawlers alive she always summons; the pool is drawn from only when there
  // are six or more.
  if (CrawlerCount() > 5) {
    if (move_pool.empty()) _ReplenishMoves(true);
    const S next = move_pool.front();
    move_pool.erase(move_pool.begin());
    return next;
  }
  // The pool is rebuilt without a charge, so the next four moves drawn from it are all acid or
  // web.
  if (_summon_bomb_bugs) {
    move_pool.clear();
    _ReplenishMoves(false);
  }
  return S::SUMMON_ATK_1;
}

// Adds to whatever the pool holds, so both callers make sure it is empty first. Repeated entries
// act as weights: in a full pool of five the charge comes up once.
void QueenBugLogic::_ReplenishMoves(bool can_rampage) {
  for (S s : {S::ACID_ATK_1, S::ACID_ATK_1, S::WEB_ATK_1, S::WEB_ATK_1}) move_pool.push_back(s);
  if (can_rampage) move_pool.push_back(S::RAMPAGE_1);
  Shuffle(move_pool);
}

// ---- battle flags, music, bar, roar, nests ----

void QueenBugLogic::_BattleMusicAndHealthHud(bool on) {
  if (on) {
    _WriteBattleFlags(kBossWord);
    _Music("q1_boss_battle", 1, 4, true);
    // The cast avoids integer division. If a hit opened the battle, the damage is already taken
    // off: after 10 damage the bar starts at 490 / 500 = 0.98.
    _ShowHealthBar(0, "ff0000", static_cast<float>(_hp) / static_cast<float>(_max_hp), true, false);
  } else {
    _Music("q1_boss_battle", 0, 0.25f, false);
    _EraseBattleFlags(kBossWord);
    _ExitHealthBar(0);
  }
}

void QueenBugLogic::_Roar() {
  _SpriteShakeZero(1, 0.0625f);
  _Sfx("bug_queen_roar", 1, 0, _Pitch(1, 0.1f));
  _CameraShake(2, 0.03125f, 4, 0);
  _DeSummon();
}

void QueenBugLogic::_TellNestToExplode(const std::string& nest_name) {
  if (eng::Transform* t = NamedObject(nest_name))
    if (auto* nest = t->object()->GetComponent<NestLogic>()) nest->InformStringEvent("explode");
}

// ---- damage ----

bool QueenBugLogic::_InRampage() const {
  return _InState(&QueenBugLogic::_STATE_Rampage1) || _InState(&QueenBugLogic::_STATE_Rampage2) ||
         (_InState(&QueenBugLogic::_STATE_Rampage3) && _wait_time < 0.65f);
}

bool QueenBugLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  if (_InRampage()) return false;
  const bool super = attack_result.HasAttackEffect(Hitbox::ATK_EFFECT::SUPER_EFFECTIVE);
  if (!super && attack_result.dmg_to_limb == 1) return false;
  STYLE style = STYLE::NUM_POPUP_N_FALL;
  if (super) {
    // Super-effective hits less than 0.15 s apart count as one. Otherwise a single blow touching
    // both hurtboxes could take her through DIZZY_1 straight into DIZZY_2.
    if (Now() - _last_dizzy_attack_time < 0.15f) return false;
    _last_dizzy_attack_time = Now();
    attack_result.final_damage_transferred *= 2;
    style = STYLE::NUM_POPUP_FALL_FLASH_RED;
  }
  if (_InState(&QueenBugLogic::_STATE_Dizzy2)) {
    // Flame is set to a flat 20 here, replacing even the super-effective doubling. Other
    // super-effective hits are doubled twice: 10 becomes 20, then 40.
    if (attack_result.HasAttackEffect(Hitbox::ATK_EFFECT::FLAME))
      attack_result.final_damage_transferred = 20;
    else
      attack_result.final_damage_transferred *= 2;
    style = STYLE::NUM_POPUP_FALL_FLASH_RED;
  } else if (_InState(&QueenBugLogic::_STATE_Dizzy1)) {
    _wait_time += 0.75f;
  }
  const int damage = attack_result.final_damage_transferred;
  _hp -= damage;
  _UpdateHealthBars(_hp, _max_hp, true);
  _ShowDamage(damage, style);
  _Pulse(0.125f, 0.075f, 2);
  // A hit before the battle costs health but merely starts the fight; the return keeps even a
  // super-effective one from dazing her.
  if (_InState(&QueenBugLogic::_STATE_IdleB4Battle)) {
    _GoToState(S::BATTLE_START);
    return false;
  }
  if (super) _GoToState(_InState(&QueenBugLogic::_STATE_Dizzy1) ? S::DIZZY_2 : S::DIZZY_1);
  // Checked after the daze, so a super-effective hit that takes the last health ends in DYING_1
  // and not in a daze. The state tests keep the defeat from starting over.
  if (_hp <= 0 && !_InState(&QueenBugLogic::_STATE_Dying1) && !_InState(&QueenBugLogic::_STATE_Dying2))
    _GoToState(S::DYING_1);
  return false;
}

// ---- events ----

void QueenBugLogic::_OnStringEvent(const std::string& message) {
  if (message == "foot") {
    _Sfx("queen_foot_stab", 1, 0.5f, _Pitch(1, 0.1f));
  } else if (message == "snap") {
    if (!_InState(&QueenBugLogic::_STATE_Rampage2)) _Sfx("q1_kobold_boss_unsheathe", 1, 0, 1.2f);
    _Sfx("crawler_snap", 1, 0, 1.2f);
    const float z = Facing();
    const eng::Vec2 at = GL::M_GetPointOnCircle(_Position(), 4.25f, z);
    _Particles(C_PART::SPARK_RAYS, {at.x, at.y, 0}, 1, {0, 0}, DIRECTION::UP, std::string("00ffff"));
    if (fang_hitbox) {
      // The angle is set before the box opens, so a victim is knocked back the way she faces. The
      // box stays open for 0.1 s.
      fang_hitbox->attack_stats.knock_back_angle = z;
      fang_hitbox->Activate(0.1f, 0);
    }
  } else if (message == "shake_b4_shoot") {
    _SpriteShakeZero(0.4f, 0.0625f);
  } else if (message == "play_idle") {
    _SetAnim(0);
  } else if (message == "cutscene_web_shoot") {
    _ShootWeb(true);
  } else if (message == "cutscene_approach") {
    _SetAnim(5);
    _misc_counter = 1;
  }
}

// ---- small helpers ----

float QueenBugLogic::Facing() const { return _transform->eulerAngles().z; }

void QueenBugLogic::_SetAnimSpeed(float speed) const {
  if (_anim) _anim->SetSpeed(speed);
}

// Without an animator the speed reads as 1, the normal rate.
float QueenBugLogic::_AnimSpeed() const { return _anim ? _anim->speed() : 1; }

void QueenBugLogic::_SetRotation(float z) const { _transform->SetEulerAngles({0, 0, z}); }

void QueenBugLogic::_SetSortLayer(int layer) const {
  if (!_sprite) return;
  _sprite->SetSortingLayerID(layer);
  _sprite->SetSortingOrder(kSortOrder);
}

void QueenBugLogic::_Pulse(float duration, float stretch, int iterations) const {
  // The base is the graphic scale of 1.5, not 1; otherwise a pulse would leave her at the wrong
  // size.
  _WobbleAround({kGraphicScale, kGraphicScale, kGraphicScale}, duration, stretch, iterations, 0);
}

void QueenBugLogic::_MoveTowards(eng::Vec3 goal, float step) const {
  const eng::Vec3 p = _Position();
  const eng::Vec3 d = goal - p;
  const float dist = std::hypot(d.x, d.y);
  // Lands exactly on the goal when it is within one step, so she cannot overshoot and jitter
  // around it, and the division below never meets a zero distance.
  if (dist <= step || dist == 0) {
    _transform->SetPosition({goal.x, goal.y, p.z});
    return;
  }
  // The step is split along the direction: a goal 3 right and 4 up with step 1 moves her by 0.6
  // and 0.8. Her z is kept.
  _transform->SetPosition({p.x + d.x / dist * step, p.y + d.y / dist * step, p.z});
}
