// The music players: song phrases, the bench, fades on unscaled time, transition songs, the
// master music volume and the instrument muffle.
#include <gtest/gtest.h>

#include "core/i_vizu_script.h"
#include "effects/audio/music_player_logic.h"
#include "tests/effects/sound_test_support.h"

namespace {

// The player as the muffle asks it: only whether it plays the instrument.
struct Flautist : IVizuScript {
  bool playing = false;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  bool QueryStatus(VIZU_QUERY_STATUS q) override {
    return q == VIZU_QUERY_STATUS::IS_PLAYING_OCARINA && playing;
  }
  eng::Transform* GetTransform() override { return nullptr; }
};

class MusicTest : public qmtest::SoundTest {
 protected:
  MusicPlayerLogic* Active(int slot) const { return sound->ACTIVE_MUSIC_PLAYERS[slot]; }
  MusicPlayerLogic* Playing(const std::string& song) const {
    return sound->_RetrieveMusicPlayerByMusicName(song, sound->ACTIVE_MUSIC_PLAYERS);
  }
  int Benched() const {
    int n = 0;
    for (MusicPlayerLogic* m : sound->BENCHED_MUSIC_PLAYERS) n += m != nullptr;
    return n;
  }
  float Volume(const std::string& song) const { return Playing(song)->audio_src->volume(); }
  // Seconds of 1/60 s frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(MusicTest, ARoomsPhrasePlayedAgainContinuesEverySong) {
  EXPECT_EQ(Benched(), 4);
  sound->PlayMusic("q1_demo_day,vol=0.5;q1_demo_night,vol=1,rate=0.5,vol=0.25");
  MusicPlayerLogic* day = Playing("q1_demo_day");
  MusicPlayerLogic* night = Playing("q1_demo_night");
  ASSERT_TRUE(day && night);
  EXPECT_FLOAT_EQ(night->_goal_volume, 0.25f);  // a later key wins
  EXPECT_FLOAT_EQ(night->_vol_change_rate, 0.5f);
  EXPECT_FLOAT_EQ(day->_vol_change_rate, 2.f);
  Seconds(2);
  EXPECT_FLOAT_EQ(Volume("q1_demo_day"), 0.35f);
  EXPECT_FLOAT_EQ(Volume("q1_demo_night"), 0.175f);
  const float day_at = day->audio_src->time();
  const uint64_t starts = Mixer().playCount();
  sound->PlayMusic("q1_demo_day,vol=0.5;Q1_Demo_Night,vol=0.25");  // names match in any case
  EXPECT_EQ(Playing("q1_demo_day"), day);
  EXPECT_EQ(Playing("q1_demo_night"), night);
  EXPECT_EQ(Mixer().playCount(), starts);  // nothing restarted
  EXPECT_NEAR(day->audio_src->time(), day_at, 1e-4);
  // A new phrase benches both; they fade out at 0.5 a second while the new song fades in.
  sound->PlayMusic("q1_title");
  EXPECT_EQ(Benched(), 3);
  Seconds(0.5f);
  EXPECT_NEAR(day->audio_src->volume(), 0.1f, 1e-4);
  Seconds(0.5f);
  EXPECT_FALSE(day->audio_src->isPlaying());  // stopped at 0
  EXPECT_FLOAT_EQ(Volume("q1_title"), 0.7f);
}

TEST_F(MusicTest, ASilentTitleStopsAndARaisedGoalStartsItFromTheBeginning) {
  sound->PlayMusic("title_screen,vol=0");
  MusicPlayerLogic* title = Active(0);
  ASSERT_NE(title, nullptr);
  Frames(1);
  EXPECT_FALSE(title->audio_src->isPlaying());
  EXPECT_FALSE(title->enabled());
  Seconds(1);
  sound->AdjustMusicVolume("TITLE_SCREEN", 1.f, 1.f, false, false);
  EXPECT_TRUE(title->audio_src->isPlaying());
  EXPECT_NEAR(title->audio_src->time(), 0.f, 1e-6);
  Seconds(1);
  EXPECT_FLOAT_EQ(title->audio_src->volume(), 0.7f);
  // A restart starts it again; a song no active player holds is ignored.
  sound->AdjustMusicVolume("title_screen", 0.5f, 1.f, true, false);
  EXPECT_NEAR(title->audio_src->time(), 0.f, 1e-6);
  sound->AdjustMusicVolume("q1_title", 0.f, 1.f, false, false);
  // Game over fades every song: goal 0, rate 1; the pause does not stop the fade.
  E().time().timeScale = 0;
  sound->AdjustMusicVolume("", 0.f, 1.f, false, true);
  Seconds(1);
  EXPECT_FALSE(title->audio_src->isPlaying());
}

TEST_F(MusicTest, ANewSongTakesTheQuietestBenchedPlayerLowerSlotFirst) {
  MusicPlayerLogic* slot0 = sound->BENCHED_MUSIC_PLAYERS[0];
  MusicPlayerLogic* slot1 = sound->BENCHED_MUSIC_PLAYERS[1];
  sound->PlayMusic("q1_demo_day");
  EXPECT_EQ(Active(0), slot0);
  Seconds(1);
  sound->PlayMusic("q1_demo_night");  // day fades on the bench: slots 1 to 3 are silent
  EXPECT_EQ(Playing("q1_demo_night"), slot1);
  EXPECT_EQ(sound->BENCHED_MUSIC_PLAYERS[0], slot0);
}

TEST_F(MusicTest, APhraseListEndsQuietlyAtAMissingSongAndLoudlyAtABadKey) {
  sound->PlayMusic("q1_demo_day;");
  EXPECT_NE(Playing("q1_demo_day"), nullptr);
  sound->PlayMusic("q1_demo_day;no_such_song;q1_demo_night");
  EXPECT_NE(Playing("q1_demo_day"), nullptr);
  EXPECT_EQ(Playing("q1_demo_night"), nullptr);
  for (auto [phrase, message] :
       {std::pair{"q1_demo_night;q1_demo_day,volume=1",
                  "Unrecognized parameter while parsing 'music' object. Offender: volume"},
        {"q1_demo_night;q1_demo_day, vol=1",
         "Unrecognized parameter while parsing 'music' object. Offender:  vol"},
        {"q1_demo_night;q1_demo_day,vol", "A 'music' setting needs a value after '='. Culprit: vol"}}) {
    EXPECT_EQ(qmtest::MessageOf([&] { sound->PlayMusic(phrase); }), message);
    EXPECT_NE(Playing("q1_demo_night"), nullptr) << phrase;  // earlier phrases play
    EXPECT_EQ(Playing("q1_demo_day"), nullptr) << phrase;
  }
  EXPECT_EQ(qmtest::MessageOf([] { SoundGenerator::_FormatCheck("vol=1,q1_demo_day"); }),
            "The first entry in a song phrase must be the song name! Offender: vol=1,q1_demo_day");
}

TEST_F(MusicTest, ATransitionSongPlaysOnceAndTheSongFollowsOnTheAudioClock) {
  const double now = Mixer().dspTime();
  sound->PlayMusic("q1_demo_day,initial_trans=q1_intro");
  MusicPlayerLogic* intro = Playing("q1_intro");
  MusicPlayerLogic* day = Playing("q1_demo_day");
  ASSERT_TRUE(intro && day);
  EXPECT_FALSE(intro->audio_src->loop());
  EXPECT_TRUE(intro->audio_src->isPlaying());
  EXPECT_TRUE(day->audio_src->isWaiting());
  Seconds(63.9f);
  EXPECT_TRUE(day->audio_src->isWaiting());
  Seconds(0.2f);
  EXPECT_FALSE(day->audio_src->isWaiting());
  EXPECT_FALSE(intro->audio_src->isPlaying());  // ended by itself
  EXPECT_NEAR(Mixer().record().back().dsp_time, now + 64.0, 0.02);
  // A transition without a clip puts the players back on the bench.
  EXPECT_EQ(qmtest::MessageOf([&] { sound->PlayMusic("q1_title,initial_trans=nope"); }),
            "Requested a song to play that doesn't exist! Offender: nope");
  EXPECT_EQ(Benched(), 4);
  // Five songs at once need a fifth player.
  EXPECT_EQ(qmtest::MessageOf(
                [&] { sound->PlayMusic("q1_demo_day;q1_demo_night;q1_intro;q1_title;title_screen"); }),
            "All four music players are in use; no player is left for a song. Culprit: title_screen");
}

TEST_F(MusicTest, AMelodyMuffleLiftsAfterItsTimeUnlessThePlayerStillPlays) {
  static Flautist player;  // the fixture clears the hub's pointer afterwards
  QM2::vizu_script = &player;
  for (bool still_playing : {false, true}) {
    SCOPED_TRACE(still_playing);
    sound->PlayMusic("q1_demo_day,rate=10");
    Seconds(1);
    MusicPlayerLogic* day = Playing("q1_demo_day");
    ASSERT_FLOAT_EQ(day->audio_src->volume(), 0.7f);
    sound->Ocarina_MuffleTimeout(7.f);
    EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.02f);
    Seconds(3);
    sound->Ocarina_MuffleToggle(false, 0.02f);  // leaving the instrument: too early
    EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.02f);
    EXPECT_FLOAT_EQ(day->audio_src->volume(), 0.014f);
    player.playing = still_playing;
    Seconds(4.05f);
    EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.02f);
    Seconds(0.1f);  // 7.15 s
    if (!still_playing) {
      EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 1.f);
      EXPECT_FLOAT_EQ(day->_vol_change_rate, 0.5f);
      EXPECT_NEAR(day->audio_src->volume(), 0.014f + 0.5f * 0.05f, 0.01f);
    } else {
      EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.02f);
      player.playing = false;
      sound->Ocarina_MuffleToggle(false, 0.02f);  // now it lifts, at the song's own rate
      EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 1.f);
      Seconds(0.1f);
      EXPECT_FLOAT_EQ(day->audio_src->volume(), 0.7f);
    }
    sound->ForceStopOcarina();
  }
}

TEST_F(MusicTest, AtTheLowestMasterMusicVolumeAFullSongPlaysOnMuffledAndAHalfOneStops) {
  MusicPlayerLogic::ALL_BGM_VOL = 0.0009f;
  sound->PlayMusic("q1_demo_day;q1_demo_night,vol=0.5");
  Frames(1);
  sound->Ocarina_MuffleTimeout(4.f);
  Frames(1);
  EXPECT_FLOAT_EQ(Volume("q1_demo_day"), 0.000018f);
  EXPECT_TRUE(Playing("q1_demo_day")->audio_src->isPlaying());
  EXPECT_FALSE(Playing("q1_demo_night")->audio_src->isPlaying());
  // The options menu raises the master volume and re-fades the active songs.
  sound->ForceStopOcarina();
  MusicPlayerLogic::ALL_BGM_VOL = 0.5f;
  sound->BGM_Changed();
  Seconds(1);
  EXPECT_FLOAT_EQ(Volume("q1_demo_day"), 0.5f);
}

}  // namespace
