#pragma once
// The developer tester placed in test rooms: a hittable object that runs a script on every hit and,
// as type JSL1, cycles for ever through eight visual effects on its sprite (a hit restarts the cycle).
// The level builder makes it for the object kind "tester" with the instruction word as its test type
// and the defeat script as its hit script.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/attack_records.h"
#include "core/enemy_kinds.h"
#include "core/enum_parse.h"
#include "core/i_message_interface.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class TesterLogic : public eng::Component, public IMessageInterface {
 public:
  enum class TEST_TYPE : int { NONE = 0, JSL1 = 1 };
  static constexpr std::array<std::string_view, 2> TEST_TYPE_names{"NONE", "JSL1"};
  static constexpr int kEffectSteps = 8;
  static constexpr int kHitSound = 28;

  TEST_TYPE _type = TEST_TYPE::NONE;
  eng::Transform* _transform = nullptr;
  std::function<void()> StateFn;  // per-physics-step callback (none)
  eng::Object* _hurtbox = nullptr;  // the hurt shape's object (set up by its owner's template)
  eng::SpriteRenderer* _sprite = nullptr;
  float _wait_time = 0;
  int action_index = -1;
  std::string _instruction;
  std::string _object_code;
  std::string _hit_GIS;  // run on every hit

  // Tags itself a ghost enemy and finds its sprite among its children.
  void Awake() override;
  void FixedUpdate() override;
  // An unknown test type name throws the enumeration parser's error.
  void SetUpTester(const std::string& test_type_enum, const std::string& hit_GIS);
  // Runs the hit script; JSL1 restarts the effect cycle at step 0. Never destroyed (false).
  bool ReceiveAttackResult(const Hurtbox_AttackResult& attack_result);
  void InformEvent(int event_id) override { (void)event_id; }
  void InformStringEvent(const std::string& event_msg) override { (void)event_msg; }

  // The tester's template and its row of the foe set-up table ("tester": instruction, GIS).
  static void Register(eng::Engine& e, EnemyKinds& kinds);

  std::string TypeName() const override { return "TesterLogic"; }

 private:
  // One step of the effect cycle: reset the sprite, the hit sound, the next effect.
  void EffectStep(uint64_t cycle);
  uint64_t cycle_ = 0;  // bumped by every restart: completions of an older cycle are dropped
};
