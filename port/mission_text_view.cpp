// The missions page's lines: colours, title and description of one mission.
#include "port/mission_text_view.h"

#include <string>

#include "core/db.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

const ItemGridLogic_MissionDef* Def(int id) {
  return id >= 0 && static_cast<size_t>(id) < DB::MISSION_DEFS.size() ? &DB::MISSION_DEFS[id] : nullptr;
}

void Erase(std::string& s, std::string_view what) {
  for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

}  // namespace

void MissionTextView::PrepColor() {
  completeColor = "#7d7d7d";
  visibleColor = "#9c59b5";
  completeSelectColor = "#c3c3c3";
  visibleSelectColor = "#ffffff";
}

void MissionTextView::Init(int mission_id) {
  if (mission_id < 0) {
    eng::Log::Info("Invalid mission id " + std::to_string(mission_id));
    eng::engine().Destroy(gameObject());
    return;
  }
  missionId = mission_id;
  if (!text) {
    text = gameObject()->GetComponent<eng::RichText>();
    if (!text) text = gameObject()->AddComponent<eng::RichText>();
    text->rectTransform().SetPivot({0, 0.5f});
    text->rectTransform().SetSizeDelta({8, 0.7f});
    text->SetAlignment(eng::TextAnchor::Left);
    text->SetFontSize(5);
    text->SetWordWrapping(false);
  }
  Refresh();
}

void MissionTextView::_Show(const std::string& color) {
  shown_color = color;
  if (!text) return;
  text->SetText(color.empty() ? std::string() : "<" + color + ">" + GetMissionTitle(true));
}

void MissionTextView::Refresh() {
  if (missionId < 0 || !DB::isMissionApeeared(missionId)) return _Show({});
  _Show(DB::isMissionCleared(missionId) ? completeColor : visibleColor);
}

void MissionTextView::Select() {
  if (missionId < 0 || !DB::isMissionApeeared(missionId)) return;
  _Show(DB::isMissionCleared(missionId) ? completeSelectColor : visibleSelectColor);
}

std::string MissionTextView::GetMissionTitle(bool with_icon) const {
  const ItemGridLogic_MissionDef* def = Def(missionId);
  if (!def) return {};
  std::string title = def->mission_name;
  for (const char* tag : {"<sprite=90>", "<sprite=91>", "<sprite=93>"}) Erase(title, tag);
  if (!with_icon) return title;
  return title + (DB::isMissionCleared(missionId) ? "<sprite=91>" : "<sprite=90>");
}

std::string MissionTextView::GetMissionDescription() const {
  const ItemGridLogic_MissionDef* def = Def(missionId);
  if (!def) return {};
  std::string desc = def->mission_desc;
  for (size_t at = 0; (at = desc.find("\\\\n", at)) != std::string::npos; at += 4)
    desc.replace(at, 3, "<br>");
  return desc;
}
