#pragma once
// One line of the pause menu's missions page: the mission's title in a colour that tells whether it
// has appeared, is cleared or is under the cursor. The line keeps its own copy of the mission's
// record (its title cleaned of status marks) and draws through its own label, made when the line is
// first initialised.
#include <string>

#include "core/item_grid_defs.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class RichText;
}

class MissionTextView : public eng::Component {
 public:
  enum class MissionTextStyle { Hidden = 0, Appear = 1, Complete = 2 };

  // The four colours below have been parsed.
  static inline bool hasColorPreped = false;
  static inline eng::Color visible{}, visibleSelected{}, completed{}, completedSelected{};
  // The same colours as "#rrggbb" (for reading back which one a line shows).
  static inline std::string completeColor, visibleColor, completeSelectColor, visibleSelectColor;
  // Parses the four colours the first time; later calls do nothing.
  static void PrepColor();

  // The mission number shown (-1 before Init).
  int missionId = -1;
  // The line's copy of the mission's record; its title is kept clean of status marks.
  ItemGridLogic_MissionDef missionDef;
  // The line's label (under the line's object).
  eng::RichText* missionText = nullptr;
  // The colour the line shows now as "#rrggbb" ("" when hidden).
  std::string shown_color;

  // Takes mission `id`; a negative number logs "Invalid mission id " with the number and destroys
  // the line.
  void Init(int id);
  // Hidden before the mission has appeared, then open or cleared.
  void Refresh();
  void SetStyle(MissionTextStyle style);
  // After the mission has appeared: the selected colour of its state (the text stays).
  void Select();
  // The title without status marks, then the mark of its state: "<sprite=91>" cleared or
  // "<sprite=90>" open with `showUnCompleteIcon`, "<sprite=93>" cleared or nothing without.
  std::string GetMissionTitle(bool showUnCompleteIcon);
  // The description with each escaped paragraph break (backslash n backslash n) as "<br>".
  std::string GetMissionDescription() const;

 private:
  void _Paint(const std::string& text, const std::string& hex, eng::Color color);
};
