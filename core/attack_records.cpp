/*
 * Derives two things from an attack record without changing it: the knockback velocity and a line
 * of text for debugging.
 */
#include "core/attack_records.h"

#include "core/gl.h"
#include "engine/core/numtext.h"

eng::Vec2 Hitbox_AttackStat::GetKnockback(eng::Vec3 attacking_hitbox_pos, eng::Vec3 my_position) const {
  // The target's position minus the hitbox's points away from the attack: a hitbox at x 2 and a
  // target at x 5 at the same height give (3, 0), a push toward positive x. Only the angle is
  // kept, so distance does not alter the force.
  float angle = multi_directional_knock
                    ? GL::M_Vector2ToAngle(GL::M_Vec3ToVec2(my_position - attacking_hitbox_pos))
                    : knock_back_angle;
  return GL::C_GetVector2FromAngle(angle, knock_back_force);
}

std::string Hitbox_AttackStat::GetPrettyPrint(const std::optional<std::string>& atk_name) const {
  auto b = [](bool v) { return v ? std::string("True") : std::string("False"); };
  std::string out = atk_name ? *atk_name : std::string("no name atk");
  out += " | class: " + std::string(EnumName(atk_class));
  out += " | dmg: " + std::to_string(damage_amount);
  out += " | dmg limit: " + std::to_string(max_damage_limit);
  out += " | kb force: " + eng::FormatFloat(knock_back_force);
  out += " | material: " + std::string(EnumName(hitbox_material));
  out += " | effect1: " + std::string(EnumName(atk_effect1));
  out += " | effect2: " + std::string(EnumName(atk_effect2));
  out += " | gnd rxn: " + std::string(EnumName(proj_rxn_to_ground));
  out += " | kb angle: " + eng::FormatFloat(knock_back_angle);
  out += " | reflectable: " + b(reflectable);
  out += " | absorbable: " + b(absorbable);
  out += " | x priority: " + eng::FormatFloat(extra_priority);
  // The colour is optional, so it is tested before it is read.
  out += " | color: " + (color ? *color : std::string("none"));
  return out;
}
