#pragma once
// The whole main scene on a fresh engine and an empty hub: the level builder opens the title room
// when it starts, and that load settles before the test begins. `Arrive` then changes rooms the
// way the game does, faded, at an arrival door.
#include <gtest/gtest.h>

#include <string>

#include "core/qm2.h"
#include "level/level_build_logic.h"
#include "player/vizu_logic_one.h"
#include "script/director_logic.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/main_scene_stage.h"

namespace qmtest {

class MainSceneTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    ASSERT_TRUE(StartMainScene(E(), 5, [this] {
      player = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
      if (player) BeforeTitleSettles();
    }));
    ASSERT_NE(player, nullptr);
  }
  // Runs between building the scene and the title room's first frames.
  virtual void BeforeTitleSettles() {}

  // Changes to `room` at arrival point `door` behind a short fade; true once it is built.
  bool Arrive(const std::string& room, int door = 9000) {
    QM2::LoadLevel(room, door, {}, false, 0.2f, false, false);
    return RunUntilBuilt(room);
  }
  bool RunUntilBuilt(const std::string& room) {
    return E().RunUntil([&] { return !QM2::level_load_in_progress && LevelBuildLogic::level_name == room; },
                        900);
  }

  // The component T of the room object the level named `name` (nullptr if none).
  template <class T>
  T* Named(const std::string& name) {
    auto& names = QM2::director->name_transform_map;
    auto it = names.find(name);
    return it == names.end() ? nullptr : it->second->object()->GetComponent<T>();
  }

  VizuLogicOne* player = nullptr;
};

}  // namespace qmtest
