#pragma once
// HitSwitchLogic: a pooled switch the player strikes. Each accepted strike moves the switch one step
// along its cycle of puzzle messages and sends the new message to the puzzle bus under its id, or
// runs its GIS puzzle map with it. Flip switches (profiles 1, -2, -5, -6, -7) also follow messages
// from the bus so that several switches stay in step; profile -3 is the TIME switch, which turns
// itself back off. Graphics and feedback join with the switches' art.
#include <array>
#include <string>

#include "core/i_puzzle_element.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class BoxCollider2D;
}

class HitSwitchLogic : public eng::Component, public IPuzzleElement, public IOwnHurtbox {
 public:
  static constexpr float kHitWindow = 0.1f;     // s between accepted strikes
  static constexpr float kBigHitWindow = 0.5f;  // with the instruction "big_hit_window"

  // ---- fields, in order ----
  int _profile = 0;     // -10 to 1
  int _puzzle_id = -1;  // -1: none
  std::array<PUZZLE_MSG, 4> _on_activate_messages{PUZZLE_MSG::ACTIVATE, PUZZLE_MSG::NONE, PUZZLE_MSG::NONE,
                                                  PUZZLE_MSG::NONE};
  int _message_array_size = 1;
  int _message_index = 0;
  eng::BoxCollider2D* _platbox_bc = nullptr;  // the solid 1 x 1 body
  Hurtbox* _hurtbox = nullptr;                // the child hurtbox (CRYSTAL)
  bool _defended = false;                     // hits that transfer no damage are ignored
  std::string _gis_puzzle_map;                // when set, new messages run it instead of the bus
  float _current_time = -1.f;                 // s left on a running TIME switch; -1 not running
  float _timed_switch_duration = 4.f;
  float _last_struck_time = -1000.f;
  float _hit_window = kHitWindow;
  bool _triggers_once = false;
  bool _triggered_already = false;

  // Finds the body box and the child hurtbox, whose material becomes CRYSTAL.
  void Awake() override;

  // Set-up after every spawn; true asks the level builder to register the switch on the bus. A
  // profile outside -10 to 1 answers false. Throws std::runtime_error for an unknown instruction
  // ("Unrecognized instruction given to hitswitch! Culprit: ...") and for a TIME switch with
  // trigger_once.
  bool InitializeHitSwitch(int profile, int puzzle_id, int initial_state, float angle, float spd,
                           const std::string& gis_instruction, const std::string& sort_format_string,
                           bool trigger_once, bool use_all_bright, const std::string& instruction);

  // A bus message: a flip switch not already at it advances one step (nothing is sent on).
  void Activate(PUZZLE_MSG new_message) override;
  // A strike: outside the hit window (and past the defended and one-shot checks) the switch advances
  // and sends the new message. Always false (a switch is never destroyed).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // The current message of the cycle.
  PUZZLE_MSG CurrentMessage() const { return _on_activate_messages[static_cast<size_t>(_message_index)]; }
  // The TIME switch's countdown.
  void FixedUpdate() override;

 private:
  PUZZLE_MSG _MoveToNextState(bool change_originated_from_ATK);
  void _Send(PUZZLE_MSG msg);
};
