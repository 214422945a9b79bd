/*
 * Passes a foe's health to at most one pooled bar: Show ends the held bar before it asks for
 * another, Update feeds it, and Exit lets it go.
 */
#include "foes/frame/health_bar_holder.h"

#include "core/qm2.h"
#include "physics_combat/combat_services.h"
#include "physics_combat/item_generator.h"

void HealthBarHolder::Show(int slot_position, const std::string& health_bar_color, float start_health_percentage,
                           bool extra_juicy_entrance, bool use_qm1_hud) {
  Exit();
  if (!QM2::item_gen) return;
  bar_ = QM2::item_gen->GetEnemyHealthBar(slot_position, health_bar_color, start_health_percentage,
                                          extra_juicy_entrance, use_qm1_hud);
}

void HealthBarHolder::Update(int hp, int max_hp, bool flash) {
  if (bar_ && max_hp > 0) bar_->UpdateHealth(hp, max_hp, flash);
}

void HealthBarHolder::Exit() {
  if (!bar_) return;
  // The field is emptied before the bar is called, so the holder already counts as empty while the
  // bar exits.
  IEnemyHealthHud* bar = bar_;
  bar_ = nullptr;
  bar->Exit();
}
