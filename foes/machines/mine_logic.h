#pragma once
// The flying and rolling mines (their motion is added with the machine foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class MineLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  bool all_bright = false;

  // ---- set-up ----
  void Initialize_Q1Flyer(const std::string& object_code_, const std::string& defeat_GIS_,
                          const std::string& instruction_, bool all_bright_) {
    set_up = "Initialize_Q1Flyer";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->all_bright = all_bright_;
  }
  void Initialize_Q1RollingMine(const std::string& object_code_, const std::string& defeat_GIS_,
                                const std::string& instruction_, bool all_bright_) {
    set_up = "Initialize_Q1RollingMine";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->all_bright = all_bright_;
  }
  // A rolling mine spawned at run time: from an egg (or a spawner), sensitive, fast landing.
  bool from_egg = false;
  bool sensitive = false;
  bool fast_landing = false;
  void GIS_SpawnRollingMine(bool from_egg_, bool sensitive_, bool all_bright_, bool fast_landing_) {
    set_up = "GIS_SpawnRollingMine";
    ++set_up_count;
    from_egg = from_egg_;
    sensitive = sensitive_;
    all_bright = all_bright_;
    fast_landing = fast_landing_;
  }
};
