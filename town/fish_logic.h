#pragma once
// A fish (or turtle, shrimp, squid, tadpole, mermaid) that swims about its home in a water body,
// notices the lure, bites and fights the player through the reel game; caught, it jumps out of the
// water to the player, is counted and gives its loot. Commotion nearby scares it off.
#include <array>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "core/senses_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "town/fishing_game_logic.h"

class FishLureLogic;
namespace eng {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class FishLogic : public eng::Component, public IFishScare {
 public:
  enum class FISH_TYPE : int {
    FISH_S = 0,
    FISH_M,
    FISH_L,
    TURTLE,
    SUN,
    SHRIMP,
    CLOWN,
    ANGLER,
    SHARK,
    SQUID,
    INVISI_FISH,
    TADPOLE,
    MERMAID
  };
  static constexpr std::array<std::string_view, 13> FISH_TYPE_names{
      "FISH_S", "FISH_M", "FISH_L", "TURTLE",      "SUN",     "SHRIMP", "CLOWN",
      "ANGLER", "SHARK",  "SQUID",  "INVISI_FISH", "TADPOLE", "MERMAID"};
  enum class DIFFICULTY : int { LVL_10 = 0, LVL_20, LVL_25, LVL_30, LVL_40 };
  enum class MOVEMENT_BEHAVIOR : int { STATIC = 0, WANDER = 1 };
  static constexpr std::array<std::string_view, 2> MOVEMENT_BEHAVIOR_names{"STATIC", "WANDER"};
  enum class STATE : int {
    INITALIZING = 0,
    IDLE,
    SWIM_AIMLESSLY,
    GO_HOME,
    SCARE,
    INTERESTED,
    INITIATE_BITE,
    FIGHTING,
    ESCAPED,
    CAUGHT_1,
    CAUGHT_2,
    CAUGHT_3
  };
  enum class FISH_ANIM : int { IDLE = 0, SWIM, SWIM_FAST, CAUGHT };
  using StepFn = void (FishLogic::*)();

  // The pooled template: body box, kinematic body, sprite child with its animator, mouth child.
  static constexpr const char* kTemplate = "Fish";

  // ---- fields, in order ----
  StepFn StateFn = nullptr;
  eng::Animator* _anim = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _platbox = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  eng::Transform* _mouth_transform = nullptr;
  eng::Vec2 _velocity{};
  eng::Vec2 _home_base{};
  float _wait_time = 0;
  int _misc_counter = 0;
  std::string _object_code;
  std::string _defeated_GIS;
  FISH_TYPE _fish_type = FISH_TYPE::FISH_S;
  MOVEMENT_BEHAVIOR _movement_behavior = MOVEMENT_BEHAVIOR::WANDER;
  bool _is_decorative = false;
  bool _doesnt_bite = false;
  eng::Transform* _fish_lure_transform = nullptr;
  eng::Vec3 _fish_rod_origin{};  // the rod tip while fighting; the swim's target velocity otherwise
  float _players_force_coefficient = 0;
  eng::Vec3 _destination{};
  float _preferred_follow_dist = 0.75f;
  float _follow_lure_offset_x = 0, _follow_lure_offset_y = 0;
  float _water_limit = 0;  // the surface above the fish; 0 until found
  float _dx_to_destination = 0;
  float _top_speed = 0;
  float _fish_stamina = 0;
  float _movement_variance = 0;
  float _reversal_chance = 0;
  float _section_speed_degrees = 0;
  float _phase_duration = 0;
  FishingGameLogic::SECTION_WIDTH _section_width = FishingGameLogic::SECTION_WIDTH::DEGREES_45;
  float _gravity_scale = 0;  // the body's own gravity (3 only in the catch arc)

  static inline int WATER_ROTATION_OFFSET = 0;

  // The state entered last.
  STATE state = STATE::INITALIZING;

  void Awake() override;
  void FixedUpdate() override;

  // Set-up of a placed fish (the level builder's "fish" row): type and behaviour names, facing,
  // sort text, object code, defeat GIS, the extra attribute ("no_bites" or "decorative") and the
  // bright flag. An unknown type or behaviour name throws its parse error.
  void Initialize(const std::string& fish_type_desc, const std::string& fish_move_behavior, bool face_right,
                  const std::string& graphic_sort, const std::string& object_code,
                  const std::string& defeated_GIS, const std::string& extra_attrs, bool use_all_bright);
  // Flee from the point (not while fleeing, nor for a STATIC fish).
  void Scare(eng::Vec2 scare_location) override;
  // The reel values of a tier (past LVL_30 counts as LVL_40); the top speed stays.
  void _SetHardness(DIFFICULTY level);
  void _GoToState(STATE new_state);

  bool FacesRight() const;
  eng::Vec2 Position() const;

  // ---- state routines ----
  void _STATE_Initializing();
  void _STATE_Idle();
  void _STATE_GoHome();
  void _STATE_SwimAimlessly();
  void _STATE_Interested();
  void _STATE_BitingLure();
  void _STATE_Fighting();
  void _STATE_Escaped();
  void _STATE_Caught1();
  void _STATE_Caught2();
  void _STATE_Caught3();

  // ---- internal ----
  void _PlayAnim(FISH_ANIM desired_anim);
  void _DropLoot();
  void _UpdateSpeedAndDirection(float max_spd);
  void _HandleRotations(float desired_angle);
  void _ReelFish(bool move_fish_closer, bool fish_is_caught);
  void _CreateBubble(eng::Vec3 bubble_origin, float variability);
  void _ChooseNewSwimLocation();
  void _ScanForBait();

 private:
  FishLureLogic* _Lure() const;
  void _Face(float towards_x);
  void _SetPosition(eng::Vec2 p);
  void _MoveByVelocity();
  void _SurfaceClamp(float margin, bool zero_vertical);
  void _BurstOfFour();
  void _Recycle();
  eng::Vec3 _Mouth() const;
  void _PlaceLureAtMouth();
};
