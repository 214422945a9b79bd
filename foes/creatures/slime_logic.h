#pragma once
// The slime (its hops and states are added with the creature foes). Here: the set-up a slime spit
// gives the slime it turns into.
#include <string>

#include "core/projectile_services.h"
#include "engine/core/object.h"

class SlimeLogic : public eng::Component, public IQ1SlimeSetUp {
 public:
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  int variant = 0;  // 0 slime, 1 poison slime
  bool face_right = true;

  // A first-generation slime with a random facing.
  void InitializeQ1Slime(const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& instruction_, int variant_) override;
};
