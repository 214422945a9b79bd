// The boss frame: named boxes, health bars, battle flags and room helpers.
#include "bosses/frame/boss_frame.h"

#include <stdexcept>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"

// Finds only boxes that _FindNamedBoxes has registered, by exact name. A name that was not listed,
// or whose child lacked the component, gives null, so callers must check.
Hitbox* BossFrame::NamedHitbox(std::string_view name) const {
  auto it = _named_hitboxes.find(std::string(name));
  return it == _named_hitboxes.end() ? nullptr : it->second;
}

Hurtbox* BossFrame::NamedHurtbox(std::string_view name) const {
  auto it = _named_hurtboxes.find(std::string(name));
  return it == _named_hurtboxes.end() ? nullptr : it->second;
}

HealthBarHolder& BossFrame::HealthBar(int slot) {
  // A wrong slot throws instead of returning null, so the other health bar methods that take a
  // slot need no check of their own.
  if (slot < 0 || slot >= kHealthBarSlots)
    throw std::out_of_range("A boss shows health bars in slots 0 to 2. Culprit: " + std::to_string(slot));
  return _bars[static_cast<size_t>(slot)];
}

const HealthBarHolder& BossFrame::HealthBar(int slot) const {
  // Casting const away is sound here because the other overload only checks the slot and picks the
  // element; it changes nothing, and the result is const again.
  return const_cast<BossFrame*>(this)->HealthBar(slot);
}

eng::Vec3 BossFrame::MapPoint(std::string_view text) { return QM2::GIS_ParseVec(text); }

std::string BossFrame::ScriptPack(int n) {
  // The range is checked before the level builder, so a bad number throws even when no level is
  // loaded. The cast to int keeps the comparison signed.
  if (n < 0 || n >= static_cast<int>(LevelBuildLogic::kScriptPacks))
    throw std::out_of_range("A room has script packs 0 to " +
                            std::to_string(LevelBuildLogic::kScriptPacks - 1) +
                            ". Culprit: " + std::to_string(n));
  // With no level builder the script is an empty string.
  return QM2::level_builder ? QM2::level_builder->_GIS_PAK_instruction_map[static_cast<size_t>(n)] : "";
}

eng::Transform* BossFrame::NamedObject(const std::string& name) {
  const auto* names = QM2::services.director_names;
  // A missing name table and an unknown name both give null, which lets a room leave out optional
  // objects as long as the caller checks.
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

namespace {

// The object and every object under it, depth first.
void ForEachInHierarchy(eng::Transform* t, const std::function<void(eng::Transform*)>& visit) {
  visit(t);
  for (eng::Transform* child : t->children()) ForEachInHierarchy(child, visit);
}

}  // namespace

void BossFrame::_BeginLife() {
  _BeginSetUp();
  eng::Tweens& tweens = eng::engine().tweens();
  ForEachInHierarchy(&transform(), [&tweens](eng::Transform* t) {
    // The whole hierarchy is covered because effects also run on child sprites, not just on the
    // boss's own object.
    tweens.CancelAll(t->object());
    if (QM2::juicer) QM2::juicer->StopTransformEffectsOn(t);
  });
  // The new number also silences callbacks the cancelling above does not reach, such as those from
  // _AfterUnbound, which are tied to no object.
  ++_life;
}

std::function<void()> BossFrame::_ThisLife(std::function<void()> call) {
  eng::Ref<BossFrame> self(this);
  // The number is copied when the callback is made. A call scheduled in life 3 finds 4 after the
  // next set-up and does nothing, even though the pooled object is the same one.
  const int life = _life;
  return [self, life, call = std::move(call)] {
    BossFrame* boss = self.get();
    // Three things are checked: the boss still exists, it is in the same life, and there is a
    // function to call.
    if (boss && boss->_life == life && call) call();
  };
}

void BossFrame::_After(float seconds, std::function<void()> call) {
  // Tied to the boss's object as well as to its life.
  eng::engine().tweens().DelayedCall(seconds, _ThisLife(std::move(call)), gameObject());
}

void BossFrame::_AfterUnbound(float seconds, std::function<void()> call) {
  // No object is passed, so cancelling the tweens on the boss's object does not drop this call.
  // The life check inside still decides whether it has any effect.
  eng::engine().tweens().DelayedCall(seconds, _ThisLife(std::move(call)));
}

void BossFrame::_FindNamedBoxes(const std::vector<std::string>& hitbox_names,
                                const std::vector<std::string>& hurtbox_names) {
  auto named = [](const std::vector<std::string>& names, const std::string& n) {
    for (const std::string& s : names)
      if (s == n) return true;
    return false;
  };
  // Looks at direct children only; a box nested deeper must be found by the boss itself. If two
  // children share a name, the later one replaces the earlier in the map.
  for (eng::Transform* child : _transform->children()) {
    const std::string& n = child->object()->name();
    if (named(hitbox_names, n)) {
      if (auto* box = child->object()->GetComponent<Hitbox>()) {
        // Makes the boss the box's logic holder, although the box sits on a child object.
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
  // Gives every bar the same values. A boss whose bars show different things, such as hp and a
  // shield, must update each slot through HealthBar instead.
  for (HealthBarHolder& bar : _bars) bar.Update(hp, max_hp, flash);
}

void BossFrame::_ExitHealthBar(int slot) { HealthBar(slot).Exit(); }

void BossFrame::_ForgetHealthBars() {
  for (HealthBarHolder& bar : _bars) bar.Forget();
}

void BossFrame::_WriteBattleFlags(std::string_view boss_word) const {
  if (!QM2::save_file) return;
  // Two flags are written: one shared by all bosses and one built from the boss's word.
  // _EraseBattleFlags must get the same word, or the second flag stays in the save.
  QM2::save_file->OC_Write(kBossSayingFlag);
  QM2::save_file->OC_Write(FightingFlag(boss_word));
}

void BossFrame::_EraseBattleFlags(std::string_view boss_word) const {
  if (!QM2::save_file) return;
  QM2::save_file->OC_Erase(kBossSayingFlag);
  QM2::save_file->OC_Erase(FightingFlag(boss_word));
}

// ---- effects ----

void BossFrame::_SpriteShake(float duration, float intensity, int xy_x_y, bool slow,
                             bool time_dependent) const {
  // Like the other sprite effects below, this does nothing when the effects engine or the sprite
  // is missing, so callers need no checks.
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, duration, intensity, xy_x_y, slow,
                                 eng::Ease::Linear, nullptr, 0, time_dependent);
}

void BossFrame::_SpriteShakeZero(float duration, float intensity) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeZero(&_sprite->transform(), duration, intensity, eng::Ease::Linear, nullptr);
}

void BossFrame::_Wobble(float duration, float stretch, int iterations) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), duration, stretch, iterations, eng::Ease::Linear,
                                   nullptr, 0);
}

void BossFrame::_WobbleAround(eng::Vec3 base_scale, float duration, float stretch, int iterations, int xy_x_y,
                              eng::Transform* target) const {
  // With no target given, the boss's own sprite is used. If that is missing too, the target stays
  // null and the next test skips the effect.
  if (!target && _sprite) target = &_sprite->transform();
  if (QM2::juicer && target)
    QM2::juicer->J_ScaleSineWobbleAdvanced(target, base_scale, duration, stretch, iterations, xy_x_y, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
}

void BossFrame::_RockSprite(float duration, float degrees, int iterations, bool clockwise) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_RotateSineWobble(&_sprite->transform(), duration, degrees, iterations, clockwise,
                                    eng::Ease::Linear, nullptr, 0);
}

void BossFrame::_FlashSprite(eng::Color flash, eng::Color restore, float duration, int interval_frames,
                             bool palette) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_BCFlashAdvanced(_sprite, palette, flash, restore, duration, interval_frames,
                                   eng::Ease::Linear, nullptr, true);
}

void BossFrame::_CameraShake(float duration, float intensity, int interval, int axis_xy_x_y) {
  if (QM2::camera_control)
    QM2::camera_control->ActionShake(duration, intensity, interval, axis_xy_x_y, false);
}

void BossFrame::_BorrowHitbox(std::string_view attack_key, float duration, bool use_box, eng::Vec3 at,
                              eng::Vec2 size, bool owned, std::optional<float> knock_angle) const {
  if (!QM2::item_gen) return;
  // A local copy, so the changed angle below applies to this one box and not to the attack's
  // record.
  Hitbox_AttackStat stats = _AttackRecord(attack_key);
  // The angle is optional so that 0 can be asked for as a real angle, distinct from keeping the
  // recorded one.
  if (knock_angle) stats.knock_back_angle = *knock_angle;
  QM2::item_gen->BorrowHitbox(duration, use_box, at, size, stats, owned ? _transform : nullptr,
                              Hitbox::TEAM_ORIENTATION::ENEMY, 0);
}

ProjectileLogic* BossFrame::_Projectile(ProjectileLogic::PROJECTILE_TYPE kind, eng::Vec3 at,
                                        ProjectileLogic::PROJECTILE_MOVE movement, eng::Vec2 velocity,
                                        float knock_angle, float sprite_angle, float gravity, bool face_right,
                                        float rotate_each_frame) {
  if (!QM2::item_gen) return nullptr;
  ProjectileLogic* p = QM2::item_gen->SummonProjectile(at);
  // Null comes back when there is no item generator or it supplies no projectile, so callers must
  // check before using the result.
  if (!p) return nullptr;
  return p->SetProjectileType(kind, nullptr)
      ->SetMovement(movement, velocity, knock_angle, sprite_angle, gravity, face_right, rotate_each_frame, 0);
}

void BossFrame::_GlobalSfx(const std::string& name, float volume, float pitch, int source) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx(name, volume, pitch, source);
}

void BossFrame::_Music(const std::string& name, float goal_volume, float rate, bool restart) {
  // The last argument is fixed at false; a boss that needs another value has to call the sound
  // generator directly.
  if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume(name, goal_volume, rate, restart, false);
}
