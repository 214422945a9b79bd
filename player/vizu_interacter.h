#pragma once
// The hero's interaction probe: a small trigger box on a child of the hero (QM2::vizu_interacter).
// It holds the hero's live statistics; finds the door, person, save point or pipe the hero could
// use and shows the sign over the head (and the on-screen controller's context buttons); reacts to
// touching water, coins and loot; keeps the checkpoint and puts the hero back there; and shows
// numbers and symbols over the head and applies the effects of consumables.
#include <map>
#include <string>

#include "core/i_script_action_moveable.h"
#include "core/i_vizu_script.h"
#include "core/persistence_services.h"
#include "core/save_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/object.h"
#include "physics_combat/damage_number_logic.h"
#include "player/vizu_stats.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace eng
class LootLogic;
class VirtualController;

class VizuInteracter : public eng::Component,
                       public ISavePlayerStats,
                       public IPersistPlayerVitals,
                       public IInteractProbe {
 public:
  using STAT_UPGRADE = VizuInteracter_STAT_UPGRADE;
  using DISPLAY_STYLE = DamageNumberLogic::DISPLAY_STYLE;
  using SYMBOL = DamageNumberLogic::SYMBOL;

  // The hud_sprites entries of the interaction signs.
  static constexpr int SIGN_DOOR = 0, SIGN_TALK = 1, SIGN_INTERACT = 4, SIGN_LOCKED = 32, SIGN_MAP_ENTER = 33;

  // ---- fields, in order ----
  IScriptActionMoveable* iscript = nullptr;  // the hero as a cutscene actor, found when it starts
  VizuStats stats;
  eng::SpriteRenderer* vizu_sprite = nullptr;  // the hero's sprite (set by the hero when it starts)
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;       // own trigger box (water, coins, loot)
  eng::BoxCollider2D* _platbox = nullptr;  // the hero's body box: the interaction area
  eng::Vec3 _checkpoint_location{};
  int _checkpoint_camera_config = 0;
  // "left", "right", "keep" (the facing at the time of return) or another word (a random facing).
  std::string _checkpoint_vizu_facing;
  bool _checkpoint_flush = false;  // stand on the ground below when returning
  // Fixed return positions by room name.
  std::map<std::string, eng::Vec3> _checkPos{{"q1_atai_well_03", eng::Vec3(64.5f, 118.f, 0.f)}};
  eng::Object* _up_interact_object = nullptr;     // what the up input would enter: a door or an up-pipe
  eng::Object* _a_interact_object = nullptr;      // a person, save point, interest point or pipe entrance
  eng::SpriteRenderer* _interact_sign = nullptr;  // the sign over the head (a child, hidden at first)
  float _last_splash_time = 0.f;
  float _prev_damage_showtime = 0.f;
  float _current_offset = 0.f;  // stacking of numbers shown in quick succession
  int _partice_fx_counter = 0;

  // Caches the own transform and box, the hero's body box and the sign (hidden).
  void Awake() override;
  // Takes the hero's cutscene-actor side.
  void Start() override;
  // While the sign shows, undoes the hero's mirroring so the sign never reads backwards.
  void LateUpdate() override;

  // ---- interactions ----
  // Recomputes both interaction objects and the sign; other_collider is the trigger of the door,
  // person or pipe that called (none when it left, or when the hero asks).
  void ScanForInteractSigns(eng::Collider2D* other_collider) override;
  // ---- IInteractProbe (the doors and transit nodes) ----
  eng::BoxCollider2D* InteractionBox() override;
  eng::SpriteRenderer* VizuSprite() override { return vizu_sprite; }
  void OnDestroy() override {
    if (QM2::services.interact_probe == this) QM2::services.interact_probe = nullptr;
  }
  // Forgets both interaction objects, drops the four context-button requests and hides the sign.
  void NoInteractionsCurrently() override;
  // Shows or hides the sign, only while it is the talk sign.
  void SetEnableTalkHint(bool isenable);

  // ---- checkpoint ----
  // The level's arrival points record it through IInteractProbe.
  void RecordCheckpoint(eng::Vec3 new_checkpoint_location, int camera_config,
                        const std::string& vizu_dir_to_face, bool flush_against_ground) override {
    _checkpoint_location = new_checkpoint_location;
    _checkpoint_camera_config = camera_config;
    _checkpoint_vizu_facing = vizu_dir_to_face;
    _checkpoint_flush = flush_against_ground;
  }
  // Puts the hero back at the checkpoint (snapped onto the ground below when flush; a room with a
  // fixed return position uses it) with its camera configuration and facing.
  void ReturnToCheckpoint();
  // The script keywords record_checkpoint and return_to_checkpoint (once per run; Awake adds them).
  static void RegisterCheckpointKeywords();

  // ---- numbers, symbols and effects ----
  // A floating number or symbol over the hero; shown within 1 s of the last one they stack one
  // unit higher each (restart_offset_position starts again at 1). 248 and 250 show as symbols.
  DamageNumberLogic* DisplayNumAboveHead(int num_to_display, DISPLAY_STYLE display_style,
                                         bool restart_offset_position);
  DamageNumberLogic* DisplaySymbolAboveHead(SYMBOL symbol_to_display, DISPLAY_STYLE display_style,
                                            bool restart_offset_position);
  // Applies a consumable's effect list ("hp", n; "st", n; "st_regen", n; "atk_buff", n;
  // "random_hp"; other words skipped): health never below 1 nor above the maximum, stamina up to
  // its maximum, buffs capped at 1200. A value that is not a number throws the number parser's error.
  void Apply_TIDAL_effects(const std::string& tidal_EFFECT_string, bool display_fx) override;
  // One particle of the running effect tween (stamina green or attack red).
  void _EffectParticle(float tween_value, bool attack);

  // ---- trigger contact ----
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  // A splash at the probe, at most one per 0.1 s.
  void _Splash();
  // Takes what the inventory can of a loot.
  void _GrabLoot(LootLogic* loot);

  // ---- ISavePlayerStats and IPersistPlayerVitals ----
  int GetHp() const override { return stats.hp; }
  int GetMaxHp() const override { return stats.max_hp; }
  float GetStamina() const override { return stats.stamina; }
  float GetMaxStamina() const override { return stats.max_stamina; }
  void SetHp(int hp) override { stats.hp = hp; }
  void SetMaxHp(int max_hp) override { stats.max_hp = max_hp; }
  void SetStamina(float stamina) override { stats.stamina = stamina; }
  void SetMaxStamina(float max_stamina) override { stats.max_stamina = max_stamina; }

  // The on-screen controller of the input snapshot, or none.
  static VirtualController* _Controller();
};
