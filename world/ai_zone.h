#pragma once
// AIZone: a pooled rectangular zone that foes read (an AI zone, its text its message) or a song field
// where the player's instrument matters: a recognised song the field wants, or a free-form tune it
// knows, runs the field's script; a field may name a song that can be learnt there, accept only the
// zozezozoz, vanish after use and make the room's song statue glow, shake and sparkle. The level
// builder hands "AIZ" and "song_field" objects their set-ups, which size the box and put it on the
// AI-zone or song-field layer; the player asks the song fields under its position.
#include <optional>
#include <string>

#include "core/gl.h"
#include "core/placed_object_services.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

class AIZone : public eng::Component, public IAIZone {
 public:
  std::string message;  // an AI zone's message (its whole settings text); empty for song fields
  bool is_song_field = false;
  float width = 0, height = 0;

  // ---- song fields ----
  int learnable_song = -1;                    // song index that can be learnt here, -1 none
  int _desired_song = -1;                     // song index that triggers the field, -1 none
  std::optional<std::string> free_form_song;  // notes that trigger it when a tune ends with them
  bool _remove_on_activation = false;         // recycled after it triggers
  std::optional<std::string> _GIS_cmd;        // script run when it triggers
  bool _zozezozoz_only = false;               // works only while the zozezozoz is played
  eng::Vec3 _song_statue_position{};          // where the statue's sparkles appear
  int _song_statue_particles = 0;             // sparkles of the current statue effect

  // An AI zone: the "AI_Zone" layer, the box sized width x height and the whole text its message.
  void SetAttributesForRectZone(const std::string& attributes, float width_, float height_) override;
  // Parses the ";"-separated "key=value" entries: desired_song, free_form, can_learn, GIS, name,
  // remove, zozezozoz_only, ql (false: the field is recycled and the rest skipped). Another key
  // throws "Unrecognized song field attribute. Culprit: " and the key.
  void SetAttributesForSongField(const std::string& attributes, float width_, float height_) override;

  // The field for desired song 3 first tells the player that song 3 may be played again
  // (PANSELO_SONG_RESET). False only for a zozezozoz-only field asked for the flute.
  bool IsAccessible(bool using_zozezozoz);
  // The desired song: its script at the zone, recycled when marked, the statue effect.
  void PerformSongFieldEffect(int song_index);
  // The same for a free-form tune, unless the field is zozezozoz-only and the flute is played.
  void PerformFreeFlowingSong(bool using_zozezozoz);

 private:
  // The layer, the common reset and the box (enabled, sized).
  void _Set(float width_, float height_, bool song_field);
  void _ClearState();
  void _Trigger();
  void _AnimateEffectsSongStatue();
  void _TweenLingeringParticles(float num_particle);
};
