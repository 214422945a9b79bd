#pragma once
// The zombot (its states are added with the machine foes).
#include <string>

#include "core/direction.h"
#include "core/placed_object_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ZombotLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  int type = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  bool face_right = false;

  // ---- set-up ----
  // type: 0 white, 1 red, 2 broken.
  void Initialize_Zombot(int type_, const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& instruction_, bool face_right_) {
    set_up = "Initialize_Zombot";
    ++set_up_count;
    this->type = type_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->face_right = face_right_;
  }

  // ---- the carcass (attackable ghoul husks break the same way) ----
  static constexpr const char* carcass_red_color = ZombotLogic_carcass_red_color;
  static constexpr const char* carcass_blue_color = ZombotLogic_carcass_blue_color;
  // Throws the body's pieces as carcasses from the position with the killing knock-back, tinted
  // with the colour text. Here the least of it: the remains as one carcass of the spawn hub.
  static void Zombot_BreakIntoPieces(eng::Vec3 position, bool is_half_a_zombot, eng::Vec2 killing_knockback,
                                     const std::string& carcass_color);
};
