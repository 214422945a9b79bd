// Song fields: their settings, the player's questions and the statue effect.
#include "world/ai_zone.h"

#include <stdexcept>

#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace {
// Keeps empty parts: "a;b;" gives "a", "b" and "", and an empty text gives one empty part. The
// result therefore has at least one element, which lets the caller read kv[0] without a check.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

// Called through _Set at each set-up, so that a zone used again does not keep the song, script or
// message of its last use.
void AIZone::_ClearState() {
  learnable_song = -1;
  _desired_song = -1;
  free_form_song.reset();
  _remove_on_activation = false;
  _GIS_cmd.reset();
  message.clear();
}

void AIZone::_Set(float width_, float height_, bool song_field) {
  width = width_;
  height = height_;
  is_song_field = song_field;
  object()->SetLayer(song_field ? GL::num_layer_SongField : GL::num_layer_AIZone);
  _ClearState();
  // The box is switched on again as well as resized, so a zone whose box was off takes contacts
  // after its set-up.
  if (auto* box = object()->GetComponent<eng::BoxCollider2D>()) {
    box->SetEnabled(true);
    box->SetSize({width, height});
  }
}

void AIZone::SetAttributesForRectZone(const std::string& attributes, float width_, float height_) {
  _Set(width_, height_, false);
  // Stored after _Set, because _Set clears the message through _ClearState.
  message = attributes;
}

void AIZone::SetAttributesForSongField(const std::string& attributes, float width_, float height_) {
  _Set(width_, height_, true);
  _remove_on_activation = false;
  // _ClearState leaves this flag alone, so it is put back here before the entries are read.
  _zozezozoz_only = false;
  std::optional<std::string> name;
  // Entries apply in the order of the text, and a later one with the same key wins. A value can
  // hold neither ';' nor '=': "GIS=a=b" would yield "a".
  for (const std::string& entry : Split(attributes, ';')) {
    const std::vector<std::string> kv = Split(entry, '=');
    const std::string& key = kv[0];
    // A key that needs a value and has none fails as the index it reads.
    auto value = [&kv]() -> const std::string& { return kv.at(1); };
    if (key == "desired_song") {
      // stoi throws on a text that does not start with a number, so a malformed song number stops
      // the set-up.
      _desired_song = std::stoi(value());
    } else if (key == "free_form") {
      free_form_song = value();
    } else if (key == "can_learn") {
      learnable_song = std::stoi(value());
    } else if (key == "GIS") {
      _GIS_cmd = value();
    } else if (key == "name") {
      name = value();
    } else if (key == "remove") {
      _remove_on_activation = true;
    } else if (key == "zozezozoz_only") {
      _zozezozoz_only = true;
    } else if (key == "ql") {
      // A condition that is false, or cannot be asked for want of a save file, takes the zone out
      // of the room. The entries after it are not read, and the name is not registered even if it
      // was read before.
      if (!QM2::save_file || !QM2::save_file->QL_EvaluateExpression(value())) {
        eng::engine().pools().Recycle(object());
        return;
      }
    } else {
      // An empty entry, such as a trailing ';' leaves, has an empty key and ends here too.
      throw std::invalid_argument("Unrecognized song field attribute. Culprit: " + key);
    }
  }
  // Done after the loop, so that a zone recycled by its condition never enters the director's
  // table.
  if (name && QM2::services.director_names) (*QM2::services.director_names)[*name] = &transform();
}

bool AIZone::IsAccessible(bool using_zozezozoz) {
  // The command goes out whenever the desired song is 3, even if the answer below turns out to be
  // false; asking is therefore not free of side effects.
  if (_desired_song == 3 && QM2::vizu_script)
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::PANSELO_SONG_RESET, 0.f);
  return !_zozezozoz_only || using_zozezozoz;
}

void AIZone::PerformSongFieldEffect(int song_index) {
  if (song_index == _desired_song) _Trigger();
}

void AIZone::PerformFreeFlowingSong(bool using_zozezozoz) {
  if (_zozezozoz_only && !using_zozezozoz) return;
  _Trigger();
}

void AIZone::_Trigger() {
  // Runs before the zone is recycled, while its position is still that of the placed field.
  if (_GIS_cmd && !_GIS_cmd->empty() && QM2::services.gis_process_instructions)
    QM2::services.gis_process_instructions(*_GIS_cmd, transform().position());
  if (_remove_on_activation) eng::engine().pools().Recycle(object());
  _AnimateEffectsSongStatue();
}

void AIZone::_AnimateEffectsSongStatue() {
  if (!QM2::services.director_names) return;
  auto& names = *QM2::services.director_names;
  auto statue_it = names.find("song_statue");
  if (statue_it == names.end() || !statue_it->second) return;
  eng::Transform* statue = statue_it->second;
  if (QM2::juicer) {
    if (auto* sprite = statue->object()->GetComponent<eng::SpriteRenderer>()) {
      const eng::Color glow = GL::C_HexToColor("00FBFF", 191);
      QM2::juicer->J_ColorLerp(sprite, false, sprite->color(), glow, 1.f, 0.f, eng::Ease::Linear, nullptr,
                               false, 0.f);
      QM2::juicer->J_ColorLerp(sprite, false, glow, eng::Color::White(), 1.f, 1.f, eng::Ease::Linear, nullptr,
                               false, 0.f);
    }
    // Both shakes use the statue's own position as their anchor, so "statue_white" stays on the
    // statue while the two move.
    const eng::Vec3 anchor = statue->position();
    QM2::juicer->J_ShakeAdvanced(statue, anchor, 1.f, 0.03125f, 0, true, eng::Ease::Linear, nullptr, 0.f,
                                 true);
    auto white_it = names.find("statue_white");
    if (white_it != names.end() && white_it->second)
      QM2::juicer->J_ShakeAdvanced(white_it->second, anchor, 1.f, 0.03125f, 0, true, eng::Ease::Linear,
                                   nullptr, 0.f, true);
  }
  // The tween outlasts this call, so it works from a stored position and a count restarted at
  // zero.
  _song_statue_position = statue->position();
  _song_statue_particles = 0;
  eng::engine()
      .tweens()
      .Value(0.f, 30.f, 2.f, [this](float v) { _TweenLingeringParticles(v); })
      .SetHolder(QM2::OBJ_CLR_ON_LVL_LOAD);
}

void AIZone::_TweenLingeringParticles(float num_particle) {
  // The tween's value is a budget rising from 0 to 30 over two seconds; a step that finds the
  // count already level with it emits nothing.
  if (_song_statue_particles >= static_cast<int>(num_particle)) return;
  // One particle is made per step, but the count grows faster later on, which thins the stream. It
  // goes 1 to 11 by ones, 13 to 21 by twos, then 24, 27 and 30: at most 19 particles.
  _song_statue_particles += _song_statue_particles <= 10 ? 1 : _song_statue_particles <= 20 ? 2 : 3;
  if (!QM2::services.particles) return;
  auto& random = eng::engine().random();
  const eng::Vec3 at{_song_statue_position.x - 1.f + 2.f * random.Value(),
                     _song_statue_position.y - 1.f + 2.f * random.Value(), 0.f};
  QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, at, 0,
                                                   {1, 1}, DIRECTION::UP, "ffffff", false);
}
