#pragma once
// The slime (its hops and states are added with the creature foes). Here: its set-ups, including the
// one a slime spit gives the slime it turns into.
#include <string>
#include <vector>

#include "core/direction.h"
#include "core/projectile_services.h"
#include "engine/core/object.h"

class SlimeLogic : public eng::Component, public IQ1SlimeSetUp {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  int variant = 0;  // 0 slime, 1 poison slime
  bool face_right = true;
  std::vector<std::string> script_args;

  // ---- set-up ----
  // A first-generation slime with a random facing.
  void InitializeQ1Slime(const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& instruction_, int variant_) override;
  // The script "SPAWN_enemy" form: the arguments as the script gave them.
  void GIS_InitializeQ1Slime(const std::vector<std::string>& script_args_) {
    set_up = "GIS_InitializeQ1Slime";
    ++set_up_count;
    this->script_args = script_args_;
  }
};
