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
//   - the move-pool shuffle;
//   - lives: a pooled boss lives once per placement. Its set-up starts with `_BeginLife`, which
//     stops the tweens, juice effects and delayed calls an earlier life left on the boss's object
//     and every object under it, and counts a new life. Work a boss schedules, bound to its object
//     (`_After`) or not (`_AfterUnbound`, `_ThisLife` around any callback it hands a service), acts
//     only in the life it was made in; within a life nothing changes (an unbound call still outlives
//     state changes, as the fights expect);
//   - the state entry's reset: `_ResetStateClock` zeroes the timer and the step counter and then
//     calls `_OnStateClockReset`, where a boss resets its own fields (the slime its horizontal
//     speed, the queen her effect counter and her animator's speed) on every state change;
//   - a routine installed without a state entry (`_InstallRoutine`): the routine becomes current
//     and nothing else happens (no reset, no entry work), for moves that take over from a state
//     without leaving it (the queen's travel).
//
// The fixed step is the foe frame's: a boss without a mover leaves `uses_mover` false in its traits
// (the queen sets her position herself); one that hangs in the air switches the move off for those
// steps through `_MoverRuns` (the matriarch during an air throw) or gravity through `_AddsGravity`.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "foes/frame/foe_frame.h"
#include "foes/frame/health_bar_holder.h"
#include "physics_combat/projectile_logic.h"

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

  // The current life's number: 0 before the first set-up, raised by every set-up's `_BeginLife`.
  int Life() const { return _life; }

  // The flag a boss's word names ("fighting_" + word).
  static std::string FightingFlag(std::string_view boss_word) { return "fighting_" + std::string(boss_word); }

  // ---- lives (called by the bosses' set-ups and by the work they schedule) ----
  // The first step of every set-up: the foe frame's `_BeginSetUp` (the last defeat forgotten), then
  // every tween and delayed call whose target or holder is the boss's object or an object under it
  // is cancelled (without its completion), the juice effects on those objects are force-quit, and a
  // new life begins, so that work scheduled in an earlier life no longer acts.
  void _BeginLife();
  // The call, made to act only while this boss is in the life it was made in (and still exists);
  // hand it to a service as a tween's or an effect's completion.
  std::function<void()> _ThisLife(std::function<void()> call);
  // A delayed call bound to the boss's object (cancelled with it, and by the next set-up); it acts
  // only in this life.
  void _After(float seconds, std::function<void()> call);
  // A delayed call bound to no object: it outlives cancellations on the boss's object and state
  // changes, but acts only in this life.
  void _AfterUnbound(float seconds, std::function<void()> call);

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

  // ---- effects on the boss's sprite and the camera (nothing without the service) ----
  // Shake of the sprite around (0, 0, 0): both axes (xy_x_y 0), x only (1) or y only (2); slow steps
  // when `slow`; on game time unless `time_dependent` is false.
  void _SpriteShake(float duration, float intensity, int xy_x_y = 0, bool slow = false,
                    bool time_dependent = true) const;
  // The plain shake around zero (J_ShakeZero).
  void _SpriteShakeZero(float duration, float intensity) const;
  // Squash and stretch of the sprite around (1, 1, 1), linear.
  void _Wobble(float duration, float stretch, int iterations) const;
  // Squash and stretch of `target` (the sprite's object by default) around the base scale, both axes
  // unless `xy_x_y` says otherwise, converging to zero, linear.
  void _WobbleAround(eng::Vec3 base_scale, float duration, float stretch, int iterations, int xy_x_y = 0,
                     eng::Transform* target = nullptr) const;
  // Rocking of the sprite about z (degrees), linear.
  void _RockSprite(float duration, float degrees, int iterations, bool clockwise) const;
  // The sprite flashes between the two colours every `interval_frames` steps, ending on `restore`
  // (`palette`: through the palette swap instead of the tint).
  void _FlashSprite(eng::Color flash, eng::Color restore, float duration, int interval_frames,
                    bool palette = false) const;
  // The camera shakes (not a player shake): both axes (0), x only (1), y only (2).
  static void _CameraShake(float duration, float intensity, int interval, int axis_xy_x_y = 0);
  // A borrowed one-off hitbox with a copy of the attack record (the knock angle replaced when given),
  // team ENEMY, held by the boss when `owned`.
  void _BorrowHitbox(std::string_view attack_key, float duration, bool use_box, eng::Vec3 at, eng::Vec2 size,
                     bool owned, std::optional<float> knock_angle = std::nullopt) const;
  // A projectile of the kind from the point, no owner, with SetMovement's arguments; null without
  // a spawn hub.
  static ProjectileLogic* _Projectile(ProjectileLogic::PROJECTILE_TYPE kind, eng::Vec3 at,
                                      ProjectileLogic::PROJECTILE_MOVE movement, eng::Vec2 velocity,
                                      float knock_angle, float sprite_angle, float gravity, bool face_right,
                                      float rotate_each_frame);
  // A sound heard everywhere in the room, whatever the camera's place (from `source`, 2 by default).
  static void _GlobalSfx(const std::string& name, float volume, float pitch, int source = 2);
  // Music to a goal volume (SoundGenerator::AdjustMusicVolume).
  static void _Music(const std::string& name, float goal_volume, float rate, bool restart);

  // For each index i, entry i swaps with an entry chosen uniformly from the whole list (not the
  // unbiased shuffle: the move pools were tuned with this one).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[eng::engine().random().Range(0, n)]);
  }
  // The next move of a bag: an empty bag is refilled with the first `count` entries of `list`
  // and shuffled, then its front entry is taken out.
  template <class T, class List>
  static T DrawFromBag(std::vector<T>& bag, const List& list, int count) {
    if (bag.empty()) {
      for (int i = 0; i < count; ++i) bag.push_back(list[static_cast<size_t>(i)]);
      Shuffle(bag);
    }
    const T next = bag.front();
    bag.erase(bag.begin());
    return next;
  }

 protected:
  explicit BossFrame(const FoeTraits& traits) : FoeFrame(traits) {}

  // ---- state conventions ----
  // The reset every state entry starts with: timer and step counter to zero, then the boss's own
  // fields through `_OnStateClockReset`.
  void _ResetStateClock() {
    _wait_time = 0;
    _misc_counter = 0;
    _OnStateClockReset();
  }
  // The boss's own part of the state entry's reset (nothing unless the boss says otherwise).
  virtual void _OnStateClockReset() {}
  // Raises the step counter and answers its new value.
  int _CountStep() { return ++_misc_counter; }
  // Makes `routine` the current state routine without a state entry: no reset, no entry work, the
  // enumerated state kept. `Kind` is the boss class (deduced from the routine).
  template <class Kind>
  void _InstallRoutine(void (Kind::*routine)()) {
    static_cast<Kind*>(this)->StateFn = routine;
  }

  // ---- named boxes ----
  // Walks the direct children: every child whose name is in the lists has its box bound to the boss
  // (children with other names are skipped; a name the template lacks stays unset).
  void _FindNamedBoxes(const std::vector<std::string>& hitbox_names,
                       const std::vector<std::string>& hurtbox_names);

 private:
  std::unordered_map<std::string, Hitbox*> _named_hitboxes;
  std::unordered_map<std::string, Hurtbox*> _named_hurtboxes;
  std::array<HealthBarHolder, kHealthBarSlots> _bars{};
  int _life = 0;
};
