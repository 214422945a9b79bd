#pragma once
// The foe crowds of the benches: a demo room open in the main scene with the hero invincible (its
// debug flag), so that no crowd ends the scene, and the check at the end of a run that the scene
// still is what the bench says it times.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "foes/frame/foe_frame.h"
#include "level/level_build_logic.h"
#include "player/vizu_logic_one.h"

namespace qmbench {

// A fresh engine with the main scene, the room open and the hero at `hero_at`, invincible.
inline void OpenRoomWithInvincibleHero(const char* persistent_folder, const char* room, eng::Vec3 hero_at) {
  FreshEngine(persistent_folder);
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel(room, [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  QM2::vizu_script->GetTransform()->SetPosition(hero_at);
  if (auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script)) hero->_DEBUG_IS_INVINCIBLE = true;
}

// The i-th creature of kind k, set up at `at`.
inline FoeFrame* SpawnCreature(int i, int k, eng::Vec3 at) {
  eng::Pools& pools = eng::engine().pools();
  if (k == 0) {
    auto* s = pools.Spawn<SlimeLogic>(SlimeLogic::kTemplate, at);
    s->InitializeQ1Slime("bench_slime", "", i % 2 ? std::optional<std::string>("hang") : std::nullopt,
                         i % 3 == 0);
    return s;
  }
  auto* v = pools.Spawn<VarmintLogic>(VarmintLogic::kTemplate, at);
  switch (k) {
    case 1:
      v->InitializeCaveBat("bench_bat", i % 2 == 0);
      break;
    case 2:
      v->InitializeBee("tmx(6/5),tmx(12/6),tmx(9/9)", "", "");
      break;
    case 3:
      v->InitializeQ1Slug(DIRECTION::DOWN, "tmx(3/15),tmx(9/15)", "", "bench_slug", "");
      break;
    case 4:
      v->InitializeJelly(i % 2 ? "" : "0", "bench_jelly", "");
      break;
    default:
      v->InitializeAviad("bench_aviad", i % 2 == 0, "", false, 0);
      break;
  }
  return v;
}

// One creature of kind k (of six: slimes, bats, bees, slugs, jellies, aviads) in the creatures' demo
// room, at the i-th place of its inside (columns 3 to 32, rows 3 to 14; past 360 foes the places
// again, half a column on). Slimes keep off the side of the pool, where the water would take them.
inline FoeFrame* PlaceCreature(int i, int k) {
  int column = i % 30;
  if (k == 0 && column >= 21) column -= 18;
  return SpawnCreature(i, k,
                       {3.f + static_cast<float>(column) + 0.5f * static_cast<float>((i / 360) % 2),
                        124.f - static_cast<float>((i / 30) % 12), 0});
}

// At the end of a run: the room is still `room`, the hero is in the scene and every foe of the
// crowd is live (not recycled, not defeated). Otherwise the run timed something else: it is marked
// with an error.
template <class Foe>
bool CrowdHeld(benchmark::State& state, const char* room, const std::vector<Foe*>& crowd) {
  std::string wrong;
  if (LevelBuildLogic::level_name != room) {
    wrong = "the room changed to '" + LevelBuildLogic::level_name + "'";
  } else if (!QM2::vizu_script) {
    wrong = "the hero left the scene";
  } else {
    size_t gone = 0;
    for (const Foe* f : crowd)
      if (!f || f->IsRecycled() || f->IsDefeated() || !f->gameObject()->activeInHierarchy()) ++gone;
    if (gone) wrong = std::to_string(gone) + " of the " + std::to_string(crowd.size()) + " foes are gone";
  }
  if (wrong.empty()) return true;
  state.SkipWithError(("the crowd scene degenerated: " + wrong).c_str());
  return false;
}

}  // namespace qmbench
