#pragma once
// What the computer bosses share beside their shock panels: the head animation (a pivot gliding to
// posed goals, an idle bob or circle of the skull, an eye that turns or spins), the flip-platform
// sequence of the floor denial, the close-range guard, the shield-and-skull intake and the count and
// dismissal of the machines they summon. Each boss keeps its own numbers (pose table, patterns, ids,
// shield points) and hands them in.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/attack_records.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ShockPanelLogic;
namespace eng {
class SpriteRenderer;
}

namespace computer_arena {

// ---- the panels ----
// The panels under `root` in their order (children of the root that carry a ShockPanelLogic). A row
// shorter than `least` fails: the converge pattern orders panels from both ends, four deep. Culprit:
// the count.
std::vector<ShockPanelLogic*> FindPanels(eng::Transform& root, int least);

// ---- machines ----
inline constexpr const char* kRobotFlyerTemplate = "EnemyRobotFlyer";
inline constexpr const char* kTurretTemplate = "EnemyTurret";
// Live robot flyers and turrets, a template counted only once the room has loaded it.
int CountBots();
// Nothing with no machine out; otherwise every live turret is switched off, the robot flyers are
// told 66 ("send_message_all") and "turret_off" plays at `at`.
void DesummonBots(eng::Vec3 at);
// Every live turret switched off and the robot flyers told 66, whatever the count (no sound).
void DismissMachines();

// ---- the flip platforms of the floor denial ----
// A pattern is comma-separated groups; each character of a group is the puzzle id of one platform.
struct PlatformSequence {
  std::string pattern;
  int index = -1;       // the last group turned on
  bool advance = true;  // the next move turns a group on (else the previous group off)
  float timer = 0;      // the next move comes when it rises above 0
  float advance_wait = -1.25f, retract_wait = -1;

  int Groups() const;
  std::string Group(int i) const;
  void Start(const std::string& pattern_text);
  // One move: advance (a group past the last does nothing, the flag stays) or retract.
  void Toggle(eng::Vec3 at);
  // The clock: on reaching above 0 one move and the wait for the next.
  void Step(float dt, eng::Vec3 at);
};
// Every id in [first, last] on or off, with the switch sound (pitch 1.2 on, 0.95 off).
void FlipAll(int first, int last, bool turn_on, eng::Vec3 at);
// One group's ids on or off, with the switch sound.
void FlipGroup(const std::string& group, bool turn_on, eng::Vec3 at);

// ---- the close-range guard ----
// The player inside (x + near_x … x + far_x, y ± half_height) of the boss's point (the x offsets
// already signed to the boss's side).
bool PlayerInBox(eng::Vec3 boss, float near_x, float far_x, float half_height);

// ---- the shield-and-skull intake ----
// An attack whose only effect is WIND_PUSH does nothing to a computer.
bool IsWindOnly(const Hurtbox_AttackResult& r);
// Shield points a hit takes: 1, or `late_points` once the shield has broken `late_after` times.
int ShieldLoss(int times_broke, int late_after, int late_points);
// A bomb on the skull counts double (written into the result); answers whether it was one.
bool DoubleBombDamage(Hurtbox_AttackResult& r);
// A knock-back of at least 11 shakes the skull long.
bool LongShake(const Hurtbox_AttackResult& r);

// ---- the head ----
struct HeadPose {
  bool keep_all = false;  // only the idle goal changes (the other fields are not read)
  bool circular = false;
  eng::Vec3 position{};
  float head = 0, eye = 0;
  bool spinning = false;
  float idle = 0, add = 0, step = 0.1f;
  bool set_rotation_now = false;  // the pivot's rotation jumps to `head` at once
  float shake_seconds = 0;        // a skull shake at 0.0625 with the pose
};

struct Head {
  eng::Transform* pivot = nullptr;
  eng::Transform* skull = nullptr;
  eng::Transform* eye = nullptr;
  float _minor_multiplier = 0, _goal_minor_mulplier = 0;
  float _minor_head_anim_timer = 0, _minor_head_rotate_timer = 0, _minor_head_add_spd = 0;
  bool _use_circular_motion = false;
  float _major_head_lerp_step = 0.1f;
  eng::Vec3 _goal_head_position{};
  float _goal_head_rotation = 0, _goal_eye_rotation = 0;
  bool _eyes_spinning = false;

  void Pose(const HeadPose& pose);
  // The per-step update; `eye_free` false leaves the eye to the caller.
  void Step(float dt, bool eye_free);
};

// ---- the scripted death ----
// Bombs burst about the boss at a quickening rate from the first cry on; the white cover fades in over
// five failing cries of falling pitch; a big explosion sets the cover white and drops the player to
// (69, 91.25) for the floor cutscene; three seconds on the cover fades out under lingering smoke and
// the boss records its defeat. The boss keeps its own steps in the hooks.
struct DeathState {
  int& phase;  // -1 on entry; 8 once over
  float& wait_time;
  float& duration;  // the bomb clock
  int& misc_counter;
};
struct DeathHooks {
  float bomb_step = 0.025f;  // the bomb gap grows by this per bomb, to 0.25 at most
  std::function<void()> open;                     // on entry
  std::function<void()> fail;                     // after 3 s, before the first cry
  std::function<void(const char*, float)> say;    // a clip at a pitch
  std::function<void()> after_fade;               // once the cover starts fading in
  std::function<void()> blast;                    // after the big explosion's sound
  std::function<void()> end;                      // record the defeat and recycle
};
void DeathStep(DeathState st, const DeathHooks& hooks, float dt, eng::Vec3 at, eng::SpriteRenderer* cover);

// ---- the small effects ----
// `count` white sparks scattered 3.5 about `centre`.
void Sparks(int count, eng::Vec3 centre);
// A flash of `sprite` from `flash` back to white.
void FlashOn(eng::SpriteRenderer* sprite, eng::Color flash, float duration, int interval);
// A shake of the skull sprite about its rest.
void ShakeSkull(eng::SpriteRenderer* skull, float duration, float intensity);
// The camera tilts `amount` degrees and back.
void CameraRotate(float duration, float amount);

}  // namespace computer_arena
