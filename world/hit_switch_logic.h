#pragma once
// HitSwitchLogic: a pooled switch the player (or any attack that reaches it) strikes. Each accepted
// strike moves the switch one step along its cycle of puzzle messages and sends the new message to
// the puzzle bus under its id, or runs its GIS puzzle map with it. Twelve profiles (-10 to 1) choose
// the cycle, the graphic and the feedback. The flip switches (profiles 1, -2, -5, -6, -7: FLIP_ON,
// FLIP_OFF) also follow the bus so that several switches and what they drive stay in step; profile -3
// is the TIME switch, which ticks while it runs and turns itself back off. A lift door may bind the
// switch by its level name and carry it (it takes `_platbox_bc` and parents the transform), which is
// why the set-up first detaches it.
//
// The template ("PuzzleHitSwitch"): a root on the ground layer with the 1 x 1 body box, a child
// "Sprite" (renderer and animator), a child "Highlight" (the glow renderer) and a child hurtbox.
#include <array>
#include <string>

#include "core/i_puzzle_element.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class HitSwitchLogic : public eng::Component, public IPuzzleElement, public IOwnHurtbox {
 public:
  static constexpr float kHitWindow = 0.1f;     // s between accepted strikes
  static constexpr float kBigHitWindow = 0.5f;  // with the instruction "big_hit_window"
  static constexpr int kTicksApart = 19;        // fixed steps between ticks until 3 s are left
  // Common sound slots: the strike, and the TIME switch's two tick sounds.
  static constexpr int kSfxSwitchHit = 5, kSfxTick = 203, kSfxTock = 204;

  // ---- fields, in order ----
  int _profile = 0;     // -10 to 1
  int _puzzle_id = -1;  // the bus id it sends under and, when registered, listens on; -1 none
  // The cycle; only the first _message_array_size entries are used.
  std::array<PUZZLE_MSG, 4> _on_activate_messages{PUZZLE_MSG::ACTIVATE, PUZZLE_MSG::NONE, PUZZLE_MSG::NONE,
                                                  PUZZLE_MSG::NONE};
  int _message_array_size = 1;                // 1 or 2
  int _message_index = 0;                     // the current message's place in the cycle
  eng::Animator* _anim = nullptr;             // on _sprite's object
  eng::SpriteRenderer* _sprite = nullptr;     // the switch graphic
  eng::SpriteRenderer* _highlight = nullptr;  // the coloured glow
  eng::Transform* _transform = nullptr;
  eng::Transform* _graphic_transform = nullptr;  // the animator's; turned by the angle, wobbles on hits
  eng::BoxCollider2D* _platbox_bc = nullptr;     // the solid 1 x 1 body (a binding lift door takes it)
  Hurtbox* _hurtbox = nullptr;                   // the child hurtbox (CRYSTAL)
  bool _defended = false;                        // strikes that transfer no damage are ignored
  std::string _gis_puzzle_map;                   // when set, new messages run it instead of going to the bus
  float _current_time = -1.f;                    // s left on a running TIME switch; -1 not running
  float _timed_switch_duration = 4.f;            // s (the level's `spd`)
  int tick_tock_sfx_counter = 0;                 // fixed steps since the last tick
  bool _play_tick = false;                       // which of the two tick sounds comes next
  float _last_struck_time = -1000.f;             // game time of the last accepted strike
  float _hit_window = kHitWindow;                // s
  bool _played_sfx = false;                      // the last-second crank has played in this run
  bool _triggers_once = false;                   // one change only
  bool _triggered_already = false;               // that change has happened

  // Finds the transform, the renderers, the animator, the body box and the child hurtbox, whose
  // material becomes CRYSTAL.
  void Awake() override;

  // Set-up after every spawn; true asks the level builder to register the switch on the bus (the flip
  // profiles). A profile outside -10 to 1 answers false after the common steps. Throws
  // std::runtime_error for an unknown instruction ("Unrecognized instruction given to hitswitch!
  // Culprit: ...") and, after the rest of its set-up, for a TIME switch with trigger_once.
  bool InitializeHitSwitch(int profile, int puzzle_id, int initial_state, float angle, float spd,
                           const std::string& gis_instruction, const std::string& sort_format_string,
                           bool trigger_once, bool use_all_bright, const std::string& instruction);
  // The body box (width x height at the offset, on only with has_platbox) and the hurtbox at 1.1 times
  // that size.
  void __UseBoxCollider(float width, float height, float offset_x, float offset_y, bool has_platbox);

  // A bus message: a message other than the current one advances the cycle one step (never jumps);
  // nothing is sent on.
  void Activate(PUZZLE_MSG new_message) override;
  // A strike: past the light-only, defended, hit-window and one-shot filters the switch advances and
  // sends the new message. Always false (a switch is never destroyed).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // The current message of the cycle.
  PUZZLE_MSG CurrentMessage() const { return _on_activate_messages[static_cast<size_t>(_message_index)]; }
  bool IsTimeSwitch() const { return _profile == -3; }
  // The TIME switch's countdown and ticks.
  void FixedUpdate() override;

 private:
  // Advances the cycle, shows the new message (graphic, sound, juice) and returns it.
  PUZZLE_MSG _MoveToNextState(bool change_originated_from_ATK);
  // A message to the GIS puzzle map when there is one, else to the bus.
  void _Send(PUZZLE_MSG msg);
  void _ShowSprite(int slot);
  void _ShowAnim(int value);
  void _Glow(const std::string& hex);
  void _GlowTo(const std::string& hex);
  void _Wobble();
  void _Flash();
  void _UsedUp();  // grey tint, then the glow shrinks away
  void _UsedUpTint();
  void _ShrinkHighlight();
};
