#pragma once
// The touch tutorial that walks a new player through the controls (its guide steps are added with
// the port shell). Here: its switches, the answer to the guide question and starting the sequence
// when the save's guide progress asks for it.
#include <string>

#include "engine/core/object.h"

class PlayGuideManager : public eng::Component {
 public:
  // While set the tutorial blocks doors: the up input enters no door or pipe.
  static inline bool preventDoorOpen = false;
  // While set the tutorial keeps the pause menu shut.
  static inline bool preventMenuOpen = false;
  // The player answered the guide question, and whether with "skip" (any answer but the first).
  static inline bool isSelectGuideChoice = false;
  static inline bool isSkipPlayGuide = false;
  // The tutorial shows one of its two guide texts that the pause menu hides.
  static inline bool isNeedHideGuideMsg = false;
  // The guide text shown (none: empty); CheckIsNeedHideGuideMsg compares it with the two texts.
  static inline std::string shown_guide_text;
  static constexpr const char* kMenuGuideTexts[2] = {"GUIDE_MENU_OPEN", "GUIDE_MENU_ITEM"};
  // Sets isNeedHideGuideMsg when one of the two guide texts is shown.
  static void CheckIsNeedHideGuideMsg();
  // The guide sequence runs.
  bool guide_running = false;

  // Registers as QM2::guide and lends core the guide-choice flag.
  void Awake() override;
  // Starts the guide sequence unless the player skipped it or the save's guide progress says it is
  // done (999).
  void StartGuideIfNeed();
  // Stops the running guide and lifts its door and menu blocks.
  void StopGuideSequence();
};
