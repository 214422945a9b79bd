// The boss frame: named boxes, health bars, battle flags and room helpers.
#include "bosses/frame/boss_frame.h"

#include <stdexcept>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"

Hitbox* BossFrame::NamedHitbox(std::string_view name) const {
  auto it = _named_hitboxes.find(std::string(name));
  return it == _named_hitboxes.end() ? nullptr : it->second;
}

Hurtbox* BossFrame::NamedHurtbox(std::string_view name) const {
  auto it = _named_hurtboxes.find(std::string(name));
  return it == _named_hurtboxes.end() ? nullptr : it->second;
}

HealthBarHolder& BossFrame::HealthBar(int slot) {
  if (slot < 0 || slot >= kHealthBarSlots)
    throw std::out_of_range("A boss shows health bars in slots 0 to 2. Culprit: " + std::to_string(slot));
  return _bars[static_cast<size_t>(slot)];
}

const HealthBarHolder& BossFrame::HealthBar(int slot) const {
  return const_cast<BossFrame*>(this)->HealthBar(slot);
}

eng::Vec3 BossFrame::MapPoint(std::string_view text) { return QM2::GIS_ParseVec(text); }

std::string BossFrame::ScriptPack(int n) {
  if (n < 0 || n >= static_cast<int>(LevelBuildLogic::kScriptPacks))
    throw std::out_of_range("A room has script packs 0 to " +
                            std::to_string(LevelBuildLogic::kScriptPacks - 1) +
                            ". Culprit: " + std::to_string(n));
  return QM2::level_builder ? QM2::level_builder->_GIS_PAK_instruction_map[static_cast<size_t>(n)] : "";
}

eng::Transform* BossFrame::NamedObject(const std::string& name) {
  const auto* names = QM2::services.director_names;
  if (!names) return nullptr;
  auto it = names->find(name);
  return it == names->end() ? nullptr : it->second;
}

std::vector<eng::Object*> BossFrame::LiveObjects(std::string_view template_name) {
  return eng::engine().pools().Live(template_name);
}

void BossFrame::RunGis(const std::string& text, eng::Vec3 at) {
  GisInterpreter::GIS_ProcessInstructions(text, at);
}

void BossFrame::_After(float seconds, std::function<void()> call) {
  eng::engine().tweens().DelayedCall(seconds, std::move(call), gameObject());
}

void BossFrame::_FindNamedBoxes(const std::vector<std::string>& hitbox_names,
                                const std::vector<std::string>& hurtbox_names) {
  auto named = [](const std::vector<std::string>& names, const std::string& n) {
    for (const std::string& s : names)
      if (s == n) return true;
    return false;
  };
  for (eng::Transform* child : _transform->children()) {
    const std::string& n = child->object()->name();
    if (named(hitbox_names, n)) {
      if (auto* box = child->object()->GetComponent<Hitbox>()) {
        box->SetLogicHolder(_transform);
        _named_hitboxes[n] = box;
      }
    } else if (named(hurtbox_names, n)) {
      if (auto* box = child->object()->GetComponent<Hurtbox>()) {
        box->SetLogicHolder(_transform);
        _named_hurtboxes[n] = box;
      }
    }
  }
}

void BossFrame::_ShowHealthBar(int slot, const std::string& color, float start_fraction, bool juicy_entrance,
                               bool first_gen_style) {
  HealthBar(slot).Show(slot, color, start_fraction, juicy_entrance, first_gen_style);
}

void BossFrame::_UpdateHealthBars(int hp, int max_hp, bool flash) {
  for (HealthBarHolder& bar : _bars) bar.Update(hp, max_hp, flash);
}

void BossFrame::_ExitHealthBar(int slot) { HealthBar(slot).Exit(); }

void BossFrame::_ForgetHealthBars() {
  for (HealthBarHolder& bar : _bars) bar.Forget();
}

void BossFrame::_WriteBattleFlags(std::string_view boss_word) const {
  if (!QM2::save_file) return;
  QM2::save_file->OC_Write(kBossSayingFlag);
  QM2::save_file->OC_Write(FightingFlag(boss_word));
}

void BossFrame::_EraseBattleFlags(std::string_view boss_word) const {
  if (!QM2::save_file) return;
  QM2::save_file->OC_Erase(kBossSayingFlag);
  QM2::save_file->OC_Erase(FightingFlag(boss_word));
}
