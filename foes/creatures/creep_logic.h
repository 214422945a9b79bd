#pragma once
// CreepLogic: a short-lived harmful patch ("EnemyCreep", the run-time object Q1_CREEP) left where
// acid, poison spit, lava rocks and the bug queen's webs land. Ooze (about 4.5 s) and lava (about
// 16.5 s) stick to the nearest surface along the way the projectile flew; the webs (30 s and 60 s)
// hang where they were made. Each hurts the player through its own hitbox; bombs clear lava, any hit
// clears a web, and a web that catches the player breaks with a wrapping effect. Creep writes no
// object code and drops nothing.
#include "core/projectile_services.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class CreepLogic final : public CreatureFoe<CreepLogic>, public IOwnHitbox, public ICreepHazard {
 public:
  using CREEP_TYPE = CreepLogic_CREEP_TYPE;
  static constexpr const char* kTemplate = "EnemyCreep";

  // ---- fields ----
  CREEP_TYPE _type = CREEP_TYPE::Q1_POISON_OOZE;
  // For webs: 2 intact, 1 broken, 0 has wrapped the player; otherwise the puff step counter.
  // (_misc_counter of the frame.)
  eng::Vec2 initial_velocity{};  // the velocity the last set-up received

  CreepLogic();

  // ---- set-up ----
  // Starts the hazard of the kind with the velocity its projectile ended with (zero for webs); an
  // ooze or puddle that finds no surface within its reach is recycled at once.
  void SetCreep(CREEP_TYPE creep_type, eng::Vec2 velocity) override;

  // ---- outer interfaces ----
  // True when the hit cleared the creep (any hit on a web, a bomb on lava).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // The web's own hits: anything but ground breaks it, and the player is wrapped once.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}

  // ---- states ----
  void _STATE_PoisonOoze();
  void _STATE_LavaPuddle();
  void _STATE_QueenWeb();
  void _STATE_QueenWeb2();

 private:
  // Sticks to the nearer surface along the direction within `reach` (or exits); false when it exited.
  bool _AttachToSurface(eng::Vec2 direction, float reach);
  // The sprite's alpha.
  void _SetAlpha(float alpha);
  void _QueenWebFx1();
  void _Exit();
};
