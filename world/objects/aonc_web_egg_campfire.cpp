// AONCLogic: the web egg (its burst, web bits and growing back) and the campfire that burning
// kindling becomes. Every delayed step is bound to the room (QM2::OBJ_CLR_ON_LVL_LOAD), so a room
// load that recycles the object also ends what it still had pending.
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/audio/looping_audio_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/particles/custom_particle_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "level/animated_tile_logic.h"
#include "physics_combat/item_generator.h"
#include "world/aonc_logic.h"
#include "world/objects/room_object_effects.h"

namespace {

using TYPE = AONCLogic_AONC_TYPE;
using P = ParticleGenerator_C_PART;
using EFFECT = Hitbox_ATK_EFFECT;
using room_objects::Particles;

// Runs the timed life of web eggs and turns kindling into the room's campfire. A hit that brings
// an egg's hp to 0 starts a wobble, and half a second later the egg bursts and is either recycled
// or hidden until it grows back. In between, hp at or below 0 is the state that makes further hits
// do nothing. The campfire is not created anew: the room's named transforms are moved to the
// kindling, which is then recycled. Delayed steps check first whether the object was recycled in
// the meantime.
float R() { return eng::engine().random().Value(); }

// A transform of the director's name map; a missing one fails as a missing key.
eng::Transform* Named(const std::string& name, bool required) {
  auto* names = QM2::services.director_names;
  // Without a map the iterator is only a placeholder of the right type; the test below checks
  // names first and so never compares it.
  auto it = names ? names->find(name) : decltype(names->end()){};
  if (!names || it == names->end() || !it->second) {
    if (!required) return nullptr;
    throw std::out_of_range("The given key '" + name + "' was not present in the dictionary.");
  }
  return it->second;
}

}  // namespace

// ---- web eggs ----

bool AONCLogic::_HitWebEgg(const Hurtbox_AttackResult& r) {
  if (hp <= 0) return true;  // bursting or hidden
  const int left = hp - r.final_damage_transferred;
  // Caps what is left at 1, so an egg that survives a hit falls to the next one of at least 1
  // damage. A large egg with 15 hp hit for 3 would have 12 left but keeps 1.
  hp = left < 1 ? left : 1;
  // Fire bursts the egg whatever its damage.
  if (r.HasAttackEffect(EFFECT::FLAME)) hp = 0;
  if (hp > 0) {
    _DamageShake();
    _HitPuff();
    return false;
  }
  // The wobble lasts 0.5, the same as the delay before the burst, so the egg bursts as it ends.
  if (QM2::juicer && _animated_tile_logic)
    QM2::juicer->J_ScaleSineWobble(&_animated_tile_logic->transform(), 0.5f, 0.2f, 3, eng::Ease::Linear,
                                   nullptr, 0.f);
  eng::engine().tweens().DelayedCall(
      0.5f, [this] { _BurstWebEgg(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
  return true;
}

void AONCLogic::_BurstWebEgg() {
  if (eng::engine().pools().IsRecycled(object())) return;
  const bool large = _type == TYPE::WEB_EGG_L;
  const eng::Vec3 at = _transform->position();
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("tumbleweed_hit", at, 1.f, 0.6f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  Particles(P::Q1_CLOUD, at, large ? 2 : 1, {1, 1}, DIRECTION::UP, "ffffff");
  // The same loot rule as in _Destroyed, which can't be called here because it recycles the egg
  // even when it is to grow back.
  if (_gis_cmd.empty() && QM2::item_gen)
    QM2::item_gen->DropLoot(at, large ? "Q1_WEBAONC_L" : "Q1_WEBAONC_S", _transform->localScale().x > 0);
  if (large)
    Particles(P::COLOR_BITS_XSMALL, at, 5, {0, 1}, DIRECTION::UP, "8a8550");
  else
    Particles(P::COLOR_BITS_XSMALL, at, 3, {0, 0}, DIRECTION::UP, "8a8550");
  Particles(P::DANDY_PUFF, at, large ? 4 : 3, {0, 0}, DIRECTION::NONE, "d7a46a");
  if (large)
    _SpawnWebBits(4, 39, 3);
  else
    _SpawnWebBits(3, 38, 1);
  _RecordOrRunScript();
  // A restoring egg is only switched off and keeps its hp at or below 0, so it takes no hits until
  // _GrowBackWebEgg runs 4 seconds later.
  if (_restores_self) {
    object()->SetActive(false);
    eng::engine().tweens().DelayedCall(
        4.f, [this] { _GrowBackWebEgg(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
  } else {
    _Recycle();
  }
}

void AONCLogic::_GrowBackWebEgg() {
  if (eng::engine().pools().IsRecycled(object())) return;
  object()->SetActive(true);
  // A positive hp is what lets _HitWebEgg accept hits again.
  hp = _type == TYPE::WEB_EGG_L ? 20 : 10;
  if (_animated_tile_logic && QM2::juicer) {
    eng::Transform* t = &_animated_tile_logic->transform();
    // Set to zero at once so that the egg does not show at full size before the tween grows it.
    t->SetLocalScale({0, 0, 0});
    QM2::juicer->J_ScaleTween(t, {1, 1, 1}, {0, 0, 0}, 0.5f, eng::Ease::Linear, 0.f);
    QM2::juicer->J_ShakeZero(t, 1.f, 0.03125f, eng::Ease::Linear, nullptr);
  }
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("q1_nest_inflate", _transform->position(), 1.f, 0.5f, 1.1f, 0.f);
}

void AONCLogic::_SpawnWebBits(int count, int graphic, int size_profile) {
  if (!QM2::p_g) return;
  for (int i = 0; i < count; ++i) {
    const eng::Vec3 at = GL::M_GetLocationWithDevi(_transform->position(), {1, 1});
    CustomParticleLogic* p = QM2::p_g->_Spawn({at.x, at.y, 0});
    // If one particle can't be spawned, the remaining bits are given up too.
    if (!p) return;
    p->SetRenderProperties(GL::sort_layer_game_objects, 51, true);
    const float f = 0.9f + 0.2f * R();
    // About half of the bits are mirrored, which with the random turn below keeps copies of one
    // graphic from looking alike.
    const eng::Vec3 scale = R() < 0.5f ? eng::Vec3{f, f, f} : eng::Vec3{-f, f, f};
    p->SetGraphic_Static(graphic, eng::Color::White(), scale, 360.f * R());
    // With R() from 0 to 1, a bit flies at -5 to 5 sideways and 5 to 12 upward, and lives 3 to 6
    // seconds.
    const eng::Vec2 velocity{10.f * R() - 5.f, 7.f * R() + 5.f};
    const float life = 3.f + 3.f * R();
    p->SetMotion_Box2DPhysics(size_profile, QM2::p_g->pm2d_wood_splinter, velocity, life, 1.f, 3.f,
                              30.f * R() - 15.f, false);
  }
}

// ---- the campfire ----

void AONCLogic::TriggerCampFire() {
  // Lights the fire quietly after a short delay, without the sound, puffs and growing flame of
  // kindling lit by a hit.
  eng::engine().tweens().DelayedCall(
      0.1f,
      [this] {
        if (!eng::engine().pools().IsRecycled(object())) _CreateCampFire(true);
      },
      QM2::OBJ_CLR_ON_LVL_LOAD);
}

void AONCLogic::_CreateCampFire(bool quiet) {
  hp = 0;
  const eng::Vec3 at = _transform->position();
  if (!quiet) {
    if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("bomb_ipeas_rxn", at, 1.f, 0.3f, 1.f, 0.f);
    Particles(P::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, "000000");
    Particles(P::COLOR_BITS_XSMALL, at, 5, {0, 0}, DIRECTION::UP, "8a8550");
  }
  // All three required parts are looked up before any is moved, so a missing name throws without
  // leaving the campfire half placed.
  eng::Transform* npc = Named("campfire_npc", true);
  eng::Transform* wood = Named("campfire_wood", true);
  eng::Transform* graphic = Named("campfire_graphic", true);
  npc->SetPosition({at.x, at.y + 0.6875f, 0});
  wood->SetPosition({at.x, at.y, 0});
  graphic->SetPosition({at.x, at.y - 0.3125f, 0});
  if (!quiet && QM2::juicer) {
    graphic->SetLocalScale({0, 0, 0});
    QM2::juicer->J_ScaleTween(graphic, {1, 1, 1}, {0, 0, 0}, 1.5f, eng::Ease::OutQuad, 0.f);
  }
  if (QM2::sound_g) {
    LoopingAudioHandle fire = QM2::sound_g->RequestLoopingAudioObj();
    // The sound follows the graphic and not this object, which is recycled at the end of the
    // method.
    fire.Follow(graphic);
    fire.SetUp(true, 214, "", true, 0.f, 0.95f, 1.f, 30.f, true);
    fire.AdjustVolumeGradually(1.f, 0.01f);
  }
  // The light is optional and keeps its own z; only x and y follow the fire.
  if (eng::Transform* light = Named("campfire_light", false))
    light->SetPosition({at.x, at.y + 1.f, light->position().z});
  _Recycle();
}
