#pragma once
// The hero with a tool in its slot, standing in the first demo room: the tool made the item in use,
// plenty of stamina, the shots of a kind, and the sounds that played.
#include <cmath>
#include <vector>

#include "core/gl.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {

class ToolsTest : public HeroTest {
 protected:
  using PT = ProjectileLogic::PROJECTILE_TYPE;

  void SetUp() override {
    HeroTest::SetUp();
    ASSERT_NE(hero->_mover2, nullptr);
    StepUntil([&] { return hero->_mover2->collision_info.below; }, 120);
    Stats().max_stamina = Stats().stamina = 300.f;
    qmtest::ClearSfxPlays();
  }

  // Puts the tool in the slot and makes it the item in use, as the tool button's action does.
  void Equip(int tool) {
    QM2::save_file->tool_hud_ID = tool;
    QM2::save_file->gales_using_item_ID = tool;
  }
  void Enter(VS state, int tool) {
    Equip(tool);
    hero->_GoToState(state, 0.f);
  }

  // Live projectiles of the kind, in the order they left.
  std::vector<ProjectileLogic*> Shots(PT type) {
    std::vector<ProjectileLogic*> out;
    for (eng::Object* o : E().pools().Live(QM2::item_gen->projectile_template))
      if (auto* p = o->GetComponent<ProjectileLogic>(); p && !p->_cleaned_up && p->projectile_type == type)
        out.push_back(p);
    return out;
  }
  // The direction of a shot's velocity in degrees.
  static float Heading(const ProjectileLogic* p) {
    return std::atan2(p->_velocity.y, p->_velocity.x) * 57.29578f;
  }

  // Plays of a common sound slot (global ones on the source given, else any).
  std::vector<qmtest::SfxPlay> Plays(int slot, int src = -2) const {
    std::vector<qmtest::SfxPlay> out;
    for (const auto& p : qmtest::SfxPlays())
      if (p.common && p.slot == slot && (src == -2 || p.src_index == src)) out.push_back(p);
    return out;
  }
};

}  // namespace qmtest
