/*
 * Builds a debug table with one row per mission slot and lets its tick boxes overwrite the flags
 * of the current save. Start makes the rows and Initialize ties each to a mission index. A tick
 * then runs through the row's handler into SetAll, which writes straight into QM2::save_file. The
 * bulk commands write a range of missions first and then refresh the rows, because the rows do not
 * watch the save.
 */
#include "port/mission_data_override_menu.h"

#include <algorithm>
#include <stdexcept>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/toggle.h"

namespace {

// Returns a pointer into the save itself, so callers' writes land there. It is null without a save
// or for an index outside the slots, and both callers must handle that.
std::vector<bool>* Flags(int index, bool completion) {
  SaveFile* s = QM2::save_file;
  if (!s || index < 0 || index >= SaveFile::kMissionSlots) return nullptr;
  return &(completion ? s->mission_complete : s->mission_appearance)[static_cast<size_t>(index)];
}

// Every flag set (an empty list counts as set).
bool AllSet(int index, bool completion) {
  // Without a save this answers true, so the boxes then show ticked. Flags of {true, false} give
  // false.
  const std::vector<bool>* f = Flags(index, completion);
  return !f || std::all_of(f->begin(), f->end(), [](bool b) { return b; });
}

// Writes the same state to each flag the mission has. An empty list stays empty, so AllSet still
// reports it as set afterwards.
void SetAll(int index, bool completion, bool on) {
  if (std::vector<bool>* f = Flags(index, completion)) std::fill(f->begin(), f->end(), on);
}

// Half-open range: `to` itself is left alone, so (0, 43) covers missions 0 to 42.
void SetRange(int from, int to, bool completion) {
  for (int i = from; i < to; ++i) SetAll(i, completion, true);
}

}  // namespace

void MissionDataOverrideElements::Initialize(int index) {
  missionIndex = index;
  if (rowName) rowName->SetText(RowLabel(index));
  // A second call only changes the mission. The handlers read missionIndex when they run, so
  // attaching them again would just run each one twice per tick.
  if (!handlers_attached_) {
    handlers_attached_ = true;
    if (appearance) appearance->onValueChanged.AddListener([this](bool on) { OnAppearanceChanged(on); });
    if (cleared) cleared->onValueChanged.AddListener([this](bool on) { OnClearedChanged(on); });
  }
  Refresh();
}

void MissionDataOverrideElements::Refresh() {
  // Set without notifying: otherwise showing a partly set mission as unticked would run the
  // handler and clear the flags that are set.
  if (appearance) appearance->SetIsOnWithoutNotify(AllSet(missionIndex, false));
  if (cleared) cleared->SetIsOnWithoutNotify(AllSet(missionIndex, true));
}

std::string MissionDataOverrideElements::RowLabel(int index) {
  return index < MissionDataOverrideMenu::kMainMissions
             ? "MAIN " + std::to_string(index)
             : "SUB " + std::to_string(index - MissionDataOverrideMenu::kMainMissions);
}

void MissionDataOverrideElements::OnAppearanceChanged(bool on) {
  // Keeps the box in step when this is called from code instead of by a tick, without calling the
  // handler again.
  if (appearance) appearance->SetIsOnWithoutNotify(on);
  SetAll(missionIndex, false, on);
}

void MissionDataOverrideElements::OnClearedChanged(bool on) {
  if (cleared) cleared->SetIsOnWithoutNotify(on);
  SetAll(missionIndex, true, on);
}

void MissionDataOverrideMenu::Start() {
  eng::Engine& e = eng::engine();
  eng::Object* column = missionColumn ? missionColumn : object();
  elemArray.clear();
  for (int i = 0; i < SaveFile::kMissionSlots; ++i) {
    MissionDataOverrideElements* elem = nullptr;
    if (toggleTemplate) {
      elem = toggleTemplate(column, i);
      if (!elem) throw std::runtime_error("MissionDataOverrideMenu: the row template made no row");
    } else {
      eng::Object* bare = e.CreateObject("MissionRow", &column->transform());
      elem = bare->AddComponent<MissionDataOverrideElements>();
      elem->rowName = e.CreateObject("RowName", &bare->transform())->AddComponent<eng::RichText>();
      elem->appearance = e.CreateObject("Appearance", &bare->transform())->AddComponent<eng::Toggle>();
      elem->cleared = e.CreateObject("Cleared", &bare->transform())->AddComponent<eng::Toggle>();
    }
    // The row object is switched on only after Initialize, so label and boxes already hold this
    // mission's state when it appears.
    eng::Object* row = elem->object();
    elem->Initialize(i);
    row->SetActive(true);
    elemArray.push_back(elem);
  }
}

void MissionDataOverrideMenu::RefreshAll() {
  for (MissionDataOverrideElements* elem : elemArray) elem->Refresh();
}

void MissionDataOverrideMenu::AllMainMissionAppear() {
  SetRange(0, kMainMissions, false);
  RefreshAll();
}

void MissionDataOverrideMenu::AllMainMissionClear() {
  SetRange(0, kMainMissions, true);
  RefreshAll();
}

void MissionDataOverrideMenu::AllSubMissionAppear() {
  SetRange(kMainMissions, SaveFile::kMissionSlots, false);
  RefreshAll();
}

void MissionDataOverrideMenu::AllSubMissionClear() {
  SetRange(kMainMissions, SaveFile::kMissionSlots, true);
  RefreshAll();
}

void MissionDataOverrideMenu::Terminate() { eng::engine().Destroy(object()); }
