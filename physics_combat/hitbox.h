#pragma once
// The attack side of a contact. The attack record and the enumerations live in attack_records.h
// and are named through this class (`Hitbox::AttackStat`, `Hitbox::ATK_EFFECT` …).
#include "engine/core/object.h"
#include "core/attack_records.h"

class Hitbox : public eng::Component {
 public:
  using TEAM_ORIENTATION = Hitbox_TEAM_ORIENTATION;
  using ATK_CLASS = Hitbox_ATK_CLASS;
  using ATK_STATUS = Hitbox_ATK_STATUS;
  using ATK_EFFECT = Hitbox_ATK_EFFECT;
  using HITBOX_MATERIAL = Hitbox_HITBOX_MATERIAL;
  using PROJ_RXN_TO_GROUND = Hitbox_PROJ_RXN_TO_GROUND;
  using COLLIDE_PT_CALC_MODE = Hitbox_COLLIDE_PT_CALC_MODE;
  using AttackStat = Hitbox_AttackStat;

  // ---- hit detection and resolution: added with the hitbox component itself ----
};
