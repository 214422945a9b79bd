// The pause menu's item grid over the HUD demo room (the whole main scene): a page change (setting
// the tools-and-items page up and laying out its 153 item sprites and 44 count digits) and one
// frame update of the open menu's grid, beside one whole engine frame with the menu open.
#include <benchmark/benchmark.h>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "ui/item_grid_logic.h"
#include "ui/menu_logic.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The HUD room with the menu open on the tools page, the left pane full of stacks.
struct MenuRoom {
  ItemGridLogic* grid = nullptr;

  MenuRoom() {
    qmbench::FreshEngine("qm-menu-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, kFrame);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_hud", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, kFrame);
    e.RunFrames(12, kFrame);
    grid = QM2::item_grid;
    QM2::menu->TurnOn(false);
    SaveFile& save = *QM2::save_file;
    for (int i = 0; i < SaveFile::kItemSlots; ++i) {
      save._item_IDs[i] = 150 + i % 40;
      save._item_ID_count[i] = 1 + i % 12;
    }
    save._CountSlotsUsed();
    grid->SetAttributes(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, {}, true);
    grid->Summon(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, MenuLogic_SUMMON_STYLE::FROM_NOTHING);
    e.RunFrames(12, kFrame);
  }
};

MenuRoom& Room() {
  static MenuRoom room;
  return room;
}

// A page change onto the tools page: set-up, layout of the 153 sprites and the 44 digits.
void BM_ToolsPageSetUpAndLayout(benchmark::State& state) {
  ItemGridLogic* grid = Room().grid;
  for (auto _ : state) {
    grid->SetAttributes(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, {}, true);
    grid->_Grid_TurnOnNumbers();
    benchmark::DoNotOptimize(grid->leftPanel_maxItemNum);
  }
}
BENCHMARK(BM_ToolsPageSetUpAndLayout)->Unit(benchmark::kMicrosecond);

// One frame update of the open grid (pulse, cursor glide, pane glide, wheel highlight).
void BM_OpenGridFrameUpdate(benchmark::State& state) {
  ItemGridLogic* grid = Room().grid;
  for (auto _ : state) grid->Update();
}
BENCHMARK(BM_OpenGridFrameUpdate)->Unit(benchmark::kMicrosecond);

// The whole engine frame with the menu open, for scale.
void BM_EngineFrameWithTheMenuOpen(benchmark::State& state) {
  Room();
  for (auto _ : state) eng::engine().RunFrames(1, kFrame);
}
BENCHMARK(BM_EngineFrameWithTheMenuOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
