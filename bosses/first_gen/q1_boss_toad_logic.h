#pragma once
// The giant toad, a first-generation boss that fills a closed arena. It sleeps until the player comes
// near or strikes its back, wakes with a roar that darkens the room, breaks the makeshift platforms
// and raises its health bar, then fights in rounds: four hops at the player with a stomp on each
// landing, a super jump out of view and a super stomp in the arena's middle (every slime and fruit
// in the room dies, hazards rain on the field, two special fruits come down), and a suction in which
// it inhales the player, foes, fruit and bombs. What it swallowed decides what follows: the player
// is chewed and spat out, fruit is spat back as bullets, slimes heal it, a bomb blasts in its gut.
// Ordinary attacks hurt it only on its back; a super-effective attack hurts it anywhere and, on the
// ground, while sucking or while tired, leaves it confused. At 0 hp it jumps through the roof,
// brings down boulders and the fanfare and writes "BEAT_BOSS_TOAD".
//
// Facing: the art faces left at a positive x scale; a negative x scale faces right. The gullet and
// the suction are in q1_boss_toad_gullet.cpp.
#include <array>
#include <string>

#include "bosses/frame/boss_frame.h"
#include "core/i_vizu_jumpable.h"
#include "core/i_vizu_script.h"

namespace eng {
class CircleCollider2D;
}

class Q1BossToadLogic final : public CreatureFoe<Q1BossToadLogic, BossFrame>, public IVizuJumpable {
 public:
  static constexpr const char* kTemplate = "EnemyQ1BossToad";
  static constexpr const char* kBossWord = "BIG_TOAD";
  static constexpr const char* kBeatenFlag = "BEAT_BOSS_TOAD";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f};
  static constexpr int kGulletSlots = 5;

  enum class BOSS_TOAD_STATE : int {
    NOTHING,
    SLEEP,
    WAKEUP_ROAR,
    IDLE,
    TURN,
    DELAY_BEFORE_NEW_JUMP_SESSION,
    START_NEW_JUMP_SESSION,
    SUPER_JUMP_1,
    SUPER_JUMP_2,
    SUPER_JUMP_3,
    SUPER_JUMP_4,
    JUMP_1,
    JUMP_2,
    JUMP_3,
    JUMP_4,
    SUCTION_1,
    SUCTION_2,
    SUCTION_3,
    DEVOUR_1,
    DEVOUR_2,
    DEVOUR_3,
    DEVOUR_4,
    SPIT_PREPARE,
    SPIT_SINGLE,
    SPIT_DOUBLE,
    CONFUSED_1,
    CONFUSED_2,
    CONFUSED_3,
    PAIN,
    DEFEAT_PETRIFICATION,
    DEFEAT_ESCAPE_1,
    DEFEAT_ESCAPE_2,
  };

  // ---- fields (the frame's: _transform, _anim, _sprite, _mover2, _velocity, _wait_time,
  // _misc_counter, _gravity, _terminal_vy, _my_looping_audio) ----
  eng::BoxCollider2D* _platbox_floor = nullptr;  // the first body box: the floor part of the body
  eng::CircleCollider2D* _platbox_top_circle = nullptr;
  eng::BoxCollider2D* _platbox_top_rect = nullptr;  // the second body box
  Hitbox* _hitbox_front = nullptr;
  Hitbox* _hitbox_back = nullptr;
  Hitbox* _hitbox_wind_all = nullptr;
  Hurtbox* _hurtbox_front = nullptr;
  Hurtbox* _hurtbox_back = nullptr;
  eng::Vec3 _field_leftside{}, _field_rightside{};
  int hp = 300, max_hp = 300;
  int _fruits_in_gullet = 0;
  int _num_times_jumped = 0;  // kept across set-ups
  bool _super_jumping_to_center = false;
  bool _hit_while_confused = false;
  int _num_dropped_things = 0;
  float _scalar = 1.f;
  float _super_jump_terminal_vy = -50.f;
  int _item_type_to_spawn = 0, _item_type_to_spawn2 = 0;  // kept across set-ups
  std::array<eng::Transform*, kGulletSlots> _items_for_gullet{};
  BOSS_TOAD_STATE _state = BOSS_TOAD_STATE::NOTHING;     // the last state entered (tests, debug view)
  float _player_x_at_change = 0, _toad_x_at_change = 0;  // read by every state change

  Q1BossToadLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "Q1BossToadLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // The object code and the defeat script are accepted and not used. `move_range_instructions` is
  // two map vectors separated by ",": the arena's left and right ends.
  void Initialize_BossToad(const std::string& object_code, const std::string& defeated_GIS, float scale,
                           bool face_right, const std::string& move_range_instructions);

  // ---- outer interfaces ----
  // Both hurtboxes' reaction; always false (the defeat begins at the next state change).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;
  // Reads the player's mashing while it is chewed.
  void Update() override;

  // ---- state ----
  void _GoToState(BOSS_TOAD_STATE state);
  bool FacingLeft() const { return _transform->localScale().x >= 0; }
  bool PlayerIsLeft() const { return _PlayerPosition().x <= _Position().x; }
  bool FacingPlayer() const { return FacingLeft() == PlayerIsLeft(); }
  bool OnGround() const;

  // ---- body ----
  void _AdjustPlatbox(int profile);
  void _AdjustHurtboxes(bool boss_is_petrified);
  void _PuffSmoke(int smoke_type);
  void _DropBoulder(eng::Vec3 location);

  // ---- the gullet (q1_boss_toad_gullet.cpp) ----
  void _ClearSuctionedThings();
  void _SpitOutVizu();
  void _AddNewItemDestinedForGullet(eng::Transform* new_gullet_item);
  void _MoveThingsIntoGullet(bool devour_all_things_in_array);
  void _ReceiveInternalBombDamage();
  void _DropThingsOnField();
  void _SpawnFallingHazard(eng::Vec3 location);
  void _SpawnSpecialFruit();
  void _SpitFruitBullet();

  // ---- routines ----
  void _STATE_Sleep();
  void _STATE_WakeupRoar();
  void _STATE_Idle();
  void _STATE_TiredPause();
  void _STATE_JumpPrepare();
  void _STATE_JumpRise();
  void _STATE_SuperJumpRise();
  void _STATE_JumpFall();
  void _STATE_SuperJumpFall();
  void _STATE_JumpLand();
  void _STATE_SuperJumpLand();
  void _STATE_Suction1();
  void _STATE_Suction2();
  void _STATE_Suction3();
  void _STATE_Devour1();
  void _STATE_Devour2();
  void _STATE_Devour3();
  void _STATE_Devour4();
  void _STATE_Spit();
  void _STATE_Confused1();
  void _STATE_Confused2();
  void _STATE_Confused3();
  void _STATE_Pain();
  void _STATE_DefeatEscape1();
  void _STATE_DefeatEscape2();

 private:
  float _FallCap() const override {
    return _super_jumping_to_center ? _super_jump_terminal_vy : _terminal_vy;
  }
  void _BeforeMove() override;
  void _FacePlayer(float player_x, float toad_x);
  void _FaceLeft(bool left);
  eng::Vec3 _HeadPoint() const;
  void _Wobble(float duration, float stretch, int iterations) const;
  void _AdvancedWobble(float stretch) const;
  void _Shake(float duration, float intensity) const;
  void _CameraShake(float duration, float intensity) const;
  void _CameraRotate() const;
  void _Flash(eng::Color color, float duration, int interval) const;
  void _GlobalSfx(const std::string& name, float volume) const;
  void _Symbol(eng::Vec3 at, DamageNumberLogic::SYMBOL symbol, STYLE style, float goal_scale,
               float extra_time) const;
  void _TakeOff();
  void _StompSetUp(const char* record);
  void _Land();
  void _SuperStomp();
  void _VizuCommand(VIZU_CMD command) const;
  void _Borrow(const char* record, eng::Vec3 at, eng::Vec2 size, float knock_angle, bool use_box, bool owned);
};
