/*
 * Runs a script on each hit and, for type JSL1, drives a self-renewing chain of sprite effects.
 * ReceiveAttackResult bumps the cycle number and calls EffectStep, which resets the sprite, starts
 * one effect and hands the effects service a completion that calls EffectStep again with the same
 * number. A completion from before the latest hit carries an older number and ends there, so two
 * chains never run side by side. Register supplies the object template and the set-up that must
 * give the type and script before hits do anything.
 */
#include "port/tester_logic.h"

#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "core/sprite_event_script.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

void TesterLogic::Awake() {
  _transform = &transform();
  object()->SetTag(GL::tag_enemy_ghost);
  if (!_sprite) {
    // Looks at direct children only and stops at the first with a SpriteRenderer; a sprite bound
    // beforehand is kept.
    for (size_t i = 0; i < transform().childCount() && !_sprite; ++i)
      _sprite = transform().GetChild(i)->object()->GetComponent<eng::SpriteRenderer>();
  }
  // The sprite's animation events come to the tester.
  if (_sprite)
    if (auto* events = _sprite->object()->GetComponent<SpriteEventScript>()) events->client = this;
}

void TesterLogic::FixedUpdate() {
  if (StateFn) StateFn();
}

void TesterLogic::SetUpTester(const std::string& test_type_enum, const std::string& hit_GIS) {
  _type = qm::ParseEnumValueName<TEST_TYPE>(test_type_enum, TEST_TYPE_names);
  _hit_GIS = hit_GIS;
}

bool TesterLogic::ReceiveAttackResult(const Hurtbox_AttackResult& attack_result) {
  (void)attack_result;
  if (!_hit_GIS.empty() && QM2::services.gis_process_instructions)
    QM2::services.gis_process_instructions(_hit_GIS, transform().position());
  if (_type == TEST_TYPE::JSL1) {
    if (_sprite) eng::engine().tweens().CancelAll(_sprite->object());
    // Minus one makes the next step (-1 + 1) % 8 = 0, so a hit starts again from the alpha fade.
    action_index = -1;
    EffectStep(++cycle_);
  }
  return false;
}

void TesterLogic::EffectStep(uint64_t cycle) {
  // A disabled tester ends its chain here; nothing resumes it until the next hit.
  if (cycle != cycle_ || !object() || !isActiveAndEnabled()) return;
  const eng::Vec3 pos = transform().position();
  if (_sprite) {
    // A hit can cancel an effect halfway, so colour, angle and scale are put back before the next
    // one starts from them.
    _sprite->SetColor({1, 1, 1, 1});
    _sprite->transform().SetLocalEulerAngles({0, 0, 0});
    _sprite->transform().SetLocalScale({1, 1, 1});
  }
  if (ISfxService* sfx = QM2::services.sfx) sfx->PlayCommonSfx(kHitSound, pos, 1.f, 0.25f, 1.f, 0.f);
  action_index = (action_index + 1) % kEffectSteps;
  IJuiceEffects* j = QM2::services.juice_effects;
  if (!j)
    throw std::runtime_error("Tester '" + object()->name() +
                             "': the JSL1 effect cycle needs the visual-effects service, and none is linked");
  // Without a sprite no effect gets the completion, so the chain stops after one sound.
  if (!_sprite) return;
  // The completion may run after the object is gone, so the handle is tested before `this` is
  // touched.
  eng::Handle self(object());
  auto next = [this, self, cycle] {
    if (self.get()) EffectStep(cycle);
  };
  eng::Transform* t = &_sprite->transform();
  const eng::Ease lin = eng::Ease::Linear;
  switch (action_index) {
    case 0: j->J_AlphaFade(_sprite, false, 0.f, 1.f, 1.f, 0.f, lin, next); break;
    case 1: j->J_BCFlashAdvanced(_sprite, false, {1, 0, 0, 1}, {1, 1, 1, 1}, 1.f, 4, lin, next, true); break;
    case 2: j->J_BlinkFlash(_sprite, false, 1.f, lin, next); break;
    case 3: j->J_ColorLerp(_sprite, false, {1, 1, 1, 1}, {0, 1, 0, 1}, 1.f, 0.f, lin, next, false, 1.f); break;
    case 4: j->J_RotateTween(t, 30.f, {0, 0, 0}, 1.f, eng::Ease::OutCirc, next, true); break;
    case 5: j->J_ScaleSineWobble(t, 1.f, 0.25f, 6, lin, next, 0.f); break;
    case 6: j->J_ShakeZero(t, 1.f, 0.125f, lin, next); break;
    default: j->J_SparkLight({0, 0, 1, 1}, pos, 1.f, 8, 5.f, 3.f, -2.f, lin, next, true); break;
  }
}

void TesterLogic::Register(eng::Engine& e, EnemyKinds& kinds) {
  // A scene may register a richer "Tester" template (art and hurt shape) first.
  if (!e.templates().Has("Tester"))
    e.templates().Register("Tester", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("Tester");
      // The child and its components are added before TesterLogic, so its Awake can find them.
      eng::Object* art = en.CreateObject("Sprite", &o->transform());
      art->AddComponent<eng::SpriteRenderer>();
      art->AddComponent<SpriteEventScript>();
      o->AddComponent<TesterLogic>();
      return o;
    });
  kinds.Add("tester", [](eng::Object& o, const EnemySettings& s) {
    FoeLogic<TesterLogic>(o).SetUpTester(s.instruction, s.defeated_GIS);
  });
}
