// Creature foes: one fixed step of the creatures' demo room holding 200 more foes of the slime and
// varmint kinds (slimes looking with their sight boxes, bats, bees, slugs, jellies and aviads), with
// an alert sent from a foe of the crowd every step; 1,000 cycles of taking a foe from its pool,
// setting it up and recycling it, over the kinds; and one fixed step of the ground foes' demo room
// with 50 more boars, toads and wendigos each.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bench/crowd_support.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/creatures/boar_logic.h"
#include "foes/creatures/green_toad_logic.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "foes/creatures/wendigo_logic.h"
#include "level/level_build_logic.h"
#include "player/vizu_logic_one.h"

namespace {

constexpr int kFoes = 200;
constexpr float kStep = 0.02f;

// The demo room open in the main scene, the player in the middle of the crowd.
struct FoeRoom {
  std::vector<FoeFrame*> crowd;

  FoeRoom() {
    qmbench::FreshEngine("qm-foe-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_creatures", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
    QM2::vizu_script->GetTransform()->SetPosition({18, 112, 0});
    // Invincible, so that the crowd never ends the scene.
    if (auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script)) hero->_DEBUG_IS_INVINCIBLE = true;
  }

  // One foe of kind k (of six) at a place of the room's inside (columns 3 to 32, rows 3 to 14).
  FoeFrame* Place(int i, int k) {
    return qmbench::SpawnCreature(
        i, k, {3.f + static_cast<float>(i % 30), 124.f - static_cast<float>((i / 30) % 12), 0});
  }
};

void BM_FoeRoomStepWith200Foes(benchmark::State& state) {
  FoeRoom room;
  for (int i = 0; i < kFoes; ++i) room.crowd.push_back(room.Place(i, i % 6));
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  int n = 0;
  for (auto _ : state) {
    const eng::Vec3 from = room.crowd[static_cast<size_t>(n++ % kFoes)]->transform().position();
    GL::E_AlertNearbyAllies(911, from, {10, 8});
    e.RunFrames(1, kStep);
  }
  state.counters["foes"] = static_cast<double>(kFoes);
  qmbench::CrowdHeld(state, "demo_creatures", room.crowd);
}
BENCHMARK(BM_FoeRoomStepWith200Foes)->Unit(benchmark::kMicrosecond);

void BM_Foe1000SpawnSetUpRecycleCycles(benchmark::State& state) {
  FoeRoom room;
  eng::Pools& pools = eng::engine().pools();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      FoeFrame* f = room.Place(i, i % 6);
      pools.Recycle(f->gameObject());
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Foe1000SpawnSetUpRecycleCycles)->Unit(benchmark::kMillisecond);

// ---- the ground and ambush foes ----
// One fixed step of their demo room holding 50 more boars, 50 toads and 50 wendigos: the boars
// look with their sight boxes, the toads scan for the player with a line of sight, the wendigos
// pace with their floor scans and look with their line-of-sight sight, and every fifth wendigo
// seeks an opening beside the player with its box casts in that step.
struct GroundFoeRoom {
  std::vector<BoarLogic*> boars;
  std::vector<GreenToadLogic*> toads;
  std::vector<WendigoLogic*> wendigos;

  GroundFoeRoom() {
    qmbench::FreshEngine("qm-ground-foe-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_ground_foes", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
    // Above the boar field, out of reach of most sight boxes but on their lines.
    QM2::vizu_script->GetTransform()->SetPosition({96, 117, 0});
    if (auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script)) hero->_DEBUG_IS_INVINCIBLE = true;
    eng::Pools& pools = e.pools();
    for (int i = 0; i < 50; ++i) {
      const float x = static_cast<float>(i % 25);
      auto* b = pools.Spawn<BoarLogic>(BoarLogic::kTemplate, {74 + x, 110, 0});
      b->Initialize_Boar("bench_boar", std::nullopt, i % 2 == 0, i % 3 == 0 ? "plant" : "",
                         i % 4 == 0 ? std::optional<std::string>("sentry") : std::nullopt);
      boars.push_back(b);
      auto* t = pools.Spawn<GreenToadLogic>(GreenToadLogic::kTemplate, {104 + x * 0.5f, 109, 0});
      t->InitializeQ1Toad("bench_toad", "", i % 2 == 0, i % 3, std::nullopt);
      toads.push_back(t);
      auto* w = pools.Spawn<WendigoLogic>(WendigoLogic::kTemplate, {146 + x * 1.5f, 110, 0});
      w->Initialize_Wendigo("bench_wendigo", std::nullopt, "", i % 2 == 0, std::nullopt, std::nullopt,
                            std::nullopt);
      wendigos.push_back(w);
    }
    e.RunFrames(5, kStep);
  }
};

void BM_GroundFoeRoomStepWith150Foes(benchmark::State& state) {
  GroundFoeRoom room;
  eng::Engine& e = eng::engine();
  for (auto _ : state) {
    state.PauseTiming();
    // The hero is held above the field: let fall, it would land on the boars and defeat them.
    QM2::vizu_script->GetTransform()->SetPosition({96, 117, 0});
    for (size_t i = 0; i < room.wendigos.size(); ++i) {
      WendigoLogic* w = room.wendigos[i];
      if (i % 5 == 0)
        w->_GoToState(WendigoLogic::WENDIGO_STATE::ATK_NEAR_WARP_IN, 1);
      else if (!w->_InState(&WendigoLogic::_STATE_PaceForward))
        w->_GoToState(WendigoLogic::WENDIGO_STATE::PACE_FORWARD, 0);
    }
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  state.counters["foes"] = 150;
  std::vector<FoeFrame*> crowd(room.boars.begin(), room.boars.end());
  crowd.insert(crowd.end(), room.toads.begin(), room.toads.end());
  crowd.insert(crowd.end(), room.wendigos.begin(), room.wendigos.end());
  qmbench::CrowdHeld(state, "demo_ground_foes", crowd);
}
BENCHMARK(BM_GroundFoeRoomStepWith150Foes)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- the warriors ----
// One fixed step of the warriors' demo room holding 200 more vikings, spear knights, trolls,
// ninjas and crossbow knights, half of them fighting the player (who watches from the arrival
// ledge and is kept alive by topping its health up between steps), the other half pacing and
// looking with their sight boxes and floor probes (one that walks off the map into the chasm is put
// back between steps); and 1,000 cycles of taking a warrior from its
// pool, setting it up and recycling it, over the five kinds.
#include "core/persistence_services.h"
#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/ninja_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "foes/machines/viking_logic.h"

namespace {

struct WarriorRoom {
  std::vector<FoeFrame*> crowd;

  WarriorRoom() {
    qmbench::FreshEngine("qm-warrior-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_warriors", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  }

  // A warrior of kind k (of five) on one of the room's floors, facing either way.
  static FoeFrame* Place(int i, int k) {
    eng::Pools& pools = eng::engine().pools();
    static constexpr float kFloorX[] = {3, 4, 5, 6, 12, 13, 14, 15, 16, 21, 22};
    const eng::Vec3 at{kFloorX[i % 11], 117.f, 0};
    const bool right = i % 2 == 0;
    switch (k) {
      case 0: {
        auto* v = pools.Spawn<VikingLogic>(VikingLogic::kTemplate, at);
        v->Initialize_Viking("", "", "", right, "", std::nullopt, "");
        return v;
      }
      case 1:
        return pools.Spawn<SpearKnightLogic>(SpearKnightLogic::kTemplate, at)
            ->Initialize_SpearKnight("", "", "", right, "", std::nullopt, "");
      case 2:
        return pools.Spawn<TrollLogic>(TrollLogic::kTemplate, at)->Initialize_Troll("", "", "", right, "");
      case 3: {
        auto* n = pools.Spawn<NinjaLogic>(NinjaLogic::kTemplate, at);
        n->Initialize_Ninja("", "", "", right, "", std::nullopt, "");
        return n;
      }
      default:
        return pools.Spawn<BowKnightLogic>(BowKnightLogic::kTemplate, at)
            ->Initialize_BowKnight("", "", "", right, "", std::nullopt, "");
    }
  }
  // Sends warrior i of the crowd into its fight unless it fights already.
  void Aggro(size_t i) {
    FoeFrame* f = crowd[i];
    switch (i % 5) {
      case 0:
        if (auto* v = static_cast<VikingLogic*>(f); !v->_aggroed)
          v->_GoToState(VikingLogic::VIKING_STATE::AGGRO_IDLE, 0);
        break;
      case 1:
        if (auto* s = static_cast<SpearKnightLogic*>(f); !s->_aggroed)
          s->_GoToState(SpearKnightLogic::KNIGHT_STATE::AGGRO_IDLE, 0);
        break;
      case 2:
        if (auto* t = static_cast<TrollLogic*>(f); !t->_aggroed)
          t->_GoToState(TrollLogic::TROLL_STATE::AGGRO_IDLE, 0);
        break;
      case 3:
        if (auto* n = static_cast<NinjaLogic*>(f); !n->_aggroed)
          n->_GoToState(NinjaLogic::NINJA_STATE::AGGRO_IDLE, 0);
        break;
      default:
        if (auto* b = static_cast<BowKnightLogic*>(f); !b->_aggroed)
          b->_GoToState(BowKnightLogic::KNIGHT_STATE::AGGRO_IDLE, 0);
        break;
    }
  }
  int Live() const {
    int n = 0;
    for (FoeFrame* f : crowd) n += !f->IsRecycled();
    return n;
  }
};

void BM_WarriorRoomStepWith200Warriors(benchmark::State& state) {
  WarriorRoom room;
  for (int i = 0; i < kFoes; ++i) room.crowd.push_back(WarriorRoom::Place(i, i % 5));
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  for (auto _ : state) {
    state.PauseTiming();
    if (QM2::services.player_vitals) QM2::services.player_vitals->SetHp(400);
    for (size_t i = 0; i < room.crowd.size(); ++i) {
      // One that walked into the chasm's off-map zone comes back on its floor.
      if (room.crowd[i]->IsRecycled())
        room.crowd[i] = WarriorRoom::Place(static_cast<int>(i), static_cast<int>(i % 5));
      if (i % 2 == 0) room.Aggro(i);
    }
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  if (room.Live() != kFoes) state.SkipWithError("the crowd is gone");
  if (!QM2::vizu_script || !QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_ALIVE))
    state.SkipWithError("the player died");
  state.counters["foes"] = static_cast<double>(room.Live());
}
BENCHMARK(BM_WarriorRoomStepWith200Warriors)->Unit(benchmark::kMicrosecond);

void BM_Warrior1000SpawnSetUpRecycleCycles(benchmark::State& state) {
  WarriorRoom room;
  eng::Pools& pools = eng::engine().pools();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      FoeFrame* f = WarriorRoom::Place(i, i % 5);
      pools.Recycle(f->gameObject());
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Warrior1000SpawnSetUpRecycleCycles)->Unit(benchmark::kMillisecond);

}  // namespace
