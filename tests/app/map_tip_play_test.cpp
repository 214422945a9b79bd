// The world map's markers played at the desk: demo_world_map run as `--room demo_world_map` runs it
// (headless), driven by the timed input of tests/app/fixtures/world_map_markers_play.txt. The map
// key opens the world map with the marker panel's entry button at its top right; confirm opens the
// panel, starts a marker, the direction keys move it, confirm places it and cancel saves and closes;
// the marker is stored in the slot's text (the game saved on the map first) and drawn again when
// the map opens anew.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/manager/mgr7151.h"
#include "port/mini_map.h"
#include "tests/app/room_play.h"
#include "ui/map_tip/map_tip_enter_btn.h"
#include "ui/map_tip/map_tip_panel.h"
#include "ui/map_tip/map_tip_point_obj.h"

namespace {

// The markers of the account record in the slot's stored text (its last field).
std::vector<MapTipPointData> StoredMarkers() {
  const std::string text = SaveFile::getFileStringData(SaveFile::save_file_index);
  size_t at = 0;
  for (int field = 0; field < 290 && at != std::string::npos; ++field) {
    at = text.find(',', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return {};
  const std::optional<SavaParam> p = SaveFile::SavaParamFromJson(SaveFile::_SavaParamPiece(text.substr(at)));
  return p ? p->mapPointDataList : std::vector<MapTipPointData>{};
}

MapTipPanel* Panel() {
  Mgr7151* mgr = Mgr7151::Instance();
  eng::Object* view = mgr && mgr->ViewMgr ? mgr->ViewMgr->GetView(EnumViewName::MapTipPanel) : nullptr;
  return view ? view->GetComponent<MapTipPanel>() : nullptr;
}

// The marker objects drawn on the map's marker layer.
std::vector<MapTipPointObj*> Drawn() {
  std::vector<MapTipPointObj*> out;
  if (MapTipPanel* p = Panel())
    for (MapTipPointObj* o : p->PointObjList)
      if (o->object()->activeInHierarchy()) out.push_back(o);
  return out;
}

class MapTipPlay : public ::testing::Test {
 protected:
  // One checkpoint: "map=world|closed panel=open|closed entry=shown|hidden stored=N drawn=N at_placed"
  // (each optional). at_placed: the one drawn marker stands where the first check that saw it drawn
  // found it.
  void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, true, &want));
    MiniMap* map = eng::engine().FindObjectOfType<MiniMap>(true);
    ASSERT_NE(map, nullptr);
    MapTip_EnterBtn* entry = eng::engine().FindObjectOfType<MapTip_EnterBtn>(true);
    ASSERT_NE(entry, nullptr) << "the world map has no marker entry button";
    Mgr7151* mgr = Mgr7151::Instance();
    ASSERT_TRUE(mgr && mgr->ViewMgr);
    const bool panel_open = mgr->ViewMgr->IsViewOpen(EnumViewName::MapTipPanel);
    const std::vector<MapTipPointObj*> drawn = Drawn();
    const size_t stored = StoredMarkers().size();
    std::ostringstream state;
    state << "world map " << map->isWorldmapActive << ", panel " << panel_open << ", entry "
          << entry->object()->activeInHierarchy() << ", stored " << stored << ", drawn " << drawn.size();
    // QM_MAP_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_MAP_TRACE");
    if (want.count("map")) {
      EXPECT_EQ(map->isWorldmapActive, want["map"] == "world");
    }
    if (want.count("panel")) {
      EXPECT_EQ(panel_open, want["panel"] == "open");
    }
    if (want.count("entry")) {
      EXPECT_EQ(entry->object()->activeInHierarchy(), want["entry"] == "shown");
    }
    if (want.count("stored")) {
      EXPECT_EQ(stored, static_cast<size_t>(std::stoi(want["stored"])));
    }
    if (want.count("drawn")) {
      ASSERT_EQ(drawn.size(), static_cast<size_t>(std::stoi(want["drawn"])));
      if (!placed_ && !drawn.empty()) {
        placed_ = drawn[0]->AnchoredPosition();
        // Moved off the view's middle by the keys: right and up.
        MapTipPanel* p = Panel();
        ASSERT_NE(p, nullptr);
        const eng::Vec2 middle = p->TransPanelToWorld(p->MySize * 0.5f);
        EXPECT_GT(placed_->x - middle.x, 20.f);
        EXPECT_GT(placed_->y - middle.y, 10.f);
      }
    }
    if (want.count("at_placed")) {
      ASSERT_TRUE(placed_);
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0]->AnchoredPosition(), *placed_);
    }
  }

  apptest::RoomPlay play_{"qm-map-tip"};
  std::optional<eng::Vec2> placed_;
};

TEST_F(MapTipPlay, TheKeysOpenTheMarkerPanelPlaceAMarkerAndTheMapShowsItWhenOpenedAgain) {
  const auto file = apptest::PlayFixture("world_map_markers_play.txt");
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  eng::Log::ClearRecent();
  // The game is saved on the map, as a player comes to it from a saved game: the markers are
  // stored with the slot's text.
  const auto save_on_the_map = [&e] {
    if (e.time().frameCount == 10 && QM2::save_file) QM2::save_file->SaveGame();
  };
  play_.CheckEveryFrame(
      e, [this](const qm::InputLine& l) { Check(l); }, save_on_the_map);
  play_.RunHeadlessToTheEnd(e, "demo_world_map", file, 8);
}

}  // namespace
