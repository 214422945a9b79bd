#pragma once
// RobotFlyerLogic: four small flying robots from the one pooled template "EnemyRobotFlyer", told
// apart by `_type` and each made by its own set-up on a freshly spawned object:
//   - the bit bot (Q1_BIT_BOT) rides a rail at 6 units a second, arms itself when the player comes
//     within 10 or hits it, and then fires one bullet every 240 steps on the group beat;
//   - the saw bot (Q1_SAW_BOT, also the paddle blade) rides its rail at its own speed and cuts
//     whatever it touches; weak hits show a grey zero; event 3 winds it down for good;
//   - the flying scrapper (Q1_FLYING_SCRAPPER) sleeps until the player is within 9, unfolds,
//     spins up, hovers above the player and fires every 240 steps; beaten, it falls and explodes
//     as a bomb a second later;
//   - the beam drone (Q1_BEAM_DRONE) hops around the player and, every 301 steps of flight, fires
//     a beam to the nearest wall that hurts on five pulses. It also serves as the final boss's
//     detachable eye, whose hits become the boss's damage ("send_message,great_mother,dmg-N").
// Rail texts are items split at "!": positions (as `GIS_ParseVec` reads them, "tmx(46/29.5)") or
// "gone", which hands the robot back to its pool. The scrapper and the drone move through their
// own Mover2 after the state routine; the rail kinds place themselves and pass through walls.
// Angles are degrees anticlockwise from +x. Events: 2 sets the propeller animator to 2, 3 stops a
// saw, 66 desummons a drone (not the eye) or a bit bot. The template's children: "Propeller"
// (animator, sprite, event forwarder), "Graphic" (the gun's parent) with "Gun" and "Hitbox", and
// "Hurtbox".
#include <string>
#include <vector>

#include "foes/frame/foe_frame.h"

class RobotFlyerLogic final : public CreatureFoe<RobotFlyerLogic>, public IOwnHitbox {
 public:
  enum class ENEMY_TYPE : int { Q1_BIT_BOT, Q1_SAW_BOT, Q1_FLYING_SCRAPPER, Q1_BEAM_DRONE };
  enum class SCRAPPER_STATE : int {
    IDLE,
    DEPLOYING,
    BUILD_SPEED,
    FLYING_AND_ATTACKING,
    STUNNED,
    ABOUT_TO_EXPLODE,
    LAUNCH,
  };
  enum class DRONE_STATE : int { IDLE, FLYING, SHOOTING_BEAM, STUNNED, EXIT, MOTHER_WAIT, MOTHER_EYE_RETURN };
  enum class LASER_ACTION : int { DEACTIVATE_1, DEACTIVATE_2, WARNING_BEAM, FIRE_BEAM };

  static constexpr const char* kTemplate = "EnemyRobotFlyer";
  static constexpr const char* kBadDroneArg = "unrecognized arg for beam drone! culprit: ";

  // The shared slot counter of scrappers and drones: each set-up advances it (mod 6) before use, so
  // the first gets 1; never reset while the game runs.
  static inline int _AIR_ROTATION_OFFSET = 0;

  // ---- parts (found when created) ----
  eng::Animator* propeller_anim = nullptr;
  eng::Animator* gun_anim = nullptr;
  eng::SpriteRenderer* _propeller_sprite = nullptr;
  eng::SpriteRenderer* _gun_sprite = nullptr;
  eng::Transform* _graphic_parent = nullptr;  // the gun sprite's parent

  // ---- state (several fields mean different things per kind) ----
  ENEMY_TYPE _type = ENEMY_TYPE::Q1_BIT_BOT;
  eng::Transform* _target = nullptr;  // the player; the eye socket while the eye returns
  // Scrapper: its steering velocity; rail kinds: the rail point approached; drone: its flight point
  // and, while it fires, the beam's end.
  eng::Vec3 _destination{};
  // Scrapper and drone: the decaying launch or knock-back velocity; the drone flying or returning:
  // the last point of its warp trail.
  eng::Vec3 _momentum{};
  int _hp = 0;
  int _move_index = 0;  // rail kinds: the next rail item; drone in IDLE: 1 once alerted
  // Rail kinds: the rail read at set-up, one point per "!" item. A fixed position is read there; a
  // "name(...)" point follows its named object and is looked up when the robot reaches it.
  struct RailPoint {
    enum class KIND { AT, NAMED, GONE } kind = KIND::AT;
    eng::Vec3 at{};
    std::string named;  // the item's text for a NAMED point
  };
  std::vector<RailPoint> _rail;
  int _misc_counter2 = 0;
  bool _in_attack_mode = false;  // bit bot: armed; drone: its beam follows the global timer
  int _MY_OFFSET_NUM = 0;        // scrapper and drone: the slot 0..5; rail kinds: the offset number
  float _follow_vizu_offset_x = 0, _follow_vizu_offset_y = 0;  // scrapper: the hover offset; saw: its spin
  int _special_behavior = 0;  // bit bot: 1 "doesnt_fire", 2 "invader"; drone: 1 the boss's eye
  bool _is_paddle_blade = false;
  SCRAPPER_STATE _scrapper_state = SCRAPPER_STATE::IDLE;  // the state last entered (tests)
  DRONE_STATE _drone_state = DRONE_STATE::IDLE;           // the state last entered (tests)
  Mover2* _flyer_mover = nullptr;  // the scrapper's and the drone's mover (on the root)

  RobotFlyerLogic();
  void Awake() override;

  // ---- set-up ----
  // `instruction` "launching" (thrown out by `launch_direction`), "puzzler" (cannot die, second
  // bullet kind) or anything else (a plain sleeper). Never fails.
  void Initialize_Scrapper(const std::string& object_code, const std::string& defeated_GIS,
                           const std::string& instruction, DIRECTION launch_direction, bool all_bright);
  // A bit bot or saw bot on the rail `movement_instructions`; `offset_num` is a saw's speed and
  // a bit bot's beat offset (its whole part). The whole rail is read here: an item that is no
  // position throws std::invalid_argument "A rail robot's path holds a bad point (<parser's
  // message>). Culprit: <item>", and an offset whose whole part no int holds throws eng::FormatError,
  // both before the robot moves.
  void Initialize_BitBot(const std::string& movement_instructions, float offset_num,
                         const std::string& object_code, const std::string& defeated_GIS,
                         bool start_attacking_immediately, bool is_saw_bot,
                         const std::string& initial_behavior, bool all_bright, bool is_paddle_blade);
  // `instruction` none or words split at ",": "unsync", "start_armed", "mother_eye" (words after
  // the last two are not read); another word throws kBadDroneArg + it.
  void Initialize_BeamDrone(const std::string& object_code, const std::string& defeated_GIS,
                            const std::string& instruction, bool all_bright);

  // ---- the final boss's calls to its eye ----
  void GreatMother_PopEyeOutOfSocket(eng::Vec3 socket_position);
  void GreatMother_ReturnToSocket(eng::Transform* eye_socket);
  void GreatMother_DestroyedReplaced();

  // ---- outer interfaces ----
  // The rail kinds always answer false; the scrapper and the drone answer their own reaction.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;

  // ---- scrapper ----
  void _Scrapper_GoToState(SCRAPPER_STATE new_state);
  void _STATE_ScrapperIdle();
  void _STATE_ScrapperDeploying();
  void _STATE_ScrapperBuildSpeed();
  void _STATE_ScrapperFlyingNAttacking();
  void _STATE_ScrapperStunned();
  void _STATE_ScrapperDying();
  eng::Vec3 _GetDestination() const;
  // ---- rail kinds ----
  void _STATE_BitBotMoving();
  void _STATE_SawBotMoving();
  void _STATE_SawBotStopping();
  void _StopSawBot();
  void _ReallyStopSawBot();
  // ---- drone ----
  void _Drone_GoToState(DRONE_STATE new_state);
  void _STATE_DroneIdle();
  void _STATE_DroneFlying();
  void _STATE_DroneBeaming();
  void _STATE_DroneStunned();
  void _STATE_MotherEyeIdle() {}
  void _STATE_MotherEyeReturning();
  int _GetBeamDroneTimer() const;

  // ---- queries (tests) ----
  float PropellerAngle() const;
  float GunAngle() const;
  bool IsMotherEye() const { return _type == ENEMY_TYPE::Q1_BEAM_DRONE && _special_behavior == 1; }

 protected:
  // Runs the routine, then the drone's or the scrapper's move.
  void _RunStateFn() override;

 private:
  void _TakeSlot();
  void _CommonLooks(int gun_order, int propeller_order, bool all_bright, bool gun_always_bright);
  void _CommonSetUp(const std::string& object_code, const std::string& defeated_GIS, int layer,
                    Mover2::MOVER_COLLISION_RULE rule);
  void _CommonBody(Hurtbox::HURTBOX_MATERIAL material, const char* loop);
  void _SetPropAnim(int v);
  void _SetGunAnim(int v);
  void _SetPropAngle(float a);
  void _SetGunAngle(float a);
  void _FlashGun(eng::SpriteRenderer* sprite);
  void _Shake(eng::Transform* t, float duration, float intensity);
  void _Wobble(eng::Transform* t, float duration, float stretch);
  void _Spin(eng::Transform* t, float degrees, float duration);
  void _MoveBy(eng::Vec3 velocity, float dt);
  void _LoopVolumeToward(float volume, float per_step);
  void _GiveBack();
  // scrapper
  bool _FlyingScrapper_AttackResult(const Hurtbox_AttackResult& r);
  void _ShootBullet();
  // rail kinds
  void _BitBot_GetNextDestination();
  void _RailTurn();
  void _RailTravel(float speed);
  void _RailMove(float speed);
  void _ShootBitbotBullet();
  void _ArmBitBot();
  bool _BitBot_AttackResult(const Hurtbox_AttackResult& r);
  bool _SawBot_AttackResult(const Hurtbox_AttackResult& r);
  void _RailDefeat(const Hurtbox_AttackResult& r);
  void _RailShakes();
  // drone
  bool _BeamDrone_AttackResult(const Hurtbox_AttackResult& r);
  void _GetNewDroneDestination(int iteration);
  void _ActivateLaser(LASER_ACTION action);
  void _ActivateBeamHitbox();
  void _CastBeam(float& distance, eng::Vec3& muzzle);
  void _WarpLine(eng::Vec3 from, eng::Vec3 to);
  void _Desummon(int profile, eng::Vec2 velocity);

  bool _saw_stopped = false;  // a stop came due (the delayed stop does nothing twice)
  int _saw_stop_life = 0;     // the life a pending stop belongs to
  int _life = 0;              // set-ups so far on this object
};
