#pragma once
// WendigoLogic: a tall, clawed ambush foe ("EnemyWendigo", level type "q1_wendigo"). Before it
// notices the player it idles and paces along the floor (turning at walls and chasms, hopping up
// one-block steps), stands guard, or stands guard turning round every 4 s. Once alerted it mixes open
// attacks (a long run ending in a skidding slash, a slash where it stands) with vanishing: it fades
// out, hides at (0, 0, 0) and reappears beside the player (near or far), or camps unseen at one of
// its map locations until the player walks up to one, then strikes from there. Only hits of 7 damage
// or more take one of its 13 hit points; every hit shows the gray zero except the last, a red 1.
// Defeated it staggers, vanishes and leaves the room; it leaves no carcass. Facing: the sign of the
// x scale (right_scale faces right). It walks into an AI zone "off_map" and is gone.
//
// The attack counter and the last hidden attack are kept from one life to the next: the set-up
// does not reset them.
#include <optional>
#include <string>
#include <vector>

#include "core/i_vizu_jumpable.h"
#include "engine/core/math.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class WendigoLogic final : public CreatureFoe<WendigoLogic>, public IOwnHitbox, public IVizuJumpable {
 public:
  enum class WENDIGO_STATE : int {
    IDLE = 0,
    SENTRY = 1,
    SENTRY_ALT = 2,
    PACE_FORWARD = 3,
    JUMP_FORWARD = 4,
    JUMP_LAND_IDLE = 5,
    ALERTED = 6,
    AGGRO_IDLE = 7,
    AGGRO_IDLE_INVISIBLE = 8,
    GO_INVISIBLE = 9,
    ANGRY_WAIT = 10,
    ATK_CAMP_1 = 11,
    ATK_CAMP_2 = 12,
    ATK_NEAR_WARP_IN = 13,
    ATK_NEAR_WARP_SLASH = 14,
    ATK_FAR_WARP_IN = 15,
    ATK_FAR_WARP_SLASH = 16,
    ATK_RUN_N_SLASH_1 = 17,
    ATK_RUN_N_SLASH_2 = 18,
    DEFEATED = 19,
    SUCCESSFUL_ATTACK = 20,
  };
  // The floor scan's answer.
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK_WALL = 1, TURN_BACK_CHASM = 2, JUMP = 3 };

  static constexpr const char* kTemplate = "EnemyWendigo";
  static constexpr const char* kUnknownBehavior =
      "Unsupported initial_behavior requested of Wendigo. Culprit: ";
  static constexpr const char* kUnknownEvent = "Wendigo received an unrecognized message. Culprit: ";
  static constexpr eng::Vec3 left_scale{-1.15f, 1.15f, 1};
  static constexpr eng::Vec3 right_scale{1.15f, 1.15f, 1};

  // ---- fields, in order ----
  Hitbox* _hitbox2 = nullptr;  // the second claw box (the frame's _hitbox is the first, "Hitbox")
  int hp = 0;
  int _state_count = 0;  // per-state step counter or sub-state
  int _misc_count = 0;   // second per-state counter
  bool _aggroed = false;
  int _num_consec_atks = 0;  // attack choices since it last vanished or last hurt the player
  bool _turn_around = false;
  std::optional<std::string> _tmx_locations;  // camp locations (script vectors joined by ",")
  std::optional<std::string> _defeat_script;  // none: no defeat script (the wendigo then drops loot)
  bool _is_slower_var = false;
  WENDIGO_STATE _prev_invis_atk = WENDIGO_STATE::IDLE;
  bool _seeking_near = false;
  bool _left_side_free = false, _right_side_free = false;
  WENDIGO_STATE _state = WENDIGO_STATE::IDLE;  // the state last entered (tests, the overlay)

  WendigoLogic();

  // ---- set-up ----
  // initial_behavior none, "sentry", "sentry_alt" or "slower"; another word (the empty text too)
  // throws kUnknownBehavior + the word. sort_order none draws one from the 40s.
  WendigoLogic* Initialize_Wendigo(const std::string& object_code,
                                   const std::optional<std::string>& defeated_GIS,
                                   const std::string& alerted_GIS, bool face_right,
                                   const std::optional<std::string>& tmx_locations,
                                   const std::optional<std::string>& initial_behavior,
                                   const std::optional<std::string>& sort_order);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // 0 and 1 footsteps; 911 and 912 alert it while it stands and is not aggroed.
  void InformEvent(int event_id) override;
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;
  // An AI zone "off_map": gone at once.
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // ---- states and senses ----
  void _GoToState(WENDIGO_STATE state, float timer);
  void _SetFacing(bool face_player, bool face_right);
  bool FacesRight() const { return _transform->localScale().x > 0; }
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const;
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const;
  void _ScanAttackDirections(bool scan_near);
  std::vector<std::string> _Locations() const;

  void _STATE_Idle();
  void _STATE_Sentry();
  void _STATE_SentryAlt();
  void _STATE_PaceForward();
  void _STATE_JumpForward();
  void _STATE_AggroIdle();
  void _STATE_AggroIdleInvisible();
  void _STATE_GoInvisible();
  void _STATE_AtkCamp1();
  void _STATE_AtkCamp2();
  void _STATE_SeekOpening();
  void _STATE_NearWarpSlash();
  void _STATE_FarWarpSlash();
  void _STATE_RunNSlash1();
  void _STATE_RunNSlash2();
  void _STATE_Defeated();

  void Awake() override;
  void Start() override;

 protected:
  void _OnAboutToBeDevoured() override;
  void _OnDevoured() override;
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  bool _Grounded() const { return _mover2 && _mover2->collision_info.below; }
  void _Friction();
  bool _PlayerInArea(eng::Vec2 a, eng::Vec2 b) const;
  void _ChooseNextAttack();
  void _ChooseInvisibleAttack();
  void _WarpInFx();
  void _VanishFx();
  void _PurpleTrail(int every);
  void _Growl(float pitch_base, float chances);
  void _Breath();
  void _SmokeParticles(bool for_slash);
  void _Footstep(float pitch);
  void _Slash(bool second);
  void _Exit();
};
