#pragma once
// The kobold boss's flying ship, known in its room as "k_ride". It waits where the room places it,
// above the arena, and flies a run when told: a laser run (it swoops in, lowers its gun, charges and
// sweeps a laser across the floor for 4 s; shooting the gun during the sweep breaks the laser), a
// wide fly-by dropping two flying mines, or a ceiling crash (warning signs, blasts, falling rocks and
// a sunbeam fading in, then a narrow fly-by). A command other than "disarm" that comes while a run
// flies is lost.
//
// The auto-pilot, switched on by the first "auto_mole" or "auto_beam", makes the hull a target with
// 150 hit points and a white bar, and each further automatic command flies a straight pass across
// the field, alternately from the left and from the right, dropping rolling mines or sweeping a
// pulsing beam. Destroyed, it falls burning, explodes below height 88 and tells "varidi"
// "ship_break" 1 s after the blow.
//
// The ship moves by tweens along its paths and by its own velocity (a plain translation: it flies
// through walls). Hurtbox limbs: 1 the gun, 2 ignored, any other the hull.
#include <array>
#include <string>

#include "bosses/frame/boss_frame.h"

class Q1KoboldShipLogic final : public CreatureFoe<Q1KoboldShipLogic, BossFrame>, public IOwnHitbox {
 public:
  static constexpr const char* kTemplate = "EnemyQ1KoboldShip";
  static constexpr const char* kBossName = "varidi";  // the boss the ship turns its gun toward
  static constexpr FoeTraits kTraits{.uses_mover = false};
  static constexpr float _FIELD_LEFT = 28.f;   // where passes toward the right start
  static constexpr float _FIELD_RIGHT = 65.f;  // where passes toward the left start

  enum class STATE : int {
    RECEIVING_COMMANDS,
    LASER_BEAM_1,
    LASER_BEAM_2,
    LASER_BEAM_3,
    LASER_BEAM_4,
    LASER_BEAM_X,
    LASER_BEAM_INTERRUPT,
    DEPLOY_MOTHS_X,
    CRASH_CIELING_1,
    CRASH_CIELING_X,
    AUTO_INTRO_X,
    AUTO_WAIT_X,
    AUTO_DEPLOY_MOLES_X,
    AUTO_BEAM_SERIES_X,
    AUTO_DESTROYED_X,
    AUTO_DISARMED,
  };

  // A cubic path in the tween service's order: start, the end's control point, the start's control
  // point, end.
  struct Curve {
    eng::Vec3 start, end_control, start_control, end;
  };

  // ---- fields (the frame's: _transform, _anim (the hull's), _sprite (the hull), _velocity,
  // _wait_time, _misc_counter, _my_looping_audio (the engine hum)) ----
  eng::Transform* _ship_transform = nullptr;
  eng::SpriteRenderer* _ship_sprite = nullptr;
  eng::Animator* _ship_anim = nullptr;
  eng::Transform* _gun_transform = nullptr;  // the child "Gun"
  eng::SpriteRenderer* _gun_sprite = nullptr;
  eng::Animator* _gun_anim = nullptr;
  eng::Transform* _laser_beam_transform = nullptr;  // its local x scale is the beam's length (0.5 idle)
  Hurtbox* _body_hurtbox = nullptr;
  Hurtbox* _gun_hurtbox = nullptr;
  Hitbox* _hitbox_laser = nullptr;
  int _laser_audio_index = -1;  // the playing laser sound's source, -1 for none
  int gun_hp = 20;
  int body_hp = 150, max_body_hp = 150;
  bool _2ND_VERSION = false;    // the auto-pilot is on
  bool _auto_go_right = true;   // the next pass starts at the left edge
  bool _auto_beam_on = false;
  STATE _state = STATE::RECEIVING_COMMANDS;  // the last state entered (tests, debug view)

  Q1KoboldShipLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "Q1KoboldShipLogic"; }

  // The paths (map points of the one arena the ship is built for).
  static const Curve& CURVE_ENTRANCE();
  static const Curve& CURVE_EXIT();
  static const Curve& CURVE_FLYBY_WIDE();
  static const Curve& CURVE_FLYBY_NARROW();

  // ---- creation and set-up ----
  void Awake() override;
  void Initialize();

  // ---- outer interfaces ----
  // The commands (see the header's paragraph); an unknown one throws "Kobold Ship received an
  // unrecognized command! Culprit: " + it, but only while no run flies.
  void _OnStringEvent(const std::string& message) override;
  void InformEvent(int event_id) override;
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;

  // ---- state ----
  void _GoToState(STATE new_state);
  bool Idle() const { return StateFn == nullptr; }
  void ResetAttributesAndOrientation();
  void _ActivateAutoPilotMode();
  void _FlipLaserBeam();
  void _DropRock(eng::Vec3 location);

  // ---- routines ----
  void _STATE_LaserBeam1();
  void _STATE_LaserBeam2();
  void _STATE_LaserBeam3();
  void _STATE_LaserBeam4();
  void _STATE_LaserBeam5();
  void _STATE_LaserBeamInterrupted();
  void _STATE_DeployMinesX();
  void _STATE_CrashCieling1();
  void _STATE_CrashCielingX();
  void _STATE_AutoIntroX();
  void _STATE_AutoMinesX();
  void _STATE_AutoBeamX();
  void _STATE_AutoDestroyedX();

 private:
  // The state routine, then the plain translation by the velocity.
  void _RunStateFn() override;
  void _Fly(const Curve& c, float time, eng::Ease ease);
  void _Sway(eng::Transform* t, float duration, float degrees, int iterations, bool clockwise, bool converge);
  void _Shake(eng::Transform* t, float duration, float intensity);
  void _HumIn();
  void _HumOut();
  void _StraightPass(float height, float speed, bool beam);
  void _CameraShake(float duration, float intensity) const;
  void _CameraRotate(float duration, float degrees, int iterations, bool clockwise) const;
  void _Explosion(int kind, eng::Vec3 at, bool graphics_only) const;
  void _Warning(eng::Vec3 at, float goal_scale, float extra_time) const;
  // The firing angle: the gun's rotation, mirrored left for right while the ship faces left.
  float _FiringAngle() const;
  // A ray from the gun along the angle, 30 long, on ground; sets the beam's length on a hit.
  eng::RaycastHit2D _CastBeam(float angle);
  void _BeamHitEffects(eng::Vec2 at) const;
  bool _FacingLeft() const { return _transform->localScale().x < 0; }
};
