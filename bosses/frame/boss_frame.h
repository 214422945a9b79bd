#pragma once
// The boss frame: what every boss shares on top of the foe frame. A boss derives through
// `CreatureFoe<Kind, BossFrame>` and so keeps the foe frame's part finding, its final fixed step
// (with the move hooks a boss may fill: before the move, the move's displacement, after the move),
// its traits, its defeat guard and its effect helpers. The boss frame adds:
//
//   - state conventions: `_GoToState` of a boss starts with `_ResetStateClock` (the timer and the
//     step counters to zero); "is it in state X" is `_InState(&Kind::_STATE_X)`; a routine that
//     counts steps raises `_misc_counter` first (`_CountStep`), so "at step n" is the step on which
//     the counter reaches n (the first step of a state is step 1);
//   - delayed calls bound to the boss's object (`_After`): they are cancelled with it;
//   - named boxes: the foe frame binds the first hitbox and hurtbox it finds; a boss carries several,
//     found once by the names of the direct children (`_FindNamedBoxes` at creation) with each
//     box's owner bound to the boss;
//   - health bars: up to three, one per screen slot, each through its own HealthBarHolder, so an exit
//     or an update reaches only a bar this life is showing;
//   - battle flags: "VUDE_BOSS_SAYING" and "fighting_" + the boss's word, written and erased
//     together;
//   - room helpers: map points (GIS vectors), the room's script packs, named objects, the live
//     objects of a template;
//   - the move-pool shuffle.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "foes/frame/foe_frame.h"
#include "foes/frame/health_bar_holder.h"

class BossFrame : public FoeFrame {
 public:
  static constexpr int kHealthBarSlots = 3;
  static constexpr const char* kBossSayingFlag = "VUDE_BOSS_SAYING";

  // The named boxes found at creation (by child name).
  Hitbox* NamedHitbox(std::string_view name) const;
  Hurtbox* NamedHurtbox(std::string_view name) const;
  // The holder of a health bar slot (0 to 2); another slot throws std::out_of_range naming it.
  HealthBarHolder& HealthBar(int slot);
  const HealthBarHolder& HealthBar(int slot) const;

  // The flag a boss's word names ("fighting_" + word).
  static std::string FightingFlag(std::string_view boss_word) { return "fighting_" + std::string(boss_word); }

  // ---- health bars ----
  // A bar in the slot (0 to 2), taken from the spawn hub with its colour (six-digit hex), start
  // fraction, the juicy entrance and the first-generation look.
  void _ShowHealthBar(int slot, const std::string& color, float start_fraction, bool juicy_entrance,
                      bool first_gen_style);
  // The new health on every bar shown.
  void _UpdateHealthBars(int hp, int max_hp, bool flash);
  // The bar of the slot leaves (only when one is shown) and is forgotten.
  void _ExitHealthBar(int slot);
  // Every bar is forgotten without being touched (a pooled boss's new life).
  void _ForgetHealthBars();

  // ---- battle flags ----
  void _WriteBattleFlags(std::string_view boss_word) const;
  void _EraseBattleFlags(std::string_view boss_word) const;

  // ---- room helpers ----
  // A map point in a form the GIS vector reader takes ("tmx(55.5/45)", "vec3(1/2/0)"); bad text
  // throws the reader's error.
  static eng::Vec3 MapPoint(std::string_view text);
  // The room's script pack n (empty without a level builder); an index outside the packs throws
  // std::out_of_range naming it.
  static std::string ScriptPack(int n);
  // The object the director knows by that name, or none.
  static eng::Transform* NamedObject(const std::string& name);
  // The live objects of a template in the pool's order (none for a template never loaded).
  static std::vector<eng::Object*> LiveObjects(std::string_view template_name);
  // Runs a GIS text at a point.
  static void RunGis(const std::string& text, eng::Vec3 at);

  // For each index i, entry i swaps with an entry chosen uniformly from the whole list (not the
  // unbiased shuffle: the move pools were tuned with this one).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[eng::engine().random().Range(0, n)]);
  }

 protected:
  explicit BossFrame(const FoeTraits& traits) : FoeFrame(traits) {}

  // ---- state conventions ----
  void _ResetStateClock() {
    _wait_time = 0;
    _misc_counter = 0;
  }
  // Raises the step counter and answers its new value.
  int _CountStep() { return ++_misc_counter; }
  // A delayed call bound to the boss's object.
  void _After(float seconds, std::function<void()> call);

  // ---- named boxes ----
  // Walks the direct children: every child whose name is in the lists has its box bound to the boss
  // (children with other names are skipped; a name the template lacks stays unset).
  void _FindNamedBoxes(const std::vector<std::string>& hitbox_names,
                       const std::vector<std::string>& hurtbox_names);

 private:
  std::unordered_map<std::string, Hitbox*> _named_hitboxes;
  std::unordered_map<std::string, Hurtbox*> _named_hurtboxes;
  std::array<HealthBarHolder, kHealthBarSlots> _bars{};
};
