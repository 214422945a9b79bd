// Varidi's second fight: creation, set-up, the fixed step's hooks, the state change, the move
// choice, hits taken and the two phase changes, the entrance, the defeat, the warp effect, script
// messages and animation events.
#include "bosses/first_gen/q1_boss_kobold2_logic.h"

#include <cmath>
#include <limits>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"

namespace {
using S = Q1BossKobold2Logic::STATE;
using EFFECT = Hitbox::ATK_EFFECT;
constexpr const char* kHitBits = "6dcff6";

// The order is the index: StateName reads entry n for the state whose value is n, so a state added
// to or moved in STATE needs its name at the same place here.
constexpr const char* kStateNames[] = {
    "ENTRANCE_1",       "ENTRANCE_2",       "ENTRANCE_3",       "IDLE",          "HURT",
    "DEFEATED",         "SPIN_JUMP_FIRE_1", "SPIN_JUMP_FIRE_2", "SPIN_JUMP_FIRE_3", "SPIN_JUMP_FIRE_4",
    "FAR_SNIPE_1",      "FAR_SNIPE_2",      "KILL_DASH_1",      "KILL_DASH_2",   "KILL_DASH_3",
    "KILL_DASH_X",      "KILL_DASH_2A",     "DIVE_BOMB_1",      "DIVE_BOMB_3",   "DIVE_BOMB_4",
    "DIVE_BOMB_5",      "SHIP_AUTO_BEAM_X", "SHIP_AUTO_MOLES_X", "BUSY_WAIT_SWIPE", "CUTSCENE_MACH_2",
    "CUTSCENE_MACH_3",  "CUTSCENE_END"};

// Measures in x and y only, so a difference in depth between the two points does not count.
float PlaneDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

const char* Q1BossKobold2Logic::StateName(STATE s) {
  const int i = static_cast<int>(s);
  // A value below 0 or past the end of the table gives "?" instead of an out-of-bounds read.
  return i >= 0 && i < static_cast<int>(std::size(kStateNames)) ? kStateNames[i] : "?";
}

// ---- creation and set-up ----

void Q1BossKobold2Logic::Awake() {
  _velocity = {};
  FoeFrame::Awake();
  _FindNamedBoxes({"SwipeHitbox", "DiveHitbox", "DiveSlashHitbox"}, {"Hurtbox"});
  _swipe_hitbox = NamedHitbox("SwipeHitbox");
  _dive_hitbox = NamedHitbox("DiveHitbox");
  _dive_slash_hitbox = NamedHitbox("DiveSlashHitbox");
  // The hurtbox is replaced only when a box of that name was found; otherwise _hurtbox keeps what
  // it had, and its users here test it for null.
  if (Hurtbox* h = NamedHurtbox("Hurtbox")) _hurtbox = h;
  move_pool.clear();
}

void Q1BossKobold2Logic::Initialize_Kobold2(const std::string& object_code_, const std::string& defeat_GIS_,
                                            bool face_right_) {
  _BeginLife();
  _ForgetHealthBars();
  // 1.
  gameObject()->SetTag(GL::tag_enemy_ghost);
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  // The DEFEATED state switches this box off, so it has to be switched on again when a fight is
  // set up.
  if (_platbox) _platbox->SetEnabled(true);
  _SetSortOrder("game_objects,47");
  _ResetLooks();
  // 2.
  _object_code = object_code_;
  _defeated_GIS = defeat_GIS_;
  // 3.
  hp = max_hp = 700;
  if (_hurtbox) {
    _hurtbox->defense = 2;
    // The hurtbox stays off through the entrance. _STATE_Entrance3 turns it on in the same step in
    // which the first move is chosen.
    _hurtbox->Activate(false, 0, 0);
  }
  // 4.
  _wait_time = 0;
  _gravity = -38.f;
  _terminal_vy = -15.f;
  _momentum = {};
  _velocity = {};
  // A time far in the past lets the first super-effective hit through the one-second check: at
  // time 0.3 the gap is 1000.3 s.
  _prev_dmg_time = -1000.f;
  // 5. the fight always opens with a kill dash
  move_pool.clear();
  move_pool.push_back(S::KILL_DASH_1);
  // 6.
  _MACH_2 = _MACH_3 = _ship_destroyed = false;
  _attack_count = 0;
  _swiped_during_ship_atk = false;
  // 7.
  _SetUpHitbox(_swipe_hitbox, kSwipeRecord);
  _SetUpHitbox(_dive_hitbox, kDiveRecord);
  _SetUpHitbox(_dive_slash_hitbox, kDiveRecord);
  if (_swipe_hitbox) _swipe_hitbox->Deactivate(0);
  if (_dive_hitbox) _dive_hitbox->Deactivate(0);
  if (_dive_slash_hitbox) _dive_slash_hitbox->Deactivate(0);
  // 8. face_right gives the unmirrored scale (as the fight was tuned)
  _FaceLeft(face_right_);
  // 9.
  _GoToState(S::ENTRANCE_1);
}

// ---- the fixed step's hooks ----

float Q1BossKobold2Logic::_FallCap() const {
  // The dive's step falls without a speed limit: the lowest float is a cap that no real speed
  // reaches. In other steps the cap is _terminal_vy.
  return StateFn == &Q1BossKobold2Logic::_STATE_DiveBomb4 ? std::numeric_limits<float>::lowest() : _terminal_vy;
}

// The displacement handed in is ignored. The body moves by its own velocity plus the knock-back
// momentum, so a light hit can push the boss without touching the velocity his current move
// controls.
eng::Vec3 Q1BossKobold2Logic::_MoveDisplacement(eng::Vec3 displacement) {
  (void)displacement;
  return (_velocity + _momentum) * eng::time().fixedDeltaTime;
}

// Momentum fades by a tenth after each move. A light hit with a knock-back of 10 starts at 5, then
// gives 4.5, 4.05 and so on, about ten steps' worth of the first push in total.
void Q1BossKobold2Logic::_AfterMove() { _momentum = _momentum * 0.9f; }

bool Q1BossKobold2Logic::OnGround() const { return _mover2 && _mover2->collision_info.below; }

// With no script object the player counts as not alive, which holds back both the phase changes
// and the defeat.
bool Q1BossKobold2Logic::PlayerAlive() const {
  return QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_ALIVE);
}

// ---- facing ----

void Q1BossKobold2Logic::_FaceLeft(bool left) {
  _transform->SetLocalScale(left ? eng::Vec3{1, 1, 1} * _SCALAR : GL::flipped_x * _SCALAR);
}

// When both stand at the same x the test is false and the boss faces left.
void Q1BossKobold2Logic::_FacePlayer() { _FaceLeft(!(_PlayerPosition().x > _Position().x)); }

// ---- effects ----

void Q1BossKobold2Logic::_Flash(eng::Color color, float duration, int interval, bool palette) const {
  _FlashSprite(color, eng::Color::White(), duration, interval, palette);
}

void Q1BossKobold2Logic::_PowBursts() const {
  for (int i : {4, 5, 6}) _Particles(C_PART::POW_BURST, _Position(), i, {0, 0}, DIRECTION::RIGHT, std::nullopt);
}

void Q1BossKobold2Logic::_Exclamation() const {
  if (QM2::item_gen)
    QM2::item_gen->DisplaySymbol(_Position() + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                 STYLE::HOVER_AND_FLASH_RED, nullptr);
}

void Q1BossKobold2Logic::_HitStop() const {
  if (QM2::director) QM2::director->ActionPause(0.25f);
}

void Q1BossKobold2Logic::_VizuCommand(VIZU_CMD command, float level) const {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(command, level);
}

// ---- the state change ----

void Q1BossKobold2Logic::_GoToState(STATE new_state) {
  // Read before StateFn is replaced below, since afterwards nothing tells that a dive was
  // interrupted. The dive's collision rule and sprite rotation are undone here whatever state
  // follows, so the states themselves need not clean up after it.
  const bool leaving_dive = StateFn == &Q1BossKobold2Logic::_STATE_DiveBomb4;
  // 1, 2. the swipe keeps the timer and the step counter of the move it interrupts
  _gravity = -38.f;
  if (new_state != S::BUSY_WAIT_SWIPE) _ResetStateClock();
  // 3.
  if (_mover2) _mover2->ModifyCollisionRule(GL::mask_OWP, true);
  // 4.
  if (leaving_dive) {
    if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  }
  // 5.
  if (static_cast<int>(new_state) < 0 || static_cast<int>(new_state) > static_cast<int>(S::CUTSCENE_END)) return;
  // The attack moves get the first chance. A state that _EnterMove does not take, by returning
  // false, goes on to the switch, which holds the entrance, idle, hurt, defeat and phase-change
  // states.
  if (_EnterMove(new_state)) return;
  switch (new_state) {
    case S::ENTRANCE_1:
      _state = new_state;
      _velocity.x = 0;
      _SetAnim(17);
      StateFn = &Q1BossKobold2Logic::_STATE_Entrance1;
      break;
    case S::ENTRANCE_2:
      _state = new_state;
      StateFn = &Q1BossKobold2Logic::_STATE_Entrance2;
      break;
    case S::ENTRANCE_3:
      _state = new_state;
      StateFn = &Q1BossKobold2Logic::_STATE_Entrance3;
      break;
    case S::IDLE:
      _state = new_state;
      _SetAnim(0);
      StateFn = &Q1BossKobold2Logic::_STATE_Idle;
      break;
    case S::HURT:
      _state = new_state;
      _SetAnim(1);
      // A hit can interrupt a swing, so these boxes are shut here; the interrupted move's own
      // steps no longer run to do it.
      if (_dive_hitbox) _dive_hitbox->Deactivate(0);
      if (_swipe_hitbox) _swipe_hitbox->Deactivate(0);
      StateFn = &Q1BossKobold2Logic::_STATE_Hurt;
      break;
    case S::DEFEATED: {
      _state = new_state;
      RunGis(kDefeatScript, _Position());
      _SetAnim(1);
      // The float and the fall are made by _STATE_Defeated, which writes the position directly
      // with this box off.
      if (_platbox) _platbox->SetEnabled(false);
      StateFn = &Q1BossKobold2Logic::_STATE_Defeated;
      break;
    }
    case S::CUTSCENE_MACH_2:
    case S::CUTSCENE_MACH_3:
      // With the player dead the phase change is not entered and the current step function carries
      // on, though its clock was already restarted above.
      if (!PlayerAlive()) return;
      _state = new_state;
      _PhaseBurst();
      _SetAnim(1);
      // No hits land during the freeze and the cutscene. _MachNext turns the hurtbox on again.
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      StateFn = &Q1BossKobold2Logic::_STATE_MachFreeze;
      break;
    case S::CUTSCENE_END:
      _state = new_state;
      StateFn = &Q1BossKobold2Logic::_STATE_CutsceneEnd;
      break;
    default:
      break;
  }
}

// ---- the move choice ----

void Q1BossKobold2Logic::_ChooseNextMove() {
  const STATE next = DrawFromBag(move_pool, move_list, _GetMoveClearanceLvl());
  // Cleared before the state is entered, so that the new move counts its attacks from zero.
  _attack_count = 0;
  _GoToState(next);
}

// ---- hits taken ----

bool Q1BossKobold2Logic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // 1.
  if (_InState(&Q1BossKobold2Logic::_STATE_KillDashX)) return false;
  if (_InState(&Q1BossKobold2Logic::_STATE_Defeated) || IsDefeated()) return false;
  // 2.
  bool heavy = false;
  // A super-effective hit costs a fixed 50 and ignores the computed damage, at most once a second.
  // After one at 10.0 s, another at 10.6 s is dropped whole, with no damage or knock-back, and one
  // at 11.0 s counts. A dropped hit does not restart the second.
  if (attack_result.HasAttackEffect(EFFECT::SUPER_EFFECTIVE)) {
    const float now = eng::time().time;
    if (now - _prev_dmg_time < 1) return false;
    _prev_dmg_time = now;
    hp -= 50;
    _ShowDamage(50, STYLE::NUM_POPUP_FALL_FLASH_RED);
    heavy = true;
  } else {
    hp -= attack_result.final_damage_transferred;
    _ShowDamage(attack_result.final_damage_transferred, STYLE::NUM_POPUP_N_FALL);
  }
  // 3.
  _UpdateHealthBars(hp, max_hp, true);
  // 4.
  if (hp > 0) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.3f, 2, eng::Ease::Linear, nullptr, 0);
    _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, std::string(kHitBits));
    const eng::Vec2 kb = attack_result.knock_back;
    // Heavy means super-effective or a knock-back longer than 14.5. A push of (12, 9) has length
    // 15 and throws him into HURT; (10, 10) is about 14.1 and only nudges him.
    if (heavy || std::hypot(kb.x, kb.y) > 14.5f) {
      _Sfx("q1_kobold_boss_hurt2", 1, 0.5f, _Pitch(1, 0.1f));
      // Must be asked before _GoToState(HURT) below replaces the step function.
      if (_InState(&Q1BossKobold2Logic::_STATE_DiveBomb4)) {
        _Sfx("q1_kobold_boss_sword_hit", 1, 0, 1.3f);
        _Particles(C_PART::SPARK_RAYS, _Position(), 2, {0, 0}, DIRECTION::UP, GL::cyan_color);
        _HitStop();
      }
      _velocity = {kb.x, kb.y, 0};
      // He turns to face against the push: thrown right he looks left, thrown left he looks right.
      // A push with no x part leaves him facing left.
      _FaceLeft(!(kb.x < 0));
      _GoToState(S::HURT);
    } else {
      _Sfx("q1_kobold_boss_hurt1", 1, 0.5f, _Pitch(1, 0.1f));
      // The current move goes on. The momentum is assigned, not added, so quick light hits do not
      // pile up into a large push.
      _momentum = eng::Vec3{kb.x, kb.y, 0} * 0.5f;
    }
    // These run after the HURT change above and override it. The flags are set in _MachNext and
    // not here, so a change refused because the player was dead is tried again on the next hit.
    // From 700, four super-effective hits reach 500 and start the second phase.
    if (!_MACH_2 && hp <= 500) _GoToState(S::CUTSCENE_MACH_2);
    if (!_MACH_3 && hp <= 300) _GoToState(S::CUTSCENE_MACH_3);
    return false;
  }
  // 5.
  if (!PlayerAlive()) return false;
  // Reached only with hp at 0 or less and a living player. This is the one path that returns true;
  // the other hits, harmless or not, return false.
  _DefeatBlow();
  return true;
}

void Q1BossKobold2Logic::_PhaseBurst() {
  _PowBursts();
  _CameraShake(0.1f, 0.0625f, 2);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, std::string(kHitBits));
  _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1);
  _Sfx("q1_kobold_boss_hurt2", 1, 0.5f, _Pitch(1, 0.1f), 0.5f);
}

// Ends a phase-change cutscene on the "mach_next" message. The flags tell which one: the first
// call opens phase two, a later one phase three. The pool is emptied first, so moves left from the
// earlier phase cannot come up before the new signature move.
void Q1BossKobold2Logic::_MachNext() {
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  move_pool.clear();
  if (!_MACH_2) {
    _MACH_2 = true;
    move_pool = {S::DIVE_BOMB_1, S::DIVE_BOMB_1};
    _ChooseNextMove();
  } else {
    _MACH_3 = true;
    move_pool = {S::SHIP_AUTO_BEAM_X, S::SHIP_AUTO_BEAM_X, S::SHIP_AUTO_BEAM_X};
    _ChooseNextMove();
    // Set after _ChooseNextMove because entering a state restarts the clock and would wipe it. The
    // beam move thus begins with 1.5 s already counted.
    _wait_time = 1.5f;
  }
}

void Q1BossKobold2Logic::_DefeatBlow() {
  _DefeatGuard();
  _ExitHealthBar(0);
  _PowBursts();
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _CameraShake(0.1f, 0.0625f, 2);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, std::string(kHitBits));
  _Sfx("q1_kobold_boss_hurt2", 1, 0.5f, _Pitch(1, 0.1f), 0.5f);
  _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1);
  _Music("varidi_theme", 0, 1, false);
  _Flash(GL::C_HexToColor(GL::red_color, 255), 2, 4);
  // Both parts of the movement are cleared, so the last hit's push does not carry into the defeat.
  _velocity = {};
  _momentum = {};
  _GoToState(S::DEFEATED);
}

// ---- the warp effect ----

void Q1BossKobold2Logic::_ShowWarpEffects(eng::Vec3 old_position, bool using_warp_slash, bool create_after_img,
                                          bool change_flip) {
  // Callers move the boss first and pass where he was, so the effects run from old_position to
  // where he stands now.
  const eng::Vec3 n = _Position();
  auto at = [&](float f) { return old_position + (n - old_position) * f; };
  auto line = [&] {
    if (QM2::p_g)
      QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::Q1_WARP_EFFECT, old_position, n, std::nullopt);
  };
  // Eight particles at 0/8 to 7/8 of the way; the end point gets none. A warp from x 0 to x 8
  // marks x 0, 1, 2 up to 7.
  auto lingering = [&] {
    for (int i = 0; i < 8; ++i)
      _Particles(C_PART::LINGERING_PARTICLE, at(static_cast<float>(i) / 8.f), 0, {1, 1}, DIRECTION::UP,
                 std::string("a863db"));
  };
  // Taken before _FacePlayer can turn him below, so the after-image shows the way he faced when he
  // left.
  const DIRECTION facing = FacingLeft() ? DIRECTION::LEFT : DIRECTION::RIGHT;
  if (using_warp_slash) {
    line();
    lingering();
    if (create_after_img)
      for (float f : {0.f, 1.f / 3.f, 2.f / 3.f})
        _Particles(C_PART::AFTER_IMAGE, at(f), 0, {0, 0}, facing, std::string("f21cff"));
    // The slash variant ends here: it skips the minimum distance and ignores change_flip.
    return;
  }
  // A warp shorter than a quarter unit shows nothing and does not turn him either.
  if (PlaneDistance(old_position, n) < 0.25f) return;
  if (create_after_img) {
    _Particles(C_PART::AFTER_IMAGE, old_position, 1, {0, 0}, facing, std::string("a863db"));
    _Sfx("q1_kobold_warp2", 1, 0.5f, 1);
  }
  if (change_flip) _FacePlayer();
  line();
  line();
  lingering();
}

// ---- animation events and script messages ----

void Q1BossKobold2Logic::InformEvent(int event_id) {
  switch (event_id) {
    case 0:
      _SetAnim(0);
      break;
    case 1: {
      const eng::Vec3 p = _Position();
      GL::E_PlayFootstepSfx({p.x, p.y}, 1, _Pitch(1, 0.1f), 0.5f, false, 0, false, 2);
      break;
    }
    case 2:
      if (_MACH_2)
        _ShootMach2Missiles();
      else
        _ShootMach1Missile();
      break;
    case 3:
      _Sfx("q1_kobold_boss_slash_prep", 1, 0, 0.7f);
      _SetAnim(9);
      break;
    case 4:
      _Swipe();
      break;
    case 5:
      _SetAnim(18);
      break;
    case 9:
      _Sfx("q1_varidi_programming", 1, 0, 1);
      break;
    case 20:
      if (_dive_hitbox) _dive_hitbox->Activate(3, 0);
      break;
    case 30:
      if (_dive_slash_hitbox) _dive_slash_hitbox->Activate(0.1f, 0);
      break;
    default:
      break;
  }
}

// Scripts drive the fight's waiting points through these messages: "fight_prep" and "start_fight"
// step through the entrance, and "mach_next" leaves CUTSCENE_END. Text that matches none of them
// does nothing.
void Q1BossKobold2Logic::_OnStringEvent(const std::string& message) {
  if (message == "fight_prep") {
    _GoToState(S::ENTRANCE_2);
  } else if (message == "start_fight") {
    _GoToState(S::ENTRANCE_3);
  } else if (message == "mach_next") {
    _MachNext();
  } else if (message == "ship_break") {
    _Sfx("q1_kobold_boss_laugh", 1, 0.4f, 1);
    _Sfx("q1_kobold_boss_hurt2", 1, 0.5f, _Pitch(1, 0.1f));
    _ship_destroyed = true;
    _Exclamation();
  } else if (message == "reset_pos") {
    _transform->SetPosition({40.5f, 107.325f, 0});
    _velocity = {};
    _momentum = {};
    _SetAnim(0);
    _FaceLeft(false);
  } else if (message == "flip_left") {
    _FaceLeft(true);
  } else if (message == "flip_right") {
    _FaceLeft(false);
  } else if (message == "disable_hurtbox") {
    if (_hurtbox) _hurtbox->Activate(false, 0, 0);
    _Flash(eng::Color::White(), 0.6f, 4);
  } else if (message == "zovi_fx") {
    const auto* names = QM2::services.director_names;
    if (!names) return;
    const auto it = names->find("zovi");
    if (it == names->end() || !it->second) return;
    _WobbleAround(GL::flipped_x, 2, 0.15f, 2, 0, it->second);
  } else if (message == "kained1") {
    _SetAnim(8);
    _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
  } else if (message == "kained2") {
    // Without vertical speed and gravity he hangs in the air after the warp. The next _GoToState
    // puts the gravity back to -38.
    _velocity.y = 0;
    _gravity = 0;
    _SetAnim(4);
    if (_anim) _anim->Restart(0);  // the clip just chosen, from its start
    _SpriteShakeZero(0.5f, 0.0625f);
    _Flash(GL::C_HexToColor("f21cff", 255), 0.5f, 4);
    _Sfx("q1_kobold_boss_unsheathe", 1, 0.5f, 1);
    // Saved before the jump, as the warp effect needs the starting point. From (40.5, 107.325) he
    // lands at (46.5, 111.325).
    const eng::Vec3 old = _Position();
    _transform->SetPosition(old + eng::Vec3{6, 4, 0});
    _ShowWarpEffects(old, false, false, true);
  } else if (message == "kained3") {
    _CameraShake(1, 0.0625f, 2);
    _PowBursts();
    _SetAnim(1);
    _Wobble(2, 0.3f, 2);
  } else if (message == "pull_out_gun") {
    _SetAnim(9);
  }
}

// ---- frame routines ----

void Q1BossKobold2Logic::_STATE_Entrance1() {}

// The boss is placed on step 2 and the trail is drawn from a fixed point up and to the left, as if
// he had warped in from there. He then waits for "start_fight".
void Q1BossKobold2Logic::_STATE_Entrance2() {
  const int n = _CountStep();
  if (n == 2) {
    _transform->SetPosition({39.5f, 107.325f, 0});
    _ShowWarpEffects({30, 111, 0}, false, true, true);
  } else if (n == 12) {
    _Sfx("q1_kobold_boss_laugh", 1, 0.4f, 1);
  }
}

void Q1BossKobold2Logic::_STATE_Entrance3() {
  if (_CountStep() == 36) {
    _SetAnim(9);
    _CommonSfx(173, 1, 0.3f, 1);
    _Music("varidi_theme", 1, 1, true);
  }
  // At 0.02 s a step the music starts at about 0.72 s and the fight at 1.5 s. Choosing a move
  // replaces this step function, so the block runs once.
  if (_wait_time > 1.5f) {
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _ShowHealthBar(0, "ff0000", static_cast<float>(hp) / static_cast<float>(max_hp), true, false);
    _ChooseNextMove();
  }
}

void Q1BossKobold2Logic::_STATE_Idle() {
  // Ground friction per step: 10 becomes 8.5, then about 7.2. In the air the speed is kept.
  if (OnGround()) _velocity.x *= 0.85f;
  if (_wait_time > 1) _ChooseNextMove();
}

void Q1BossKobold2Logic::_STATE_Hurt() {
  if (OnGround()) _velocity.x *= 0.85f;
  // Recovery needs both a full second and ground underfoot, so a boss thrown high stays in HURT
  // until he lands.
  if (!(_wait_time > 1 && OnGround())) return;
  if (_platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
  _ChooseNextMove();
}

void Q1BossKobold2Logic::_STATE_MachFreeze() {
  if (OnGround()) _velocity.x *= 0.85f;
  const int n = _CountStep();
  if (n % 12 == 0) {
    if (QM2::p_g) {
      eng::Random& rnd = eng::engine().random();
      const eng::Vec3 at = _Position() + eng::Vec3{rnd.Range(-0.5f, 0.5f), rnd.Range(-0.5f, 0.5f), 0};
      QM2::p_g->NEWTYPE_GraphicBurst(true, 15, at, eng::Color::White(), 1, rnd.Range(0.f, 360.f), 0.2f, 0.1f);
    }
    _SpriteShakeZero(0.1f, 0.0625f);
    // Nested in the 12-step test, which works because 60 is a multiple of 12. At 0.02 s a step it
    // fires once, at 1.2 s, before the freeze ends at 1.5 s.
    if (n % 60 == 0 && _wait_time > 0.5f) {
      if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(90, 1, 1, 2);
      _Flash(GL::C_HexToColor(GL::cyan_color, 255), 1, 6, true);
    }
  }
  if (_wait_time > 1.5f) {
    // _MACH_2 still holds the phase being left: false picks the second phase's lines, true the
    // third's. Going to CUTSCENE_END at once keeps the script from being started again on the next
    // step.
    RunGis(_MACH_2 ? "cutscene,take_control$true,line$VARIDI2_MACH3" : "cutscene,take_control$true,line$VARIDI2_MACH2",
           _Position());
    _GoToState(S::CUTSCENE_END);
  }
}

void Q1BossKobold2Logic::_STATE_CutsceneEnd() {}

void Q1BossKobold2Logic::_STATE_Defeated() {
  const int n = _CountStep();
  const float dt = eng::time().fixedDeltaTime;
  eng::Vec3 p = _Position();
  // Steps 1 to 119 rise at 1.5 units a second, about 3.6 units at 0.02 s a step. Steps 120 to 180
  // hang still, and the fall begins on 181.
  if (n <= 119) {
    p.y += 1.5f * dt;
    _transform->SetPosition(p);
    if (n == 119) {
      _Wobble(0.5f, 0.25f, 2);
      _SetSortOrder("fg_tiles,10");
      _Sfx("q1_kobold_boss_hurt2", 1, 0.5f, 1);
    }
  } else if (n > 180) {
    if (n == 181) {
      _wait_time = 0;
      _Sfx("q1_cartoon_drop", 1, 0, 1);
    }
    // The speed grows with the restarted timer, like gravity: nothing on step 181, 18 units a
    // second after one second. The spin grows too, from 2 degrees a step to 7 by then.
    p.y -= 18 * _wait_time * dt;
    _transform->SetPosition(p);
    if (_sprite) {
      eng::Vec3 e = _sprite->transform().localEulerAngles();
      e.z -= 5 * _wait_time + 2;
      _sprite->transform().SetLocalEulerAngles(e);
    }
  }
  // The recycle waits for the timer's restart on step 181, so that the fall plays whatever the step
  // rate (at 0.02 s the timer alone would pass 3 s on step 151, with the boss still in the air).
  if (n >= 181 && _wait_time > 3) {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(139, 1, 1, 2);
    _CameraShake(0.25f, 0.0625f, 2);
    // Cleared before the recycle so that this routine does not run again on a boss already given
    // back.
    StateFn = nullptr;
    _Recycle();
  }
}
