#include "town/npc_logic.h"

#include <vector>

#include "core/qm2.h"
#include "effects/sound_generator.h"

void NpcLogic::NpcInteract() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(96, 1.f, 1.f, 2);
  if (behavior != "ACTION_ONLY" && QM2::vizu_script) {
    const bool player_right = QM2::vizu_script->GetTransform()->position().x > transform().position().x;
    transform().SetLocalScale(player_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  }
  if (using_speech) {
    const std::vector<int> ids = QM2::GIS_ParseIntList(speech_ids);
    if (!ids.empty() && QM2::services.persist_director) {
      const int id = ids[static_cast<size_t>(_next_speech_index) % ids.size()];
      _next_speech_index = (_next_speech_index + 1) % static_cast<int>(ids.size());
      QM2::services.persist_director->StartCommand(id, &transform(), true);
    }
  } else if (!speech_ids.empty() && QM2::services.gis_process_instructions) {
    QM2::services.gis_process_instructions(speech_ids, transform().position());
  }
  if (remove_on_interaction) object()->SetLayer(GL::num_layer_IGNORE);
}
