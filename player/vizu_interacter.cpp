// The interaction probe: signs and context buttons, trigger contact (water, coins, loot), the
// checkpoint, numbers over the head and consumable effects.
#include "player/vizu_interacter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "core/services.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"
#include "ui/display_messages_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "world/funnel_start.h"

namespace {

float Now() { return eng::time().time; }

// A translation of the misc sheets; a missing key names itself.
const std::string& Translated(const std::string& key) {
  auto it = DB::TRANSLATE_map.find(key);
  // The returned reference points into DB::TRANSLATE_map, so it is good only while that entry
  // exists.
  if (it == DB::TRANSLATE_map.end())
    throw std::out_of_range("A message key is not a translation. Culprit: " + key);
  return it->second;
}

void Message(const std::string& text, DisplayMessagesLogic::MSG_TYPE type) {
  if (QM2::display_messages) QM2::display_messages->DisplayMessage(text, type);
}

void GlobalSfx(int slot, int source) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(slot, 1.f, 1.f, source);
}

}  // namespace

// Follows director, control adapter and virtual controller in turn; a missing link, or a control
// of another type, yields null, so callers must test the result.
VirtualController* VizuInteracter::_Controller() {
  if (!QM2::director) return nullptr;
  auto* control = dynamic_cast<ControlAdapter*>(QM2::director->control);
  return control ? control->vc : nullptr;
}

void VizuInteracter::Awake() {
  RegisterCheckpointKeywords();
  // Publishes this probe for other systems, which can therefore reach it only after Awake has run.
  QM2::services.interact_probe = this;  // the doors and transit nodes
  _transform = &transform();
  if (eng::Transform* parent = _transform->parent())
    _platbox = parent->object()->GetComponent<eng::BoxCollider2D>();
  _bc = GetComponent<eng::BoxCollider2D>();
  // The first child with a sprite renderer becomes the sign, so the order of the children matters
  // once a second one has a renderer.
  for (eng::Transform* child : _transform->children()) {
    if (auto* sign = child->object()->GetComponent<eng::SpriteRenderer>()) {
      _interact_sign = sign;
      break;
    }
  }
  if (_interact_sign) _interact_sign->SetEnabled(false);
}

void VizuInteracter::Start() {
  // A second attempt for boxes that could not be found during Awake; whatever was found there is
  // kept.
  if (!_platbox && _transform->parent())
    _platbox = _transform->parent()->object()->GetComponent<eng::BoxCollider2D>();
  if (!_bc) _bc = GetComponent<eng::BoxCollider2D>();
  if (eng::Transform* hero = VizuPositionHelper::GetVizuTransform(this))
    iscript = hero->object()->GetComponent<IScriptActionMoveable>();
}

void VizuInteracter::LateUpdate() {
  // Copying the parent's scale cancels its mirroring: a parent x of -1 times an own x of -1 is 1,
  // so the sign stays readable when the hero turns left. The work is skipped while the sign is
  // hidden.
  if (_interact_sign && _interact_sign->enabled() && _transform->parent())
    _transform->SetLocalScale(_transform->parent()->localScale());
}

// ---- interactions ----

void VizuInteracter::ScanForInteractSigns(eng::Collider2D* other_collider) {
  // Picks at most one up target and one A target from the interactive objects overlapping the
  // hero's box, then chooses one sign and button request for them. Talking wins over other A
  // targets, and those win over doors and pipes. Each exit without a target goes through
  // NoInteractionsCurrently, so no old prompt lingers.
  if (!QM2::vizu_script || !QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::CAN_SHOW_INTERACT_SIGNS) ||
      !_platbox) {
    NoInteractionsCurrently();
    return;
  }
  std::vector<eng::Collider2D*> candidates = eng::Physics2D::OverlapAreaAll(
      GL::C_GetBoxCorner(_platbox, false, true, 0, 0), GL::C_GetBoxCorner(_platbox, true, false, 0, 0),
      GL::mask_NPC_INTERACTIVE);
  // This is also true for an empty list, so "nothing found" and "only triggers found" both fall
  // back to the collider handed in by the caller.
  const bool all_triggers = std::all_of(candidates.begin(), candidates.end(), [](eng::Collider2D* c) {
    return c->gameObject()->CompareTag(GL::tag_trigger);
  });
  if (all_triggers) {
    if (!other_collider) {
      NoInteractionsCurrently();
      return;
    }
    candidates = {other_collider};
  }
  // The targets of the previous scan are dropped first; otherwise an object the hero has walked
  // away from could still count as found below.
  _up_interact_object = nullptr;
  _a_interact_object = nullptr;
  bool door_found = false, npc_found = false;
  for (eng::Collider2D* c : candidates) {
    eng::Object* o = c->gameObject();
    if (o->CompareTag(GL::tag_door)) {
      _up_interact_object = o;
      door_found = true;
    } else if (o->CompareTag(GL::tag_npc)) {
      // An npc replaces an A target found earlier, while the pipes, save points and interest
      // points below only fill an empty slot. The result therefore does not depend on whether the
      // npc comes first in the list.
      _a_interact_object = o;
      npc_found = true;
    } else if (o->CompareTag(GL::tag_pipe_A_type) || o->CompareTag(GL::tag_save_pt) ||
               o->CompareTag(GL::tag_interest_pt)) {
      if (!_a_interact_object) _a_interact_object = o;
    } else if (o->CompareTag(GL::tag_pipe_UP_type)) {
      _up_interact_object = o;
    }
  }
  if (!_up_interact_object && !_a_interact_object) {
    NoInteractionsCurrently();
    return;
  }
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  const bool grab_in_reach = hero && hero->IsExistGrabObjectInReach();
  VirtualController* vc = _Controller();
  int sign = SIGN_DOOR;
  if (npc_found) {
    // Something to grab takes precedence over talking: the whole prompt is withdrawn, not just the
    // Talk button.
    if (grab_in_reach) {
      NoInteractionsCurrently();
      return;
    }
    if (vc) vc->SwapGrabType(true, GrabButtonType::Talk);
    sign = SIGN_TALK;
  } else if (_a_interact_object) {
    if (vc)
      vc->SetConfirmButtonRequest(true, _a_interact_object->CompareTag(GL::tag_save_pt)
                                            ? ConfirmButtonType::Save
                                            : ConfirmButtonType::Interact);
    sign = SIGN_INTERACT;
  } else {
    // A door object without a FunnelStart is treated like an unlocked one and goes on to the map
    // or door sign.
    FunnelStart* door = door_found ? _up_interact_object->GetComponent<FunnelStart>() : nullptr;
    if (door && door->IsLocked()) {
      // A locked door asks for the confirm button, unlike an open one, which uses the grab button
      // in the last branch.
      if (vc) vc->SetConfirmButtonRequest(true, ConfirmButtonType::Interact);
      sign = SIGN_LOCKED;
    } else if (QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IN_MAP_MODE)) {
      sign = SIGN_MAP_ENTER;
    } else {
      // With a grab object in reach the grab button keeps its role, but the door sign still
      // appears.
      if (vc && !grab_in_reach) vc->SwapGrabType(true, GrabButtonType::Door);
      sign = SIGN_DOOR;
    }
  }
  if (!_interact_sign) return;
  _interact_sign->SetSprite(
      QM2::sprite_lib ? ItemGenerator::SpriteAt(QM2::sprite_lib->hud_sprites, sign, "hud_sprites") : nullptr);
  _interact_sign->SetEnabled(true);
  if (QM2::juicer)
    QM2::juicer->J_ScaleSineWobble(&_interact_sign->transform(), 0.4f, 0.3f, 2, eng::Ease::Linear, nullptr,
                                   0.f);
}

// Looks the box up on first use, so it can be asked for before Awake has run; the result is null
// if the object has no such box.
eng::BoxCollider2D* VizuInteracter::InteractionBox() {
  if (!_bc) _bc = GetComponent<eng::BoxCollider2D>();
  return _bc;
}

// Takes back all four requests that ScanForInteractSigns can make, then hides the sign and forgets
// both targets. A new button type requested there has to be withdrawn here too, or it would stay
// on screen.
void VizuInteracter::NoInteractionsCurrently() {
  if (VirtualController* vc = _Controller()) {
    vc->SwapGrabType(false, GrabButtonType::Talk);
    vc->SwapGrabType(false, GrabButtonType::Door);
    vc->SetConfirmButtonRequest(false, ConfirmButtonType::Save);
    vc->SetConfirmButtonRequest(false, ConfirmButtonType::Interact);
  }
  if (_interact_sign) {
    _interact_sign->SetEnabled(false);
    _interact_sign->SetSprite(nullptr);
  }
  _up_interact_object = nullptr;
  _a_interact_object = nullptr;
}

void VizuInteracter::SetEnableTalkHint(bool isenable) {
  // The size test must precede the indexing below, as the sprite list may be shorter than the talk
  // sign's position.
  if (!_interact_sign || !QM2::sprite_lib || QM2::sprite_lib->hud_sprites.size() <= SIGN_TALK) return;
  // Acts only while the sign shows the talk sprite, so door, save and other signs are left as they
  // are.
  if (_interact_sign->sprite() && _interact_sign->sprite() == QM2::sprite_lib->hud_sprites[SIGN_TALK])
    _interact_sign->SetEnabled(isenable);
}

// ---- checkpoint ----

void VizuInteracter::ReturnToCheckpoint() {
  if (!QM2::vizu_script) return;
  eng::Transform* hero = QM2::vizu_script->GetTransform();
  // The position is settled in three steps: the stored checkpoint, then the optional drop to the
  // ground, then a fixed spot for the current level, which overrides both.
  eng::Vec3 p = _checkpoint_location;
  if (_checkpoint_flush) {
    eng::RaycastHit2D hit =
        eng::Physics2D::Raycast({p.x, p.y}, {0, -1}, 5.f, GL::mask_GROUND_LIFTABLE_OWP_ENEMY);
    // The ray also stops at liftables and enemies. If one of those is hit first, or nothing within
    // 5 units, the stored height is kept, since only ground and one-way platforms are good to
    // stand on.
    const int layer = hit ? hit.collider->gameObject()->layer() : -1;
    if (layer == GL::num_layer_GROUND || layer == GL::num_layer_ONEWAYPLATFORM) {
      eng::Object* body = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::GAME_OBJ);
      auto* box = body ? body->GetComponent<eng::BoxCollider2D>() : nullptr;
      const float h = box ? box->size().y : 0.f;
      // Lowers the centre until the lower edge of the box meets the ground. From y = 10 with the
      // ground 3 below and a box 2 high, y becomes 10 - (3 - 1) = 8, and the lower edge lies at 7.
      p = eng::Vec3(p.x, p.y - (hit.distance - h / 2.f), 0.f);
    }
  }
  if (VirtualController* vc = _Controller()) {
    auto fixed = _checkPos.find(vc->visualChanger.currentLevel);
    if (fixed != _checkPos.end()) p = fixed->second;
  }
  if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(_checkpoint_camera_config, 1, false, -1);
  hero->SetPosition(p);
  // "keep" keeps the facing the hero has now; other words than left and right face at random.
  if (_checkpoint_vizu_facing == "left") {
    hero->SetLocalScale(GL::flipped_x);
  } else if (_checkpoint_vizu_facing == "right") {
    hero->SetLocalScale({1, 1, 1});
  } else if (_checkpoint_vizu_facing != "keep") {
    hero->SetLocalScale(eng::engine().random().Value() < 0.5f ? eng::Vec3(1, 1, 1) : GL::flipped_x);
  }
}

// ---- numbers, symbols and effects ----

namespace {

// The height of the next number over the head (stacking within 1 s of the last one).
float NextHeight(float& current_offset, float& prev_showtime, bool restart) {
  // Calls at 0, 0.5 and 0.9 s give heights 1, 2 and 3. The 1 s window counts from the latest call,
  // not the first, so a steady stream keeps climbing until a pause or a restart brings it back to
  // 1.
  float height;
  if (restart || Now() - prev_showtime > 1.f) {
    current_offset = 0.f;
    height = 1.f;
  } else {
    current_offset += 1.f;
    height = current_offset + 1.f;
  }
  prev_showtime = Now();
  return height;
}

}  // namespace

DamageNumberLogic* VizuInteracter::DisplayNumAboveHead(int num_to_display, DISPLAY_STYLE display_style,
                                                       bool restart_offset_position) {
  const float height = NextHeight(_current_offset, _prev_damage_showtime, restart_offset_position);
  if (!QM2::item_gen || !QM2::vizu_script) return nullptr;
  eng::Transform* hero = QM2::vizu_script->GetTransform();
  // These two values are shown as a single symbol each; all other numbers go to DisplayNumber.
  if (num_to_display == 248 || num_to_display == 250)
    return QM2::item_gen->DisplaySymbol(
        {0, height, 0}, num_to_display == 248 ? SYMBOL::NUM_248 : SYMBOL::NUM_250, display_style, hero);
  return QM2::item_gen->DisplayNumber({0, height, 0}, num_to_display, display_style, hero);
}

DamageNumberLogic* VizuInteracter::DisplaySymbolAboveHead(SYMBOL symbol_to_display,
                                                          DISPLAY_STYLE display_style,
                                                          bool restart_offset_position) {
  // Uses the same offset and time as DisplayNumAboveHead, so symbols and numbers stack together
  // rather than overlap.
  const float height = NextHeight(_current_offset, _prev_damage_showtime, restart_offset_position);
  if (!QM2::item_gen || !QM2::vizu_script) return nullptr;
  return QM2::item_gen->DisplaySymbol({0, height, 0}, symbol_to_display, display_style,
                                      QM2::vizu_script->GetTransform());
}

void VizuInteracter::Apply_TIDAL_effects(const std::string& tidal_EFFECT_string, bool display_fx) {
  if (tidal_EFFECT_string.empty()) return;
  const std::vector<std::string_view> tokens = gis::SplitChar(tidal_EFFECT_string, ',');
  // The number after a valued key.
  auto value = [&](size_t i) -> std::string_view {
    // Stops a list that ends on a valued key, such as "st,5,hp". The keys before it have already
    // taken effect by then.
    if (i >= tokens.size())
      throw std::invalid_argument("An effect key has no value after it. Culprit: " + tidal_EFFECT_string);
    return tokens[i];
  };
  auto stamina_feedback = [&](bool attack) {
    GlobalSfx(223, 2);
    if (!attack && QM2::hud_stamina) QM2::hud_stamina->J_StaminaHeal();
    if (!display_fx) return;
    // The counter must go back to 0 before the tween starts, because _EffectParticle measures the
    // tween's progress against it.
    _partice_fx_counter = 0;
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.5f, [this, attack](float v) { _EffectParticle(v, attack); })
        .SetHolder(object());
  };
  // Holds the pending hp change. Each hp or random_hp key assigns it rather than adding, so the
  // last one in the list counts.
  int n = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view key = tokens[i];
    if (key == "hp") {
      n = gis::ParseInt(value(i + 1));
      // Skips the value just read; without this step it would be examined as a key on the next
      // pass.
      ++i;
    } else if (key == "st") {
      stats.stamina = std::min(stats.stamina + gis::ParseFloat(value(i + 1)), stats.max_stamina);
      ++i;
      stamina_feedback(false);
    } else if (key == "st_regen") {
      // Buff amounts add up over repeated use but stop at 1200.
      stats.stamina_buff = std::min(stats.stamina_buff + gis::ParseFloat(value(i + 1)), 1200.f);
      ++i;
      stamina_feedback(false);
    } else if (key == "atk_buff") {
      stats.attack_buff = std::min(stats.attack_buff + gis::ParseFloat(value(i + 1)), 1200.f);
      ++i;
      GlobalSfx(223, 2);
      if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::APPLY_ATK_BUFF, 0.f);
      if (display_fx) {
        _partice_fx_counter = 0;
        eng::engine()
            .tweens()
            .Value(0.f, 1.f, 0.5f, [this](float v) { _EffectParticle(v, true); })
            .SetHolder(object());
      }
    } else if (key == "random_hp") {
      n = eng::engine().random().RangeInclusive(-14, 21);
      // A draw of 0 becomes 1, because 0 means "no hp change" below and the item would do nothing
      // visible.
      if (n == 0) n = 1;
    }
  }
  if (n != 0) {
    stats.hp = std::min(stats.hp + n, stats.max_hp);
    if (n < 0) {
      if (display_fx) DisplayNumAboveHead(-n, DISPLAY_STYLE::VIZU_DAMAGE, false);
      GlobalSfx(163, 0);
      // A harmful consumable cannot kill: with 5 hp a change of -14 gives -9, which is raised to
      // 1. The number over the head still shows the full 14.
      if (stats.hp < 1) stats.hp = 1;
    } else {
      if (display_fx) DisplayNumAboveHead(n, DISPLAY_STYLE::VIZU_RECOVER, false);
      // The recovery sound has three tiers: up to 10, up to 50, and above.
      GlobalSfx(n <= 10 ? 160 : n <= 50 ? 161 : 162, 0);
    }
  }
  // Runs for every non-empty list, even one that left hp alone.
  if (QM2::services.heart_hud) QM2::services.heart_hud->J_UpdateHealth(stats.hp, stats.max_hp, false, false);
}

void VizuInteracter::_EffectParticle(float tween_value, bool attack) {
  // Spreads the particles over the tween: one is released when the value times ten, rounded,
  // exceeds the count so far. That makes ten at most between resets, and never more than one per
  // call, so a low frame rate yields fewer.
  if (std::nearbyint(tween_value * 10.f) <= static_cast<float>(_partice_fx_counter)) return;
  ++_partice_fx_counter;
  if (!QM2::p_g) return;
  eng::Random& r = eng::engine().random();
  const eng::Vec3 at = _transform->position() + eng::Vec3(r.Range(-0.7f, 0.7f), r.Range(-1.f, 1.f), 0.f);
  QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, at, attack ? 7 : 6,
                                    {0.f, attack ? 0.5f : 0.3f}, DIRECTION::NONE,
                                    attack ? GL::red_color : GL::green_color, false);
}

// ---- trigger contact ----

void VizuInteracter::OnTriggerEnter2D(eng::Collider2D* other) {
  const int layer = other->gameObject()->layer();
  if (layer == GL::num_layer_WATER) {
    // Entering a second body of water while already in one makes no new splash.
    if (!QM2::vizu_script || !QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IN_WATER)) _Splash();
  } else if (layer == GL::num_layer_PICKUP) {
    auto* pickup = other->gameObject()->GetComponentInParent<PickupLogic>();
    // An object on the pickup layer without a PickupLogic above it is ignored.
    if (!pickup) return;
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(135, 1.f, 1.f, 2);
    if (QM2::save_file) QM2::save_file->ApplyPickupEffect(PickupLogic_PICKUP_CLASS::Q1_RAI, pickup->amount);
    // Recycling comes last because the amount is read from the pickup just before.
    eng::engine().pools().Recycle(pickup->gameObject());
  } else if (layer == GL::num_layer_LOOT) {
    if (auto* loot = other->gameObject()->GetComponentInParent<LootLogic>()) _GrabLoot(loot);
  }
}

void VizuInteracter::OnTriggerStay2D(eng::Collider2D* other) {
  if (other->gameObject()->layer() != GL::num_layer_WATER || !_bc || !QM2::vizu_script) return;
  // Sent on every contact step, so the hero's script keeps receiving the current depth rather than
  // a single entry event.
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOUCH_WATER,
                                    GL::C_GetWaterSubmersionPercent(_bc->bounds(), other->bounds()));
}

void VizuInteracter::OnTriggerExit2D(eng::Collider2D* other) {
  if (other->gameObject()->layer() != GL::num_layer_WATER || !_bc) return;
  // Leaving one water collider is not leaving the water when another still overlaps the box. The
  // splash and EXITED_WATER follow only when the box touches no water at all.
  if (!GL::C_PlatboxWillNotCollide(_transform->position(), _bc->size(), _bc->offset(), GL::mask_WATER,
                                   0.015f))
    return;
  _Splash();
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::EXITED_WATER, 0.f);
}

void VizuInteracter::_Splash() {
  // Allows one splash per 0.1 s, so flickering contact at the surface does not pile up sounds and
  // particles.
  if (Now() - _last_splash_time < 0.1f) return;
  _last_splash_time = Now();
  const eng::Vec3 at = _transform->position();
  if (QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(144, at, 1.f, 0.4f, 0.9f + 0.2f * eng::engine().random().Value(), 0.f);
  // Starts as the default colour, which remains in use unless the surface search below writes
  // another.
  std::string color = WaterLogic_default_water_splash_color;
  const eng::Vec3 surface = GL::E_FindWaterSurface(at, _bc ? _bc->size().y : 0.f, &color);
  if (!QM2::p_g) return;
  QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, at, 5, {0, 0}, DIRECTION::UP,
                                    color, false);
  // A zero vector is taken to mean that no surface was found; the surface animation is then left
  // out, but the small bits still appear.
  if (surface != eng::Vec3{})
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::ANIM_WATER_SPLASH, surface, 0, {0, 0},
                                      DIRECTION::UP, color, false);
}

void VizuInteracter::_GrabLoot(LootLogic* loot) {
  SaveFile* save = QM2::save_file;
  if (!save) return;
  const ItemGridLogic_ItemOrToolDef& def = ItemGenerator::ItemDefAt(loot->item_tool_id);
  const std::string name = def.item_name.value_or(std::string());
  // q is the part of the stack that fits. For a stack of 5 with room for 3, partly grabbable loot
  // gives up 3 and Taken receives that number; other loot stays whole and the player sees the
  // INVENTORY_FULL message.
  const int q = save->HowMuchCanBeAdded(loot->item_tool_id, loot->quantity);
  if (q == loot->quantity) {
    save->AddItemToolOrStatusIdToInventory(loot->item_tool_id, q, false);
    loot->Taken(true, 0);
  } else if (q <= 0 || !loot->partially_grabbable) {
    loot->Taken(false, 0);
    GlobalSfx(134, 0);
    Message(eng::Format(Translated("INVENTORY_FULL"), name), DisplayMessagesLogic::MSG_TYPE::INVENTORY_FULL);
    return;
  } else {
    save->AddItemToolOrStatusIdToInventory(loot->item_tool_id, q, false);
    loot->Taken(false, q);
  }
  const std::string commands = def.commands.value_or(std::string());
  const size_t gis = commands.find("COLLECTED_GIS");
  if (gis != std::string::npos) {
    // Skips the 13 letters of the keyword and one separator after it. The limit to the string's
    // size matters when the keyword ends the text, because substr throws for a start beyond the
    // end.
    const size_t start = std::min(gis + 14, commands.size());
    // The instructions run to the next semicolon, or to the end of the text when there is none.
    const size_t end = commands.find(';', start);
    if (QM2::services.gis_process_instructions)
      QM2::services.gis_process_instructions(
          commands.substr(start, end == std::string::npos ? end : end - start),
          QM2::vizu_script ? QM2::vizu_script->GetTransform()->position() : eng::Vec3{});
  } else {
    // The standard pickup sound is for items without COLLECTED_GIS instructions; those that have
    // them get no sound from here.
    GlobalSfx(133, 0);
  }
  // Refreshed after the inventory has changed, so the wheel and the tool display show the new
  // amounts.
  if (QM2::services.inventory_wheel) {
    QM2::services.inventory_wheel->UpdateToolHudGraphics(false, false, false);
    QM2::services.inventory_wheel->UpdateWheelGraphics();
  }
  // MUTE suppresses the message alone: the item, its instructions and the display refresh are
  // already done at this point.
  if (def.CommandsContain("MUTE")) return;
  // Reports the amount really added, so 3 taken from a stack of 5 reads as 3.
  if (q > 1) {
    Message(eng::Format(Translated("ITEM_GET_MULTIPLE"), q, name),
            DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  } else {
    Message(eng::Format(Translated("ITEM_GET"), (def.CommandsContain("FREE") ? "<sprite=30>" : "") + name),
            DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  }
}
