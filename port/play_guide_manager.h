#pragma once
// The touch tutorial that walks a new player through the first rooms: setting up the pad in the
// options, picking up the first item, the item menu, the first photo and the way to the forest. It
// speaks through the controller look's guide message, HUD arrows and fader, points with the pause
// screen's arrow and a blinking arrow of its own in the world, silences the pad while it drives the
// menus itself, and blocks doors and the item menu while a lesson needs the player to stay put.
// Guide progress is the save's guideSeqProgress (0 new game, 1 pad set up, 2 first item, 3 first
// village, 4 first photo, 5 forest, 6 warehouse, 999 skipped).
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "port/virtual_controller_types.h"

namespace eng {
class SpriteRenderer;
}
class VirtualController;
class IGuideLook;
class IGuideHost;

class PlayGuideManager : public eng::Component {
 public:
  // Doors cannot be opened (the player ignores doors; the hall wall is built).
  static inline bool preventDoorOpen = false;
  // The item menu cannot be opened.
  static inline bool preventMenuOpen = false;
  // The player answered the guide question, and whether with "skip" (any answer but the first).
  static inline bool isSelectGuideChoice = false;
  static inline bool isSkipPlayGuide = false;
  // The pause screen or the item menu is up over a guide message with an arrow: it hides until
  // they close.
  static inline bool isNeedHideGuideMsg = false;
  // The key of the guide message shown last (empty: none).
  static inline std::string shown_guide_text;
  // The two messages with an arrow that hide under the menus.
  static constexpr const char* kMenuGuideTexts[2] = {"TUTORIAL_SEQ_17", "TUTORIAL_SEQ_00"};
  // Sets isNeedHideGuideMsg: one of the two messages is shown with its arrow.
  static void CheckIsNeedHideGuideMsg();

  // The world-space blinking arrow.
  eng::SpriteRenderer* guideArrow = nullptr;
  // The running lesson routine (0: none). A routine that ended by itself keeps its number, so it
  // starts again only after StopGuideSequence.
  uint64_t guideSeq = 0;
  // The lesson step reached (1..48; 0 before the first), for the record.
  int step = 0;

  // Registers as QM2::guide and lends core the guide-choice flag.
  void Awake() override;
  void Update() override;
  // Starts the lesson routine at progress 2 or less when none is held.
  void StartGuideIfNeed();
  // Stops the routine: hides both HUD arrows, drops it, lifts the door and menu blocks.
  void StopGuideSequence();
  // The forest lesson's check of one frame; false once the forest is reached.
  bool CheckIsShowGoForest(const std::string& levelName);
  // The status slot 24 holds 6.
  bool CheckIsHaveBadId6() const;
  void ShowGuideArrow(bool onMenu, eng::Vec3 position, eng::Vec3 rotation);
  void HideGuideArrow();
  // The lesson routine.
  eng::Routine GuideSequence();

 private:
  VirtualController* _Pad() const;
  std::string _Level() const;
  int& _Progress();
  void _Show(const std::string& key);
  void _FadeOut();
  // A HUD arrow shown or hidden; the right one may name what it points at (the pad's look then
  // places it under that).
  void _HudArrow(bool visible, eng::Vec3 position, eng::Vec3 rotation, bool left,
                 GuideArrowAim aim = GuideArrowAim::None);
  void _Silence(bool on);
  bool _Pressed(KeyRole role) const;
  float _PlayerX() const;
  bool _Directing() const;
  double arrow_blink_start_ = -1;
  int progress_fallback_ = 0;
};
