#pragma once
// RecyclerLogic: the machine that takes liftables for money. Here its reset and price display; the
// trade joins with the recycler's own work.
#include <string>

#include "engine/core/object.h"

class RecyclerLogic : public eng::Component {
 public:
  std::string price_text = "--";
  void Initialize() { price_text = "--"; }
};
