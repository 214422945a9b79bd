// The sound service's music: song phrases, the four players moving between the active and the
// benched arrays, transition songs, volume adjustments and the instrument muffle.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/settings_text.h"
#include "core/vizu_query_status.h"
#include "effects/sound_generator.h"
#include "engine/core/numtext.h"
#include "engine/core/tween.h"

namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can yield.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Lets callers fail with the song's name in the message before
// _RetrieveMostSuitableMusicPlayerForNewSong throws its general one.
bool AnyBenched(const std::array<MusicPlayerLogic*, SoundGenerator::kMusicPlayers>& bench) {
  return std::any_of(bench.begin(), bench.end(), [](MusicPlayerLogic* m) { return m != nullptr; });
}

// Takes the split halves of a setting such as vol=0.5; the whole piece is passed along just for
// the error message.
float PhraseNumber(const std::vector<std::string>& key_value, const std::string& piece) {
  if (key_value.size() < 2)
    throw std::invalid_argument("A 'music' setting needs a value after '='. Culprit: " + piece);
  return eng::ParseFloat(key_value[1]);
}
}  // namespace

// Songs are split at ';' and their settings at ','. In "field,vol=0.5;cave,rate=3", field gets
// goal 0.5 and the default rate 2, while cave gets the default goal 1 and rate 3.
void SoundGenerator::PlayMusic(const std::string& song_phrases) {
  const std::vector<std::string> phrases = qm::SplitText(song_phrases, ';');
  // Benches every active player first, so a song already on one is found by name below and gets
  // new settings instead of a new load. Players are moved, not copied: one standing in both arrays
  // could be handed out twice.
  for (MusicPlayerLogic*& active : ACTIVE_MUSIC_PLAYERS) {
    if (!active) continue;
    active->Bench();
    _InsertMusicPlayer(active, BENCHED_MUSIC_PLAYERS);
    active = nullptr;
  }
  for (const std::string& phrase : phrases) {
    const std::vector<std::string> pieces = qm::SplitText(phrase, ',');
    const std::string& song = pieces[0];
    float goal = 1, rate = 2;
    std::string transition;
    for (size_t i = 1; i < pieces.size(); ++i) {
      const std::vector<std::string> kv = qm::SplitText(pieces[i], '=');
      if (kv[0] == "vol")
        goal = PhraseNumber(kv, pieces[i]);
      else if (kv[0] == "rate")
        rate = PhraseNumber(kv, pieces[i]);
      else if (kv[0] == "initial_trans")
        transition = kv.size() > 1 ? kv[1] : std::string();
      else
        throw std::invalid_argument("Unrecognized parameter while parsing 'music' object. Offender: " +
                                    kv[0]);
    }
    MusicPlayerLogic* player = _RetrieveMusicPlayerByMusicName(song, BENCHED_MUSIC_PLAYERS);
    if (player) {
      _RemoveMusicPlayer(player, BENCHED_MUSIC_PLAYERS);
      player->AdjustVolumeAndRate(goal, rate, false);
    } else {
      Clip clip = _Mixer().LoadClip("Music/" + song);
      if (!clip) return;  // the rest of the list is not played
      if (!AnyBenched(BENCHED_MUSIC_PLAYERS))
        throw std::runtime_error(
            "All four music players are in use; no player is left for a song. Culprit: " + song);
      // The player is now in neither array, so each way out from here has to insert it into one.
      player = _RetrieveMostSuitableMusicPlayerForNewSong();
      try {
        player->PlayMusic(clip, goal, rate, transition);
      } catch (...) {
        _InsertMusicPlayer(player, BENCHED_MUSIC_PLAYERS);  // no player is lost to a bad transition
        throw;
      }
    }
    _InsertMusicPlayer(player, ACTIVE_MUSIC_PLAYERS);
  }
}

// Leaves the active players where they are, unlike PlayMusic, and so needs a player on the bench.
// Returns the length of the clip on the source, or 0 when there is none.
float SoundGenerator::PlayTransitionMusic(const std::string& trans_song_name) {
  MusicPlayerLogic* player = _RetrieveMusicPlayerByMusicName(trans_song_name, BENCHED_MUSIC_PLAYERS);
  if (player) {
    _RemoveMusicPlayer(player, BENCHED_MUSIC_PLAYERS);
    player->AdjustVolumeAndRate(1, 1, true);
  } else {
    if (!AnyBenched(BENCHED_MUSIC_PLAYERS))
      throw std::runtime_error(
          "All four music players are in use; no player is left for a transition song. Culprit: " +
          trans_song_name);
    player = _RetrieveMostSuitableMusicPlayerForNewSong();
    Clip clip = _Mixer().LoadClip("Music/" + trans_song_name);
    if (!clip) {
      _InsertMusicPlayer(player, BENCHED_MUSIC_PLAYERS);
      throw std::invalid_argument("Requested a song to play that doesn't exist! Offender: " +
                                  trans_song_name);
    }
    player->PlayMusic(clip, 1, 1, "");
  }
  // Applies to a player resumed from the bench as well as to a newly started one.
  player->audio_src->SetLoop(false);
  _InsertMusicPlayer(player, ACTIVE_MUSIC_PLAYERS);
  const Clip& on_source = player->audio_src->clip();
  return on_source ? on_source->length : 0.f;
}

void SoundGenerator::AdjustMusicVolume(const std::string& music_name, float new_goal_volume,
                                       float vol_change_rate, bool restart_song, bool adjust_all_songs) {
  if (adjust_all_songs) {
    for (MusicPlayerLogic* m : ACTIVE_MUSIC_PLAYERS)
      if (m) m->AdjustVolumeAndRate(new_goal_volume, vol_change_rate, restart_song);
    return;
  }
  // A song that no active player holds is passed over without an error.
  if (MusicPlayerLogic* m = _RetrieveMusicPlayerByMusicName(music_name, ACTIVE_MUSIC_PLAYERS))
    m->AdjustVolumeAndRate(new_goal_volume, vol_change_rate, restart_song);
}

void SoundGenerator::BGM_Changed() {
  for (MusicPlayerLogic* m : ACTIVE_MUSIC_PLAYERS)
    if (m) m->SetEnabled(true);
}

// ---- the muffle ----

void SoundGenerator::Ocarina_MuffleToggle(bool ocarina_is_active, float vol_muff_val) {
  // Lifting the muffle ignores vol_muff_val and has no effect before the deadline set by
  // Ocarina_MuffleTimeout. The exact compare works because release assigns exactly 1.f.
  if (!ocarina_is_active) {
    if (MusicPlayerLogic::volume_multiplier == 1.f || eng::time().time < _ocarina_silencer_timeout) return;
    vol_muff_val = 1.f;
  }
  MusicPlayerLogic::volume_multiplier = vol_muff_val;
  for (MusicPlayerLogic* m : ACTIVE_MUSIC_PLAYERS)
    if (m) m->SetEnabled(true);
}

void SoundGenerator::Ocarina_MuffleTimeout(float secs_of_timeout) {
  // With 3 seconds at time 10, the deadline is 12.9 and the delayed call is asked for 3.1 seconds
  // on, so the deadline comes first.
  _ocarina_silencer_timeout = eng::time().time + secs_of_timeout - 0.1f;
  Ocarina_MuffleToggle(true, 0.02f);
  eng::engine().tweens().DelayedCall(
      secs_of_timeout + 0.1f, [this] { _TerminateOcarinaTimeout(); }, object());
}

// Does nothing if the muffle is already lifted or the query reports the ocarina as still playing.
void SoundGenerator::_TerminateOcarinaTimeout() {
  if (MusicPlayerLogic::volume_multiplier == 1.f) return;
  if (QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_PLAYING_OCARINA)) return;
  MusicPlayerLogic::volume_multiplier = 1.f;
  for (MusicPlayerLogic* m : ACTIVE_MUSIC_PLAYERS) {
    if (!m) continue;
    m->SetEnabled(true);
    m->TweakVolChangeRate(0.5f);
  }
}

void SoundGenerator::ForceStopOcarina() {
  _global_audio_sources[2]->Stop();
  MusicPlayerLogic::volume_multiplier = 1.f;
  // Without this, an old deadline could hold back the release of the next muffle.
  _ocarina_silencer_timeout = 0;
}

// Looks only at the text before the first ',': "vol=1,field" throws, while "field,vol=1" passes.
void SoundGenerator::_FormatCheck(const std::string& song_phrases) {
  if (qm::SplitText(song_phrases, ',')[0].find('=') != std::string::npos)
    throw std::invalid_argument("The first entry in a song phrase must be the song name! Offender: " +
                                song_phrases);
}

// ---- the two arrays ----

MusicPlayerLogic* SoundGenerator::_RetrieveMusicPlayerByMusicName(
    const std::string& music_name,
    const std::array<MusicPlayerLogic*, kMusicPlayers>& array_to_retrieve_from) const {
  const std::string wanted = Lower(music_name);
  for (MusicPlayerLogic* m : array_to_retrieve_from)
    if (m && !m->music_name.empty() && Lower(m->music_name) == wanted) return m;
  return nullptr;
}

// Picks the benched player with the lowest volume and empties its slot, so the caller must insert
// it somewhere. The strict compare keeps the first of equals: volumes 0.4, 0.1, 0.1 give index 1.
MusicPlayerLogic* SoundGenerator::_RetrieveMostSuitableMusicPlayerForNewSong() {
  int best = -1;
  for (int i = 0; i < kMusicPlayers; ++i) {
    MusicPlayerLogic* m = BENCHED_MUSIC_PLAYERS[i];
    if (m && (best < 0 || m->audio_src->volume() < BENCHED_MUSIC_PLAYERS[best]->audio_src->volume()))
      best = i;
  }
  if (best < 0) throw std::runtime_error("All four music players are in use; no benched player is left");
  MusicPlayerLogic* m = BENCHED_MUSIC_PLAYERS[best];
  BENCHED_MUSIC_PLAYERS[best] = nullptr;
  return m;
}

// Fills the first empty slot, so a position in the array says nothing about playing order.
void SoundGenerator::_InsertMusicPlayer(MusicPlayerLogic* music_player_to_insert,
                                        std::array<MusicPlayerLogic*, kMusicPlayers>& array_to_insert) {
  for (MusicPlayerLogic*& slot : array_to_insert)
    if (!slot) {
      slot = music_player_to_insert;
      return;
    }
  throw std::runtime_error("Unable to insert Music Player into array since it was full");
}

// Compares pointers, not song names, and throws rather than let the two arrays drift apart.
void SoundGenerator::_RemoveMusicPlayer(MusicPlayerLogic* music_player_to_insert,
                                        std::array<MusicPlayerLogic*, kMusicPlayers>& array_to_remove_from) {
  for (MusicPlayerLogic*& slot : array_to_remove_from)
    if (slot == music_player_to_insert) {
      slot = nullptr;
      return;
    }
  throw std::runtime_error("Unable to remove Music Player from this array since array did not contain it");
}
