#pragma once
// A stage for the director's script actions in the main scene: a flat floor with the town character
// "bob" standing on it, and the hero.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/db.h"
#include "engine/render/animator.h"
#include "script/director_logic.h"
#include "tests/app/placed_scene.h"
#include "town/npc_logic.h"

namespace apptest {

class ScriptStageTest : public PlacedSceneTest {
 protected:
  void SetUp() override {
    PlacedSceneTest::SetUp();
    // A flat floor along row 6; bob stands on it at column 8.
    Write("stage", CharacterStageXml("name=bob;voice=man,0.9"));
    ASSERT_TRUE(Open("stage")) << AllErrors();
    director = QM2::director;
    ASSERT_NE(director, nullptr);
    npc = Only<NpcLogic>();
    ASSERT_NE(npc, nullptr) << AllErrors();
    ASSERT_EQ(director->name_transform_map.count("bob"), 1u);
    // bob drops onto the floor.
    director->_HandleSA_Ground({"GROUND_NPC", "bob"}, false);
    ASSERT_GT(SecondsUntilFinished(director->_blocking_actions[0]), 0) << AllErrors();
    ASSERT_TRUE(director->_BlockingActionsAreDone());
    saved_lines_ = DB::lines;
  }
  void TearDown() override {
    DB::lines = saved_lines_;
    PlacedSceneTest::TearDown();
  }
  // Appends a line record (code "||||" text); its index.
  static int AddLine(const std::string& record) {
    DB::lines.emplace_back(record);
    return static_cast<int>(DB::lines.size()) - 1;
  }
  // Fixed steps of 0.02 s, one a frame.
  void Steps(int n) { Frames(n, 0.02f); }
  // Steps until the action is finished; the seconds it took (-1 if it never finished).
  float SecondsUntilFinished(IScriptAction* action, int max_steps = 1000) {
    for (int i = 0; i <= max_steps; ++i) {
      if (action->GetStatus() == ScriptActionStatus::FINISHED) return i * 0.02f;
      Steps(1);
    }
    return -1;
  }
  float BobX() const { return npc->transform().position().x; }
  bool BobFacesRight() const { return npc->transform().localScale().x > 0; }
  // The state number bob's animator was set to.
  int Anim() const { return npc->_anim ? npc->_anim->GetInteger(GL::anim) : -100; }
  int Filled(const std::array<IScriptAction*, DirectorLogic::kMaxScriptActions>& queue) const {
    int n = 0;
    for (IScriptAction* a : queue) n += a != nullptr;
    return n;
  }

  DirectorLogic* director = nullptr;
  NpcLogic* npc = nullptr;
  std::vector<std::optional<std::string>> saved_lines_;
};

}  // namespace apptest
