// Object templates and pools: spawning, recycling, listing, destroying pools, Start after set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Foe : eng::Component {
  int setup = 0;       // written by the spawner right after Spawn
  int seen_setup = -1;  // what Start saw
  int starts = 0, enables = 0, disables = 0, awakes = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void Start() override {
    ++starts;
    seen_setup = setup;
  }
};

class PoolTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    qmtest::EngineTest::SetUp();
    E().templates().Register("foe", [](eng::Engine& e) {
      eng::Object* o = e.CreateObject("foe");
      o->AddComponent<Foe>();
      e.CreateObject("eye", &o->transform());
      return o;
    });
  }
  eng::Pools& P() { return E().pools(); }
};

TEST_F(PoolTest, SpawnRecycleListAndCount) {
  P().CreatePool("foe", 3);
  EXPECT_TRUE(P().HasPool("foe"));
  EXPECT_EQ(P().CountPooled("foe"), 3);
  EXPECT_EQ(P().CountLive("foe"), 0);
  EXPECT_EQ(E().Find("foe"), nullptr);  // made inactive

  eng::Object* a = P().Spawn("foe", {1, 2, 0});
  eng::Object* b = P().Spawn("foe", {3, 4, 0});
  eng::Object* c = P().Spawn("foe", {5, 6, 0});
  eng::Object* d = P().Spawn("foe", {7, 8, 0});  // grows the pool
  EXPECT_EQ(P().CountPooled("foe"), 4);
  EXPECT_EQ(P().CountLive("foe"), 4);
  EXPECT_EQ(a->transform().position(), (eng::Vec3{1, 2, 0}));
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(P().TemplateOf(d), "foe");
  EXPECT_TRUE(P().IsPooled(a));

  P().Recycle(b);
  EXPECT_TRUE(P().IsRecycled(b));
  EXPECT_FALSE(P().IsRecycled(a));
  EXPECT_FALSE(b->activeSelf());
  auto live = P().Live("foe");
  EXPECT_EQ(live, (std::vector<eng::Object*>{a, c, d}));
  P().Recycle(b);  // twice: harmless
  EXPECT_EQ(P().CountLive("foe"), 3);

  // The recycled instance comes back; no new one is made.
  eng::Object* again = P().Spawn("foe", {0, 0, 0});
  EXPECT_EQ(again, b);
  EXPECT_EQ(P().CountPooled("foe"), 4);

  P().RecycleAll("foe");
  EXPECT_EQ(P().CountLive("foe"), 0);
  for (eng::Object* o : {a, b, c, d}) EXPECT_TRUE(P().IsRecycled(o));
  EXPECT_EQ(P().CountPooled("foe"), 4);
  EXPECT_EQ(E().FindObjectsOfType<Foe>().size(), 0u);

  // Spawning under a parent places it relative to the parent; recycling returns it to the root.
  eng::Object* parent = E().CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  eng::Object* under = P().Spawn("foe", {1, 0, 0}, &parent->transform());
  EXPECT_EQ(under->transform().position(), (eng::Vec3{11, 0, 0}));
  P().Recycle(under);
  EXPECT_EQ(under->transform().parent(), nullptr);
  EXPECT_EQ(parent->transform().childCount(), 0u);
}

TEST_F(PoolTest, DestroyPoolDestroysEveryInstance) {
  P().CreatePool("foe", 2);
  eng::Handle live = P().Spawn("foe", {0, 0, 0});
  eng::Handle idle = P().Spawn("foe", {0, 0, 0});
  P().Recycle(idle.get());
  size_t before = E().ObjectCount();
  P().DestroyPool("foe");
  EXPECT_FALSE(live);
  EXPECT_FALSE(idle);
  EXPECT_FALSE(P().HasPool("foe"));
  EXPECT_EQ(P().CountPooled("foe"), 0);
  EXPECT_EQ(E().ObjectCount(), before - 4);  // two instances with a child each
  // A fresh spawn makes a new pool.
  EXPECT_NE(P().Spawn("foe", {0, 0, 0}), nullptr);
  EXPECT_EQ(P().CountPooled("foe"), 1);
}

TEST_F(PoolTest, UnknownTemplatesFailLoudly) {
  try {
    P().Spawn("ghost", {0, 0, 0});
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("ghost"), std::string::npos);
  }
  EXPECT_THROW(P().CreatePool("ghost", 1), std::runtime_error);
  EXPECT_THROW(E().templates().Instantiate("ghost"), std::runtime_error);
  EXPECT_FALSE(P().HasPool("ghost"));
  // Recycling something no pool made destroys it (with a warning).
  eng::Handle stray = E().CreateObject("stray");
  P().Recycle(stray.get());
  EXPECT_FALSE(stray);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Warning), 1u);
}

TEST_F(PoolTest, StartRunsAfterTheSetUpCallAndOncePerPooledObject) {
  P().CreatePool("foe", 1);
  eng::Object* o = P().Spawn("foe", {0, 0, 0});
  auto* foe = o->GetComponent<Foe>();
  foe->setup = 7;  // the spawner's set-up call
  EXPECT_EQ(foe->starts, 0);
  Frames(1);
  EXPECT_EQ(foe->starts, 1);
  EXPECT_EQ(foe->seen_setup, 7);
  int enables = foe->enables;
  for (int i = 0; i < 3; ++i) {
    P().Recycle(o);
    Frames(1);
    EXPECT_EQ(P().Spawn("foe", {0, 0, 0}), o);
    foe->setup = 10 + i;
    Frames(1);
  }
  EXPECT_EQ(foe->starts, 1);
  EXPECT_EQ(foe->awakes, 1);
  EXPECT_EQ(foe->enables, enables + 3);

  // Spawned from inside an Update: the set-up right after Spawn still comes before Start, and a
  // new instance gets its own Start.
  struct Spawner : eng::Component {
    Foe* made = nullptr;
    void Update() override {
      if (made) return;
      made = eng::engine().pools().Spawn<Foe>("foe", {0, 0, 0});
      made->setup = 42;
    }
  };
  auto* sp = E().CreateObject("spawner")->AddComponent<Spawner>();
  Frames(2);
  ASSERT_NE(sp->made, nullptr);
  EXPECT_NE(sp->made, foe);
  EXPECT_EQ(sp->made->starts, 1);
  EXPECT_EQ(sp->made->seen_setup, 42);
}

TEST_F(PoolTest, RecycleAllKeepsWhatACallbackSpawnsMeanwhile) {
  struct Respawner : eng::Component {
    bool armed = true;
    void OnDisable() override {
      if (!armed) return;
      armed = false;
      eng::engine().pools().Spawn("foe", {0, 0, 0});
    }
  };
  P().CreatePool("foe", 2);
  eng::Object* a = P().Spawn("foe", {0, 0, 0});
  a->AddComponent<Respawner>();
  P().RecycleAll("foe");
  // The instance spawned by OnDisable is live and listed.
  auto live = P().Live("foe");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_TRUE(live[0]->activeSelf());
  EXPECT_NE(live[0], a);
}

TEST_F(PoolTest, ManyRecyclesKeepTheSpawnOrderAndTheRecycledState) {
  // Enough instances that the holes left by recycling get squeezed out on the way.
  std::vector<eng::Object*> made;
  for (int i = 0; i < 200; ++i) made.push_back(P().Spawn("foe", {static_cast<float>(i), 0, 0}));
  std::vector<eng::Object*> kept;
  for (int i = 0; i < 200; ++i) {
    if (i % 5 == 0) {
      kept.push_back(made[static_cast<size_t>(i)]);
    } else {
      P().Recycle(made[static_cast<size_t>(i)]);
      EXPECT_TRUE(P().IsRecycled(made[static_cast<size_t>(i)]));
    }
  }
  EXPECT_EQ(P().Live("foe"), kept);
  for (eng::Object* o : kept) EXPECT_FALSE(P().IsRecycled(o));
  // A kept one goes, a recycled one comes back at the end of the list.
  P().Recycle(kept[3]);
  eng::Object* back = P().Spawn("foe", {0, 0, 0});
  EXPECT_FALSE(P().IsRecycled(back));
  kept.erase(kept.begin() + 3);
  kept.push_back(back);
  EXPECT_EQ(P().Live("foe"), kept);
  // A live instance destroyed by hand is neither live nor recycled, and recycling it does nothing.
  eng::Object* gone = kept[0];
  E().Destroy(gone);
  P().Recycle(gone);
  EXPECT_FALSE(P().IsRecycled(gone));
  kept.erase(kept.begin());
  EXPECT_EQ(P().Live("foe"), kept);
  EXPECT_EQ(P().CountPooled("foe"), 199);
  P().RecycleAll("foe");
  EXPECT_EQ(P().CountLive("foe"), 0);
  EXPECT_EQ(P().CountPooled("foe"), 199);
}

}  // namespace
