#pragma once
// The larger ambient animals: the grazing puki (scared, then angry, then charging when hit), the
// nesting perro (one egg, flight with droppings), and the camel, dog and cat that only answer
// petting. Hits change their mood, never defeat them; moods last the visit through object codes.
// The helpers at the top (facing, movement, sounds, effects) are shared with the small animals.
#include <string>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/i_vizu_jumpable.h"
#include "engine/core/object.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

class Mover2;
namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace animal {
// A random value in [0, 1] from the game's one random source.
float Random();
// An uncommon sound at a position: name (volume, pan, pitch base ± deviation, delay).
void Sfx(const std::string& name, eng::Vec3 at, float volume, float pan, float pitch, float deviation,
         float delay);
// Blue sweat and red steam at a position.
void BlueSweat(eng::Vec3 at);
void RedSteam(eng::Vec3 at);
// Runs a GIS text at a position (nothing for an empty text).
void RunGis(const std::string& gis, eng::Vec3 at);
// The player's position (the animal's own when there is no player).
eng::Vec3 PlayerPosition(eng::Vec3 fallback);
float PlayerDistance(eng::Vec3 from);
}  // namespace animal

class AnimalLifeLogic : public eng::Component,
                        public IVizuJumpable,
                        public IOwnHurtbox,
                        public IOwnHitbox,
                        public IMessageInterface {
 public:
  static constexpr const char* kTemplate = "PuzzleAnimalLife";

  enum class PROFILE : int { Q1_PUKI = 0, Q1_PERRO = 1, Q1_CAMEL = 2, Q1_DOG = 3, Q1_CAT = 4 };
  enum class PERRO_STATE : int {
    NESTING = 0,
    IDLE = 1,
    WALK = 2,
    GRAZE = 3,
    HURT = 4,
    FRIGHTENED_RUN = 5,
    FRIGHTENED_IDLE = 6,
    FLY = 7
  };
  enum class PUKI_STATE : int {
    IDLE = 0,
    GRAZE = 1,
    WANDER = 2,
    HURT = 3,
    FRIGHTENED_IDLE = 4,
    FRIGHTENED_RUN = 5,
    ANGERED_IDLE = 6,
    ANGER_CHARGE = 7,
    TACKLE_PREP = 8,
    TACKLE = 9
  };

  // ---- fields, in order ----
  PROFILE _type = PROFILE::Q1_PUKI;
  eng::Transform* _transform = nullptr;
  eng::Transform* _vizu_transform = nullptr;
  eng::BoxCollider2D* _platbox = nullptr;
  Hurtbox* _hurtbox = nullptr;
  Hitbox* _hitbox = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Animator* _anim = nullptr;
  Mover2* _mover2 = nullptr;
  float _gravity = -30.f;
  float _terminal_vy = -13.f;
  eng::Vec3 _velocity{};
  eng::Vec3 _field_leftside{}, _field_rightside{};
  void (AnimalLifeLogic::*StateFn)() = nullptr;
  std::string _object_code;
  std::string _gis_cmd;
  float _wait_time = 0;
  int _misc_count = 0;
  int _hurt_lvl = 0;
  int _poo_count = 0;
  int _egg_save_index = -1;
  // The state entered last (of the puki's or the perro's enumeration).
  int state = 0;

  // ---- engine entry points ----
  void Awake() override;
  void FixedUpdate() override;

  // ---- set-ups ----
  void InitializePuki(const std::string& move_range_instructions, const std::string& gis_cmd,
                      const std::string& object_code);
  void InitializePerro(const std::string& instructions, const std::string& gis_cmd,
                       const std::string& object_code);
  void InitializeCamel(DIRECTION dir);
  void InitializeDog(DIRECTION dir);
  void InitializeCat(DIRECTION dir, const std::string& GIS_when_pet);

  // ---- interfaces, in slot order ----
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  void InformStringEvent(const std::string& message) override;

  // ---- public for the tests ----
  void _Puki_GoToState(PUKI_STATE s);
  void _Perro_GoToState(PERRO_STATE s);
  bool _Puki_HostilesNearby();
  bool _Perro_HostilesNearby();
  void _LayEgg();
  PUKI_STATE PukiState() const { return static_cast<PUKI_STATE>(state); }
  PERRO_STATE PerroState() const { return static_cast<PERRO_STATE>(state); }
  int Pose() const;

 private:
  void _CommonSetUp(PROFILE type, const std::string& object_code, const std::string& gis);
  void _StillAnimalSetUp(PROFILE type, DIRECTION dir, const std::string& tag, eng::Vec2 body, int pose);
  void _ReadFieldEdges(const std::string& two_vectors);
  void _SetPose(int pose);
  void _Face(bool right);
  bool _FacingRight() const;
  bool _PlayerRight() const;
  // Faces away from the player and runs at the speed.
  void _RunAway(float speed);
  void _RunToward(float speed);
  bool _OnGround() const;
  void _ScanForJump();
  void _Wobble(float duration, float stretch, int iterations);
  void _WobbleAdvanced(float duration, float stretch, int iterations, int axis_mode);
  void _Shake();
  void _HitboxOff();
  void _Chatter(float pitch_base);
  void _Petted();

  void _STATE_PukiIdle();
  void _STATE_PukiWander();
  void _STATE_PukiHurt();
  void _STATE_PukiFrightIdle();
  void _STATE_PukiFrightRun();
  void _STATE_PukiAngeredRun();
  void _STATE_PukiAngeredIdle();
  void _STATE_PukiTacklePrep();
  void _STATE_PukiTackle();
  void _STATE_PerroNesting();
  void _STATE_PerroIdle();
  void _STATE_PerroWalk();
  void _STATE_PerroHurt();
  void _STATE_PerroFrightIdle();
  void _STATE_PerroFrightRun();
  void _STATE_PerroFly();
};
