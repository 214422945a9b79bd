// Loot: set-up from the item definition, the glow and sparkle, bounces, water, hits and taking.
#include "physics_combat/loot_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

// Calls f(piece) for each piece of `text` between `sep` characters.
template <class F>
void ForEachPiece(std::string_view text, char sep, F&& f) {
  // Because the test is <=, empty text still gives one empty piece, and "KEY," gives "KEY" and
  // then "". After the last piece start lies past the text size, which ends the loop.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(sep, start);
    if (end == std::string_view::npos) end = text.size();
    f(text.substr(start, end - start));
    start = end + 1;
  }
}

void Wobble(eng::SpriteRenderer* sprite) {
  if (QM2::juicer && sprite)
    QM2::juicer->J_ScaleSineWobble(&sprite->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr, 0.f);
}

}  // namespace

void LootLogic::Awake() {
  gameObject()->SetTag(GL::tag_loot);
  _transform = &transform();
  _cc = GetComponent<eng::CircleCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
  _hurtbox = gameObject()->GetComponentInChildren<Hurtbox>(true);
}

// The object is reused from a pool, so this overwrites what its last use left behind. An unknown
// item id throws after scale, angle and collider are reset but before the item fields change.
void LootLogic::SetAttributes(int set_item_tool_id, int quantity_,
                              std::optional<std::string> collected_gis_cmd, eng::Vec2 initial_velocity,
                              bool /*shiny*/, bool partially_grabbable_, bool loot_faces_right,
                              bool loaded_with_level, float angle, float gravity_scale,
                              std::optional<std::string> sort_string, bool use_all_bright) {
  // 1.
  _transform->SetLocalScale({1, 1, 1});
  _transform->SetLocalEulerAngles({0, 0, angle});
  // Taken switches the collider off and its tween shrinks the root to nothing; a reused object
  // needs both restored.
  _cc->SetEnabled(true);
  // 2.
  const ItemGridLogic_ItemOrToolDef& def = ItemGenerator::ItemDefAt(set_item_tool_id);
  item_tool_id = set_item_tool_id;
  quantity = quantity_;
  if (QM2::sprite_lib)
    _sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->all_item_sprites, def.graphic_id, "all_item_sprites"));
  if (QM2::light_eng)
    _sprite->SetSharedMaterial(use_all_bright ? QM2::light_eng->always_bright_group
                                              : QM2::light_eng->adaptive_light_group);
  // 3.
  if (sort_string) {
    GL::ResolveSpriteRenderOrder(_sprite, *sort_string);
    _highlight->SetSortingLayerID(_sprite->sortingLayerID());
    _highlight->SetSortingOrder(_sprite->sortingOrder() - 1);
  } else {
    _sprite->SetSortingLayerID(GL::sort_layer_game_objects);
    _sprite->SetSortingOrder(79);
    _highlight->SetSortingLayerID(GL::sort_layer_game_objects);
    _highlight->SetSortingOrder(78);
  }
  // 4.
  _collected_GIS_cmd = std::move(collected_gis_cmd);
  partially_grabbable = partially_grabbable_;
  // Being taken, or floating out of water, leaves the body kinematic, and floating also changes
  // gravity and drag, so each is set again before the velocity below.
  _rb->SetIsKinematic(false);
  _rb->SetGravityScale(gravity_scale);
  _rb->SetDrag(0.f);
  _rb->SetAngularDrag(0.05f);
  // 5.
  if (loaded_with_level) {
    _rb->SetVelocity({0, 0});
    _sprite->transform().SetLocalScale({1, 1, 1});
  } else {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(152, 1.f, 1.f, 1);
    _sprite->transform().SetLocalScale(loot_faces_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
    Wobble(_sprite);
    _rb->SetVelocity(initial_velocity);
  }
  // 6.
  _num_bounces_so_far = 0;
  // Off until the commands below turn them on, so a plain item does not inherit sparkle or a
  // hurtbox from the object's previous use.
  _shiny = false;
  _hurtbox->Activate(false, 0.f, 0.f);
  // 7. the item's properties.
  float size = 1.f;
  if (def.commands) {
    // With "SIZE=0.5;SHINY" the first piece splits into SIZE and 0.5; the second has no '=', so
    // substr(0, npos) takes it whole as the key.
    ForEachPiece(*def.commands, ';', [&](std::string_view piece) {
      size_t eq = piece.find('=');
      std::string_view key = piece.substr(0, eq);
      std::string_view value = eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1);
      if (key == "SIZE")
        size = eng::ParseFloat(value);
      else if (key == "SHINY")
        _shiny = true;
      else if (key == "HURTBOX")
        _SetHurtboxProfile(std::string(value));
      else if (key == "BRIGHT" && QM2::light_eng)
        _sprite->SetSharedMaterial(QM2::light_eng->always_bright_group);
      // "VY" and every other key belong to other readers of the item.
    });
  }
  _floats = def.CommandsContain("FLOATS");
  // 8.
  _cc->SetRadius(size / 2.f);
  // SIZE is a diameter: 0.5 gives a collider radius of 0.25 and a glow scale of 0.65. The cap
  // holds the glow at 1 from size 0.85 upward.
  const float glow = std::min(size + 0.15f, 1.f);
  _highlight->transform().SetLocalScale({glow, glow, 1});
}

// "KEY,0.5" gives a hurtbox 0.5 wide and, with the third part left out, 1 high. parts[0] exists
// even for empty text, because ForEachPiece yields at least one piece.
void LootLogic::_SetHurtboxProfile(const std::string& hurtbox_string) {
  std::vector<std::string_view> parts;
  ForEachPiece(hurtbox_string, ',', [&](std::string_view p) { parts.push_back(p); });
  _hurt_profile = qm::ParseEnumName<LOOT_HURT_PROFILE>(parts[0], LOOT_HURT_PROFILE_names);
  switch (_hurt_profile) {
    case LOOT_HURT_PROFILE::KEY:
      _hurtbox->hurtbox_material = Hurtbox_HURTBOX_MATERIAL::NONE;
      _hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
      _hurtbox->poise = 0.5f;
      break;
    case LOOT_HURT_PROFILE::FRUIT:
      break;  // keeps the template's material, team and poise
    default:
      throw std::invalid_argument("Unimplemented LOOT hurtbox profile requested! Culprit: " +
                                  std::string(parts[0]));
  }
  float w = parts.size() > 1 ? eng::ParseFloat(parts[1]) : 1.f;
  float h = parts.size() > 2 ? eng::ParseFloat(parts[2]) : 1.f;
  _hurtbox->SetColliderSize({w, h}, {0, 0});
  _hurtbox->Activate(true, 0.f, 0.f);
}

void LootLogic::FixedUpdate() {
  _alpha_timer += eng::time().deltaTime;
  if (_alpha_timer > 2.f) _alpha_timer -= 2.f;
  // The sine repeats every 2 seconds, so taking 2 off the timer causes no jump. Alpha swings
  // between 0.2 and 0.4, highest at 0.5 s and lowest at 1.5 s.
  _highlight->SetColor({1, 1, 1, 0.3f + 0.1f * std::sin(eng::mathf::PI * _alpha_timer)});
  if (!_shiny) return;
  if (++_shiny_count < 21) return;
  _shiny_count = 0;
  const float r = _cc->radius();
  eng::Vec3 at = GL::M_GetLocationWithDevi(_transform->position(), {r, r});
  at.z = 0;
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, at, 0,
                                                     {0, 0}, DIRECTION::RIGHT, std::nullopt, false);
}

void LootLogic::OnCollisionEnter2D(const eng::Collision2D&) {
  // Contacts in the first second after a level load are neither heard nor counted, so items
  // settling into place keep both bounce sounds.
  if (_num_bounces_so_far >= 2 || GL::SecsSinceLevelLoaded() < 1.f) return;
  if (QM2::sound_g)
    QM2::sound_g->PlayGlobalCommonSfx(151, 1.f, 1.f + 0.1f * static_cast<float>(_num_bounces_so_far), 1);
  ++_num_bounces_so_far;
}

void LootLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_WATER) return;
  // Water splashes only if no bounce has been counted yet. The touch uses up one bounce even in
  // the silent first second, so an item loaded under water does not splash later unless a hit
  // resets the count.
  if (_num_bounces_so_far == 0) {
    _num_bounces_so_far = 1;
    if (GL::SecsSinceLevelLoaded() < 1.f) return;
    std::string color = WaterLogic_default_water_splash_color;
    eng::Vec3 p = _transform->position();
    GL::E_FindWaterSurface(p, _cc->bounds().size().y, &color);
    if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(144, p, 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
    if (QM2::services.particles)
      QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, p, 5,
                                                       {0, 0}, DIRECTION::UP, color, false);
  }
  if (_floats) {
    // A sinking speed of 6 becomes 4, then the negative gravity scale lifts the item while the
    // drag slows its rise.
    eng::Vec2 v = _rb->velocity();
    _rb->SetVelocity({v.x, v.y / 1.5f});
    _rb->SetGravityScale(-1.5f);
    _rb->SetDrag(5.f);
    _rb->SetAngularDrag(3.f);
  }
}

void LootLogic::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_WATER || !_floats) return;
  // Out of the water the negative gravity scale would keep lifting the item, so it is frozen where
  // it surfaced.
  _rb->SetIsKinematic(true);
  _rb->SetVelocity({0, 0});
}

void LootLogic::Taken(bool whole_quantity_taken, int amount_taken) {
  if (!whole_quantity_taken) {
    Wobble(_sprite);
    quantity -= amount_taken;
    return;
  }
  if (_collected_GIS_cmd && !_collected_GIS_cmd->empty() && QM2::services.gis_process_instructions)
    QM2::services.gis_process_instructions(*_collected_GIS_cmd, {0, 0, 0});
  // With the collider off and the body kinematic and still, contacts cannot push the item off the
  // path the tween gives it.
  _cc->SetEnabled(false);
  _rb->SetIsKinematic(true);
  _rb->SetVelocity({0, 0});
  Wobble(_sprite);
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, 0.5f, [this](float t) { _TakenTween(t); })
      .OnComplete([this] { _TakenComplete(); })
      .SetHolder(gameObject());
}

void LootLogic::_TakenTween(float time_in_tween) {
  // Full size for the first half, then shrinking: 0.75 gives scale 0.5 and 1 gives 0.
  if (time_in_tween > 0.5f) {
    float s = 1.f - (time_in_tween - 0.5f) * 2.f;
    _transform->SetLocalScale({s, s, 1});
  }
  eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(this);
  if (!vizu) return;
  eng::Vec3 p = _transform->position(), goal = vizu->position();
  // Each call covers 7.5% of the distance left, so the item starts fast, slows near the player and
  // follows if the player moves. Without a player it shrinks on the spot.
  _transform->SetPosition({p.x + (goal.x - p.x) * 0.075f, p.y + (goal.y - p.y) * 0.075f, 0});
}

void LootLogic::_TakenComplete() {
  if (!eng::engine().pools().IsRecycled(gameObject())) eng::engine().pools().Recycle(gameObject());
}

bool LootLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // The knock-back replaces the current velocity. Clearing the count lets the bounce sounds and
  // the splash play again.
  _rb->SetVelocity(attack_result.knock_back);
  _num_bounces_so_far = 0;
  if (_hurt_profile == LOOT_HURT_PROFILE::KEY && QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(92, _transform->position(), 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  return false;
}
