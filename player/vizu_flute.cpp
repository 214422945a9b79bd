// The flute and the zozezozoz: drawing the instrument out, playing notes with the stick, and the
// six songs (haze, melody, message, boost and the song fields under the hero).
#include <cmath>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/color_text.h"
#include "physics_combat/item_generator.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_status_messages.h"
#include "player/vizu_tools_fx.h"
#include "ui/display_messages_logic.h"
#include "world/ai_zone.h"

using VS = VizuLogicOne::VIZU_STATE;
using namespace vizu_tools;
using vizu_messages::ItemName;

namespace {

// One song: its requirement (a QL condition), haze colour and hold, melody (common sound),
// freeze-out and muffle seconds, song item, and the boost with its save flag.
struct Song {
  // Evaluated against the save file; when it holds, the song counts as owned.
  const char* requirement;
  const char* haze_color;
  float haze_hold;
  int melody;
  // Copied to _song_freezeout_period when the song is accepted; the muffle time is separate and
  // can differ, as in the fourth row (10 and 12).
  float freezeout;
  float muffle;
  int item;
  const char* boost_flag;  // null: no boost
  const char* boost_effects;
};
// The row number is the song index: it must match the order of _songs_library and the
// learnable_song values of the fields. The item can't be worked out from the index, since the last
// two rows hold 129 and then 128.
constexpr Song kSongs[6] = {
    {"ITEM_HAVE,int_list(124)", "ffffff", 8.f, 235, 11.5f, 11.5f, 124, nullptr, nullptr},
    {"ITEM_HAVE,int_list(125)", "ffffff", 10.f, 237, 9.5f, 9.5f, 125, nullptr, nullptr},
    {"ITEM_HAVE,int_list(126)", "ffffff", 7.f, 239, 7.f, 7.f, 126, nullptr, nullptr},
    {"ITEM_HAVE,int_list(127)", "ffffff", 9.f, 236, 10.f, 12.f, 127, "PANSELO_SONG_HEALS", "hp,99"},
    {"ITEM_HAVE,int_list(129)", "ffffff", 3.7f, 238, 4.f, 3.7f, 129, "BATTLE_SONG_BOOSTS", "atk_buff,370"},
    {"ITEM_HAVE,int_list(128)", "00ff00", 4.f, 240, 4.f, 4.f, 128, "PHOENIX_SONG_BOOSTS", "st_regen,370"},
};
// Row of the healing song in kSongs; it has to follow that row if the table is reordered.
constexpr int kPanseloSong = 3;
constexpr float kPanseloPeriod = 1200.f;
// A song longer than this could not be recognised, because older letters are cut off before the
// comparison.
constexpr size_t kSongLetters = 15;

// The song fields under the point, in the order the physics query finds them.
std::vector<AIZone*> SongFieldsAt(eng::Vec3 at) {
  // Colliders on the mask without an AIZone are skipped, and the result may be empty.
  std::vector<AIZone*> fields;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll({at.x, at.y}, GL::mask_SongField))
    if (AIZone* field = c->object()->GetComponent<AIZone>()) fields.push_back(field);
  return fields;
}

bool SaveFlag(const char* name) { return QM2::save_file && QM2::save_file->GetBoolByName(name); }

}  // namespace

// The drawing-out state, run each frame as the state routine. Switching tools leaves it early;
// otherwise it passes to playing once _wait_time is above 0.5.
void VizuLogicOne::_STATE_OcarinaGet() {
  _JavelinOrGunMovement();
  if (ToolSwitched()) {
    Gsfx(173, 1.f, 2);
    _MoveCancelations(true, false);
    _GoToState(VS::OCARINA_PUTAWAY, 0.f);
    return;
  }
  if (_wait_time <= 0.5f) return;
  for (AIZone* field : SongFieldsAt(transform().position()))
    if (field->IsAccessible(!playingFlute)) {
      Gsfx(242, 1.f, 2);
      // One sound is enough, however many accessible fields overlap here.
      break;
    }
  _GoToState(VS::OCARINA_PLAYING, 0.f);
}

void VizuLogicOne::_STATE_OcarinaPlaying() {
  _JavelinOrGunMovement();
  if (ToolSwitched()) {
    _MoveCancelations(true, false);
    _GoToState(VS::OCARINA_PUTAWAY, 0.f);
    return;
  }
  if (!_control) return;
  // The pose of the stick; the flute's poses are the zozezozoz's plus 10.
  const int flute = playingFlute ? 10 : 0;
  const float lr = _control->LEFT_RIGHT_AXIS;
  const float ud = _control->UP_DOWN_AXIS;
  const bool centred = _control->IsControlStickDeadZone(0.4f, true);
  // A tie counts as vertical: a stick at (0.7, 0.7) plays U, not R.
  const bool horizontal = std::fabs(lr) > std::fabs(ud);
  int pose;
  char note;
  if (centred) {
    pose = 104;
    note = 'N';
  } else if (horizontal) {
    // The pose depends on the facing, the note does not. Facing left with the stick at -0.8, both
    // comparisons are false and so equal: pose 101, towards the front, with note L.
    pose = (lr > 0.f) == (FacingSign(*this) > 0.f) ? 101 : 100;
    note = lr > 0.f ? 'R' : 'L';
  } else {
    pose = ud > 0.f ? 102 : 103;
    note = ud > 0.f ? 'U' : 'D';
  }
  _PlayAnim(pose + flute);
  // One note per press of the tool button (the note flag is `_is_sprinting` in this state).
  if (!_control->TOOL_HELD) {
    // Letting go arms the next note. The pose above follows the stick even while the button stays
    // down.
    _is_sprinting = false;
    return;
  }
  if (_is_sprinting) return;
  _is_sprinting = true;
  if (QM2::juicer)
    QM2::juicer->J_ScaleSineWobble(_sprite_transform, 0.3f, 0.05f, 2, eng::Ease::Linear, nullptr, 0.f);
  // One semitone up with crouch (the twelfth root of 2) or down with sprint; crouch wins if both
  // are held. The letter stays the same, so a shifted note still counts towards a song.
  const float pitch = _control->CROUCH_HELD ? 1.05946f : _control->SPRINT_HELD ? 0.94388f : 1.f;
  const eng::Vec3 pos = transform().position();
  if (QM2::item_gen) QM2::item_gen->EmitMusicalNote(pos, note, 1.f, 0.f, pitch, false, !playingFlute, false);
  if (!playingFlute) {
    if (QM2::p_g)
      if (CustomParticleLogic* ring =
              QM2::p_g->NEWTYPE_GraphicBurst(false, 42, pos, eng::Color::White(), 0.5f, 0.f, 0.85f, 0.f))
        ring->SetMotion_CustomTweens({0, 0, 0}, 0.85f, 0.f, 0.f, {0.5f, 0.5f, 1}, {1.5f, 1.5f, 1}, 0.f,
                                     {0, 0, 0}, 0);
    if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("waker", 1.f, 1.f, 2);
  }
  _PlayedOcarinaNote(note);
}

// Adds the letter and compares the end of the run with each song, so wrong notes before a song do
// no harm. The first match in library order ends the search, and the fields' free-form songs are
// then not tried.
void VizuLogicOne::_PlayedOcarinaNote(char new_note) {
  _time_of_last_note = Now();
  _curr_song.push_back(new_note);
  // At 16 letters the oldest one goes, which leaves the latest 15.
  if (_curr_song.size() > kSongLetters) _curr_song.erase(0, _curr_song.size() - kSongLetters);
  for (int i = 0; i < 6; ++i) {
    const std::string& notes = _songs_library[i];
    if (_curr_song.size() >= notes.size() && _curr_song.ends_with(notes)) {
      _PlayedOcarinaSong(i);
      return;
    }
  }
  // Reached only when no library song matched. Each field underfoot is asked, so several may
  // answer the same note.
  for (AIZone* field : SongFieldsAt(transform().position()))
    if (field->free_form_song && _curr_song.ends_with(*field->free_form_song))
      field->PerformFreeFlowingSong(!playingFlute);
}

// Only the first field the query returns can teach; a second one overlapping it is not asked.
bool VizuLogicOne::_OnSongLearningField(int song_index) {
  const std::vector<AIZone*> fields = SongFieldsAt(transform().position());
  return !fields.empty() && fields.front()->learnable_song == song_index;
}

void VizuLogicOne::_PlayedOcarinaSong(int song_index) {
  const Song& song = kSongs[song_index];
  const float now = Now();
  // 1. owned, or taught by the field underfoot
  const bool owned = QM2::save_file && QM2::save_file->QL_EvaluateExpression(song.requirement);
  // An unknown song away from its teaching field ends here without a message, and the hero stays
  // in the playing state.
  if (!owned && !_OnSongLearningField(song_index)) return;
  // 2. the healing song waits 20 minutes between heals
  const bool heals = song_index == kPanseloSong && SaveFlag(song.boost_flag);
  // The wait applies only once the save flag is set; before that the song plays with no heal and
  // starts no wait.
  if (heals && now - _time_panselo_song_played < kPanseloPeriod) {
    _PulseSpriteColor(*eng::ParseHexColor(GL::cyan_color));
    // Rounded up: 1100 s after a heal, 100 s remain, which is shown as 2 minutes. As some time is
    // left in this branch, the figure is at least 1.
    const int minutes_left =
        static_cast<int>(std::ceil((kPanseloPeriod - (now - _time_panselo_song_played)) / 60.f));
    vizu_messages::PostTranslated("CANT_PLAY_SONG", {ItemName(song.item), minutes_left},
                                  DisplayMessagesLogic::MSG_TYPE::VIZU_MINUS_STATUS);
    return;
  }
  // 3. haze, melody, freeze-out, muffle and the message
  if (QM2::services.screen_covers)
    QM2::services.screen_covers->HazeScreen(song.haze_color, 1.f, 1.f, song.haze_hold);
  Gsfx(song.melody, 1.f, 2);
  _song_freezeout_period = song.freezeout;
  if (QM2::sound_g) QM2::sound_g->Ocarina_MuffleTimeout(song.muffle);
  vizu_messages::PostTranslated("PLAYED_SONG", {ItemName(song.item)},
                                DisplayMessagesLogic::MSG_TYPE::VIZU_PLUS_STATUS);
  // 4. the boost
  if (song.boost_flag && SaveFlag(song.boost_flag) && QM2::vizu_interacter)
    QM2::vizu_interacter->Apply_TIDAL_effects(song.boost_effects, true);
  // Stamped only for a heal that went through; a refused try returned earlier and does not
  // lengthen the wait.
  if (heals) _time_panselo_song_played = now;
  // 5.
  _time_of_last_song = now;
  // The state changes before the fields are told, so what their effects do to the hero comes after
  // the change and is not undone by it.
  _GoToState(VS::OCARINA_FINISHED, 0.f);
  for (AIZone* field : SongFieldsAt(transform().position())) field->PerformSongFieldEffect(song_index);
}
