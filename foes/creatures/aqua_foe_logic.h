#pragma once
// AquaFoeLogic: the fire fish ("EnemyAquaFoe", level type "q1_firefish"), a large water-bound foe.
// It idles where it was placed until it sees the player (or a fishing lure), then stalks the player
// under water 1.5 units away and every 2 s or so picks an attack: it surfaces and spits a fan of
// fireballs, charges in a straight line (skimming along the surface if it breaks through), or spins
// and lashes its tail. Its top is held half a unit under the surface. Too far from home it swims
// back; after four hits it retreats deep down. 50 hit points; bombs and fire do double damage. A
// defeated fish floats belly-up to the surface, darkens, fades and leaves three loot drops.
// Facing: scale (1, 1, 1) faces right, GL::flipped_x left. No gravity, no mover.
//
// The template: the sprite "AnimObject" (animator, event forwarder), the charge hitbox "Hitbox", the
// tail hitbox "TailHitbox", the hurtbox and the body circle on the root.
#include <optional>
#include <string>

#include "core/direction.h"
#include "engine/core/engine.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

namespace eng {
class CircleCollider2D;
}

class AquaFoeLogic final : public CreatureFoe<AquaFoeLogic>, public IOwnHitbox {
 public:
  enum class STATE : int {
    HURT = 0,
    DEFEAT_1 = 1,
    DEFEAT_2 = 2,
    DEFEAT_3 = 3,
    IDLE = 4,
    ALERTED = 5,
    RETREAT = 6,
    FOLLOW_PLAYER = 7,
    TURN_AROUND = 8,
    GO_HOME = 9,
    GO_HOME_TURN = 10,
    SPIN_ATTACK_1 = 11,
    SPIN_ATTACK_2 = 12,
    BODY_SLAM_1 = 13,
    BODY_SLAM_2 = 14,
    BODY_SLAM_3 = 15,
    FIRE_BREATH_1 = 16,
    FIRE_BREATH_2 = 17,
    FIRE_BREATH_3 = 18,
    FIRE_BREATH_4 = 19,
  };

  static constexpr const char* kTemplate = "EnemyAquaFoe";
  static constexpr const char* kBadState = "Unrecognized!";

  // Shared by every fire fish, advanced by each set-up: alternates the stalking offset.
  static inline int _WATER_ROTATION_OFFSET = 0;

  // The weights of one attack choice (before the draw), for tests.
  struct AttackWeights {
    float fire = 0, slam = 0, spin = 0;
  };

  // ---- fields, in order (the frame holds the state timer, the step counter, the velocity, the
  // codes and the parts) ----
  float _follow_vizu_offset_x = 0, _follow_vizu_offset_y = 0;  // extra offset of the stalking point
  Hitbox* _hitbox_tail = nullptr;                              // the tail lash (_hitbox: the charge)
  eng::CircleCollider2D* _body = nullptr;                      // the body circle; sizes the splashes
  int _hp = 0;
  int _num_times_struck = 0;
  std::optional<std::string> _defeat_script;  // may be none
  float _water_limit = 0;                     // y of the water surface; 0 until measured
  eng::Transform* vizu_transform = nullptr;
  eng::Vec3 _destination{};
  eng::Vec3 _home_position{};
  float _homesick_distance = 25;
  STATE _state = STATE::IDLE;  // the state last entered
  int _charge_counter = 0;     // the charge's bubble and splash counter
  int _defeat_phase = 0;       // the last defeat state's steps done

  AquaFoeLogic();
  void Awake() override;
  // The template (once per engine).
  static void RegisterTemplate(eng::Engine& e);

  // ---- set-up (after every spawn) ----
  // A homesick distance that is no number throws the number parser's error; none gives 25.
  void InitializeFireFish(bool face_right, const std::string& object_code,
                          const std::optional<std::string>& defeated_GIS,
                          const std::optional<std::string>& sort_order,
                          const std::optional<std::string>& homesick_distance);

  // ---- outer interfaces ----
  // A hit once the fish is defeated answers false and changes nothing.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override { (void)attack_result; }
  void InformEvent(int event_id) override { (void)event_id; }

  // ---- states ----
  // A value outside the enumeration throws kBadState.
  void _GoToState(STATE new_state, float new_wait_time);
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();
  // The sweep of fireball n around the aim, degrees.
  static float _SweepOf(int shot_number);
  void _SpitFire(int shot_number);
  bool FacesRight() const { return !_IsFlipped(); }

  void _STATE_Idle();
  void _STATE_Alerted();
  void _STATE_FollowPlayer();
  void _STATE_Turn();
  void _STATE_GoHome();
  void _STATE_SpinAttack1();
  void _STATE_SpinAttack2();
  void _STATE_BodySlam1();
  void _STATE_BodySlam2();
  void _STATE_Recover();
  void _STATE_FireBreath1();
  void _STATE_FireBreath2();
  void _STATE_FireBreath3();
  void _STATE_Hurt();
  void _STATE_Defeat1();
  void _STATE_Defeat2();
  void _STATE_Defeat3();

 protected:
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _MeasureSurface();
  void _ClampUnderSurface();
  void _TiltToward(float degrees);
  float _SpriteAngle() const;
  void _SetSpriteAngle(float degrees);
  void _FaceRight(bool right) { _SetFlipped(!right); }
  bool _FacesAwayFromPlayer() const;
  void _StalkingPoint(float radius);
  void _UpdateSpeedAndDirection(float max_spd);
  void _Translate();
  void _Glide(float fraction);
  void _Bubbles(int count);
  void _CreateBubble(eng::Vec3 origin, float variability);
  void _SplashOverBody();
  void _SpriteWobble(float duration, float stretch, int iterations, int xy_x_y, bool converge);
  void _SpriteShake(float duration, float intensity);
  void _RotationWobble(float duration, float degrees, int iterations);
  bool _NearSurface() const;
  void _AimAtPlayer(float max_degrees);
};
