#pragma once
// The health bar of a boss or heavy foe, drawn along the bottom of the screen on the GUI camera. Bars
// are pooled: the spawn hub (ItemGenerator::GetEnemyHealthBar) spawns one and calls SetUp; the foe
// keeps it, reports every change of its health through UpdateHealth and calls Exit when the fight
// ends. Several bars can be on screen at once; each takes a slot that sets its height.
//
// The template "EnemyHealthBar" is a root with two children: "FrontGraphic", the coloured gauge
// (scaled along x by the health fraction, its pivot on its left end), and "BackGraphic", the frame.
// Two looks: the current one (frame hud_sprites 15 under gauge 16) and the first-generation one
// (gauge 18 under frame 17).
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/combat_services.h"

namespace eng {
class SpriteRenderer;
}

class EnemyHealthHudLogic : public eng::Component, public IEnemyHealthHud {
 public:
  static constexpr const char* kTemplate = "EnemyHealthBar";
  // Hit effects are skipped once this many tweens run (the health change always shows).
  static constexpr int kTweenBudget = 150;

  // ---- parts (found when created) ----
  eng::Transform* _transform = nullptr;
  eng::Transform* _bar_graphic_transform = nullptr;  // "FrontGraphic"
  eng::SpriteRenderer* _bar_graphic = nullptr;
  eng::Transform* _holder_graphic_transform = nullptr;  // "BackGraphic"
  eng::SpriteRenderer* _holder_graphic = nullptr;

  // ---- state ----
  float _last_health_percentage = 1.f;  // the fraction (0..1) the gauge shows or is chasing
  float _resting_y_pos = -11.f;         // local y of the bar at rest: slot x 1.1 - 11
  eng::Color _health_bar_color = eng::Color::White();
  bool _chase_mode = false;       // the gauge grows towards a higher fraction
  bool _use_qm1_hud = false;      // first-generation look
  float _bar_x_offset = -6.094f;  // local x of the gauge: -6.094, or -5.125 in the first-generation look

  // ---- what the last set-up received (the hub's callers and tests read them) ----
  int slot_position = 0;
  std::string health_bar_color = "ffffff";  // six-digit hex
  bool extra_juicy_entrance = false;

  // ---- the engine's calls ----
  void Awake() override;
  // The chase: a rise grows by a tenth of the gap per fixed step and snaps once that is below 0.001.
  void FixedUpdate() override;

  // ---- the foe's calls ----
  // Prepares a freshly spawned bar: look, sprites and orders, parented to the GUI camera at rest
  // height slot x 1.1 - 11, colour (six hex digits; a bad text throws GL::C_HexToColor's message),
  // start fraction, and the entrance (a slide up and fade-in over slot x 0.1 + 0.5 s of game time;
  // with extra_juicy_entrance the gauge stays empty 0.5 s longer, then fills over 1 s).
  void SetUp(int slot, const std::string& color, float start_health_percentage, bool juicy,
             bool qm1) override;
  // Shows hp of max_hp (max_hp above 0; a negative hp shows an empty gauge): a fall at once, a rise
  // by the chase. flash adds the shakes and the colour flash while fewer than 150 tweens run.
  void UpdateHealth(int hp, int max_hp, bool flash) override;
  // Slides down and fades out over 0.5 s, then CleanUp.
  void Exit() override;
  // Detaches the bar from the GUI camera, cancels its tweens and recycles it to its pool.
  void CleanUp();

  // ---- queries ----
  float GaugeFill() const;  // the gauge's x scale

 private:
  void _SetGaugeFill(float fill);
  bool _refill_sound_due = false;  // the juicy refill's sound, on the fill's first step
};
