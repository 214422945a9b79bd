#pragma once
// The computer's arena "demo_super_comp" for the shock panel's and the computer's tests: the room
// opened with the hero by the door in god mode, the boss and its panels, the borrowed hitboxes that
// appear step by step, and the sounds played.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bosses/first_gen/super_comp_logic.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"

namespace supercomptest {

class SuperCompRoom : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kDoor{8, 91, 0};
  bool Arena() {
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open("demo_super_comp")) return false;
    PlayerAt(kDoor);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    boss = leveltest::Only<SuperCompLogic>();
    return boss != nullptr;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  // One fixed step; the hitboxes borrowed on it are added to `borrowed`.
  void Step() {
    Frames(1, 0.02f);
    std::set<eng::Object*> now;
    if (QM2::item_gen)
      for (eng::Object* o : eng::engine().pools().Live(QM2::item_gen->borrowed_hitbox_template))
        now.insert(o);
    for (eng::Object* o : now)
      if (!seen_.contains(o)) borrowed.push_back(o->GetComponent<Hitbox>()->attack_stats);
    seen_ = std::move(now);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  static int Plays(const std::string& name) {
    const auto& plays = qmtest::SfxPlays();
    return static_cast<int>(std::count_if(
        plays.begin(), plays.end(), [&](const qmtest::SfxPlay& p) { return !p.common && p.name == name; }));
  }
  ShockPanelLogic* Panel(int i) const { return boss->shock_panels.at(static_cast<size_t>(i)); }

  SuperCompLogic* boss = nullptr;
  std::vector<Hitbox_AttackStat> borrowed;

 private:
  std::set<eng::Object*> seen_;
};

}  // namespace supercomptest
