#pragma once
// A small free animal, such as a bird a script lets fly (its flight comes with the wildlife). Here:
// what its set-up received.
#include <optional>
#include <string>

#include "engine/core/object.h"

class AnimalLifeSmallLogic : public eng::Component {
 public:
  std::string move_range_instructions;
  std::optional<std::string> extra_GIS;
  std::string object_code;
  std::string sort;
  int set_up_count = 0;

  void InitializeFreeBird(const std::string& move_range_instructions_,
                          const std::optional<std::string>& extra_GIS_, const std::string& object_code_,
                          const std::string& sort_) {
    move_range_instructions = move_range_instructions_;
    extra_GIS = extra_GIS_;
    object_code = object_code_;
    sort = sort_;
    ++set_up_count;
  }
};
