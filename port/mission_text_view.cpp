// The missions page's lines: colours, title and description of one mission.
#include "port/mission_text_view.h"

#include <string>

#include "core/db.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/color_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

// Searches from the start after each cut, so a match formed by the text closing up is removed too.
// `what` must not be empty, as an empty text is found every time and the loop would not end.
void Erase(std::string& s, std::string_view what) {
  for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

eng::Color Parse(const char* hex) { return eng::ParseHexColor(hex).value_or(eng::Color::White()); }

}  // namespace

// Must run before a line is painted: SetStyle and Select read these shared colours but do not
// parse them, and Init does not call this either.
void MissionTextView::PrepColor() {
  if (hasColorPreped) return;
  completed = Parse("#7d7d7d");
  visible = Parse("#9c59b5");
  completedSelected = Parse("#c3c3c3");
  visibleSelected = Parse("#ffffff");
  completeColor = "#7d7d7d";
  visibleColor = "#9c59b5";
  completeSelectColor = "#c3c3c3";
  visibleSelectColor = "#ffffff";
  hasColorPreped = true;
}

void MissionTextView::Init(int id) {
  if (id < 0) {
    eng::Log::Error("Invalid mission id " + std::to_string(id));
    eng::engine().Destroy(gameObject());
    return;
  }
  missionId = id;
  // An id past the end of the table gets an empty record, so the line still works but has no
  // title.
  missionDef = static_cast<size_t>(id) < DB::MISSION_DEFS.size() ? DB::MISSION_DEFS[id] : ItemGridLogic_MissionDef{};
  // For a cleared mission the stored title briefly gains "<sprite=93>". GetMissionTitle strips
  // marks before adding its own, so they do not pile up.
  missionDef.mission_name = GetMissionTitle(false);
  // Runs only while no label is known, so a later Init for another mission keeps the label and its
  // layout.
  if (!missionText) {
    missionText = gameObject()->GetComponent<eng::RichText>();
    if (!missionText) missionText = gameObject()->AddComponent<eng::RichText>();
    missionText->rectTransform().SetPivot({0, 0.5f});
    missionText->rectTransform().SetSizeDelta({8, 0.7f});
    missionText->SetAlignment(eng::TextAnchor::Left);
    missionText->SetFontSize(5);
    missionText->SetWordWrapping(false);
  }
  Refresh();
}

std::string MissionTextView::GetMissionTitle(bool showUnCompleteIcon) {
  // A reference, so the stripping below changes the stored title, while the state mark goes only
  // into the returned copy.
  std::string& name = missionDef.mission_name;
  // Taking one mark out may join the text around it into another ("<sprite=9<sprite=93>1>"): the
  // marks go until none is left, so that the title never carries two.
  for (size_t before = std::string::npos; before != name.size();) {
    // Ends after a pass that removes nothing. With "<sprite=9<sprite=93>1>" the first pass cuts 22
    // characters to the 11 of "<sprite=91>", the second cuts those to 0 and the third finds no
    // change.
    before = name.size();
    for (const char* tag : {"<sprite=91>", "<sprite=90>", "<sprite=93>"}) Erase(name, tag);
  }
  const bool cleared = missionId >= 0 && DB::isMissionCleared(missionId);
  if (cleared) return name + (showUnCompleteIcon ? "<sprite=91>" : "<sprite=93>");
  return showUnCompleteIcon ? name + "<sprite=90>" : name;
}

void MissionTextView::Refresh() {
  if (missionId < 0) {
    eng::Log::Error("Invalid mission id " + std::to_string(missionId));
    return;
  }
  // Appearance is tested first, so a mission flagged as cleared but not as appeared stays hidden.
  if (!DB::isMissionApeeared(missionId)) return SetStyle(MissionTextStyle::Hidden);
  SetStyle(DB::isMissionCleared(missionId) ? MissionTextStyle::Complete : MissionTextStyle::Appear);
}

void MissionTextView::SetStyle(MissionTextStyle style) {
  switch (style) {
    case MissionTextStyle::Appear: return _Paint(GetMissionTitle(false), visibleColor, visible);
    case MissionTextStyle::Complete: return _Paint(GetMissionTitle(false), completeColor, completed);
    case MissionTextStyle::Hidden: return _Paint({}, {}, eng::Color{0, 0, 0, 0});
  }
}

// Changes only the colour and its readback text. Refresh undoes the selection, since it paints the
// line in the unselected colour of its state.
void MissionTextView::Select() {
  if (missionId < 0 || !DB::isMissionApeeared(missionId)) return;
  const bool cleared = DB::isMissionCleared(missionId);
  shown_color = cleared ? completeSelectColor : visibleSelectColor;
  if (missionText) missionText->SetColor(cleared ? completedSelected : visibleSelected);
}

std::string MissionTextView::GetMissionDescription() const {
  std::string desc = missionDef.mission_desc;
  static constexpr std::string_view kBreak = "\\n\\n";  // backslash, n, backslash, n
  // The break and "<br>" are both 4 characters long, so stepping by 4 lands just behind the
  // replacement. In "A\n\nB", with the backslashes written out, the break is at 1 and the search
  // goes on at 5.
  for (size_t at = 0; (at = desc.find(kBreak, at)) != std::string::npos; at += 4)
    desc.replace(at, kBreak.size(), "<br>");
  return desc;
}

void MissionTextView::_Paint(const std::string& text, const std::string& hex, eng::Color color) {
  // Recorded before the label check, so the colour can be read back even from a line without a
  // label.
  shown_color = hex;
  if (!missionText) return;
  missionText->SetText(text);
  missionText->SetColor(color);
}
