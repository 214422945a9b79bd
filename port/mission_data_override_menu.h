#pragma once
// The mission table: one row per mission with two tick boxes (appeared, cleared) that show and
// overwrite the mission flags of the current save in memory (written when the game next saves).
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class RichText;
}

class MissionDataOverrideElements : public eng::Component {
 public:
  int missionIndex = 0;
  eng::RichText* rowName = nullptr;
  // The tick boxes' states (what they show).
  bool appearance = false;
  bool cleared = false;

  // missionIndex = index; reads the flags.
  void Initialize(int index);
  // Rereads the mission's flags; no flag changes.
  void Refresh();
  // The row label: "MAIN " + index below 43, else "SUB " + (index - 43).
  static std::string RowLabel(int index);
  // The user ticked or unticked a box: every appearance (completion) flag of the mission takes the state.
  void OnAppearanceChanged(bool on);
  void OnClearedChanged(bool on);

  std::string TypeName() const override { return "MissionDataOverrideElements"; }
};

class MissionDataOverrideMenu : public eng::Component {
 public:
  static constexpr int kMainMissions = 43;
  int mainMissionCount = 0;  // scene data; not used
  eng::Object* missionColumn = nullptr;  // the rows' container (the menu itself when none)
  std::vector<MissionDataOverrideElements*> elemArray;

  // Makes one row per mission, in mission order.
  void Start() override;
  void RefreshAll();
  void AllMainMissionAppear();
  void AllMainMissionClear();
  void AllSubMissionAppear();
  void AllSubMissionClear();
  void Terminate();

  std::string TypeName() const override { return "MissionDataOverrideMenu"; }
};
