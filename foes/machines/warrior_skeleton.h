#pragma once
// What the armed warriors (viking, spear knight, troll, ninja, crossbow knight) share: their senses
// (the sight box with its line of sight, the four ground probes ahead of the feet), the alert to
// allies, the calm routines (idle, pace, sentry, turning sentry), the alerted entry, the hurt and
// aggro-idle routines, the give-up rule, the hurt reaction, the defeat's shake and particles and the
// off-map exit. Each warrior is its own `CreatureFoe<Kind>` and holds a constexpr `WarriorValues`
// record (`Kind::kValues`) with the numbers in which the warriors differ; `Warrior<Kind>` runs the
// shared routines on it (each kind makes it a friend). Where a warrior differs in more than numbers
// it passes its own step in (a callable) or writes the routine itself.
//
// A kind offers: `kValues`; the states `kIdleState`, `kPaceState`, `kAlertedState`,
// `kAggroIdleState` and `kJumpForwardState` of its own enumeration; `_GoToState(state, wait)`; the
// fields `hp`, `_aggroed`, `_turn_around` and `_pointless_action_count`; `FacesRight()`.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/direction.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "world/ai_zone.h"

// The numbers of one warrior.
struct WarriorValues {
  int hp;              // full hit points
  float sight_height;  // the sight box's height
  float probe_high;    // the ground probes: above the position, then three below it
  float probe_middle;
  float probe_low;
  float probe_deep;
  float pace_speed;         // units per second
  float pace_look_ahead;    // how far ahead the pace probes
  float pace_time;          // seconds of pacing before an idle
  int idle_spot_period;     // steps between looks while idle
  float view;               // view distance of the calm looks
  float idle_time;          // seconds of idling before a pace
  float hurt_time;          // seconds down after a stagger (once on the ground)
  float stagger_threshold;  // knock-back length that staggers (0: every hit)
  const char* step_sound;   // the footstep source's sound
};

// The floor ahead, as the probes see it (the four-result shape; the three-result kinds read both
// turn-backs as one).
enum class WarriorScan : int { MOVE_FORWARD = 0, TURN_BACK_WALL = 1, TURN_BACK_CHASM = 2, JUMP = 3 };

// The index of the weighted choice that the draw r falls in: r ≤ the running sum (or < with
// `strict`) picks that weight; beyond the last sum, the last one.
inline int PickWeighted(std::initializer_list<float> weights, float r, bool strict_first = false) {
  float sum = 0;
  int i = 0;
  for (float w : weights) {
    sum += w;
    if (i == 0 && strict_first ? r < sum : r <= sum) return i;
    ++i;
  }
  return static_cast<int>(weights.size()) - 1;
}

template <class K>
struct Warrior {
  static constexpr const WarriorValues& V() { return K::kValues; }

  static DIRECTION Look(const K& k, bool reverse) {
    return k.FacesRight() != reverse ? DIRECTION::RIGHT : DIRECTION::LEFT;
  }

  // The sight box ahead (or behind, reversed) for the player; with line of sight, a line from one
  // unit above the foe to the found collider must meet no ground or liftable.
  static bool SpotPlayer(const K& k, float view_distance, bool reverse_direction, bool require_line_of_sight,
                         float height = V().sight_height) {
    const eng::Vec3 at = k._Position();
    eng::Collider2D* seen = k._SightBox(at, {view_distance, height}, Look(k, reverse_direction));
    if (!seen) return false;
    if (!require_line_of_sight) return true;
    const eng::Vec3 there = seen->transform().position();
    return !eng::Physics2D::Linecast({at.x, at.y + 1}, {there.x, there.y}, GL::mask_GROUND_LIFTABLE);
  }

  // The four probes ahead of the feet.
  static WarriorScan Scan(const K& k, bool look_right, float look_ahead_x) {
    const eng::Vec3 at = k._Position();
    const float x = look_right ? at.x + look_ahead_x : at.x - look_ahead_x;
    const eng::Vec2 high{x, at.y + V().probe_high}, middle{x, at.y - V().probe_middle};
    const eng::Vec2 low{x, at.y - V().probe_low}, deep{x, at.y - V().probe_deep};
    const bool h = eng::Physics2D::OverlapPoint(high, GL::mask_GROUND_LIFTABLE) != nullptr;
    const bool m = eng::Physics2D::OverlapPoint(middle, GL::mask_GROUND_LIFTABLE) != nullptr;
    const bool l = eng::Physics2D::OverlapPoint(low, GL::mask_GROUND) != nullptr;
    const bool d = eng::Physics2D::OverlapPoint(deep, GL::mask_GROUND) != nullptr;
    if (!h && !m && l) return WarriorScan::MOVE_FORWARD;
    if (h && m) return WarriorScan::TURN_BACK_WALL;
    if (m) return WarriorScan::JUMP;
    if (l || d) return WarriorScan::MOVE_FORWARD;
    return eng::Physics2D::Linecast(middle, low, GL::mask_OWP) ? WarriorScan::MOVE_FORWARD
                                                               : WarriorScan::TURN_BACK_CHASM;
  }

  // 911 to every foe and listener in the 20 × 20 box around the foe (the foe itself included).
  static void SendOutAlerts(const K& k) { k._AlertAllies({20, 20}); }

  static bool Grounded(const K& k) { return k._mover2 && k._mover2->collision_info.below; }
  static void Friction(K& k) {
    if (Grounded(k)) k._velocity.x *= 0.85f;
  }
  static void FacePlayer(K& k) { k._SetFlipped(!(k._PlayerPosition().x > k._Position().x)); }
  static void TurnRound(K& k) { k._SetFlipped(k.FacesRight()); }
  static float Dir(const K& k) { return k.FacesRight() ? 1.f : -1.f; }

  // ---- set-up ----

  // Set-up steps 1 to 3 (the kind's own flags and its first state are its own): hit points, texts,
  // the step source (one-shots), time since the last hit, facing, the sprite's scale, sort order.
  static void SetUp(K& k, const std::string& object_code, const std::string& defeated_GIS,
                    const std::string& alerted_GIS, bool face_right, const std::string& sort_order) {
    k._BeginSetUp();
    k.hp = V().hp;
    k._object_code = object_code;
    k._defeated_GIS = defeated_GIS;
    k._alerted_GIS = alerted_GIS;
    k._turn_around = false;
    k._TakeLoopingAudio(V().step_sound, 1, 1, 1, 20, true, false);
    k._velocity = {};
    k._SetFlipped(!face_right);
    if (k._sprite) {
      k._sprite->transform().SetLocalScale({1, 1, 1});
      k._sprite->SetColor(eng::Color::White());
    }
    k._SetSortOrder(sort_order.empty() ? GL::M_CreateSortOrder_Objects40s() : sort_order);
    if (k._hurtbox) k._hurtbox->Activate(true, 0, 0);
  }

  // ---- calm routines ----

  // The calm entry: not fighting, no pointless choices, standing.
  static void CalmEntry(K& k) {
    k._aggroed = false;
    k._pointless_action_count = 0;
    k._velocity.x = 0;
  }

  static void PaceEntry(K& k) {
    if (k._turn_around) TurnRound(k);
    k._turn_around = false;
    k._velocity.x = Dir(k) * V().pace_speed;
    k._SetAnim(1);
    k._misc_counter = static_cast<int>(eng::engine().random().Range(0, 7));
  }

  static void STATE_Idle(K& k) {
    Friction(k);
    if (++k._misc_counter >= V().idle_spot_period) {
      k._misc_counter = 0;
      if (k._SpotPlayer(V().view, false, true)) {
        k._GoToState(K::kAlertedState, 0);
        return;
      }
    }
    if (k._wait_time > V().idle_time) k._GoToState(K::kPaceState, 0);
  }

  static void STATE_Pace(K& k) {
    if (++k._misc_counter < 7) return;
    k._misc_counter = 0;
    if (k._SpotPlayer(V().view, false, true)) {
      k._GoToState(K::kAlertedState, 0);
      return;
    }
    const WarriorScan scan = Scan(k, k.FacesRight(), V().pace_look_ahead);
    if (scan == WarriorScan::TURN_BACK_WALL || scan == WarriorScan::TURN_BACK_CHASM) {
      k._GoToState(K::kIdleState, 0);
      k._turn_around = true;
    } else if (scan == WarriorScan::JUMP) {
      k._GoToState(K::kJumpForwardState, 0);
    } else if (k._wait_time > V().pace_time) {
      k._GoToState(K::kIdleState, 0);
    }
  }

  // A look every `period`-th step, the counter cleared at each look (`clear`) or kept.
  static bool SentryLook(K& k, int period, bool clear, float view) {
    Friction(k);
    ++k._misc_counter;
    if (k._misc_counter % period != 0) return false;
    if (clear) k._misc_counter = 0;
    if (!k._SpotPlayer(view, false, true)) return false;
    k._GoToState(K::kAlertedState, 0);
    return true;
  }

  // The turning sentry's turn: a wobble at step 192, round and anew after 4 s.
  template <class State>
  static void SentryTurn(K& k, State sentry_alt) {
    if (k._misc_counter == 192) Wobble(k, 0.4f, 0.1f, 2);
    if (k._wait_time > 4) {
      TurnRound(k);
      k._GoToState(sentry_alt, 0);
    }
  }

  // ---- fighting ----

  // The alerted entry: alert script, fighting, allies alerted 1 s later (cancelled by a room
  // change), "!" above, a hop and the alert cry (hop and cry: not for the troll); the aggro-idle
  // routine follows with its timer at -0.5.
  static void AlertedEntry(K& k, bool hop_and_cry) {
    const eng::Vec3 at = k._Position();
    if (!k._alerted_GIS.empty()) GisInterpreter::GIS_ProcessInstructions(k._alerted_GIS, at);
    k._aggroed = true;
    K* self = &k;
    eng::engine().tweens().DelayedCall(
        1.f, [self] { SendOutAlerts(*self); }, QM2::OBJ_CLR_ON_LVL_LOAD);
    if (QM2::item_gen)
      QM2::item_gen->DisplaySymbol(at + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                   FoeFrame::STYLE::HOVER_AND_FLASH_RED, nullptr);
    if (hop_and_cry) {
      k._velocity = {0, 5, 0};
      k._CommonSfx(199, 1, 0.5f, 1);
    }
  }

  static void STATE_Hurt(K& k) {
    Friction(k);
    if (k._wait_time > V().hurt_time && Grounded(k)) k._GoToState(K::kAggroIdleState, 0);
  }

  // The hurt entry: faces against the knock-back.
  static void HurtEntry(K& k) { k._SetFlipped(k._velocity.x > 0); }

  // The give-up rule: out of reach, one more pointless choice, and at the limit the idle state
  // (true); in reach the count goes back to 0.
  static bool GiveUp(K& k, bool out_of_reach, int limit) {
    if (!out_of_reach) {
      k._pointless_action_count = 0;
      return false;
    }
    if (++k._pointless_action_count < limit) return false;
    k._GoToState(K::kIdleState, 0);
    return true;
  }

  // ---- hits ----

  // The hurt reaction's first steps: a sneak hit counts twice; the damage number; the damage off.
  static int TakeDamage(K& k, const Hurtbox_AttackResult& r) {
    int d = r.final_damage_transferred;
    if (!k._aggroed) d *= 2;
    k._ShowDamage(d);
    k.hp -= d;
    return d;
  }

  static bool Staggers(eng::Vec2 knock_back) {
    return V().stagger_threshold <= 0 || knock_back.Length() >= V().stagger_threshold;
  }

  // The stagger: wobble, blue bits, thrown by the knock-back (twice upwards), the hurt state with
  // its timer at -0.5.
  template <class State>
  static void Stagger(K& k, eng::Vec2 kb, State hurt_state) {
    Wobble(k, 0.175f, 0.3f, 2);
    k._Particles(FoeFrame::C_PART::COLOR_BITS_XSMALL, k._Position(), 2, {1, 1}, DIRECTION::UP, "6dcff6");
    k._velocity = {kb.x, 2 * kb.y, 0};
    k._GoToState(hurt_state, 0);
    k._wait_time = -0.5f;
  }

  // The flinch: the knock-back carried, a small wobble; the state goes on.
  static void Flinch(K& k, eng::Vec2 kb) {
    k._momentum_x = kb.x;
    k._velocity.y = kb.y;
    Wobble(k, 0.175f, 0.15f, 2);
  }

  // The defeat's shake and particles (after the record).
  static void DefeatFx(K& k) {
    if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
    k._Particles(FoeFrame::C_PART::COLOR_BITS_XSMALL, k._Position(), 5, {1, 1}, DIRECTION::UP, "6dcff6");
  }

  // The hit landed on the player's own hurtbox.
  static bool HitThePlayer(const Hurtbox_AttackResult& r) {
    if (r.collided_layer_mask != GL::mask_HURTBOX || !r.damaged_party || !QM2::vizu_script) return false;
    eng::Object* player_hurtbox = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
    return player_hurtbox && r.damaged_party->gameObject() == player_hurtbox;
  }

  // The player's bomb among the liftables from (x − 3, y + 2) to (x + 3, y − 2).
  static bool BombNear(const K& k) {
    const eng::Vec3 at = k._Position();
    for (eng::Collider2D* c :
         eng::Physics2D::OverlapAreaAll({at.x - 3, at.y + 2}, {at.x + 3, at.y - 2}, GL::mask_LIFTABLE)) {
      BoxLogic* box = c->gameObject()->GetComponent<BoxLogic>();
      if (!box) box = c->gameObject()->template GetComponentInParent<BoxLogic>();
      if (box && box->_what == BoxLogic_WHAT::Q1_VIZU_BOMB) return true;
    }
    return false;
  }

  // The way to run (ninja, crossbow knight): away from the player, toward open floor; `TURN_BACK`
  // is either turn-back of the scan.
  static bool ShouldRunByGoingRight(const K& k) {
    const eng::Vec3 at = k._Position(), player = k._PlayerPosition();
    auto room = [&](float dir) {
      const eng::RaycastHit2D hit =
          eng::Physics2D::Raycast({at.x, at.y + 0.5f}, {dir, 0}, 6, GL::mask_GROUND_LIFTABLE);
      const float r = hit ? 8 * hit.distance : 48.f;
      return r < 12 ? 0.f : r;
    };
    float right = room(1), left = room(-1);
    if (std::fabs(player.x - at.x) > 1.5f) (player.x > at.x ? left : right) += 50;
    auto turn_back = [](WarriorScan s) {
      return s == WarriorScan::TURN_BACK_WALL || s == WarriorScan::TURN_BACK_CHASM;
    };
    if (turn_back(Scan(k, true, 1)))
      right = 0;
    else if (turn_back(Scan(k, false, 1)))
      left = 0;
    return K::_Random() * (left + right) < right;
  }

  // ---- effects ----

  static void Wobble(K& k, float duration, float stretch, int swings) {
    if (QM2::juicer && k._sprite)
      QM2::juicer->J_ScaleSineWobble(&k._sprite->transform(), duration, stretch, swings, eng::Ease::Linear,
                                     nullptr, 0);
  }
  static void Shake(K& k, float duration, float intensity) {
    if (QM2::juicer && k._sprite)
      QM2::juicer->J_ShakeZero(&k._sprite->transform(), duration, intensity, eng::Ease::Linear, nullptr);
  }
  static void ShakeAdvanced(K& k, float duration, float intensity, int xy_x_y) {
    if (QM2::juicer && k._sprite)
      QM2::juicer->J_ShakeAdvanced(&k._sprite->transform(), k._sprite->transform().localPosition(), duration,
                                   intensity, xy_x_y, false, eng::Ease::Linear, nullptr, 0, true);
  }
  static void Cloud(const K& k, eng::Vec3 at, DIRECTION dir, const std::string& color = GL::white_color) {
    k._Particles(FoeFrame::C_PART::Q1_CLOUD, at, -1, {0.7f, 0.7f}, dir, color);
  }
  // A blade that lies inside ground clangs and sparks.
  static void ClangIfInGround(K& k, Hitbox* blade) {
    if (!blade) return;
    const eng::Vec3 p = blade->transform().position();
    if (!eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_GROUND)) return;
    k._Sfx("weapon_clang", 1, 0.5f, K::_Pitch(1, 0.1f));
    k._Particles(FoeFrame::C_PART::SPARK_RAYS, p, 1, {0, 0}, DIRECTION::UP, GL::orange_color);
  }
  // A borrowed box hitbox of the enemies' side with a copy of the record at a knock-back angle.
  static void Gust(const char* key, float angle, eng::Vec3 at, eng::Vec2 size) {
    if (!QM2::item_gen) return;
    Hitbox_AttackStat stat = K::_AttackRecord(key);
    stat.knock_back_angle = angle;
    QM2::item_gen->BorrowHitbox(0.1f, true, at, size, stat, nullptr, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
  }
  static void Footstep(K& k, float pitch) {
    if (LoopingAudioLogic* loop = k._my_looping_audio.get()) loop->PlayOneShot(pitch);
  }

  // ---- leaving ----

  // An AI zone "off_map": back into the pool at once, nothing recorded (true when it left).
  static bool OffMap(K& k, eng::Collider2D* other) {
    if (!other || other->gameObject()->layer() != GL::num_layer_AIZone) return false;
    const AIZone* zone = other->gameObject()->template GetComponent<AIZone>();
    if (!zone || zone->message != "off_map") return false;
    eng::Pools& pools = eng::engine().pools();
    if (pools.IsPooled(k.gameObject())) {
      if (!pools.IsRecycled(k.gameObject())) pools.Recycle(k.gameObject());
    } else {
      k.gameObject()->SetActive(false);
    }
    return true;
  }
};
