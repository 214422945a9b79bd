#pragma once
// AONCLogic: an attackable object that is not a character. A placed, pooled world object with a
// hurtbox and a graphic (a pooled animated tile parented under it) that reacts to hits: remains,
// ghoul husks, cacti and projectors that break after enough damage and drop loot, props that break
// at the first hit (a camera, a lamp, invisible targets), kindling that fire turns into the room's
// campfire, a chandelier that falls, web eggs that burst (and may grow back), and two hurtbox-only
// kinds: the unbreakable block field and the spike that only plays impact effects. A destroyed
// object records its object code, or runs its script, through the save model, so it stays gone.
// There is no per-step work; the hit handler does it all (world/objects/aonc_*.cpp).
#include <string>

#include "core/placed_object_services.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

class AnimatedTileLogic;

class AONCLogic : public eng::Component, public IAttackableObject, public IOwnHurtbox {
 public:
  using AONC_TYPE = AONCLogic_AONC_TYPE;

  // ---- fields, in order ----
  AONC_TYPE _type = AONC_TYPE::NONE;
  eng::Transform* _transform = nullptr;
  Hurtbox* _hurtbox = nullptr;                        // found among the children when created
  AnimatedTileLogic* _animated_tile_logic = nullptr;  // the graphic; none for block fields and spikes
  int hp = 0;
  std::string _object_code;
  std::string _gis_cmd;  // empty: none
  bool _restores_self = false;

  void Awake() override;

  // ---- set-ups ----
  // Configures a freshly spawned object: takes its graphic from the level builder's tile pool,
  // sets graphic and hurtbox by kind, the custom hp (other than -1), the sort text ("layer,order"),
  // the graphic's effect text, facing (mirroring the hurtbox offset), the z angle and the kind's
  // vertical shift. Empty texts mean none. custom_size (a vector text) sizes only INVISIBLE.
  void SetAONC(AONC_TYPE aonc_type, bool face_right, float angle, const std::string& object_code,
               const std::string& gis, const std::string& sort_format, int custom_hp_value,
               bool use_all_bright, bool restores_self, const std::string& custom_size,
               const std::string& AT_effects) override;
  // An invisible unbreakable target of the given size (world units): no graphic, wood.
  void SetBlockField(float block_width, float block_height) override;
  // A target that only plays its impact reaction (the attacker hears nothing).
  void SetSpike(float spike_width, float spike_height, Hurtbox::HURTBOX_MATERIAL hurt_material);
  // Lights the room's campfire quietly 0.1 s later (burning kindling). The room must name
  // "campfire_npc", "campfire_wood" and "campfire_graphic"; "campfire_light" is optional.
  void TriggerCampFire() override;
  AONC_TYPE getAoncType() const override { return _type; }

  // ---- IOwnHurtbox ----
  // False and nothing for a recycled object; otherwise the kind's handling. True when the hit
  // destroyed it (block fields and NONE always; ghoul husks, chandeliers and spikes never).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;

  // ---- called by the delayed steps (bound to the room) ----
  void _BurstWebEgg();
  void _GrowBackWebEgg();
  // The campfire at the kindling's place (quiet: no sound, particles or grow-in); then recycled.
  void _CreateCampFire(bool quiet);

 private:
  bool _HitRemains(const Hurtbox_AttackResult& r);
  bool _HitGhoulHusk(const Hurtbox_AttackResult& r);
  bool _HitCactus(const Hurtbox_AttackResult& r);
  bool _HitKindling(const Hurtbox_AttackResult& r);
  bool _HitChandelier(const Hurtbox_AttackResult& r);
  bool _HitWebEgg(const Hurtbox_AttackResult& r);
  bool _HitCamOrLamp();
  bool _HitProjector(const Hurtbox_AttackResult& r);
  // Loot (only without a script), then the object code or the script, then back to the pool.
  void _Destroyed(const char* loot_group);
  void _RecordOrRunScript();
  void _Recycle();
  void _DamageShake();
  // hp less the damage; alive, the damage shake and the hit puff play (true).
  bool _TakeDamage(int damage);
  void _HitPuff();
  void _SpawnWebBits(int count, int graphic, int size_profile);
  // What the kind table sets: graphic, sort, hurtbox and hp; returns the vertical shift.
  float _ConfigureKind(bool use_all_bright, const std::string& custom_size);
};
