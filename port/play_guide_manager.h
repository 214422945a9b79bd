#pragma once
// The touch tutorial that walks a new player through the controls (its guide sequence is added
// with the port shell). Here: its switches and the stop.
#include "core/qm2.h"
#include "engine/core/object.h"

class PlayGuideManager : public eng::Component {
 public:
  // While set the tutorial blocks doors: the up input enters no door or pipe.
  static inline bool preventDoorOpen = false;
  // While set the tutorial keeps the item grid closed.
  static inline bool preventMenuOpen = false;
  // The tutorial's guide question has been answered; the guide was skipped.
  static inline bool isSelectGuideChoice = false;
  static inline bool isSkipPlayGuide = false;
  // A guide sequence is running.
  bool guide_running = false;

  // Registers as QM2::guide and lends core the guide-choice flag.
  void Awake() override {
    QM2::guide = this;
    QM2::services.guide_choice = &isSelectGuideChoice;
  }
  // Stops the running guide and lets doors and menus open again.
  void StopGuideSequence() {
    guide_running = false;
    preventDoorOpen = false;
    preventMenuOpen = false;
  }
};
