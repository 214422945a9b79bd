// The pause-menu grid's badges and missions pages: the badge check that lights earnable badges, earning
// a badge on confirm, the achievements button, and the order and lines of the missions page.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "port/mission_text_view.h"
#include "port/test_mgr.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/steam_manager.h"
#include "ui/grid/item_grid_parts.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"

using MT = MenuLogic_MENU_TYPE;

namespace {

// Badges are tested one per interval, about 20 a second, which spreads the condition checks over
// many frames.
constexpr float kBadgeCheckInterval = 0.05f;

// Without a save file or a condition the answer is false, so a badge that has no condition does
// not light up by itself.
bool Holds(const std::optional<std::string>& condition) {
  return QM2::save_file && condition && QM2::save_file->QL_EvaluateExpression(std::string_view(*condition));
}

}  // namespace

// ---- badges ----

void ItemGridLogic::_STATE_BadgeCheck() {
  _misc_timer += eng::time().unscaledDeltaTime;
  if (_misc_timer < kBadgeCheckInterval) return;
  // Set to zero and not reduced by the interval, so a long frame still counts as one step.
  _misc_timer = 0;
  // The counter is raised before use, so it has to start at -1 for badge 0 to be tested. Past the
  // last badge nothing more is checked.
  if (++_misc_counter > kBadgeCount - 1) return;
  const int n = _misc_counter;
  eng::SpriteRenderer* s = _PaneSprite(true, n);
  // Full alpha means the badge is already lit, so its condition need not be evaluated again.
  if (!s || std::abs(s->color().a - 1.f) <= 0.0001f) return;
  // This only brightens the picture to show that the badge can be earned. Recording it is left to
  // _CheckIfBadgeEarned.
  if (static_cast<size_t>(n) < DB::BADGE_DEFS.size() && Holds(DB::BADGE_DEFS[n].QL_condition))
    s->SetColor(eng::Color::White());
}

void ItemGridLogic::_CheckIfBadgeEarned() {
  SaveFile* save = QM2::save_file;
  eng::SpriteRenderer* s = _PaneSprite(_cursor_in_left_pane, _cursor_index);
  const int n = _cursor_index;
  if (!save || !s || n < 0 || static_cast<size_t>(n) >= DB::BADGE_DEFS.size()) return;
  // The placeholder picture is the sign of a badge not yet earned. Earning replaces it, which also
  // keeps a second confirm from earning the same badge again.
  const bool placeholder = s->sprite() && s->sprite() == grid::ItemPicture(kBadgePlaceholder);
  if (!placeholder) {
    // Confirming an earned badge is silent once GAME_CLR is set. Before that it ends in the same
    // sound and cursor wobble as a badge whose condition fails.
    if (save->GetBoolByName("GAME_CLR")) return;
  } else if (TestMgr::bOpenAllAchi || Holds(DB::BADGE_DEFS[n].QL_condition)) {
    save->SetBadgeStatus(n, true);
    s->SetSprite(grid::ItemPicture(DB::BADGE_DEFS[n].graphic_id));
    s->SetColor(eng::Color::White());
    grid::Wobble(&s->transform(), {1, 1, 1});
    grid::Sfx(126);
    // The badge index doubles as the achievement number, so the order of BADGE_DEFS must match the
    // achievements.
    SteamManager::UnlockAchievement(n);
    return;
  }
  grid::Sfx(97);
  if (_cursor_sprite) grid::Wobble(&_cursor_sprite->transform(), {0.5f, 0.5f, 0.5f});
}

void ItemGridLogic::OnClickAchievement() {
  eng::Log::Info("点击JumpAchievement");
  KVSDKManager::JumpAchievement();
}

// ---- missions ----

std::vector<int> ItemGridLogic::SortMission(int start, int end, int& count) const {
  // Missions are sorted into three groups that keep their table order: open, then cleared, then
  // not yet appeared. If 1 and 4 are open, 2 is cleared and 3 is hidden, the result is 1, 4, 2, 3
  // and count is 3, since hidden ones are listed but not counted. The range excludes end and is
  // cut at the table's size.
  std::vector<int> open, cleared, hidden;
  count = 0;
  for (int i = start; i < end && static_cast<size_t>(i) < DB::MISSION_DEFS.size(); ++i) {
    const int number = GetNumberFromMissionID(DB::MISSION_DEFS[i].mission_id);
    if (DB::isMissionApeeared(number)) {
      ++count;
      (DB::isMissionCleared(number) ? cleared : open).push_back(number);
    } else {
      hidden.push_back(number);
    }
  }
  open.insert(open.end(), cleared.begin(), cleared.end());
  open.insert(open.end(), hidden.begin(), hidden.end());
  return open;
}

void ItemGridLogic::UpdateSortedMissionArray() {
  // The counts land directly in the row limits and may be 0; _LayOutMissions raises them to at
  // least 1 afterwards.
  sortedMainMissionId = SortMission(0, mainMissionNum, _L_EFFECTIVE_ROW_LIMIT);
  sortedSubMissionId =
      SortMission(mainMissionNum, mainMissionNum + subMissionNum - 1, _R_EFFECTIVE_ROW_LIMIT);
}

void ItemGridLogic::UpdateMissionTextColor() {
  // A negative missionId marks a text line that holds no mission.
  for (MissionTextView* line : missionText)
    if (line && line->missionId >= 0) line->Refresh();
}

void ItemGridLogic::_LayOutMissions() {
  MissionTextView::PrepColor();
  UpdateSortedMissionArray();
  // Copied now because the limits are overwritten below, while the true counts are still needed
  // for rightPaneEmpty and the scroll ranges.
  const int main_seen = _L_EFFECTIVE_ROW_LIMIT, side_seen = _R_EFFECTIVE_ROW_LIMIT;
  // Puts entry k of a list on sprite first_sprite + k and stops at the end of the sprite pool.
  // Missions that have not appeared get a place too, but are passed on as not shown.
  auto lay = [this](const std::vector<int>& list, bool left_pane, int first_sprite) {
    for (size_t k = 0; k < list.size() && first_sprite + static_cast<int>(k) < kItemSprites; ++k) {
      ItemSpriteLogic& s = *_item_sprites[first_sprite + k];
      _PlaceInPane(s, left_pane, static_cast<int>(k));
      s.transform().SetLocalScale({1, 1, 1});
      const int id = list[k];
      if (MissionTextView* line = s.missionTextView) {
        line->gameObject()->SetActive(true);
        line->transform().SetLocalPosition({0.4f, 0, 0});
        line->Init(id);
      }
      _ShowPicture(s, nullptr, DB::isMissionApeeared(id), MT::Q1_MISSIONS);
      // The sprite only carries the text line, so its own picture is made transparent.
      if (s.spriteRenderer) s.spriteRenderer->SetColor(eng::Color::Clear());
    }
  };
  // Everything is switched off first, so that sprites not used by the two lists keep nothing from
  // an earlier layout.
  for (ItemSpriteLogic* s : _item_sprites) {
    _ShowPicture(*s, nullptr, false, MT::Q1_MISSIONS);
    if (s->missionTextView) s->missionTextView->gameObject()->SetActive(false);
  }
  lay(sortedMainMissionId, true, 0);
  // Side missions start at sprite mainMissionNum; _SetCursorPosition uses the same offset to find
  // their text lines.
  lay(sortedSubMissionId, false, mainMissionNum);
  rightPaneEmpty = side_seen == 0;
  // Each row holds one mission, so item and row limits are equal. The minimum of 1 keeps the
  // cursor's wrap sums, such as n - 1, from going negative on an empty pane.
  _L_EFFECTIVE_ITEM_LIMIT = _L_EFFECTIVE_ROW_LIMIT = std::max(main_seen, 1);
  _R_EFFECTIVE_ITEM_LIMIT = _R_EFFECTIVE_ROW_LIMIT = std::max(side_seen, 1);
  leftPanel_maxItemNum = main_seen;
  rightPanel_maxItemNum = side_seen;
  // Up to four rows use a fixed range of 2; beyond that each row adds 0.75, so 6 rows give 4.5.
  leftPanel_maxLimitY = _L_EFFECTIVE_ROW_LIMIT > 4 ? 0.75f * static_cast<float>(_L_EFFECTIVE_ROW_LIMIT) : 2.f;
  rightPanel_maxLimitY =
      _R_EFFECTIVE_ROW_LIMIT > 4 ? 0.75f * static_cast<float>(_R_EFFECTIVE_ROW_LIMIT) : 2.f;
  _SetCursorPosition(true);
}
