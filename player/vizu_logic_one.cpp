#include "player/vizu_logic_one.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/db.h"
#include "core/gl.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_event_script.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "port/manager/mgr7151.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"
#include "town/cooking_interface_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/vizu_timer_logic.h"

namespace {
void RegisterInitVizuKeyword();
}  // namespace

void VizuLogicOne::Awake() {
  _transform = &transform();
  RegisterInitVizuKeyword();  // the title keeps the hero switched off: its keyword is there before play
  QM2::Register(this);        // the hub's vizu_script and the save text's persist_player
  _liftable_mover = GetComponent<LiftableMover>();
  if (!_liftable_mover) _liftable_mover = object()->AddComponent<LiftableMover>();
  VizuInteracter* probe = object()->GetComponentInChildren<VizuInteracter>(true);
  if constexpr (std::is_base_of_v<ISavePlayerStats, VizuInteracter>) {
    if (probe) QM2::Register(probe);
  } else {
    QM2::vizu_interacter = probe;
  }
  QM2::services.load_impact_reactions = &Hurtbox::Load_IPEAS_RxnsFromCSV;
  QM2::Initialize();
  DB::LoadGameData(false);
  // The immunity queue and the two javelin platforms (the world objects' template; none in a scene
  // without it).
  _immune_tags_queue.clear();
  _my_javelin_index = 0;
  if (eng::engine().templates().Has(my_javelin_template)) {
    for (eng::Object*& javelin : _my_javelins) {
      // Made outside the pools: a room load recycles pooled platforms, never these two.
      javelin = eng::engine().templates().Instantiate(my_javelin_template, nullptr);
      javelin->SetActive(true);
      if (auto* owp = javelin->GetComponent<IMakeShiftOWP>()) owp->InitializeJavelinOWP();
    }
  }
}

namespace {

// INIT_VIZU: the player re-initialises itself from the whole text of the run.
void RegisterInitVizuKeyword() {
  if (GisInterpreter::HasKeyword("INIT_VIZU")) return;
  GisInterpreter::AddKeyword("INIT_VIZU", [](const GisInterpreter::Call& call) {
    auto* vizu = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
    if (!vizu) throw std::runtime_error("GIS 'INIT_VIZU' needs the player.");
    vizu->GIS_ReinitializeVizu(std::string(call.whole));
    return true;
  });
}

}  // namespace

void VizuLogicOne::Start() {
  // 1. 2. 3. Jump physics, the first routine, the animation parameter.
  vizu_gravity = -2.f * jump_height / (time_to_jump_apex * time_to_jump_apex);
  jump_velocity = std::fabs(vizu_gravity) * time_to_jump_apex;
  // A room built before the first frame of play (a save or a test arriving on the world map) has
  // already put the hero in its state: keep it.
  if (!StateFn) StateFn = &VizuLogicOne::_STATE_Default;
  anim_state = eng::Animator::StringToHash("anim");
  // 4. Body, input and physics.
  _mover2 = GetComponent<Mover2>();
  if (!_mover2) throw std::runtime_error("The player's object needs a Mover2.");
  _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_FRIENDLY);
  _control = QM2::director ? dynamic_cast<ControlAdapter*>(QM2::director->control) : nullptr;
  _platbox = GetComponent<eng::BoxCollider2D>();
  _liftable_mover = GetComponent<LiftableMover>();
  _cc = GetComponent<eng::CircleCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
  if (!_platbox || !_cc || !_rb)
    throw std::runtime_error("The player's object needs a box collider, a circle collider and a rigid body.");
  _cc->SetEnabled(false);
  _rb->SetIsKinematic(true);
  _FindEquipmentParts();
  // 5. 6. The lamp's glass and the body's half size.
  if (_lamp_sprite_transform)
    if (auto* glass = _lamp_sprite_transform->object()->GetComponent<eng::SpriteRenderer>())
      glass->SetColor({1, 1, 1, 0.2f});
  _vizu_half_width = _platbox->size().x / 2.f;
  _vizu_half_height = _platbox->size().y / 2.f;
  // 7. The named children.
  std::set<std::string> found;
  auto need = [](eng::Object* o, auto* component, const std::string& what) {
    if (!component)
      throw std::runtime_error("The player's child \"" + o->name() + "\" needs its " + what + ".");
    return component;
  };
  for (eng::Transform* child : _transform->children()) {
    eng::Object* o = child->object();
    const std::string& name = o->name();
    found.insert(name);
    if (name == "Interacter") {
      _interacter_box = o->GetComponent<eng::BoxCollider2D>();
    } else if (name == "Graphic") {
      _sprite = need(o, o->GetComponent<eng::SpriteRenderer>(), "sprite renderer");
      if (QM2::vizu_interacter) QM2::vizu_interacter->vizu_sprite = _sprite;
      _sprite_transform = child;
      _anim = need(o, o->GetComponent<eng::Animator>(), "animator");
      _sprite_palette = o->GetComponent<DPSpritePalette>();
      if (eng::Transform* item = child->Find("ItemSprite")) {
        _item_sprite = item->object()->GetComponent<eng::SpriteRenderer>();
        found.insert("ItemSprite");
      }
    } else if (name == "AimReticule") {
      _aim_reticule_trans = child;
      o->SetActive(false);
      _aim_reticule1_sprite = o->GetComponent<eng::SpriteRenderer>();
    } else if (name == "VizuTimer") {
      _vizu_timer = need(o, o->GetComponent<VizuTimerLogic>(), "timer");
      QM2::vizu_timer = _vizu_timer;
    } else if (name == "CookingInterface") {
      _FindCookInterface(o);
    }
  }
  for (const char* name :
       {"Interacter", "Graphic", "ItemSprite", "AimReticule", "Hitbox_front", "Hitbox_air", "Hitbox_charged",
        "Hitbox_whirl1", "Hitbox_whirl2", "Hitbox_head", "Hitbox_rocket", "VizuTimer", "CookingInterface"})
    if (!found.count(name))
      throw std::runtime_error(std::string("The player has no child named \"") + name + "\".");
  // 8. Animation events come to this component.
  if (auto* relay = _anim->object()->GetComponent<SpriteEventScript>()) relay->client = this;
  // 9. The hero's place in the draw order.
  GL::ResolveSpriteRenderOrder(_sprite, "game_objects,50");
  // 10. The editable copy of the palette texture, column 0. A hero dressed before his start (the
  // title's, by the file preview and the save load) already has his copy and keeps its colours.
  if (!_copy_texture) {
    _MakePaletteCopy();
    if (_sprite_palette) {
      if (_copy_texture) _sprite_palette->SetPalette(_copy_texture, false);
      _sprite_palette->SetPaletteIndex(0);
    }
  }
  // 11. 12.
  _LoadStats();
  _EnableLampLight(false, true);
  if (_control) _control->debug_display_messages_allowed = false;
}

// What the palettes and the equipment's stats write to: the hitboxes, the hurtbox and the palette
// component. Found on first need, so that a hero who has not started (the title keeps its hero
// switched off) can be dressed and armed all the same.
void VizuLogicOne::_FindEquipmentParts() {
  if (!_hurtbox) _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
  if (!_sprite_palette)
    if (eng::Transform* graphic = _transform->Find("Graphic"))
      _sprite_palette = graphic->object()->GetComponent<DPSpritePalette>();
  const std::pair<const char*, Hitbox**> hitboxes[] = {
      {"Hitbox_front", &_hitbox_front},     {"Hitbox_air", &_hitbox_air},
      {"Hitbox_charged", &_hitbox_charged}, {"Hitbox_whirl1", &_hitbox_whirl1},
      {"Hitbox_whirl2", &_hitbox_whirl2},   {"Hitbox_head", &_hitbox_head},
      {"Hitbox_rocket", &_hitbox_rocket}};
  for (const auto& [name, slot] : hitboxes) {
    if (*slot) continue;
    eng::Transform* child = _transform->Find(name);
    if (!child) throw std::runtime_error(std::string("The player has no child named \"") + name + "\".");
    *slot = child->object()->GetComponent<Hitbox>();
    if (!*slot)
      throw std::runtime_error(std::string("The player's child \"") + name + "\" needs its hitbox.");
  }
}

void VizuLogicOne::_MakePaletteCopy() {
  if (!original_texture) return;
  _copy_texture = std::make_shared<eng::Texture2D>(original_texture->width(), original_texture->height(),
                                                   original_texture->format(), false);
  _copy_texture->SetFilterMode(eng::FilterMode::Point);
  _copy_texture->SetPixels(original_texture->GetPixels());
  _copy_texture->Apply();
}

void VizuLogicOne::_FindCookInterface(eng::Object* child) {
  _cook_interface = child->GetComponent<CookingInterfaceLogic>();
  if (!_cook_interface)
    throw std::runtime_error("The player's child \"CookingInterface\" needs its cooking game.");
}

void VizuLogicOne::ApplyVizuUpgrade(VizuInteracter_STAT_UPGRADE upgrade_type) {
  VizuStats& st = QM2::vizu_interacter->stats;
  switch (upgrade_type) {
    case VizuInteracter_STAT_UPGRADE::STAMINA_UPGRADE:
      st.max_stamina += 15.f;
      if (st.max_stamina >= 620.f) st.max_stamina = 620.f;
      if (QM2::hud_stamina) QM2::hud_stamina->J_UpgradeFX();
      break;
    case VizuInteracter_STAT_UPGRADE::HEALTH_UPGRADE:
      st.max_hp += 4;
      if (st.max_hp > 249) st.max_hp = 250;
      st.hp = st.max_hp;
      if (QM2::hud_heart) {
        QM2::hud_heart->J_UpdateHealth(st.hp, st.max_hp, false, false);
        QM2::hud_heart->J_UpgradeFX();
      }
      break;
    default:
      break;  // the battery upgrade changes nothing here
  }
}

void VizuLogicOne::OnEnable() {
  Mgr7151::EventSendMgr_.AddEventListener(BaseEvent::PlayerGotoDefult,
                                          EventSendMgr::Plain::Of(this, &VizuLogicOne::GoToDefaultState));
}

void VizuLogicOne::OnDisable() {
  Mgr7151::EventSendMgr_.RemoveEventListener(BaseEvent::PlayerGotoDefult,
                                             EventSendMgr::Plain::Of(this, &VizuLogicOne::GoToDefaultState));
}

// The bus outlives the scene: a destroyed hero must not stay a listener.
void VizuLogicOne::OnDestroy() { OnDisable(); }

void VizuLogicOne::_LoadStats() {
  QM2::vizu_interacter->stats.lift_power = 4.f;
  _hitbox_head->attack_stats = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_headbutt");
  _hitbox_rocket->attack_stats = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_rockets");
}

void VizuLogicOne::_SetAttackStatsAfterBatEquip(int equipped_bat_power) {
  DEBUG_CAN_ATTACK = true;
  _hitbox_front->attack_stats = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_atk");
  _hitbox_air->attack_stats = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_air_atk");
  const Hitbox::AttackStat& charge = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_charge_atk");
  _hitbox_charged->attack_stats = charge;
  _hitbox_whirl1->attack_stats = charge;
  _hitbox_whirl2->attack_stats = charge;
  _base_bat_power = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_atk").damage_amount + equipped_bat_power;
}

void VizuLogicOne::GIS_ReinitializeVizu(const std::string& instructions) {
  SaveFile& save = *QM2::save_file;
  VizuStats& st = QM2::vizu_interacter->stats;
  save.Debug_EmptyInventory();
  std::vector<std::string> tokens;
  for (std::string_view t : gis::SplitChar(instructions, ',')) tokens.emplace_back(t);
  const size_t n = tokens.size();
  // The integers that follow position i; i ends on the first token that is not one.
  auto read_list = [&](size_t& i) {
    std::vector<int> ids;
    while (i < n) {
      const std::optional<int> v = eng::TryParseInt(tokens[i]);
      if (!v) break;
      ids.push_back(*v);
      ++i;
    }
    return ids;
  };
  size_t i = 1;
  while (i < n) {
    const std::string& key = tokens[i];
    const bool has_value = i + 1 < n;
    if (key == "wheel" || key == "items") {
      ++i;
      const std::vector<int> ids = read_list(i);
      for (size_t k = 0; k < ids.size(); ++k) {
        if (key == "wheel")
          save.GIS_WheelEquip(ids[k], static_cast<int>(k));
        else
          save.AddItemToolOrStatusIdToInventory(ids[k], 1, true);
      }
      if (i == n - 1) break;  // a last token after a list is dropped
      continue;
    }
    const bool scalar = key == "equip" || key == "slots" || key == "hp" || key == "coins" || key == "stamina";
    if (scalar && !has_value) break;  // a last key without its value is ignored
    if (key == "equip") {
      save.GIS_Equip(QM2::GIS_ParseInt(tokens[i + 1]));
    } else if (key == "slots") {
      save.SLOTS_MAX = QM2::GIS_ParseInt(tokens[i + 1]);
    } else if (key == "hp") {
      const int b = QM2::GIS_ParseInt(tokens[i + 1]);
      save.GeneralInt(SaveFile::SAVE_ENUMS::HEART_RUBIES_COLLECTED) = (b - 30) / 4;
      st.max_hp = b;
      st.hp = b / 2;
      if (QM2::hud_heart) QM2::hud_heart->J_UpdateHealth(st.hp, st.max_hp, false, false);
    } else if (key == "coins") {
      if (QM2::services.gis_process_instructions)
        QM2::services.gis_process_instructions("demo_money_set," + tokens[i + 1], {0, 0, 0});
    } else if (key == "stamina") {
      st.max_stamina = QM2::GIS_ParseFloat(tokens[i + 1]);
      st.stamina = st.max_stamina;
      if (QM2::hud_stamina) QM2::hud_stamina->J_InitializeStaminaHud(st.max_stamina);
    }
    i += scalar ? 2 : 1;
  }
  playingFlute = true;
  save._CountSlotsUsed();
}
