#pragma once
// SpecialLiftableLogic: the kind-specific behaviour every pooled liftable carries: the player's
// bomb with its fuse, the flint that sparks when struck, the dandelion that lets the player glide
// and the walnut bucket. BoxLogic::MasterSetWhat chooses the behaviour; BoxLogic and LiftableMover
// call the OUTSIDE_ hooks (ISpecialLiftable, physics_combat/liftable_special_hooks.h). It runs a
// state routine on the fixed physics step.
#include <climits>

#include "effects/audio/looping_audio_logic.h"
#include "engine/core/object.h"
#include "physics_combat/liftable_special_hooks.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng
class BoxLogic;

class SpecialLiftableLogic : public eng::Component, public ISpecialLiftable {
 public:
  using SPECIAL_BEHAVIOR = SpecialLiftableLogic_SPECIAL_BEHAVIOR;
  enum class SPECIAL_LIFTABLE_MSG : int { NONE = 0, TRIGGER_EXPLOSION = 1 };
  using StateFunction = void (SpecialLiftableLogic::*)();

  // ---- fields, in order ----
  eng::SpriteRenderer* _sprite = nullptr;  // the first sprite renderer among the children
  eng::Animator* _anim = nullptr;          // on the sprite's object
  eng::Transform* _transform = nullptr;
  eng::Transform* _sprite_transform = nullptr;
  BoxLogic* _bl = nullptr;
  StateFunction StateFn = nullptr;
  LoopingAudioHandle _my_looping_audio;  // the bomb's sound source (fuse, countdown, remote loop)
  SPECIAL_BEHAVIOR type = SPECIAL_BEHAVIOR::NONE;
  bool _fixed_angle_on_grab = false;
  // Fixed steps since set-up; for bombs the fuse counter (INT_MIN marks a held remote bomb).
  int _wait_frames = 0;
  int _int_01 = 0;               // the dandelion's puff points, or the bucket's water amount
  bool _is_remote_bomb = false;  // bombs: remote; the walnut bucket: full

  void Awake() override;
  void FixedUpdate() override;

  // ---- ISpecialLiftable ----
  void SetBehavior(SPECIAL_BEHAVIOR behavior) override;
  void OUTSIDE_Grabbed() override;
  void OUTSIDE_Thrown() override;
  void OUTSIDE_Collision() override;
  void OUTSIDE_WaterSubmerged() override;
  void OUTSIDE_ReceiveDamage(const Hitbox_AttackStat& attack_stats) override;
  void OUTSIDE_AirCarry() override;

  // Called by the player on its bombs. false (a bomb just made by the remote-bomb action): the fuse
  // loop (sound 213), animation 2 and the fuse held (_wait_frames INT_MIN). true (the detonation):
  // only a held remote bomb puffs red and explodes 14 steps later; a running fuse keeps its count.
  // Both mark the bomb remote (its explosion is the remote kind).
  void MakeIntoRemoteBomb(bool make_explode);

  // ---- operations no game code calls (animation events and bound controls may) ----
  void Carried();    // dandelions wobble as on grab
  void UnCarried();  // the same
  void CollisionOccurred() {}
  // TRIGGER_EXPLOSION sets a running bomb fuse to 240 (it explodes on the next step).
  void OUTSIDE_SendMessage(SPECIAL_LIFTABLE_MSG special_msg);
  // The walnut bucket: water poured in while it stands within 35 degrees of upright (|z| wrapped
  // into [0, 325)) adds up, above 50 it is full (liftable sprite 9) and stays so; tilted, it loses
  // what it had.
  void AddWaterToBucket(int water_amt);
  // A squash of the sprite: type 1 over 1 s, type 0 over 0.2 s, others nothing.
  void Juice(int juice_type);

  // ---- state routines ----
  void _STATE_BombFuse();
  void _STATE_WaterBucket() {}  // a full bucket has no visible effect
  void _STATE_Stem() {}
  void _STATE_Idle() {}

 private:
  // The free dandelion's look: slot 14 - points / 100 of the liftable sprites.
  void _UpdateDandyAppearance();
  // The dandelion pops: a short wobble, then the destruction.
  void _Pop();
  void _DandyDestruction();
  void _Wobble(float duration, float stretch, int iterations);
  // The bomb's source: set up with a common sound (looping or not) and played.
  void _BombSound(int common_sfx, bool loop);
  void _ReleaseBombSound();
};
