#pragma once
// The mission table: one row per mission with two tick boxes (appeared, cleared) that show and
// overwrite the mission flags of the current save in memory (written when the game next saves).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class RichText;
class Toggle;
}  // namespace eng

class MissionDataOverrideElements : public eng::Component {
 public:
  int missionIndex = 0;
  eng::RichText* rowName = nullptr;
  eng::Toggle* appearance = nullptr;
  eng::Toggle* cleared = nullptr;

  // missionIndex = index; reads the flags. The tick boxes' handlers are attached on the first call.
  void Initialize(int index);
  // Rereads the mission's flags into the tick boxes; no flag changes.
  void Refresh();
  // The row label: "MAIN " + index below 43, else "SUB " + (index - 43).
  static std::string RowLabel(int index);
  // The user ticked or unticked a box: every appearance (completion) flag of the mission takes the state.
  void OnAppearanceChanged(bool on);
  void OnClearedChanged(bool on);

  std::string TypeName() const override { return "MissionDataOverrideElements"; }

 private:
  bool handlers_attached_ = false;
};

class MissionDataOverrideMenu : public eng::Component {
 public:
  // Makes the row of mission `index` under `parent` (its label and two tick boxes).
  using RowTemplate = std::function<MissionDataOverrideElements*(eng::Object* parent, int index)>;

  static constexpr int kMainMissions = 43;
  int mainMissionCount = 0;              // scene data; not used
  RowTemplate toggleTemplate;            // none: a row of a bare label and tick boxes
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
