#pragma once
// One line of the pause menu's missions page: the mission's title in a colour that tells whether it
// is open, cleared or under the cursor. The line is a child of its grid picture and draws through its
// own label (made when the line is first initialised).
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class RichText;
}

class MissionTextView : public eng::Component {
 public:
  // Colours as "#rrggbb" (PrepColor fills them).
  static inline std::string completeColor, visibleColor, completeSelectColor, visibleSelectColor;
  // Once: the four colours.
  static void PrepColor();

  // The mission number shown (-1 before Init).
  int missionId = -1;
  // The line's label (under the line's object).
  eng::RichText* text = nullptr;

  // Shows mission `mission_id`; a negative number logs "Invalid mission id " with the number and
  // destroys the line.
  void Init(int mission_id);
  // Empty before the mission has appeared, the title in the visible colour while open, in the
  // completed colour once cleared.
  void Refresh();
  // After the mission has appeared: the selected colour of its state.
  void Select();
  // The title without its status sprite, then "<sprite=91>" (cleared) or "<sprite=90>" (open) with
  // the icon, "<sprite=93>" or nothing without.
  std::string GetMissionTitle(bool with_icon) const;
  // The description, each doubled backslash-n pair a "<br>".
  std::string GetMissionDescription() const;
  // The colour tag the line shows now ("" when hidden).
  std::string shown_color;

 private:
  void _Show(const std::string& color);
};
