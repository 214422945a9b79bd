#pragma once
// StealerBirdLogic: a thieving crow ("EnemyStealerBird", level type "q1_stealerbird"). It perches
// until it sees the player, calls its neighbours, hovers diagonally above the player and after about
// 5 s dives at the player in a straight line. A dive that strikes the player snatches 5, 3 or 1 coins
// (what the player can spare), shows them in its beak and flies away for good; a hit makes it drop
// them as pickups. A badly hurt bird (6 hit points or fewer) flees too. It flies freely: no gravity,
// no mover, it passes through terrain. Facing: scale (1, 1, 1) faces left, GL::flipped_x right.
//
// The template: the body sprite "AnimObject" (animator, event forwarder) and a second sprite
// "StolenItem" (the coins in the beak), the hitbox (the dive) and the hurtbox.
#include <optional>
#include <string>

#include "core/direction.h"
#include "engine/core/engine.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class StealerBirdLogic final : public CreatureFoe<StealerBirdLogic>, public IOwnHitbox {
 public:
  enum class BIRD_STATE : int {
    IDLE = 0,
    FOLLOW_PLAYER = 1,
    SWOOP_ATTACK = 2,
    RECOVERY = 3,
    HURT = 4,
    RETREAT = 5
  };
  enum class STOLEN_GOOD : int { NOTHING = 0, Q1_5_RAI = 1, Q1_3_RAI = 2, Q1_1_RAI = 3, PLAYER_IS_POOR = 4 };

  static constexpr const char* kTemplate = "EnemyStealerBird";
  static constexpr const char* kBadInstruction =
      "Unrecognized 'instruction' used to initialize StealerBird!!";
  static constexpr const char* kBadState = "Unrecognized!";
  static constexpr float time_limit_til_attack = 4;  // seconds of hovering at the slower speed

  // Shared by every bird, advanced by each set-up: spreads birds over four hover offsets.
  static inline int _AIR_ROTATION_OFFSET = 0;

  // ---- fields, in order (the frame holds the state timer, the step counter, the velocity, the
  // codes, the parts and the flap source) ----
  eng::SpriteRenderer* _stolen_item_sprite = nullptr;  // the coins in the beak
  int _hp = 0;
  int _multi_var = 0;                         // per-state phase
  int _swoop_audio_index = -1;                // the playing dive sound, -1 none
  bool _can_peck = false;                     // pecks while perched
  std::optional<std::string> _defeat_script;  // none: no defeat script (the carcass then drops loot)
  STOLEN_GOOD _stolen_good = STOLEN_GOOD::NOTHING;
  float _stolen_good_offset_x = 0, _stolen_good_offset_y = 0;  // local position of the carried coins
  float _follow_vizu_offset_x = 0, _follow_vizu_offset_y = 0;  // hover offset from the player
  BIRD_STATE _state = BIRD_STATE::IDLE;                        // the state last entered

  StealerBirdLogic();
  void Awake() override;
  // The template (once per engine): body and coin sprites, hitbox, hurtbox, the presence box.
  static void RegisterTemplate(eng::Engine& e);

  // ---- set-up (after every spawn) ----
  // An instruction other than none (or an empty text) and "peck" throws kBadInstruction.
  void InitializeStealer(bool face_right, const std::string& object_code,
                         const std::optional<std::string>& defeated_GIS,
                         const std::optional<std::string>& instruction);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // The theft: a dive that struck the player's hurtbox.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;

  // ---- states ----
  // A value outside the enumeration throws kBadState.
  void _GoToState(BIRD_STATE new_state);
  void _STATE_Idle();
  void _STATE_FollowPlayer();
  void _STATE_SwoopAttack();
  void _STATE_Recovery();
  void _STATE_Hurt();
  void _STATE_Retreat();

  // Carries the good: shows its coins in the beak, or hides them.
  void _EquipThing(STOLEN_GOOD good);
  // Drops the carried coins as pickups (a poor player's nothing stays carried).
  void _DropThing();
  bool FacesRight() const { return _IsFlipped(); }

 protected:
  void _OnAboutToBeDevoured() override;
  void _OnDevoured() override;

 private:
  void _AlertOthers() const;
  void _UpdateSpeedAndDirection(float max_spd, bool face_the_player);
  void _Translate();
  void _FaceRight(bool right) { _SetFlipped(right); }
  void _SetRotation(float degrees);
  void _EmitClouds(DIRECTION dir, bool multi_direction) const;
  void _SetStolenItemOffset(float y_offset);
  void _SetUpFlap(float pitch);
  void _PlayFlap();
  void _SetAnimSpeed(float speed);
  void _StopSwoopSound();
};
