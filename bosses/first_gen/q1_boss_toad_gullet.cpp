// The toad boss's suction, gullet, devouring and spitting, the swallowed bomb's blast, the hazards
// and special fruits of the super stomp, and the frame routine that reads the player's mashing.
//
// Every object that leaves a gullet slot gets its collider back, whether it is swallowed (and goes
// back to its pool, where a later life would otherwise find it untouchable) or still held when the
// slots are emptied.
#include <cmath>

#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "foes/creatures/slime_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"
#include "world/special_liftable_logic.h"

namespace {
using S = Q1BossToadLogic::BOSS_TOAD_STATE;

// Accepts null, which lets _ClearSuctionedThings pass empty slots without a test of its own.
void SetColliderOn(eng::Transform* t, bool on) {
  if (!t) return;
  if (auto* c = t->object()->GetComponent<eng::Collider2D>()) c->SetEnabled(on);
}

float Dist2D(eng::Vec3 a, eng::Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// True also implies that vizu_script exists; _SpitOutVizu relies on this when it uses the pointer
// without another test.
bool PlayerSwallowed() {
  return QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED);
}

void RecycleObject(eng::Object* o) {
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(o)) {
    // An object may have gone back to its pool already, and the test keeps it from being returned
    // twice. Objects that belong to no pool are just switched off.
    if (!pools.IsRecycled(o)) pools.Recycle(o);
  } else {
    o->SetActive(false);
  }
}
}  // namespace

// ---- the gullet ----

void Q1BossToadLogic::_ClearSuctionedThings() {
  // Lets go of the held objects without swallowing them: they stay in the room and have no effect
  // on health or fruit count.
  for (eng::Transform*& slot : _items_for_gullet) {
    SetColliderOn(slot, true);
    slot = nullptr;
  }
}

void Q1BossToadLogic::_AddNewItemDestinedForGullet(eng::Transform* new_gullet_item) {
  if (!new_gullet_item) return;
  // The whole array is searched for a duplicate before a slot is taken, because gaps can lie ahead
  // of the held object. With slots {empty, A}, a single pass would store A a second time in the
  // first slot.
  for (eng::Transform* slot : _items_for_gullet)
    if (slot == new_gullet_item) return;
  // When all slots are taken the newcomer is ignored; a later suction step can find it again.
  for (eng::Transform*& slot : _items_for_gullet) {
    if (!slot) {
      slot = new_gullet_item;
      SetColliderOn(slot, false);
      return;
    }
  }
}

// Draws the held objects to the toad and swallows those within 1 unit, or all of them at once when
// the flag is set. Bombs hurt him later, ghosts heal him, other enemies add to the fruit count,
// and the rest vanish without effect.
void Q1BossToadLogic::_MoveThingsIntoGullet(bool devour_all_things_in_array) {
  const float s = _scalar;
  for (eng::Transform*& slot : _items_for_gullet) {
    if (!slot) continue;
    eng::Object* o = slot->object();
    // Something else may have removed the object during the pull. Its slot is freed with no
    // swallow effect, so it neither heals nor counts.
    if (!o->activeInHierarchy()) {
      SetColliderOn(slot, true);
      slot = nullptr;
      continue;
    }
    GL::C_ElasticMoveTransform(slot, _Position(), 0.3f, false);
    SetColliderOn(slot, false);
    if (!devour_all_things_in_array && Dist2D(slot->position(), _Position()) >= 1) continue;
    if (o->GetComponent<SpecialLiftableLogic>()) {
      // The blast is delayed by 2, so it can arrive in a later state than the one that swallowed
      // the bomb.
      _After(2, [this] { _ReceiveInternalBombDamage(); });
      // Ghosts share the enemy layer, so their tag must be tested before the plain enemy case, or
      // they would count as fruit instead of healing.
      _Wobble(0.25f, 0.05f, 2);
    } else if (o->layer() == GL::num_layer_ENEMY && o->tag() == GL::tag_enemy_ghost) {
      hp = std::min(max_hp, hp + 10);
      _UpdateHealthBars(hp, max_hp, false);
      if (QM2::item_gen) {
        const eng::Vec3 at = _Position() + eng::Vec3{2 * _Random() - 1, s + _Random(), 0};
        if (DamageNumberLogic* d =
                QM2::item_gen->DisplayNumber(at, 10, STYLE::HOVER_AND_FLASH_GREEN, nullptr))
          d->MOD_AddDuration(0.5f)->MOD_SetGoalScaleSize(1);
      }
      if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(161, 1, 1, 2);
    } else if (o->layer() == GL::num_layer_ENEMY) {
      // The count stops at 5. It is what _STATE_Spit spends on fruit bullets.
      if (_fruits_in_gullet <= 4) _fruits_in_gullet += 1;
    }
    _Sfx("q1_boss_swallow", 1, 0.5f, 1);
    SetColliderOn(slot, true);
    RecycleObject(o);
    slot = nullptr;
  }
}

void Q1BossToadLogic::_SpitOutVizu() {
  // Doing nothing unless the player is inside lets the state changes and the animation event call
  // this freely.
  if (!PlayerSwallowed()) return;
  _VizuCommand(VIZU_CMD::UNCOMBOED_SPAT_OUT);
  _Sfx("q1_boss_spit", 1, 0.3f, 1.2f);
  const eng::Vec3 p = _Position();
  const bool left = FacingLeft();
  eng::Transform* player = QM2::vizu_script->GetTransform();
  // The player comes out in front of the mouth, 2.5 units times the scale away: 5 units at scale
  // 2.
  if (player) player->SetPosition({left ? p.x - 2.5f * _scalar : p.x + 2.5f * _scalar, p.y, 0});
  if (left && QM2::camera_control) QM2::camera_control->RefindVizu();
  const eng::Vec3 at = player ? player->position() : p;
  _Particles(C_PART::LIQUID_SMALL, at, 6, {0.5f, 0.5f}, DIRECTION::NONE, std::string("6dcff6"));
  // The short hitbox is placed on the player just released and knocks away from the toad, 170
  // degrees to the left or 10 to the right.
  _Borrow("q1_boss_toad_spit", at, {1, 1}, left ? 170.f : 10.f, true, true);
}

// Fires one bullet from the mouth and leaves _fruits_in_gullet alone; the entries of SPIT_SINGLE
// and SPIT_DOUBLE have already paid for it.
void Q1BossToadLogic::_SpitFruitBullet() {
  _Sfx("q1_boss_spit", 1, 0.3f, 1.2f);
  const bool left = FacingLeft();
  const float s = _scalar;
  const eng::Vec3 p = _Position() + eng::Vec3{left ? -2.55f * s : 2.55f * s, -0.5f * s, 0};
  _Particles(C_PART::LIQUID_SMALL, p, 6, {0.5f, 0.5f}, DIRECTION::NONE, std::string("6dcff6"));
  if (!QM2::item_gen) return;
  if (ProjectileLogic* bullet = QM2::item_gen->SummonProjectile(p))
    bullet->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_DURI_FRUIT_BULLET, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, {left ? -10.f : 10.f, 0},
                      left ? 135.f : 45.f, 0, 0, true, left ? 10.f : -10.f, 0);
}

void Q1BossToadLogic::_ReceiveInternalBombDamage() {
  _CommonSfx(27, 0.2f, 0, 0.75f);
  _Sfx("q1_boss_pain", 1, 0.7f, 1, 0.25f);
  _Sfx("q1_gut_explosion", 1, 0, 1);
  _Wobble(0.75f, 0.1f, 3);
  _CameraShake(0.5f, 0.0625f);
  _Flash(GL::C_HexToColor("ffb2b2", 255), 0.2f, 2);
  // The bomb can go off in mid-suction, so the inhale sound is cut here.
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
  _PuffSmoke(2);
  // The change comes before the loss of health, so he enters pain even if the blast is fatal. From
  // 30 hp he goes to PAIN and drops to -20; the next _GoToState, 2 seconds later, then turns to
  // the defeat.
  _GoToState(S::PAIN);
  hp -= 50;
  _ShowDamage(50, STYLE::NUM_POPUP_FALL_FLASH_RED);
  _UpdateHealthBars(hp, max_hp, true);
}

// ---- field drops ----

void Q1BossToadLogic::_DropThingsOnField() {
  const int n = ++_num_dropped_things;
  // Each wave books the next until the sixth, 0.175 apart. With two columns per wave, one super
  // stomp drops twelve things.
  if (n <= 5) _After(0.175f, [this] { _DropThingsOnField(); });
  _GlobalSfx("q1_cartoon_drop", 0.5f);
  const float x = _Position().x, s = _scalar;
  // The columns spread outwards on both sides: at scale 1 the first wave falls 5.5 units from the
  // toad and the sixth 20.5.
  for (float column : {x - 2.5f * s - 3.f * n, x + 2.5f * s + 3.f * n}) {
    _Symbol({column, _field_leftside.y, 0}, DamageNumberLogic::SYMBOL::WARNING_TRIANGLE,
            STYLE::STAY_IN_PLACE_FLASH_RED, 1, 0);
    _SpawnFallingHazard({column, _field_leftside.y + 16, 0});
  }
}

void Q1BossToadLogic::_SpawnFallingHazard(eng::Vec3 location) {
  using KIND = LevelBuildLogic_RUNTIME_OBJ;
  // Two counters fix the mix. Starting from zero, eight drops give slime, fruit, fruit, rock,
  // rock, fruit, fruit, slime. _SuperStomp does not reset them, so the pattern carries on from one
  // stomp to the next.
  const int a = ++_item_type_to_spawn;
  if (a % 4 == 2 || a % 4 == 3) {
    if (!QM2::level_builder) return;
    if (eng::Object* o =
            QM2::level_builder->CreateObjectAtRuntime(KIND::Q1_DURI_FRUIT, location, DIRECTION::NONE))
      if (auto* fruit = o->GetComponent<FruitLogic>()) fruit->Initialize(0, "drop", "", "", DIRECTION::NONE);
    return;
  }
  const int b = ++_item_type_to_spawn2;
  if (b % 4 == 0 || b % 4 == 1) {
    if (!QM2::level_builder) return;
    if (eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(KIND::Q1_SLIME, location, DIRECTION::NONE))
      if (auto* slime = o->GetComponent<SlimeLogic>())
        slime->InitializeQ1Slime("", "", std::optional<std::string>("dropping"), 0);
    return;
  }
  if (!QM2::item_gen) return;
  if (ProjectileLogic* rock = QM2::item_gen->SummonProjectile(location))
    rock->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_BOSS_TOAD_ROCK, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {0, -2}, 270, -20, -23, true, 5, 0)
        ->OuterMod_SpriteAngle(_Random() * 360.f);
}

void Q1BossToadLogic::_SpawnSpecialFruit() {
  if (!QM2::level_builder) return;
  struct Drop {
    const char* from;
    const char* to;
    float time;
  };
  // Both fruits start together but land 0.3 seconds apart, through the longer second time. InQuad
  // speeds them up like a fall.
  for (const Drop& d :
       {Drop{"tmx(54.75/28)", "tmx(54.75/45)", 1.3f}, Drop{"tmx(56.25/28)", "tmx(56.25/45)", 1.6f}}) {
    eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_DURI_FRUIT,
                                                               MapPoint(d.from), DIRECTION::NONE);
    if (!o) continue;
    auto* fruit = o->GetComponent<FruitLogic>();
    if (fruit) fruit->Initialize(0, "boss_fruit", "", "", DIRECTION::NONE);
    eng::engine().tweens().Move(o, MapPoint(d.to), d.time).SetEase(eng::Ease::InQuad);
    // The wobble is delayed by the travel time, so it starts on landing.
    if (QM2::juicer && fruit && fruit->_sprite)
      QM2::juicer->J_ScaleSineWobble(&fruit->_sprite->transform(), 0.25f, 0.22f, 1, eng::Ease::Linear,
                                     nullptr, d.time);
  }
}

// ---- the suction and the devouring ----

void Q1BossToadLogic::_STATE_Suction1() {
  if (_wait_time > 0.67f) _GoToState(S::SUCTION_2);
}

void Q1BossToadLogic::_STATE_Suction2() {
  const float s = _scalar;
  const bool left = FacingLeft();
  const eng::Vec3 p = _Position();
  // The post-increment lets particles out on every second step.
  if (_misc_counter++ % 2 == 1)
    _Particles(C_PART::LINGERING_PARTICLE,
               left ? p - eng::Vec3{2 * s + 15, 0, 0} : p + eng::Vec3{2 * s + 15, 0, 0}, 1, {15, 2},
               left ? DIRECTION::RIGHT : DIRECTION::LEFT, std::string("ffffff"));
  // The toad is on the enemy layer himself. With these boxes on, the mass move and the mouth check
  // below could pick up his own body; they return before any state change.
  if (_platbox_floor) _platbox_floor->SetEnabled(false);
  if (_platbox_top_rect) _platbox_top_rect->SetEnabled(false);
  // The pull is full for 4 seconds and then fades to nothing at 5: at 4.5 it is half strength.
  const float f = _wait_time > 4 ? 5 - _wait_time : 1;
  const float dt = eng::time().fixedDeltaTime;
  if (left)
    GL::E_MassMoveObjects({p.x - 2 * s - 30, p.y + s}, {p.x - s, p.y - 1.2f * s},
                          GL::mask_PLAYER_ENEMY_LIFTABLE, {10 * f * dt, 0});
  else
    GL::E_MassMoveObjects({p.x + 2 * s, p.y + s}, {p.x + 2 * s + 30, p.y - 1.2f * s},
                          GL::mask_PLAYER_ENEMY_LIFTABLE, {-10 * f * dt, 0});
  const auto found =
      GL::E_SightBoxAll({left ? p.x - 2.2f * s : p.x + 2.2f * s, p.y, 0}, {0.5f, 2.5f * s},
                        left ? DIRECTION::LEFT : DIRECTION::RIGHT, GL::mask_PLAYER_ENEMY_LIFTABLE);
  if (_platbox_floor) _platbox_floor->SetEnabled(true);
  if (_platbox_top_rect) _platbox_top_rect->SetEnabled(true);
  bool caught = false;
  for (eng::Collider2D* c : found) {
    eng::Object* o = c->gameObject();
    if (o->layer() == GL::num_layer_PLAYER) {
      _CommonSfx(155, 1, 0.3f, 1);
      _VizuCommand(VIZU_CMD::COMBOED_EATENED);
      // The loop goes on after the catch, so things reaching the mouth in the same step still get
      // a slot.
      _GoToState(S::DEVOUR_1);
      caught = true;
    } else {
      if (o->layer() == GL::num_layer_ENEMY)
        if (auto* slime = o->GetComponent<SlimeLogic>()) slime->InformEvent(347);
      _AddNewItemDestinedForGullet(&o->transform());
    }
  }
  _MoveThingsIntoGullet(false);
  // The state has already changed to DEVOUR_1; the time-out below must not be judged for the state
  // just left.
  if (caught) return;
  if (_wait_time > 5) _GoToState(S::SUCTION_3);
}

void Q1BossToadLogic::_STATE_Suction3() {
  if (_wait_time <= 0.75f) return;
  // A player who got behind him brings new jumps. One still in front is spat at if there is fruit,
  // and otherwise gets the tired pause.
  if (!FacingPlayer())
    _GoToState(S::START_NEW_JUMP_SESSION);
  else
    _GoToState(_fruits_in_gullet >= 1 ? S::SPIT_PREPARE : S::DELAY_BEFORE_NEW_JUMP_SESSION);
}

void Q1BossToadLogic::_STATE_Devour1() {
  eng::Transform* player = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  if (player) GL::C_ElasticMoveTransform(player, _Position(), 0.1f, false);
  _MoveThingsIntoGullet(false);
  if (player && Dist2D(player->position(), _Position()) < 1.5f) {
    // The player's arrival ends the pull, and the devouring states that follow do not move the
    // slots, so whatever is still on its way is swallowed now.
    _MoveThingsIntoGullet(true);
    _GoToState(S::DEVOUR_2);
  }
}

void Q1BossToadLogic::_STATE_Devour2() {
  if (_wait_time > 0.34f) _GoToState(S::DEVOUR_3);
}

void Q1BossToadLogic::_STATE_Devour3() {
  if (PlayerSwallowed()) _VizuCommand(VIZU_CMD::MASH_A_SWALLOWED_2);
  // Update adds 0.2 to this clock for each press, so ten presses cut the 4 seconds to 2.
  if (_wait_time >= 4) _GoToState(S::DEVOUR_4);
}

void Q1BossToadLogic::_STATE_Devour4() {
  if (_wait_time > 2) {
    _SpitOutVizu();
    _GoToState(S::START_NEW_JUMP_SESSION);
  }
}

void Q1BossToadLogic::_STATE_Spit() {
  // Serves the preparation and both spits, choosing again a second after each entry. Three fruits
  // may go as a double, then a single, then the tired pause at zero.
  if (_wait_time <= 1) return;
  if (_fruits_in_gullet <= 0) {
    _GoToState(S::DELAY_BEFORE_NEW_JUMP_SESSION);
  } else if (_fruits_in_gullet == 1) {
    // With one fruit left a failed draw just waits for the next step, which adds a small random
    // delay. A double is not offered, as it would take the count below zero.
    if (_Random() > 0.5f) _GoToState(S::SPIT_SINGLE);
  } else {
    _GoToState(_Random() > 0.5f ? S::SPIT_SINGLE : S::SPIT_DOUBLE);
  }
}

// ---- the mashing (every frame) ----

void Q1BossToadLogic::Update() {
  const bool devour3 = _InState(&Q1BossToadLogic::_STATE_Devour3);
  if (!devour3 && !_InState(&Q1BossToadLogic::_STATE_Devour4)) return;
  if (!QM2::director || !QM2::director->control || !QM2::director->control->DPAD_U_PRESSED) return;
  if (!PlayerSwallowed()) return;
  const float r = _Random();
  // The shared factor r shrinks both axes together, which gathers the bursts near the toad's
  // centre.
  const eng::Vec3 offset{(2 * _Random() - 1) * r, (2 * _Random() - 1) * r, 0};
  _Particles(C_PART::POW_BURST, _Position() + offset, 0, {1, 1}, DIRECTION::UP, std::nullopt);
  if (QM2::camera_control)
    QM2::camera_control->ActionKick({(2 * _Random() - 1) * 0.3f, (2 * _Random() - 1) * 0.3f}, 0.75f);
  const int sound = 21 + eng::engine().random().Range(0, 3);
  if (devour3) {
    _CommonSfx(sound, 1, 0.3f, _Pitch(1, 0.1f));
    _wait_time += 0.2f;
  } else {
    // In DEVOUR_4 a press gives the same feedback at a higher pitch but does not shorten the wait.
    _CommonSfx(sound, 1, 0.3f, _Pitch(1.3f, 0.05f));
  }
}
