#pragma once
// The target side of a contact. Everything that can be hurt carries one or more hurtboxes: volumes
// on the hurtbox layer (the ignore layer while switched off) with a team, a material, defence and
// poise. A hitbox that touches one hands it its attack record; the hurtbox works out damage,
// contact point and knockback, tells its owner (IOwnHurtbox) and plays the impact reaction that the
// pair of materials calls for (IPEAS).
//
// The result record and the enumerations live in core/attack_records.h and are named through this
// class (`Hurtbox::AttackResult`, `Hurtbox::HURTBOX_MATERIAL`).
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "core/attack_records.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace eng

// The target: the owner component on a hurtbox's logic holder receives every accepted hit.
class IOwnHurtbox {
 public:
  virtual ~IOwnHurtbox() = default;
  // True when the hit defeated the target (it only chooses the defeated impact reaction).
  virtual bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) = 0;
};

class Hurtbox : public eng::Component {
 public:
  using AttackResult = Hurtbox_AttackResult;
  using HURTBOX_MATERIAL = Hurtbox_HURTBOX_MATERIAL;

  static constexpr const char* kIpeasSheet = "Data/Quillmere 2 - Spread Sheets - IPEAS";
  static constexpr const char* kMalformedIpeas =
      "Malformed IPEAS CSV cmd data. Rxns must be separated into 3 discrete pieces via '#' or not separated "
      "at all!";

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;  // cached when created
  IOwnHurtbox* _hurtable = nullptr;      // the owner found on logic_holder's object
  Hitbox_TEAM_ORIENTATION team_orientation = Hitbox_TEAM_ORIENTATION::FRIENDLY;
  HURTBOX_MATERIAL hurtbox_material = HURTBOX_MATERIAL::NONE;
  int limb_number = 0;
  int defense = 0;    // subtracted from damage
  float poise = 1.f;  // knockback is divided by it
  // Hits play their reaction and reach the owner, but the attacker neither counts nor hears them.
  // Cleared by SetColliderSize and Activate.
  bool ipeas_only = false;
  eng::BoxCollider2D* _bc = nullptr;
  eng::CircleCollider2D* _cc = nullptr;                  // looked up only when there is no box
  eng::Transform* logic_holder = nullptr;                // the owner's object; required (SetLogicHolder)
  float allowance_time_between_atks = 0.1f;              // seconds: the same-attack guard window
  float _last_attack_time = 0;                           // game time of the last accepted hit
  int _last_attack_act_id = INT_MIN;                     // activation id of the last accepted hit
  std::optional<std::string> immune_tag;                 // consulted only while no tag set exists
  std::optional<std::set<std::string>> immune_tags_set;  // created by the first IMMUNE_TAG_add

  // The impact-reaction table: hitbox material name + hurtbox material name -> reaction text.
  static inline std::unordered_map<std::string, std::string> _ipeas_map;

  // ---- creation ----
  // Caches the transform and finds the box collider, or the circle when there is no box (add the
  // collider first).
  void Awake() override;
  // Sets the owner's object and looks its IOwnHurtbox up. What an object template sets.
  void SetLogicHolder(eng::Transform* holder);

  // ---- switching on and off ----
  // Clears ipeas_only; a box gets the size and offset, else the circle gets radius size.x.
  void SetColliderSize(eng::Vec2 size, eng::Vec2 offset);
  // Clears ipeas_only and moves the hurtbox to the hurtbox layer (allow_hurting) or the ignore
  // layer; non-zero times schedule _ActivateHurtbox / _DeActivateHurtbox after that many seconds.
  void Activate(bool allow_hurting, float activate_in_N_secs, float deactivate_in_N_secs);
  void _ActivateHurtbox();    // to the hurtbox layer
  void _DeActivateHurtbox();  // to the ignore layer

  // ---- hits ----
  // Applies one attack: the same-attack guard, damage after defence, contact point, knockback,
  // the owner's report and the impact reaction. Returns the attacker's copy of the result (all
  // default when the guard refused the hit).
  AttackResult DoDamageToHurtbox(const Hitbox_AttackStat& attack_stats, eng::Vec3 hitbox_position);

  // ---- immune tags ----
  void IMMUNE_TAG_add(const std::string& tag);
  void IMMUNE_TAG_remove(const std::string& tag);
  void IMMUNE_TAG_clear();
  bool IMMUNE_TAG_contains(const std::string& tag) const;

  // ---- impact reactions ----
  // Fills the impact-reaction table from its sheet (once, at start-up). A row whose NAME is not a
  // hitbox material fails with "Hitbox material defined in CSV is not a valid Hitbox Material!".
  static void Load_IPEAS_RxnsFromCSV();
  // Plays the reaction of the material pair at the point: nothing when either material is NONE;
  // a missing pair throws std::out_of_range; a text cut by "#" into other than 1 or 3 pieces throws
  // std::runtime_error(kMalformedIpeas). `color` (six-digit hex) goes to the particles.
  static void IPEAS(eng::Vec3 collision_point, bool target_defeated, HURTBOX_MATERIAL hurtbox_material,
                    Hitbox_HITBOX_MATERIAL hitbox_material, const std::optional<std::string>& color);
};
