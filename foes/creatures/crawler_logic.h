#pragma once
// CrawlerLogic: the small bugs that creep along floors, walls and ceilings ("EnemyCrawler", level
// types "q1_crawlie" and "q1_mech_crawler"). Six kinds on one template: spike bugs leap and bite,
// acid bugs spit from their backs, bomb bugs leap curled up and explode, shooting drones fire
// bullets, food bugs and spiked drones only crawl.
//
// While crawling the bug moves its transform along the surface itself, probing ahead with a
// linecast from its body point to its ground point; knocked off, hit or leaping it curls into a
// ball that the 2D physics engine rolls and bounces (gravity scale 3), then hops, unfurls and
// crawls on. It lives on the custom-particle layer: only mutant and friendly man-eaters catch it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "engine/core/math.h"
#include "foes/frame/foe_frame.h"

namespace eng {
class Engine;
class Rigidbody2D;
class CircleCollider2D;
class Transform;
struct Collision2D;
}  // namespace eng

class CrawlerLogic final : public CreatureFoe<CrawlerLogic> {
 public:
  enum class CRAWLER_TYPE : int { SPIKE = 0, ACID, FOOD, BOMB, SHOOT_DRONE, SPIKE_DRONE };
  static constexpr std::array<std::string_view, 6> CRAWLER_TYPE_names{"SPIKE", "ACID",        "FOOD",
                                                                      "BOMB",  "SHOOT_DRONE", "SPIKE_DRONE"};
  enum class CRAWLER_STATE : int {
    CRAWLING = 0,
    ROTATING,
    ABOUT_FACE,
    SHAKE_B4_ATK,
    LEAPING,
    LEAP_TO_BITE,
    LEAP_TO_ROLL,
    ACID_ATK,
    ZAP_ATK,
    BOMBER_LEAP,
    ABOUT_TO_BE_DEVOURED,
    HURT,
    RECOVERY,
    DESUMMONED
  };
  enum class ANIM : int {
    IDLE = 0,
    CRAWLING,
    HURT,
    UNFURL,
    INSTANT_BALL,
    ACID_SPITTING,
    DRONE_SHOOTING,
    CROUCH_B4_ATK,
    LEAPING,
    BITING
  };
  enum class HITBOX_TYPE : int {
    NOTHING = 0,
    SHARP_MANDIBLES,
    SPIKY_BODY_CRAWL,
    SPIKY_MECH_CRAWL,
    SPIKY_BODY_ROLL
  };

  static constexpr const char* kTemplate = "EnemyCrawler";
  // The next sorting order handed out; runs 91 to 100 and wraps.
  static inline int CRAWLER_SORT_NUM = 91;

  // ---- fields ----
  CRAWLER_TYPE _bug_type = CRAWLER_TYPE::SPIKE;
  eng::Transform* body_scan_pt = nullptr;
  eng::Transform* ground_scan_pt = nullptr;
  eng::Transform* nose_scan_pt = nullptr;
  eng::Transform* mandible_scan_pt = nullptr;
  float _bug_height = 0.75f;
  eng::Rigidbody2D* _rb = nullptr;
  eng::CircleCollider2D* _circle = nullptr;  // the ball's body
  Hitbox* _body_hitbox = nullptr;
  int _hp = 0;
  int _num_bounces = 0;
  float _move_speed = 4;    // units per second
  float _rotate_speed = 4;  // degrees per step
  int _misc_count = 0;      // per-state step counter
  float _attack_timeout = 0;
  bool _is_upright = true;
  float _body_desired_angle = 0;
  float _recovery_vy = 0;
  float _atk_scan_angle = 0;
  float _crawler_leap_angle = 0;
  bool _is_mechanical = false;
  bool _narrow_vision = false;

  CrawlerLogic();

  // ---- set-up ----
  // The full set-up; with no kind text a random kind. With dir NONE the object-code text is the
  // body's rotation in degrees (how nests pass their entrance angle) and the code is cleared.
  void Initialize_Crawlie(const std::string& crawlie_type, DIRECTION dir_to_wall, bool face_right,
                          const std::string& object_code, const std::string& defeated_GIS,
                          const std::string& initial_behavior);
  // A bug leaving a nest: no code, no script; it may not attack for 3.5 s.
  void Nest_Initialize(const std::string& crawlie_type, float nest_entrance_angle);
  // A bug thrown out curled up: it rolls for that many seconds before it recovers. "DK" as the
  // option removes its linear drag.
  void GIS_Initialize(const std::string& crawlie_type, float initial_seconds_of_rolling,
                      eng::Vec2 initial_velocity, const std::optional<std::string>& optional_arg);
  // Dismissed: it hops up and falls away through everything, recycled after 7 s.
  void Desummon();
  // "EnemyCrawler": the foe frame's parts, a rigid body with the ball's circle, the probe points.
  static void RegisterTemplate(eng::Engine& e);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}

  // ---- state routines (tests compare StateFn with them) ----
  void _STATE_Crawling();
  void _STATE_Rotating();
  void _STATE_AboutFacing();
  void _STATE_ShakeB4LeapAtk();
  void _STATE_LeapAttack();
  void _STATE_BombLeapAttack();
  void _STATE_Hurt();
  void _STATE_Recovery();
  void _STATE_SpittingAcid();
  void _STATE_ZappingBall();
  void _STATE_DoNothing() {}
  void _STATE_Desummoned();

  void _GoToState(CRAWLER_STATE state);

  void Awake() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

 protected:
  void _OnAboutToBeDevoured() override;
  void _OnDevoured() override;
  // The state routine, then a bug fallen below y = -5 is recycled.
  void _RunStateFn() override;

 private:
  // The state's timer passed that frame (of 1/60 s) in this step; passed a multiple of that many.
  bool _AtFrame(int frame) const;
  bool _EveryFrameCount(int frames) const;
  void _SetHitboxType(HITBOX_TYPE type);
  void _SetHurtbox(bool ball_form);
  void _PlayAnim(ANIM anim);
  void _BallBody(float drag, float angular_drag);
  void _CrawlSound();
  bool _ScanForAttack();
  void _Launch(bool bomber);
  void _Bite();
  void _SpitAcidFromBack();
  void _ShootZapullet();
  void _Explode();
  eng::Vec3 _BodyPoint() const;
  eng::Vec3 _GroundPoint() const;
  eng::Vec3 _NosePoint() const;
  eng::Vec3 _MandiblePoint() const;
  float _ZRotation() const;
  void _SetZRotation(float degrees);
  bool _hurt_shaken = false;
  friend class CrawlerTestAccess;
};
