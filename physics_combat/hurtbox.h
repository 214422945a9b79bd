#pragma once
// The target side of a contact. The result record and the enumerations live in attack_records.h
// and are named through this class (`Hurtbox::AttackResult`, `Hurtbox::HURTBOX_MATERIAL`).
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "core/attack_records.h"

class Hurtbox : public eng::Component {
 public:
  using AttackResult = Hurtbox_AttackResult;
  using HURTBOX_MATERIAL = Hurtbox_HURTBOX_MATERIAL;

  static constexpr const char* kIpeasSheet = "Data/Quillmere 2 - Spread Sheets - IPEAS";

  // The impact-reaction table: hitbox material name + hurtbox material name -> reaction text.
  static inline std::unordered_map<std::string, std::string> _ipeas_map;

  // Fills the impact-reaction table from its sheet (once, at start-up). A row whose NAME is not a
  // hitbox material fails with "Hitbox material defined in CSV is not a valid Hitbox Material!".
  static void Load_IPEAS_RxnsFromCSV();

  // ---- hit detection and resolution: added with the hurtbox component itself ----
};
