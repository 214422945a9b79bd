#pragma once
// Currency pickups (the coin component is added with the pickups).
#include "core/game_enums.h"

class PickupLogic {
 public:
  using PICKUP_CLASS = PickupLogic_PICKUP_CLASS;
  using PICKUP_TYPE = PickupLogic_PICKUP_TYPE;
};
