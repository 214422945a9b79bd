#pragma once
// The small critters: the bird (hops, pecks, eats worms, flies off when the player, a swung weapon
// or a bomb comes near), the mouse (scurries, runs into its hole), the scorpion (flees to a burrow,
// stings when cornered, digs into sand) and the lizard (crawls about a rectangle on a wall, rushes
// home when alarmed). One hit kills them: a carcass, a small meat drop, and they stay gone.
#include <optional>
#include <string>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

class Mover2;
namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class AnimalLifeSmallLogic : public eng::Component, public IOwnHurtbox, public IMessageInterface {
 public:
  static constexpr const char* kTemplate = "PuzzleAnimalLifeSmall";

  enum class PROFILE : int { Q1_BIRD = 0, Q1_MOUSE = 1, Q1_SCORPION = 2, Q1_LIZARD = 3 };
  enum class LIZARD_STATE : int {
    HIDING = 0,
    CRAWL_OUT = 1,
    IDLE = 2,
    SCURRY = 3,
    ALERTED = 4,
    FLEE_HOME = 5,
    CRAWL_IN = 6
  };
  enum class SCORP_STATE : int { IDLE = 0, SCURRY = 1, FLEE = 2, FLEE_ATK = 3, FLEE_BURROW = 4 };
  enum class MOUSE_STATE : int { IDLE = 0, SCURRY = 1, FLEE = 2, FLEE_2 = 3 };
  enum class FREE_BIRD_STATE : int { IDLE = 0, HOP = 1, PECK = 2, EAT_WORM = 3, FLEE = 4 };

  // ---- fields, in order ----
  PROFILE _type = PROFILE::Q1_BIRD;
  eng::Transform* _transform = nullptr;
  eng::Transform* _vizu_transform = nullptr;
  eng::BoxCollider2D* _platbox = nullptr;
  Hurtbox* _hurtbox = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Animator* _anim = nullptr;
  Mover2* _mover2 = nullptr;
  float _gravity = -30.f;      // the lizard keeps its home x here
  float _terminal_vy = -13.f;  // the lizard keeps its home y here
  eng::Vec3 _velocity{};
  eng::Vec3 _field_leftside{}, _field_rightside{};
  void (AnimalLifeSmallLogic::*StateFn)() = nullptr;
  std::string _object_code;
  std::string _GIS_cmd;
  std::string _GIS_2nd_cmd;
  float _wait_time = 0;
  bool _fleeing = false;
  float _misc_float = 0;
  int _anim_id = 0;
  bool _use_mover2 = true;
  static inline int DETECT_COUNT_INIT = 0;
  void (AnimalLifeSmallLogic::*DetectFn)() = nullptr;
  int _detect_count = 0;
  // The state entered last (of the animal's own enumeration).
  int state = 0;

  // ---- engine entry points ----
  void Awake() override;
  void FixedUpdate() override;

  // ---- set-ups ----
  void InitializeFreeBird(const std::string& move_range_instructions,
                          const std::optional<std::string>& extra_gis_cmd, const std::string& object_code,
                          const std::string& sort_layer);
  void InitializeMouse(const std::string& home_location, const std::string& extra_gis_cmd,
                       const std::string& object_code, const std::string& sort_layer,
                       const std::string& hiding_instructions);
  void InitializeScorpion(const std::string& home_locations, const std::string& extra_gis_cmd,
                          const std::string& object_code, const std::string& sort_layer);
  void InitializeLizard(const std::string& bounds, const std::string& extra_gis_cmd,
                        const std::string& object_code, const std::string& sort_layer);

  // ---- interfaces, in slot order ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  void InformStringEvent(const std::string& message) override;

  // ---- public for the tests ----
  void _FreeBird_GoToState(FREE_BIRD_STATE s);
  void _Mouse_GoToState(MOUSE_STATE s);
  void _Scorp_GoToState(SCORP_STATE s);
  void _Lizard_GoToState(LIZARD_STATE s);
  void _EnterBirdFleeState();
  bool _ScanForBlockage(bool scan_for_chasm, bool scan_right) const;
  int Pose() const { return _anim_id; }
  bool IsRecycled() const;

 private:
  void _CommonSetUp(PROFILE type, const std::string& extra_gis, const std::string& object_code,
                    const std::string& sort, const std::string& default_sort);
  void _GroundSetUp(eng::Vec2 body, eng::Vec2 hurt_size, eng::Vec2 hurt_offset);
  void _SetPose(int pose);
  void _Face(bool right);
  bool _FacingRight() const;
  bool _PlayerRight() const;
  float _PlayerDistance() const;
  bool _BombNearby() const;
  void _DustPuff();
  void _Recycle();

  void _Q1Bird_DetectDanger();
  void _Mouse_DetectDanger();
  void _Scorp_DetectDanger();
  bool _Lizard_DangerTest();
  void _Scorp_ChooseEscapeLocation();
  void _LizardChooseNewDirection(int not_this_direction);
  void _LizardHeading(int direction);

  void _STATE_BirdIdle();
  void _STATE_BirdAction();
  void _STATE_BirdSideHop();
  void _STATE_BirdFlee();
  void _STATE_MouseIdle();
  void _STATE_MouseScurry();
  void _STATE_MouseFlee();
  void _STATE_MouseFlee2();
  void _STATE_ScorpIdle();
  void _STATE_ScorpScurry();
  void _STATE_ScorpFlee();
  void _STATE_ScorpFleeAtk();
  void _STATE_ScorpFleeBurrow();
  void _State_LizardHiding();
  void _STATE_LizardCrawlOut();
  void _STATE_LizardIdle();
  void _STATE_LizardScurry();
  void _STATE_LizardAlerted();
  void _STATE_LizardFleeHome();
  void _STATE_LizardCrawlIn();

  bool _flee_horizontal = false;  // the lizard's heading home
  int _lizard_direction = 0;      // 0 right, 1 up, 2 left, 3 down
};
