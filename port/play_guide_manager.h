#pragma once
// The touch tutorial that walks a new player through the controls (its guide sequence is added
// with the port shell). Here: the switch with which it keeps the player out of doors.
#include "engine/core/object.h"

class PlayGuideManager : public eng::Component {
 public:
  // While set the tutorial blocks doors: the up input enters no door or pipe.
  static inline bool preventDoorOpen = false;
};
