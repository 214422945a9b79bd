// The phalanx: creation, set-up, the arena's platforms and travel points, the state change and the
// attack cycle, the boot-up, script messages, damage, desummoning and the defeat's clean-ups.
#include "bosses/second_gen/phalanx_logic.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/nest_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"

namespace {
using S = PhalanxLogic::STATE;
using MA = PhalanxLogic::MAJOR_ANIM;

// A node anywhere under `root` by its object name.
eng::Transform* FindDeep(eng::Transform* root, std::string_view name) {
  // Depth first: a child is tested before its own descendants, and a whole branch is searched
  // before the next sibling. The root's own name is not tested. With duplicate names the first in
  // this order wins, and no match gives null.
  if (!root) return nullptr;
  for (eng::Transform* c : root->children()) {
    if (c->object()->name() == name) return c;
    if (eng::Transform* t = FindDeep(c, name)) return t;
  }
  return nullptr;
}

// Null in, null out, so a node that FindDeep did not find simply yields a null component, and the
// callers need just one check at the point of use.
template <class T>
T* On(eng::Transform* t) {
  return t ? t->object()->GetComponent<T>() : nullptr;
}

// The boot-up's cues, by its own step count.
constexpr int kCueFace = 750, kCueRoar = 780, kCueBar = 901;
}  // namespace

// ---- creation ----

void PhalanxLogic::Awake() {
  FoeFrame::Awake();
  eng::Transform* root = &transform();
  auto node = [&](const char* name) { return FindDeep(root, name); };
  major_body_transform = node("major_body");
  minor_body_transform = node("minor_body");
  feathers_transform = node("feathers");
  jewel_transform = node("jewel");
  jewel_halo_transform = node("jewel_halo");
  beam_mills_transform = node("beam_mills");
  neck_transform = node("neck");
  head_transform = node("head");
  mouth_barrel_transform = node("mouth_barrel");
  foot_front_tranform = node("foot_front");
  foot_back_transform = node("foot_back");
  tail_transform = node("tail");
  circle_effect_transform = node("circle_effect");
  circle_effect_transform2 = node("circle_effect2");
  circle_effect_transform3 = node("circle_effect3");
  // With the root as fallback the barrel's position can be read without a null check, as the roar
  // cue does. The price is that code which scales or hides the barrel must first compare it with
  // the root, or it would act on the whole phalanx.
  if (!mouth_barrel_transform) mouth_barrel_transform = root;

  // Makes this object the client of the node's event script. Nodes without such a script are
  // passed over.
  auto relay = [this](eng::Transform* t) {
    if (auto* r = On<SpriteEventScript>(t)) r->client = this;
  };
  _sprite_body = _SpriteOf(minor_body_transform);
  _animator_body = On<eng::Animator>(minor_body_transform);
  relay(minor_body_transform);
  _sprite_jewel = _SpriteOf(jewel_transform);
  _sprite_jewel_halo = _SpriteOf(jewel_halo_transform);
  _animator_jewel = On<eng::Animator>(jewel_transform);
  _sprite_head = _SpriteOf(head_transform);
  _sprite_foot_front = _SpriteOf(foot_front_tranform);
  _sprite_foot_back = _SpriteOf(foot_back_transform);
  _animator_head = On<eng::Animator>(head_transform);
  relay(head_transform);
  _sprite_feathers = _SpriteOf(feathers_transform);
  _animator_feathers = On<eng::Animator>(feathers_transform);
  _foot_front = On<eng::Animator>(foot_front_tranform);
  _foot_back = On<eng::Animator>(foot_back_transform);
  relay(foot_front_tranform);
  relay(foot_back_transform);
  _sprite_grav_circle = _SpriteOf(circle_effect_transform);
  _sprite_grav_circle2 = _SpriteOf(circle_effect_transform2);
  _sprite_grav_circle3 = _SpriteOf(circle_effect_transform3);
  // Left null in the fallback case, so that the colour clearing in _StateGoTo cannot blank a
  // sprite on the root itself.
  _sprite_circle_mouth = mouth_barrel_transform != root ? _SpriteOf(mouth_barrel_transform) : nullptr;

  // The beam cross: its first two hitboxes, then its sprites in child order (four beams and the halo).
  if (beam_mills_transform) {
    // Hitboxes and sprites are counted separately over the direct children, so one child may
    // supply both. Child order decides the roles: sprites 0 to 3 become beams, the fifth (count 4)
    // the halo, and further ones are ignored.
    std::vector<Hitbox*> boxes;
    int sprites = 0;
    for (eng::Transform* c : beam_mills_transform->children()) {
      if (auto* h = On<Hitbox>(c)) boxes.push_back(h);
      if (auto* s = _SpriteOf(c)) {
        if (sprites < 4) {
          _sprite_beam_mill[sprites] = s;
          _anim_beam_mill[sprites] = On<eng::Animator>(c);
        } else if (sprites == 4) {
          _sprite_beam_halo = s;
        }
        ++sprites;
      }
    }
    if (boxes.size() > 0) _beam_mill1_hitbox = boxes[0];
    if (boxes.size() > 1) _beam_mill2_hitbox = boxes[1];
    // Either slot may still be null when the cross has fewer than two hitboxes. Both boxes share
    // one set-up name and report to the phalanx's own transform.
    for (Hitbox* b : {_beam_mill1_hitbox, _beam_mill2_hitbox}) {
      if (!b) continue;
      b->SetLogicHolder(_transform);
      _SetUpHitbox(b, "q1_phalanx_beam_mill");
    }
  }
  // Published here for code that reaches the phalanx through ProjectileServices. OnDestroy takes
  // the pointer back.
  ProjectileServices::phalanx = this;
  ProjectileServices::explode_nest_particles = &NestLogic::ExplodeNestParticles;
}

void PhalanxLogic::OnDestroy() {
  // The comparison matters when a second phalanx has registered since: destroying the first must
  // not erase the pointer to the second.
  if (ProjectileServices::phalanx == this) ProjectileServices::phalanx = nullptr;
}

// ---- set-up ----

void PhalanxLogic::Initialize(bool face_right_, const std::string& instruction_, const std::string& defeated_GIS) {
  _BeginLife();
  _ForgetHealthBars();
  ++set_up_count;
  face_right = face_right_;
  instruction = instruction_;
  // Claimed again at set-up, since the Awake of another phalanx may have replaced the pointer in
  // the meantime.
  ProjectileServices::phalanx = this;
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  gameObject()->SetTag(GL::tag_enemy_ghost);
  _gales_transform = VizuPositionHelper::GetVizuTransform(this);

  transform().SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  _minor_anim_timer = 0;
  _master_defeated_GIS = defeated_GIS;
  _bar_shown = false;
  _hp = _max_hp = 3500;
  _AnimateJewel(JEWEL_ANIM::DEFAULT_NOTHING);
  _prev_jewel_anim_ID = -1;
  _SetColor(_sprite_jewel_halo, eng::Color::Clear());
  _travel_spd = 0;
  if (_hurtbox) _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::LIFT_CERAMIC_L;
  // Colours and scales are put back one by one, because an earlier fight can end in the middle of
  // an effect and leave them changed. Null sprites are tolerated by _SetColor.
  for (eng::SpriteRenderer* s : {_sprite_head, _sprite_body, _sprite_foot_back, _sprite_foot_front,
                                 _sprite_feathers, _sprite_jewel, _SpriteOf(tail_transform), _SpriteOf(neck_transform)})
    _SetColor(s, eng::Color::White());
  _SetColor(_sprite_grav_circle, eng::Color::Clear());
  if (circle_effect_transform2) circle_effect_transform2->SetLocalScale({0, 0, 1});
  if (circle_effect_transform3) circle_effect_transform3->SetLocalScale({0, 0, 1});
  if (circle_effect_transform) circle_effect_transform->SetLocalScale({1, 1, 1});
  // The root comparison keeps the fallback barrel from scaling the entire phalanx to zero.
  if (mouth_barrel_transform && mouth_barrel_transform != &transform())
    mouth_barrel_transform->SetLocalScale({0, 0, 0});
  for (int i = 0; i < 4; ++i) {
    _SetColor(_sprite_beam_mill[i], eng::Color::Clear());
    if (_anim_beam_mill[i]) _anim_beam_mill[i]->SetInteger(GL::anim, -8);
  }
  for (Hitbox* b : {_beam_mill1_hitbox, _beam_mill2_hitbox})
    if (b) b->Deactivate(0);

  // The loop held from an earlier set-up is released before its handle is overwritten; otherwise
  // nothing here could release it any more. Emptying the handle also means that no old loop stays
  // referenced when there is no sound generator.
  if (LoopingAudioLogic* l = _my_looping_audio.get()) l->Release();
  _my_looping_audio = {};
  if (QM2::sound_g) _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
  _my_looping_audio.SetUp(false, 0, "phalanx_beam_mill_loop", true, 1, 0, 1, 150, true);
  _my_looping_audio.Follow(_transform);

  _sprite_haze1 = _NamedSprite("haze1");
  _sprite_haze2 = _NamedSprite("haze2");
  _transform_haze3 = NamedObject("haze3");
  _SetColor(_sprite_beam_halo, eng::Color::Clear());
  if (_sprite_beam_halo) _sprite_beam_halo->SetSortingOrder(-300);

  _bullet_spawn_point_TL = MapPoint("tmx(8/16)");
  _bullet_spawn_point_BL = MapPoint("tmx(8/52)");
  _bullet_spawn_point_TR = MapPoint("tmx(88/16)");
  _bullet_spawn_point_BR = MapPoint("tmx(88/52)");
  auto dist2 = [](eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  // Rounded to the nearest whole unit before the cast. A cast alone would cut a distance of 35.999
  // down to 35, while lround gives 36.
  _bullet_spawn_vert_dist = static_cast<int>(std::lround(dist2(_bullet_spawn_point_BL, _bullet_spawn_point_TL)));
  _bullet_spawn_hort_dist = static_cast<int>(std::lround(dist2(_bullet_spawn_point_TL, _bullet_spawn_point_TR)));
  _bullet_wings_difficulty_level = -1;
  _bullet_dir_counter = 0;

  // Starts as the plain sequence 0 to 16, so the order left by a previous fight does not carry
  // over.
  _bombard_randomize_array.resize(17);
  for (int i = 0; i < 17; ++i) _bombard_randomize_array[i] = i;

  // This cap is copied into _bread_attacks_left at each entry to ATK_BREAD_N_BUTTER.
  _CURR_MAX_BREAD_ATKS = 12;
  _CURR_MAX_AMMO = 3;
  _ReplenishBreadNButterAmmo();

  // The travel lists are emptied here but not filled. They need points before
  // _GetNextTravelLocation is called, which throws on an empty list.
  for (auto& list : travel_data) list.clear();
  platform_index = 0;
  // Matches none of the stage numbers 0 to 3, so the first ATK_BEAM_MILL_100 is not skipped as a
  // repeat of the current stage.
  _PREV_BEAM_MILL_STAGE = -100;
  _curr_travel_list = 0;
  _curr_travel_index = 0;
  _CURR_STAGE_CONFIG = 0;

  if (_animator_body) _animator_body->SetSpeed(1);
  if (_animator_feathers) _animator_feathers->SetSpeed(1);
  _animate_minor_movements = true;
  // _ChooseNextAttack increments before it reads, so its first call after this picks entry 1.
  // Entry 0 comes up once the index has wrapped.
  _ATK_ORDER_INDEX = 0;
  _SetHurtable(false);
  _pain_screech_timer = 0;
  // Comes last because the state change resets the clock and counters and installs the waiting
  // routine on top of the values set above.
  _StateGoTo(S::PREBATTLE_WAIT);
}

// ---- arena ----

eng::Vec3 PhalanxLogic::_GetNextTravelLocation() {
  // Hands out the current stage's points in list order and starts over at the end. An empty list
  // has to throw, since both index checks below would settle on 0 and read an element that does
  // not exist.
  std::vector<eng::Vec3>& list = travel_data[_curr_travel_list];
  if (list.empty())
    throw std::out_of_range("The phalanx has no travel points ('P_TRAV') for stage " +
                            std::to_string(_curr_travel_list));
  // Covers an index left beyond the end if the list has become shorter since the last call.
  if (_curr_travel_index >= static_cast<int>(list.size())) _curr_travel_index = 0;
  const eng::Vec3 p = list[_curr_travel_index];
  // The index is moved on after the point has been copied. With three points, index 2 returns the
  // third one and wraps to 0 for the next call.
  if (++_curr_travel_index >= static_cast<int>(list.size())) _curr_travel_index = 0;
  return p;
}

void PhalanxLogic::_GoToNextStageConfig() {
  // Runs 0, 1, 2, 3 and back to 0. The platforms' slots and the travel list are both chosen by
  // this number, so they must change together.
  _CURR_STAGE_CONFIG = _CURR_STAGE_CONFIG >= 3 ? 0 : _CURR_STAGE_CONFIG + 1;
  _MovePlatformsToNewConfig(_CURR_STAGE_CONFIG, false);
  _curr_travel_list = _CURR_STAGE_CONFIG;
  _curr_travel_index = 0;
  std::vector<eng::Vec3>& list = travel_data[_curr_travel_list];
  const int n = static_cast<int>(list.size());
  // Mixes the visiting order each time the stage comes round. For an empty list the loop does not
  // run, and the error appears at the next request for a travel point.
  for (int i = 0; i < n; ++i) std::swap(list[i], list[eng::engine().random().Range(0, n)]);
}

void PhalanxLogic::_MovePlatformsToNewConfig(int new_stage_config, bool force_open) {
  // The leading 0 is a filler that lets k count from 1: k = 1 is object A and k = 12 is L. A
  // platform count above 12 would read past the letters.
  static constexpr std::string_view kLetters = "0ABCDEFGHIJKL";
  eng::Tweens& tw = eng::engine().tweens();
  for (int k = 1; k <= kPlatforms; ++k) {
    eng::Transform* p = NamedObject(std::string(1, kLetters[k]));
    // Configuration -1 gathers the platforms instead of placing them: each flies to the circle's
    // centre, or to the phalanx if there is no circle, turned by 30 degrees times its number. The
    // flip-off message goes out even when the platform object is not found.
    if (new_stage_config == -1) {
      LevelBuildLogic::BroadcastPuzzleMsg(k, PUZZLE_MSG::FLIP_OFF);
      if (!p) continue;
      const eng::Vec3 centre = circle_effect_transform ? circle_effect_transform->position() : _Position();
      tw.Move(p->object(), centre, 1.5f).SetEase(eng::Ease::InOutQuad);
      tw.RotateLocal(p->object(), {0, 0, 30.f * k}, 1.5f);
    } else {
      if (force_open) LevelBuildLogic::BroadcastPuzzleMsg(k, PUZZLE_MSG::FLIP_ON);
      // Twelve consecutive slots per configuration: configuration 2 with k = 3 gives 24 + 3 - 1 =
      // 26. Numbers outside the table leave the platform where it is.
      const int slot = 12 * new_stage_config + k - 1;
      if (!p || slot < 0 || slot >= kPlatformSlots) continue;
      const eng::Vec3 at = platform_data[slot];
      // Only x and y come from the table; the depth is set to 11 for all platforms. The random
      // part of the turning time lets them level out at different moments.
      tw.Move(p->object(), {at.x, at.y, 11}, 0.65f).SetEase(eng::Ease::OutQuad);
      tw.RotateLocal(p->object(), {0, 0, 0}, 0.5f + 0.25f * _Random());
    }
  }
}

// ---- the fixed step ----

void PhalanxLogic::_RunStateFn() {
  // The state routine goes first, so the wings and the small movements follow whatever state or
  // animation it has just chosen, within the same step.
  CreatureFoe::_RunStateFn();
  _HandleWingAnimations();
  __AnimateMinorMovements();
}

// ---- state change ----

void PhalanxLogic::_StateGoTo(STATE new_state) {
  // The clock, phase and particle count are shared by the state routines, so each entry starts
  // them afresh. The clearing of the circles below removes what an interrupted attack left
  // visible. StateFn still holds the old routine until a case replaces it.
  _ResetStateClock();
  _state_phase = 0;
  _particle_count = 0;
  _SetColor(_sprite_grav_circle, eng::Color::Clear());
  _SetColor(_sprite_grav_circle2, eng::Color::Clear());
  _SetColor(_sprite_circle_mouth, eng::Color::Clear());
  switch (new_state) {
    case S::BOOTING_UP:
      // Cleared because the boot-up uses this flag to mark that its pause in phase 39 has already
      // taken place.
      _USE_NEST = false;
      StateFn = &PhalanxLogic::_STATE_BootingUp;
      break;
    case S::PREBATTLE_WAIT:
      _SetWingColors(WING_COLOR::DEFAULT);
      _AnimateMajorBird(MA::NEUTRAL);
      StateFn = &PhalanxLogic::_STATE_PrebattleWait;
      break;
    case S::DEFEAT:
      // Must be asked before StateFn is replaced below: the running routine tells which attack was
      // cut short and what has to be cleared away.
      if (_InState(&PhalanxLogic::_STATE_AttackBeamMill)) {
        _DefeatCleanUpBeamMill();
      } else if (_InState(&PhalanxLogic::_STATE_AttackGravityWell)) {
        // Shrinks the circles over two seconds. The life number is captured at the start, so a
        // tween that outlasts this life does nothing to the next one.
        eng::engine()
            .tweens()
            .Value(0.f, 1.f, 2.f, [this, life = Life()](float t) {
              if (Life() == life) _DefeatCleanUpGravityWellTween(t);
            })
            .SetHolder(gameObject());
      }
      StateFn = &PhalanxLogic::_STATE_Defeat;
      break;
    case S::ATK_BREAD_N_BUTTER: {
      _bread_attacks_left = _CURR_MAX_BREAD_ATKS;
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      if (mouth_barrel_transform && mouth_barrel_transform != &transform())
        mouth_barrel_transform->SetLocalScale({0, 0, 0});
      // The count reads 100 just while the jewel is updated, then the real number returns. Without
      // the restore the attack would begin with 100 attacks left instead of the cap, 12 after
      // set-up.
      const int left = _bread_attacks_left;
      _bread_attacks_left = 100;
      _UpdateJewel4Ammo();
      _bread_attacks_left = left;
      StateFn = &PhalanxLogic::_STATE_AttackBreadButter;
      break;
    }
    case S::ATK_DIVE_DROP: {
      _AnimateMajorBird(MA::FORCEFUL_FLAP_TO_STEADY);
      // The old value picks the attack and the flipped one is kept for next time: false gives a
      // bombardment and leaves true, so the following dive drop is a nest drop.
      const bool nest = _USE_NEST;
      _USE_NEST = !_USE_NEST;
      StateFn = nest ? &PhalanxLogic::_STATE_AttackNestDrop : &PhalanxLogic::_STATE_AttackBombardment;
      break;
    }
    case S::ATK_BEAM_MILL_33:
      // While the flag is off this entry is passed over. _ChooseNextAttack enters the next state
      // through this same method, so the return is needed to keep _state from being overwritten
      // with the skipped one. The attack list must hold a state that is not skipped, or the two
      // methods would call each other without end.
      if (!_beam_33_ON) {
        _ChooseNextAttack();
        return;
      }
      StateFn = &PhalanxLogic::_STATE_AttackBeamMill;
      break;
    case S::ATK_BEAM_MILL_100:
      // Skipped when the last recorded beam mill belongs to the current stage. After a move from
      // stage 1 to stage 2, for example, a recorded 1 no longer matches and the attack can run.
      if (_PREV_BEAM_MILL_STAGE == _CURR_STAGE_CONFIG) {
        _ChooseNextAttack();
        return;
      }
      StateFn = &PhalanxLogic::_STATE_AttackBeamMill;
      break;
    case S::ATK_GRAVITY_WELL:
      _destination = {48, 99, 0};
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      StateFn = &PhalanxLogic::_STATE_AttackGravityWell;
      break;
    case S::ATK_BULLET_WINGS:
      // Shield drones are sent away too, so that the bullet wings begin without varmints of either
      // kind being kept on purpose.
      _DesummonGrunts(true);
      _SetBulletWingsDifficultyLevel();
      _AnimateMajorBird(MA::STEADY_FLAPPING);
      StateFn = &PhalanxLogic::_STATE_AttackBulletWings;
      break;
  }
  _state = new_state;
}

void PhalanxLogic::_ChooseNextAttack() {
  // The list must not be empty, since the wrap to 0 is followed by a read of that entry.
  if (++_ATK_ORDER_INDEX >= static_cast<int>(_ATTACK_ORDER_LIST.size())) _ATK_ORDER_INDEX = 0;
  _StateGoTo(_ATTACK_ORDER_LIST[_ATK_ORDER_INDEX]);
}

// ---- boot-up ----

void PhalanxLogic::_STATE_BootingUp() {
  const int count_before = _particle_count;  // the hand-over's state entry zeroes it
  // The boot-up borrows the bombardment's routine as its body while StateFn still names the
  // boot-up. Checks for the bombardment state are therefore false during this time, and a changed
  // StateFn afterwards shows that the first attack has begun.
  _STATE_AttackBombardment();
  auto cue = [this](int step, bool handing_over) {
    if (step == kCueFace) {
      _FacePlayer();
    } else if (step == kCueRoar) {
      _CameraShake(2, 0.125f, 2, 0);
      _Snd("phalanx_screech", _PHALANX_VOL, 1);
      _Particles(C_PART::POW_BURST, mouth_barrel_transform->position(), 2, {0, 0}, DIRECTION::RIGHT,
                 std::nullopt);
      _Music("phalanx_battle", 1.3f, 10, true);
      if (QM2::juicer)
        for (float d : {4.5f, 3.f, 1.5f}) QM2::juicer->J_LingeringParticles(_Position(), d, 6, 8, GL::cyan_color);
      _Haze(GL::white_color, 0.5f, 0.25f, 1.25f);
      _AnimateSkull(SKULL_ANIM::ROAR);
      // Sets the clock back by 1.5 seconds, which delays the steps that wait on it. In a hand-over
      // the clock already belongs to the new attack and must be left alone.
      if (!handing_over) _wait_time -= 1.5f;
    } else if (step == kCueBar) {
      _CameraShake(1, 0.0625f, 2, 0);
      _ShowBar();
    }
  };
  // The strict comparison leaves out a cue that ran on the very step it names. With a count of
  // 800, the cues at 750 and 780 are done and just the one at 901 runs, so the health bar still
  // appears.
  if (!_InState(&PhalanxLogic::_STATE_BootingUp)) {
    // The bombardment handed over to the first attack before every cue came: the rest run now.
    for (int step : {kCueFace, kCueRoar, kCueBar})
      if (count_before < step) cue(step, true);
    return;
  }
  // The count stands still during the pause in phase 39, so the cues shift by the length of that
  // pause.
  if (_state_phase != 39) {
    ++_particle_count;
    if (_particle_count == kCueFace || _particle_count == kCueRoar || _particle_count == kCueBar)
      cue(_particle_count, false);
  }
  // A clock below 0.1 means that phase 40 has just been entered. The boot-up then steps aside once
  // into phase 39, a number it uses for its own wait; the flag prevents a second detour.
  if (_state_phase == 40 && _wait_time < 0.1f && !_USE_NEST) {
    _state_phase = 39;
    _USE_NEST = true;
  } else if (_state_phase == 39 && _wait_time > 2) {
    _state_phase = 40;
    // Placed above the 0.1 limit tested for the detour, so phase 40 resumes as if its opening
    // moment had passed.
    _wait_time = 0.2f;
    _Snd("phalanx_wing_flap", 1, _Pitch(1, 0.1f));
    _AnimateMajorBird(MA::STEADY_FLAPPING);
    _FacePlayer();
  }
}

// ---- script messages and animation events ----

void PhalanxLogic::_OnStringEvent(const std::string& message) {
  if (message == "start_battle") {
    _StateGoTo(S::BOOTING_UP);
  } else if (message == "start_battle_debug") {
    // Goes straight to the gravity well without the boot-up, so the music, the health bar and the
    // hurtbox, which set-up leaves switched off, have to be seen to here.
    _Music("phalanx_battle", 1, 10, true);
    transform().SetPosition(MapPoint("tmx(48/35)"));
    _ShowBar();
    _SetHurtable(true);
    _StateGoTo(S::ATK_GRAVITY_WELL);
  } else if (message == "fiz") {
    _shields_to_summon = 7;
    _SummonShieldDrone();
    _DropNest();
  } else if (message == "roar_fire") {
    _BeakCannonFire();
  } else {
    // From here on the messages drive sounds, shakes and animations and do not change the state. A
    // text that matches none of them is ignored.
    const auto shake = [this](eng::Transform* t, float d, float i) {
      if (QM2::juicer && t)
        QM2::juicer->J_ShakeAdvanced(t, {0, 0, 0}, d, i, 0, false, eng::Ease::Linear, nullptr, 0, true);
    };
    if (message == "red_flap1" || message == "wing_flap_hard1") {
      shake(major_body_transform, 0.5f, 0.0625f);
    } else if (message == "red_flap2") {
      _SetWingColors(WING_COLOR::WHITE_RED);
      shake(feathers_transform, 0.6f, 0.125f);
    } else if (message == "red_flap3") {
      _Snd("phalanx_shot_flap", 1, _Pitch(1, 0.1f));
      shake(major_body_transform, 0.5f, 0.0625f);
      _WingSmokeParticles(SMOKE_PARTICLES::STRONG_FLAP, false);
    } else if (message == "wing_flap_hard2") {
      _Snd("phalanx_wing_flap", 1, _Pitch(1, 0.1f));
      _WobbleNode(major_body_transform, {1, 1, 1}, 0.5f, 0.075f, 1, 1);
      _WobbleNode(feathers_transform, {1, 1, 1}, 0.25f, 0.15f, 1, 0);
      shake(major_body_transform, 0.35f, 0.03125f);
      _WingSmokeParticles(SMOKE_PARTICLES::STRONG_FLAP, false);
    } else if (message == "red_flap_trans") {
      _AnimateMajorBird(MA::PANIC_FLAPPING);
    } else if (message == "flap_hard_done") {
      // Limited to the two dive drop attacks, so a late event cannot replace the animation of
      // another state. The boot-up is not matched although it runs the bombardment's code; it
      // calls for steady flapping itself.
      if (_InState(&PhalanxLogic::_STATE_AttackBombardment) || _InState(&PhalanxLogic::_STATE_AttackNestDrop))
        _AnimateMajorBird(MA::STEADY_FLAPPING);
    } else if (message == "light_flap") {
      // Half volume in phases 10 to 49 of the bullet wings, both ends included.
      const bool quiet =
          _InState(&PhalanxLogic::_STATE_AttackBulletWings) && _state_phase >= 10 && _state_phase <= 49;
      if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("phalanx_light_flap", _Position(), quiet ? 0.35f : 0.7f, 0.4f,
                                                      _Pitch(1, 0.15f), 0);
    } else if (message == "bullets_flap1") {
      _Snd("phalanx_light_flap", 1, _Pitch(1, 0.15f));
    } else if (message == "panic_flap") {
      _Snd("phalanx_light_flap", 1, _Pitch(0.8f, 0.1f));
    } else if (message == "head_roar") {
      _Snd("phalanx_roar", _PHALANX_VOL, _Pitch(1, 0.1f));
      _AnimateSkull(SKULL_ANIM::ROAR);
    } else if (message == "head_wobble") {
      _WobbleNode(head_transform, {1, 1, 1}, 0.75f, 0.05f, 5, 0);
    } else if (message == "foot_front_grip" || message == "foot_back_grip") {
      const bool front = message == "foot_front_grip";
      eng::Transform* foot = front ? foot_front_tranform : foot_back_transform;
      if (!foot) return;
      // The sparks lie ahead of the front foot and behind the back foot. Facing right, that is
      // +1.25 and -1.25 in x; facing left, the signs swap.
      const float forward = (transform().localScale().x > 0 ? 1.25f : -1.25f) * (front ? 1 : -1);
      const eng::Vec3 p = foot->position();
      _Particles(C_PART::SPARK_RAYS, {p.x + forward, p.y - 1.5f, p.z}, 1, {0, 0}, DIRECTION::NONE, GL::cyan_color);
    }
  }
}

// ---- damage ----

bool PhalanxLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // The knock-back's length counts, not its parts: (10, 10) is about 14.1 and weak, (11, 10) about
  // 14.9 and strong. Strength affects the shake and the screech, while the damage is taken off
  // either way.
  const bool strong = std::hypot(attack_result.knock_back.x, attack_result.knock_back.y) > 14.5f ||
                      attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  if (strong && !_InState(&PhalanxLogic::_STATE_BootingUp)) {
    if (!_InState(&PhalanxLogic::_STATE_AttackBeamMill) && QM2::juicer && jewel_transform)
      QM2::juicer->J_ShakeAdvanced(jewel_transform, {0.468f, 0, 0}, 0.3f, 0.125f, 0, false, eng::Ease::Linear,
                                   nullptr, 0, true);
    // About one strong hit in three may screech, and then not within 1.5 seconds of the last one.
    // The timer stores the moment of that screech rather than a countdown.
    const float now = eng::time().time;
    if (_Random() < 0.33f && now - _pain_screech_timer > 1.5f) {
      _Snd("phalanx_screech", _PHALANX_VOL, 1);
      _pain_screech_timer = now;
    }
  }
  _hp -= attack_result.final_damage_transferred;
  if (QM2::item_gen)
    QM2::item_gen->DisplayNumber(_Position(), attack_result.final_damage_transferred, STYLE::NUM_POPUP_FALL_FLASH_RED,
                                 nullptr);
  // Hits taken before _ShowBar has run lower the health without touching a bar; _ShowBar then
  // starts from the current value.
  if (_bar_shown) _UpdateHealthBars(_hp, _max_hp, true);
  // True is returned for a hit that brings the health to zero or below, after the defeat state has
  // been entered.
  if (_hp > 0) return false;
  _StateGoTo(S::DEFEAT);
  return true;
}

// ---- shared movement and helpers ----

void PhalanxLogic::_ALT_MoveTowards(eng::Vec3 destination) {
  const float dt = eng::time().fixedDeltaTime;
  // Gains 5 units per second each second up to 10, so a start from rest reaches full speed after
  // two seconds. The speed is kept between calls and is not lowered on arrival.
  _travel_spd = std::min(_travel_spd + 5 * dt, 10.f);
  const eng::Vec3 at = _Position();
  const eng::Vec3 d = destination - at;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = dt * _travel_spd;
  // When the rest of the way fits into one step she lands exactly on the target, which prevents
  // overshooting and a division by zero. At speed 10 and a step of 0.02 seconds, that is within
  // 0.2 units.
  transform().SetPosition(len <= step || len == 0 ? destination : at + d * (step / len));
}

bool PhalanxLogic::_Arrived(float within) const {
  // Measures to _destination, whatever target _ALT_MoveTowards was given. Depth counts as well, so
  // a difference in z can keep this false.
  const eng::Vec3 d = _destination - _Position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= within;
}

void PhalanxLogic::_FacePlayer() {
  // Faces left when there is no player transform and also when both stand at exactly the same x.
  const bool right = _gales_transform && _gales_transform->position().x > _Position().x;
  transform().SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

void PhalanxLogic::_SetHurtable(bool allow) {
  // The flag and the hurtbox are switched together here, so that code reading the flag agrees with
  // what can be hit.
  _hurtable = allow;
  if (_hurtbox) _hurtbox->Activate(allow, 0, 0);
}

void PhalanxLogic::_ShowBar() {
  // The cast comes before the division: 1750 of 3500 gives 0.5, whereas whole-number division
  // would give 0 for anything below full health.
  _ShowHealthBar(0, "ff0000", static_cast<float>(_hp) / _max_hp, true, false);
  _bar_shown = true;
}

int PhalanxLogic::NumVarmints(bool for_shield_drones) {
  int n = 0;
  // Counts one kind per call, either shield drones or the other varmints; a total needs both
  // calls.
  for (eng::Object* o : LiveObjects(VarmintLogic::kTemplate))
    if (auto* v = o->GetComponent<VarmintLogic>(); v && v->IsShieldDrone() == for_shield_drones) ++n;
  return n;
}

void PhalanxLogic::_DesummonGrunts(bool desummon_shield_too) {
  // The two flags gather what was sent away, so each sound plays once per call however many
  // varmints leave.
  bool drone_sent = false, other_sent = false;
  for (eng::Object* o : LiveObjects(VarmintLogic::kTemplate)) {
    auto* v = o->GetComponent<VarmintLogic>();
    if (!v) continue;
    if (v->IsShieldDrone()) {
      if (!desummon_shield_too) continue;
      drone_sent = true;
    } else {
      other_sent = true;
    }
    v->InformStringEvent("desummon");
  }
  if (drone_sent) _Snd("computer_access", 1, 1);
  if (other_sent) _CommonSfx(155, 1, 0, 1);
}

// ---- the defeat's clean-ups ----

void PhalanxLogic::_DefeatCleanUpBeamMill() {
  // The hitboxes go off at once, while the picture takes another second to shrink, so the fading
  // beams no longer hurt.
  for (Hitbox* b : {_beam_mill1_hitbox, _beam_mill2_hitbox})
    if (b) b->Deactivate(0);
  if (LoopingAudioLogic* l = _my_looping_audio.get()) l->AdjustVolumeGradually(0, 0.05f);
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, 1.f, [this, life = Life()](float t) {
        if (Life() == life) _DefeatCleanUpBeamMillTween(t);
      })
      .SetHolder(gameObject());
}

void PhalanxLogic::_DefeatCleanUpBeamMillTween(float time_in_tween) {
  const float u = 1 - time_in_tween;
  // The scale may shrink but not grow. A mill cut short at 0.4 keeps that size until u falls below
  // it, at 0.6 of the tween, instead of jumping up to full size first.
  if (beam_mills_transform && beam_mills_transform->localScale().x > u) beam_mills_transform->SetLocalScale({u, u, 1});
  for (eng::SpriteRenderer* s : {_sprite_haze1, _sprite_haze2}) {
    // The same rule for the haze: an alpha already at or below u is left until u has dropped under
    // it.
    if (!s || u >= s->color().a) continue;
    eng::Color c = s->color();
    c.a = u;
    s->SetColor(c);
  }
}

void PhalanxLogic::_DefeatCleanUpGravityWellTween(float time_in_tween) {
  const float u = 1 - time_in_tween;
  // Each circle is compared on its own, so one that is still at scale 0 stays hidden while the
  // others shrink.
  for (eng::Transform* t : {circle_effect_transform, circle_effect_transform2, circle_effect_transform3})
    if (t && t->localScale().x > u) t->SetLocalScale({u, u, 1});
}

// ---- small effects ----

void PhalanxLogic::_Snd(const std::string& name, float volume, float pitch, float delay) const {
  _Sfx(name, volume, 0, pitch, delay);
}

void PhalanxLogic::_GlobalSnd(const std::string& name) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx(name, 1, 1, 2);
}

void PhalanxLogic::_CameraRoll(float duration, float degrees, int iterations, bool clockwise) {
  if (QM2::camera_control) QM2::camera_control->ActionRotate(duration, degrees, static_cast<float>(iterations), clockwise);
}

void PhalanxLogic::_Haze(const std::string& color, float alpha, float transition, float hold) {
  if (QM2::screen_covers) QM2::screen_covers->HazeScreen(color, alpha, transition, hold);
}

void PhalanxLogic::_SetColor(eng::SpriteRenderer* s, eng::Color c) {
  if (s) s->SetColor(c);
}

// A missing sprite reads as fully clear, which matches _SetColor doing nothing for it.
eng::Color PhalanxLogic::_ColorOf(eng::SpriteRenderer* s) { return s ? s->color() : eng::Color::Clear(); }

eng::SpriteRenderer* PhalanxLogic::_SpriteOf(eng::Transform* t) { return On<eng::SpriteRenderer>(t); }

eng::SpriteRenderer* PhalanxLogic::_NamedSprite(const std::string& name) {
  eng::Transform* t = NamedObject(name);
  if (!t) return nullptr;
  // A sprite on the named object itself takes precedence; the search through its children is the
  // fallback.
  if (auto* s = _SpriteOf(t)) return s;
  return t->object()->GetComponentInChildren<eng::SpriteRenderer>(true);
}

void PhalanxLogic::_Shake(eng::Transform* t, float duration, float intensity) const {
  if (QM2::juicer && t) QM2::juicer->J_ShakeZero(t, duration, intensity, eng::Ease::Linear, nullptr);
}

void PhalanxLogic::_WobbleNode(eng::Transform* t, eng::Vec3 base, float duration, float stretch, int iterations,
                               int xy_x_y) const {
  if (QM2::juicer && t)
    QM2::juicer->J_ScaleSineWobbleAdvanced(t, base, duration, stretch, iterations, xy_x_y, true, eng::Ease::Linear,
                                           nullptr, 0, 0);
}

void PhalanxLogic::_LingeringRed() const {
  if (QM2::juicer)
    for (float d : {3.f, 2.f, 1.f}) QM2::juicer->J_LingeringParticles(_Position(), d, 10, 8, GL::red_color);
}

// Reads the sign that _FacePlayer and the set-up write into the root's x scale, so facing has to
// be changed through that scale for this to stay right.
bool PhalanxLogic::_FacingLeft() const { return transform().localScale().x < 0; }
