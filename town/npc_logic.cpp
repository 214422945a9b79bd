#include "town/npc_logic.h"

#include <string>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "physics_combat/mover2.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"

void NpcLogic::NpcInteract() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(96, 1.f, 1.f, 2);
  if (behavior != "ACTION_ONLY" && QM2::vizu_script) {
    const bool player_right = QM2::vizu_script->GetTransform()->position().x > transform().position().x;
    transform().SetLocalScale(player_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  }
  if (using_speech) {
    // The speech keys are line labels or numbers (a save point's "SAVE_GAME"), each turned into its
    // line by the line table.
    std::vector<std::string> keys;
    for (size_t start = 0;;) {
      const size_t comma = speech_ids.find(',', start);
      keys.push_back(speech_ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (QM2::services.persist_director) {
      const std::string& key = keys[static_cast<size_t>(_next_speech_index) % keys.size()];
      _next_speech_index = (_next_speech_index + 1) % static_cast<int>(keys.size());
      QM2::services.persist_director->StartCommand(DB::GetLine(key), &transform(), true);
    }
  } else if (!speech_ids.empty() && QM2::services.gis_process_instructions) {
    QM2::services.gis_process_instructions(speech_ids, transform().position());
  }
  if (remove_on_interaction) object()->SetLayer(GL::num_layer_IGNORE);
}

void NpcLogic::OverrideAnimations(const std::string& animation, bool override_all_anims) {
  idle_override = animation;
  if (override_all_anims) talk_override = pace_override = action_override = animation;
  eng::Animator* animator = object()->GetComponentInChildren<eng::Animator>(true);
  if (!animator || !animator->controller()) return;
  for (const auto& [state, clip] : animator->controller()->states)
    if (clip && clip->name == animation) {
      animator->Play(state);
      return;
    }
}

void NpcLogic::EraseOverrideAnims() {
  idle_override.clear();
  talk_override.clear();
  pace_override.clear();
  action_override.clear();
}

namespace {

NpcLogic& NamedNpc(const GisInterpreter::Call& c) {
  return gis::NamedComponent<NpcLogic>(gis::Arg(c.args, 1), "character component");
}

// The character's talk range is the size of its box collider.
void SetTalkRange(const GisInterpreter::Call& c, eng::Vec2 size) {
  NpcLogic& npc = NamedNpc(c);
  auto* box = npc.object()->GetComponent<eng::BoxCollider2D>();
  if (!box)
    throw std::runtime_error("GIS '" + c.args[0] + "': the character '" + c.args[1] + "' has no talk range.");
  box->SetSize(size);
}

}  // namespace

void NpcLogic::RegisterNpcKeywords() {
  if (GisInterpreter::HasKeyword("override_npc_anim")) return;
  GisInterpreter::AddKeyword("override_npc_anim", [](const GisInterpreter::Call& c) {
    NamedNpc(c).OverrideAnimations(gis::Arg(c.args, 2), true);
    return true;
  });
  GisInterpreter::AddKeyword("override_npc_idle_anim", [](const GisInterpreter::Call& c) {
    NamedNpc(c).OverrideAnimations(gis::Arg(c.args, 2), false);
    return true;
  });
  GisInterpreter::AddKeyword("erase_npc_overrides", [](const GisInterpreter::Call& c) {
    NamedNpc(c).EraseOverrideAnims();
    return true;
  });
  GisInterpreter::AddKeyword("fix_talk_range", [](const GisInterpreter::Call& c) {
    SetTalkRange(c, {1.5f, 1.f});
    return true;
  });
  GisInterpreter::AddKeyword("shrink_talk_range", [](const GisInterpreter::Call& c) {
    SetTalkRange(c, {0.5f, 1.f});
    return true;
  });
}

Mover2* NpcLogic::_Mover() { return GetComponent<Mover2>(); }

void NpcLogic::_FitTalkRange(float range) {
  if (auto* box = GetComponent<eng::BoxCollider2D>(); box && range > 0) box->SetSize({range, range});
}

void NpcLogic::SA_Move(eng::Vec3 displacement) {
  if (Mover2* mover = _Mover())
    mover->Move(displacement);
  else
    transform().SetPosition(transform().position() + displacement);
}

void NpcLogic::SA_SetFacing(FACING_BEHAVIOR facing) {
  transform().SetLocalScale(facing == FACING_BEHAVIOR::FACE_RIGHT ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

bool NpcLogic::SA_Query(ScriptActionQuery query) {
  if (query != ScriptActionQuery::IS_ON_GROUND) return false;
  Mover2* mover = _Mover();
  return mover && mover->collision_info.below;
}

void NpcLogic::SA_Animate(const std::string& anim_string, float anim_speed) {
  current_animation = anim_string;
  auto* animator = object()->GetComponentInChildren<eng::Animator>();
  if (!animator) return;
  if (anim_speed >= 0) animator->SetSpeed(anim_speed);
  animator->Play(eng::Animator::StringToHash(anim_string));
}

namespace {

bool IsHero(const eng::Collider2D* other) {
  return other && other->gameObject() && other->gameObject()->CompareTag(GL::tag_player);
}

}  // namespace

void NpcLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!IsHero(other) || !QM2::services.interact_probe) return;
  QM2::services.interact_probe->ScanForInteractSigns(GetComponent<eng::BoxCollider2D>());
}

void NpcLogic::OnTriggerExit2D(eng::Collider2D* other) {
  if (!IsHero(other) || !QM2::services.interact_probe) return;
  QM2::services.interact_probe->ScanForInteractSigns(nullptr);
}
