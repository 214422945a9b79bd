#pragma once
// MegalithLogic: a stone sentinel with one eye, fixed in place ("q1_megalith", template
// "EnemyMegalith"). It watches a circle of `_sight_range` around itself and strikes whatever it
// finds there with a laser beam: a flying attack after a quick lock (0.2 s), a box, a foe or the
// player after a slow one (0.75 s). As the player comes near the eye reddens, a hum rises and the
// danger diamond darkens. Weapons cannot hurt it; its weak note (one of "URNLD", shown beside it)
// played by the player nearby shakes it, and the seventh right note switches it off for good and
// hands "m_" + its object code and its defeat script to the save model. It has no hurtbox and no
// message interface: a plain component with a routine in `StateFn`, a state timer and a step
// counter, both zeroed by every state change. Template children: "Graphic" (graphic_parent) with
// "Base", "Eye", "LaserPivot" holding "Laser", and "Note"; "Diamond" on the root.
#include <string>

#include "effects/audio/looping_audio_logic.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class MegalithLogic final : public eng::Component {
 public:
  enum class STATE : int { STANDBY, LOCK_SLOW, FIRE_SLOW, LOCK_QUICK, FIRE_QUICK, DEACTIVATE, ALREADY_OFF };
  static constexpr const char* kTemplate = "EnemyMegalith";
  static constexpr const char* kNotes = "URNLD";

  // ---- parts ----
  eng::Transform* graphic_parent = nullptr;
  eng::SpriteRenderer* base_sprite = nullptr;
  eng::SpriteRenderer* eye_sprite = nullptr;
  eng::SpriteRenderer* laser_sprite = nullptr;
  eng::SpriteRenderer* sight_sprite = nullptr;  // the danger diamond
  eng::SpriteRenderer* music_sprite = nullptr;  // the weak note's symbol
  eng::Transform* _transform = nullptr;
  eng::Transform* _target_transform = nullptr;
  float _target_offset_x = 0;                  // a flying attack's box offset
  eng::Transform* _laser_transform = nullptr;  // the laser pivot: its rotation aims, its x scale stretches
  eng::Transform* _sight_transform = nullptr;

  // ---- state ----
  void (MegalithLogic::*StateFn)() = nullptr;
  STATE _state = STATE::STANDBY;  // the state last entered (tests)
  LoopingAudioHandle _my_looping_audio;
  float _wait_time = 0;  // seconds
  int _misc_count = 0;   // steps
  std::string _object_code, _defeated_GIS;
  float _sight_range = 5, _weakness_range = 10, _escape_range = 0;  // units
  bool _is_quick_fire = false;
  char _song_note_weakness = 'U';
  int _hits_accrued = 0;
  bool _invincible = false;
  bool _yes_diamond = true;

  void Awake() override;
  // Timer, then the routine; nothing moves the megalith.
  void FixedUpdate() override;

  // `instruction`: items split at ","; value keys "sight", "angle", "escape", "hurt_range", "oc"
  // take the next item, flags "invincible", "no_diamond", "already_deactivated" one; any other
  // item is skipped with the next. A value missing or not a number throws the parser's error.
  void Initialize_Megalith(const std::string& object_code, const std::string& defeated_GIS,
                           const std::string& instruction);
  void _GoToState(STATE new_state);

  void _STATE_Standby();
  void _STATE_LockOn();
  void _STATE_Firing();
  void _STATE_Deactivate();

  // The weak note becomes another than `exclude_note` (the one after it twice as likely).
  void _SetSongNoteWeakness(char exclude_note);
  void _ScanForTarget();

 private:
  eng::Vec3 _Position() const;
  eng::Vec3 _PlayerPosition() const;
  void _TurnEyeRedForVizu();
  void _CheckForAttacksUponSelf();
  void _OrientDangerDiamond();
  void _KeepLaserOnTarget();
  void _StrikeTargetLine();
  void _Sfx(const std::string& name, float volume, float pan, float pitch) const;
  void _Particles(int kind, eng::Vec3 at, int intensity, eng::Vec2 devi, int dir,
                  const std::string& color) const;
  bool _FiringState() const { return _state == STATE::FIRE_SLOW || _state == STATE::FIRE_QUICK; }
  bool _hum_playing = false;
  bool _shot_player = false;  // the running slow shot's target was the player's hurtbox object
};
