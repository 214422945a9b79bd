// The megalith: set-up from its instruction list, the player's nearness and notes, the target scan,
// the locks, the beam strike and the switch-off.
#include "foes/machines/megalith_logic.h"

#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"

namespace {

using C_PART = ParticleGenerator_C_PART;
// Runs a watching eye that locks onto what enters its circle and strikes it with a beam, until the
// player's notes switch it off. Initialize_Megalith sets the ranges and enters the first state;
// from then on FixedUpdate advances one clock and calls the current state's function. _GoToState
// zeroes that clock, so a wait is written as a negative start value that climbs past zero. The
// scan picks `_target_transform`, which the lock, the strike and the beam's drawing then share.
const eng::Color kClear{1, 1, 1, 0};
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Mixes alpha along with the colours. Clamping `t` keeps the result between `a` and `b` even when
// a caller's fraction runs past 1.
eng::Color Blend(eng::Color a, eng::Color b, float t) {
  t = eng::mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Both helpers drop z, so depth in the scene affects neither aim nor range.
float Angle(eng::Vec3 from, eng::Vec3 to) { return GL::M_Vector2ToAngle((to - from).xy()); }
float Dist(eng::Vec3 a, eng::Vec3 b) { return eng::Vec2::Distance(a.xy(), b.xy()); }

}  // namespace

// Finds the parts by their template paths. A missing part stays null, which is why the code below
// tests each one before use.
void MegalithLogic::Awake() {
  _transform = &transform();
  auto sprite_at = [this](std::string_view name) -> eng::SpriteRenderer* {
    eng::Transform* t = _transform->Find(name);
    return t ? t->object()->GetComponent<eng::SpriteRenderer>() : nullptr;
  };
  graphic_parent = _transform->Find("Graphic");
  base_sprite = sprite_at("Graphic/Base");
  eye_sprite = sprite_at("Graphic/Eye");
  laser_sprite = sprite_at("Graphic/LaserPivot/Laser");
  sight_sprite = sprite_at("Diamond");
  music_sprite = sprite_at("Graphic/Note");
  if (laser_sprite) _laser_transform = laser_sprite->transform().parent();
  if (sight_sprite) _sight_transform = &sight_sprite->transform();
}

void MegalithLogic::FixedUpdate() {
  _wait_time += eng::time().fixedDeltaTime;
  // A null StateFn means switched off; the clock still runs, but nothing acts on it.
  if (StateFn) (this->*StateFn)();
}

eng::Vec3 MegalithLogic::_Position() const { return _transform->position(); }
eng::Vec3 MegalithLogic::_PlayerPosition() const {
  eng::Transform* t = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  // Without a player, a point a million units off makes the range tests fail by themselves, so
  // callers need no null check.
  return t ? t->position() : eng::Vec3{1e6f, 1e6f, 0};
}

void MegalithLogic::_Sfx(const std::string& name, float volume, float pan, float pitch) const {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, _Position(), volume, pan, pitch, 0);
}

// An empty `color` is passed on as no colour at all, not as an empty name.
void MegalithLogic::_Particles(int kind, eng::Vec3 at, int intensity, eng::Vec2 devi, int dir,
                               const std::string& color) const {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(
        static_cast<C_PART>(kind), at, intensity, devi, static_cast<DIRECTION>(dir),
        color.empty() ? std::nullopt : std::optional(color), false);
}

// ---- set-up ----

void MegalithLogic::Initialize_Megalith(const std::string& object_code, const std::string& defeated_GIS,
                                        const std::string& instruction) {
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _hum_playing = false;
  if (LoopingAudioLogic* old = _my_looping_audio.get()) old->Release();  // an earlier life's hum
  _my_looping_audio = {};
  if (QM2::sound_g) {
    _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
    if (LoopingAudioLogic* hum = _my_looping_audio.get()) {
      hum->Follow(_transform);
      hum->SetUp(false, 0, "megalith_hum", true, 1, 0.5f, 1, 40, true);
    }
  }
  if (laser_sprite) laser_sprite->SetColor(kClear);
  _escape_range = 0;
  _invincible = false;
  _yes_diamond = true;
  _sight_range = 5;
  _weakness_range = 10;
  float angle = 0;
  bool hurt_range_given = false;
  bool already_off = QM2::save_file && QM2::save_file->OC_Exists("m_" + _object_code);
  if (!instruction.empty()) {
    std::vector<std::string> items;
    size_t from = 0;
    // Splits at each comma and keeps empty pieces; the piece after the last comma is added before
    // the loop ends. "sight,6,no_diamond" gives three items.
    while (true) {
      const size_t comma = instruction.find(',', from);
      items.push_back(
          instruction.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    auto value = [&items](size_t i) -> const std::string& {
      // A key at the end of the list has nothing after it, so the set-up throws instead of reading
      // past the items.
      if (i + 1 >= items.size())
        throw std::out_of_range("The megalith's '" + items[i] + "' needs a value. Culprit: " + items[i]);
      return items[i + 1];
    };
    // The branches move `i` themselves: one for a flag, two for a key with its value.
    // "invincible,sight,6" goes from 0 to 1 to 3.
    for (size_t i = 0; i < items.size();) {
      const std::string& key = items[i];
      if (key == "invincible") {
        _invincible = true;
        ++i;
      } else if (key == "no_diamond") {
        _yes_diamond = false;
        ++i;
      } else if (key == "already_deactivated") {
        already_off = true;
        ++i;
      } else {
        if (key == "sight") {
          _sight_range = eng::ParseFloat(value(i));
          // The range for hearing notes follows the sight range: a sight of 6 makes it 12.
          _weakness_range = 2 * _sight_range;
        } else if (key == "angle") {
          // A given angle is turned by a further 90 degrees: "angle,0" sets base and eye to 90,
          // while leaving the key out sets them to 0.
          angle = eng::ParseFloat(value(i)) + 90;
        } else if (key == "escape") {
          _escape_range = eng::ParseFloat(value(i));
        } else if (key == "hurt_range") {
          _weakness_range = eng::ParseFloat(value(i));
          hurt_range_given = true;
        } else if (key == "oc") {
          _object_code = value(i);
        }
        i += 2;  // a value key, or an unknown item skipped with the one after it
      }
    }
  }
  // Zero means no range was given; a sight of 5 then gives 12.5. It is wider than the sight range
  // so that a target caught at the edge isn't dropped at the end of the lock.
  if (_escape_range == 0) _escape_range = 2.5f * _sight_range;
  // A derived range is at least 10: a sight of 4 would give 8 and is raised. A range set by
  // "hurt_range" may be smaller.
  if (!hurt_range_given && _weakness_range < 10) _weakness_range = 10;
  for (eng::SpriteRenderer* s : {base_sprite, eye_sprite})
    if (s) {
      s->transform().SetLocalEulerAngles({0, 0, angle});
      s->SetColor(eng::Color::White());
    }
  const int base_slot = _invincible ? 62 : 61;
  if (base_sprite) {
    // An invincible megalith has its base in front of the eye, the other kind behind it; the eye's
    // order below is the counterpart.
    base_sprite->SetSortingOrder(_invincible ? 39 : 38);
    if (QM2::sprite_lib)
      base_sprite->SetSprite(
          ItemGenerator::SpriteAt(QM2::sprite_lib->puzzle_sprites, base_slot, "puzzle_sprites"));
  }
  if (eye_sprite) eye_sprite->SetSortingOrder(_invincible ? 38 : 39);
  // Notes do nothing to an invincible megalith, so it shows none.
  if (music_sprite) music_sprite->SetColor(_invincible ? kClear : eng::Color::White());
  // The scale is the diagonal of a square whose side is the sight range, plus a margin: 5 gives
  // about 7.07 + 0.25 = 7.32.
  const float r = std::sqrt(2 * _sight_range * _sight_range) + 0.25f;
  if (_sight_transform) _sight_transform->SetLocalScale({r, r, 1});
  _hits_accrued = 0;
  _SetSongNoteWeakness(' ');
  _GoToState(already_off ? STATE::ALREADY_OFF : STATE::STANDBY);
}

void MegalithLogic::_SetSongNoteWeakness(char exclude_note) {
  const std::string notes = kNotes;
  const size_t found = notes.find(exclude_note);
  // A character that isn't in kNotes gives -1, which no index equals, so nothing is excluded.
  const int e = found == std::string::npos ? -1 : static_cast<int>(found);
  // Should the random value be exactly 1, the product is 5; the minimum keeps the index at 4.
  int i = std::min(4, static_cast<int>(eng::engine().random().Value() * 5));
  // A roll of the excluded note moves on to the next, and 4 wraps to 0. The note after the
  // excluded one thus comes up two times in five.
  if (i == e) i = e + 1 >= 5 ? 0 : e + 1;
  _song_note_weakness = notes[i];
  // The five sprites from slot 61 on must stand in the same order as the letters in kNotes.
  if (music_sprite && QM2::sprite_lib)
    music_sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->hud_sprites, 61 + i, "hud_sprites"));
}

// ---- states ----

void MegalithLogic::_GoToState(STATE new_state) {
  // Cleared before the switch, because some cases below set a negative wait of their own.
  _wait_time = 0;
  _misc_count = 0;
  // Set before the switch because _StrikeTargetLine, called from the firing case, reads it to tell
  // a slow shot from a quick one.
  _state = new_state;
  JuiceEngine* j = QM2::juicer;
  const eng::Color red{1, 0, 0, 1};
  switch (new_state) {
    case STATE::STANDBY:
      if (laser_sprite) laser_sprite->SetColor(kClear);
      StateFn = &MegalithLogic::_STATE_Standby;
      break;
    case STATE::LOCK_SLOW:
    case STATE::LOCK_QUICK: {
      const bool quick = new_state == STATE::LOCK_QUICK;
      // Aims once on entry, so the beam already lies on the target when the first step makes it
      // visible.
      _KeepLaserOnTarget();
      _is_quick_fire = quick;
      if (j && eye_sprite)
        j->J_ShakeZero(&eye_sprite->transform(), quick ? 0.3f : 0.75f, 0.03125f, eng::Ease::Linear, nullptr);
      _Sfx("megalith_prefire", 1, 0.5f, GL::M_RandomPitch(quick ? 1.3f : 1, 0.1f));
      if (j && eye_sprite)
        j->J_ColorLerp(eye_sprite, false, red, eng::Color::White(), quick ? 0.2f : 0.5f, 0, eng::Ease::Linear,
                       nullptr, false, 0);
      // _STATE_LockOn fires when the clock passes zero, so the target has 0.2 seconds to get away
      // from a quick lock and 0.75 from a slow one.
      _wait_time = quick ? -0.2f : -0.75f;
      StateFn = &MegalithLogic::_STATE_LockOn;
      break;
    }
    case STATE::FIRE_SLOW:
    case STATE::FIRE_QUICK: {
      const bool quick = new_state == STATE::FIRE_QUICK;
      // The damage is dealt here, once per shot; _STATE_Firing only draws the beam and its sparks.
      _StrikeTargetLine();
      if (j) {
        if (laser_sprite) j->J_RainbowFlash(laser_sprite, quick ? 0.25f : 0.49f);
        if (eye_sprite) j->J_RainbowFlash(eye_sprite, quick ? 0.25f : 0.49f);
      }
      // Slightly longer than the flashes of 0.25 and 0.49 seconds, so those end before the beam is
      // hidden.
      _wait_time = quick ? -0.27f : -0.51f;
      StateFn = &MegalithLogic::_STATE_Firing;
      break;
    }
    case STATE::DEACTIVATE: {
      // Saved and the defeat script run at the start of the switch-off, so leaving during the two
      // seconds of fading loses nothing.
      if (QM2::save_file)
        QM2::save_file->OC_WriteAndDoGisCmd("m_" + _object_code, _defeated_GIS, _Position());
      _Sfx("megalith_death", 1, 0.5f, GL::M_RandomPitch(1, 0.1f));
      if (j && graphic_parent) j->J_ShakeZero(graphic_parent, 2, 0.03125f, eng::Ease::Linear, nullptr);
      if (j) {
        for (eng::SpriteRenderer* s : {eye_sprite, base_sprite})
          if (s)
            j->J_ColorLerp(s, false, eng::Color::White(), kGrey, 2, 0, eng::Ease::Linear, nullptr, false, 0);
        if (music_sprite)
          j->J_ColorLerp(music_sprite, false, eng::Color::White(), kClear, 2, 0, eng::Ease::Linear, nullptr,
                         false, 0);
        if (_sight_transform) {
          const eng::Vec3 s = _sight_transform->localScale();
          j->J_ScaleTween(_sight_transform, s * 3.f, s, 2, eng::Ease::Linear, 0);
        }
        if (sight_sprite) {
          j->J_BlinkFlash(sight_sprite, false, 0.5f, eng::Ease::Linear, nullptr);
          j->J_ColorLerp(sight_sprite, false, {1, 1, 1, 0.5f}, kClear, 1, 0, eng::Ease::Linear, nullptr,
                         false, 0);
        }
      }
      if (LoopingAudioLogic* hum = _my_looping_audio.get()) hum->AdjustVolumeGradually(0, 0.01f);
      if (j) j->J_LingeringParticles(_Position(), 3, 0.5f, 5, std::nullopt);
      StateFn = &MegalithLogic::_STATE_Deactivate;
      break;
    }
    case STATE::ALREADY_OFF:
      // Takes on the grey look that the switch-off ends in, at once and without sound, saving or
      // defeat script.
      for (eng::SpriteRenderer* s : {eye_sprite, base_sprite})
        if (s) s->SetColor(kGrey);
      if (music_sprite) music_sprite->SetColor(kClear);
      if (sight_sprite) sight_sprite->SetColor(kClear);
      StateFn = nullptr;
      break;
  }
}

void MegalithLogic::_STATE_Standby() {
  _TurnEyeRedForVizu();
  // The seventh right note switched it off: nothing of the watch is left for this step.
  if (StateFn != &MegalithLogic::_STATE_Standby) return;
  _OrientDangerDiamond();
  // After a shot the clock starts below zero, which holds back the scan while the eye, the hum and
  // the notes go on working.
  if (_wait_time >= 0) _ScanForTarget();
}

void MegalithLogic::_TurnEyeRedForVizu() {
  const float d = Dist(_PlayerPosition(), _Position());
  const float s = _sight_range, w = _weakness_range;
  LoopingAudioLogic* hum = _my_looping_audio.get();
  if (d < w) {
    // Nearness from 0 to 1: with a sight of 5 it is 0 at distance 10, 0.5 at 7.5, and 1 from 5
    // inwards.
    const float k = eng::mathf::Clamp01(1 - (d - s) / s);
    if (eye_sprite) eye_sprite->SetColor(Blend(eng::Color::White(), {1, 0, 0, 1}, k));
    // The diamond's darkness is 0 at the outer range and 0.2 at the sight range, and keeps growing
    // inside it: with ranges 5 and 10 it is 0.4 at the centre.
    if (sight_sprite) sight_sprite->SetColor(Blend(kClear, {0, 0, 0, 1}, 0.2f * (1 - (d - s) / (w - s))));
    if (hum) {
      // The flag lets Play run once per approach; without it the sound would be asked to start on
      // each step.
      if (!_hum_playing) hum->Play();
      _hum_playing = true;
      hum->ChangeAudioProperties(eng::mathf::Clamp01(0.65f * k), 0.5f, 1);
    }
    if (!_invincible) {
      // Moves 5% of the way to white per step, so the note fades in; out of range it fades away at
      // 10%, twice as fast.
      if (music_sprite) music_sprite->SetColor(Blend(music_sprite->color(), eng::Color::White(), 0.05f));
      // Kept last in this branch because it can start the switch-off, whose colour fades a later
      // SetColor would disturb.
      _CheckForAttacksUponSelf();
    }
    return;
  }
  if (!_invincible && music_sprite) music_sprite->SetColor(Blend(music_sprite->color(), kClear, 0.1f));
  if (sight_sprite) sight_sprite->SetColor(kClear);
  if (eye_sprite) eye_sprite->SetColor(eng::Color::White());
  if (hum && _hum_playing) hum->Stop();
  _hum_playing = false;
}

void MegalithLogic::_CheckForAttacksUponSelf() {
  // A wrong note costs nothing: the count of right ones stays as it is.
  if (!QM2::vizu_script || QM2::vizu_script->GetLastZozezozozNote(0.1f) != _song_note_weakness) return;
  if (++_hits_accrued > 6) {
    _GoToState(STATE::DEACTIVATE);
    return;
  }
  _Particles(static_cast<int>(C_PART::SPARK_RAYS), _Position(), 0, {0, 0}, static_cast<int>(DIRECTION::UP),
             GL::cyan_color);
  // The pitch drops with each hit, from 1.2 at the first to 0.7 at the sixth, so the player hears
  // the progress.
  _Sfx("megalith_dmg", 1, 0.5f, 1.3f - 0.1f * _hits_accrued);
  if (JuiceEngine* j = QM2::juicer) {
    if (graphic_parent) j->J_ShakeZero(graphic_parent, 0.25f, 0.03125f, eng::Ease::Linear, nullptr);
    if (music_sprite) {
      j->J_RotateTween(&music_sprite->transform(), 360, {0, 0, 0}, 0.25f, eng::Ease::OutCirc, nullptr, true);
      j->J_ColorLerp(music_sprite, false, kClear, eng::Color::White(), 0.25f, 0, eng::Ease::Linear, nullptr,
                     false, 0);
    }
    if (eye_sprite)
      j->J_ColorLerp(eye_sprite, false, {0, 1, 1, 1}, eng::Color::White(), 0.25f, 0, eng::Ease::Linear,
                     nullptr, false, 0);
  }
  // The next note always differs from this one, so a note still sounding on the next step can't
  // count again.
  _SetSongNoteWeakness(_song_note_weakness);
}

void MegalithLogic::_OrientDangerDiamond() {
  if (!_sight_transform) return;
  const bool locked = _state == STATE::LOCK_SLOW || _state == STATE::LOCK_QUICK || _FiringState();
  // Follows the target while locked or firing; otherwise, or with no target, it points at the
  // player.
  const eng::Vec3 aim = locked && _target_transform ? _target_transform->position() : _PlayerPosition();
  // The extra 45 degrees turn a corner, not a side, toward the aim.
  const float a = Angle(_Position(), aim) + 45;
  const float cur = _sight_transform->localEulerAngles().z;
  // Turns a fifth of the remaining angle per step; LerpAngle takes the short way round, so
  // crossing 360 causes no spin.
  _sight_transform->SetLocalEulerAngles({0, 0, eng::mathf::LerpAngle(cur, a, 0.2f)});
}

void MegalithLogic::_ScanForTarget() {
  const int mask = GL::mask_HURTBOX | GL::mask_HITBOX | GL::mask_LIFTABLE;
  const std::vector<eng::Collider2D*> found =
      eng::Physics2D::OverlapCircleAll(_Position().xy(), _sight_range, mask);
  if (found.empty()) return;
  _target_transform = nullptr;
  _target_offset_x = 0;
  bool skip_hurtboxes = false;
  bool taken = false;
  // Order of preference: an attack's hitbox ends the search at once, a liftable thing beats
  // hurtboxes, and of several liftables the last one found is kept.
  for (eng::Collider2D* c : found) {
    eng::Object* o = c->gameObject();
    if (o->layer() == GL::num_layer_HITBOX) {
      Hitbox* h = o->GetComponent<Hitbox>();
      if (!h) continue;
      // Such an attack ends the scan with no target, even when others are in the circle, and the
      // megalith stays on standby for this step.
      if (h->attack_stats.atk_class == Hitbox_ATK_CLASS::DISJOINT ||
          h->attack_stats.atk_immune_tag == "vizu_rocket")
        return;
      _target_transform = &o->transform();
      // The box may sit off its object's centre; the strike adds this offset to hit the box
      // itself.
      _target_offset_x = c->offset().x;
      _GoToState(STATE::LOCK_QUICK);
      return;
    }
    if (o->layer() == GL::num_layer_LIFTABLE) {
      _target_transform = &o->transform();
      skip_hurtboxes = true;
      taken = true;
      continue;
    }
    if (skip_hurtboxes || o->tag() == "dont_shoot") continue;
    Hurtbox* h = o->GetComponent<Hurtbox>();
    // The first hurtbox is taken whatever its team; later ones replace it unless they are FRIENDLY
    // or lack a Hurtbox.
    if (!_target_transform || (h && h->team_orientation != Hitbox_TEAM_ORIENTATION::FRIENDLY)) {
      _target_transform = &o->transform();
      taken = true;
    }
  }
  // Reached when the circle held just things that were passed over, such as those tagged
  // "dont_shoot".
  if (!taken) return;
  if (_yes_diamond && QM2::juicer && sight_sprite)
    QM2::juicer->J_BCFlashAdvanced(sight_sprite, false, kClear, {1, 1, 1, 0.1f}, 0.2f, 2, eng::Ease::Linear,
                                   nullptr, true);
  _GoToState(STATE::LOCK_SLOW);
}

void MegalithLogic::_KeepLaserOnTarget() {
  if (!_laser_transform || !_target_transform) return;
  const eng::Vec3 from = _laser_transform->position();
  const eng::Vec3 to = _target_transform->position();
  _laser_transform->SetLocalEulerAngles({0, 0, Angle(from, to)});
  // While firing, the thickness is rolled anew on each call, between 0.05 and 0.95, which makes
  // the beam flicker; while locking it is a steady 0.5.
  const float t = _FiringState() ? 0.05f + 0.9f * eng::engine().random().Value() : 0.5f;
  // The division turns distance into scale: 2 units need an x scale of 3.
  _laser_transform->SetLocalScale({Dist(from, to) / 0.6666667f, t, 1});
}

void MegalithLogic::_STATE_LockOn() {
  // A target that was removed to its pool or switched off during the lock is let go before its
  // position is used.
  if (!_target_transform || !_target_transform->object()->activeInHierarchy()) {
    _GoToState(STATE::STANDBY);
    return;
  }
  _OrientDangerDiamond();
  _KeepLaserOnTarget();
  // The beam's alpha climbs to 0.5 at the moment of firing. A slow lock starts from 0, a quick
  // one, at -0.2, from about 0.37.
  if (_yes_diamond && laser_sprite)
    laser_sprite->SetColor(Blend(kClear, eng::Color::White(), (_wait_time + 0.75f) / 0.75f * 0.5f));
  if (_wait_time <= 0) return;
  // Tested only when the wait is over, so a target may leave the range and come back during the
  // lock and still be shot.
  if (Dist(_target_transform->position(), _Position()) > _escape_range) {
    _GoToState(STATE::STANDBY);
    return;
  }
  _GoToState(_is_quick_fire ? STATE::FIRE_QUICK : STATE::FIRE_SLOW);
}

void MegalithLogic::_StrikeTargetLine() {
  _Sfx("megalith_beam", 1, 0.5f, GL::M_RandomPitch(1, 0.1f));
  _shot_player = false;
  if (!_target_transform) return;
  const eng::Vec3 t = _target_transform->position();
  // A target flipped by a negative x scale has its box on the other side, so the offset changes
  // sign.
  const float o = _target_transform->localScale().x > 0 ? _target_offset_x : -_target_offset_x;
  const eng::Vec3 p{t.x + o, t.y, 0};
  const eng::Vec3 at = _Position();
  // The centre lies a little past the middle and the box is 0.75 longer than the distance. At
  // distance 10 it runs from -0.125 to 10.625, so it reaches beyond the target.
  const eng::Vec3 c = at + (p - at) * 0.525f;
  const float length = Dist(at, p);
  const float a = Angle(at, p);
  if (_state == STATE::FIRE_SLOW && QM2::vizu_script)
    _shot_player =
        QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ) == _target_transform->object();
  auto it = DB::AT_map.find("megalith_beam");
  if (it == DB::AT_map.end()) throw std::out_of_range("DB.AT_map holds no attack record 'megalith_beam'");
  // A copy, so that this shot's angle doesn't change the record shared through DB::AT_map.
  Hitbox_AttackStat record = it->second;
  record.knock_back_angle = a;
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, true, {c.x, c.y, 0}, {length + 0.75f, 0.25f}, record, _transform,
                                Hitbox_TEAM_ORIENTATION::NEUTRAL, a);
}

void MegalithLogic::_STATE_Firing() {
  // The count was zeroed on entry, so the bursts come first at step 6, the sparks at step 12, and
  // then in turn every six steps.
  const int n = ++_misc_count;
  const eng::Vec3 target = _target_transform ? _target_transform->position() : _Position();
  using P = C_PART;
  const int up = static_cast<int>(DIRECTION::UP);
  if (n % 12 == 0) {
    _Particles(static_cast<int>(P::LINGERING_PARTICLE), target, 0, {1, 1}, up, GL::red_color);
    _Particles(static_cast<int>(P::SPARK_RAYS), target, 1, {0, 0}, up, "a863db");
  } else if (n % 12 == 6) {
    if (QM2::services.particles)
      QM2::services.particles->GenerateCustomParticles(P::POW_BURST, target, 1, {0, 0}, DIRECTION::RIGHT,
                                                       std::nullopt, false);
    _Particles(static_cast<int>(P::LINGERING_PARTICLE), target, 0, {1, 1}, up, GL::red_color);
  }
  _OrientDangerDiamond();
  _KeepLaserOnTarget();
  if (_wait_time <= 0) return;
  const eng::Vec3 at = _Position();
  // Leaves eight puffs along the beam, from the target itself to seven eighths of the way back to
  // the megalith.
  for (int i = 0; i < 8; ++i)
    _Particles(static_cast<int>(P::LINGERING_PARTICLE), target + (at - target) * (i / 8.f), 0, {0.25f, 0.25f},
               up, "a863db");
  if (QM2::juicer) QM2::juicer->J_LingeringSmoke(target, 0.5f, 1.5f, 10, std::nullopt, false);
  // Worked out before _GoToState, which overwrites `_state`.
  const bool after_player = _state == STATE::FIRE_SLOW && _shot_player;
  _GoToState(STATE::STANDBY);
  // Must follow _GoToState, which zeroes the clock. A slow shot at the player earns a full second
  // without scanning, other shots a tenth.
  _wait_time = after_player ? -1.f : -0.1f;
}

void MegalithLogic::_STATE_Deactivate() {
  // Waits for the two-second fades begun on entry, so the hum isn't cut off before its volume has
  // gone down.
  if (_wait_time <= 2) return;
  if (LoopingAudioLogic* hum = _my_looping_audio.get()) hum->Release();
  // The handle is dropped along with the release, so a later set-up won't release the same sound
  // object again.
  _my_looping_audio = {};
  StateFn = nullptr;
}
