// The sound service on the headless mixer: positional sources in turn, global channels, the
// player's loop, pause and resume, the common table and the resident uncommon effects.
#include "effects/sound_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/effects/sound_test_support.h"

namespace {

using eng::Vec3;

// The fixture builds on a base whose SetUp creates `sound`, so the base call has to come before
// the table load. Each test therefore starts with the common table loaded under the flag false, no
// source taken yet and the master volumes at their start values.
class SoundGeneratorTest : public qmtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    sound->LoadAllCommonSfx(false);
  }
  // How many starts of the clip the mixer recorded.
  int Starts(const std::string& path) const {
    // The record holds full clip paths, so callers must pass "CommonSfx/q1_bump" and not the bare
    // clip name. A sound that is still waiting has no entry yet and does not count.
    const auto& r = eng::engine().Service<eng::AudioMixer>().record();
    return static_cast<int>(
        std::count_if(r.begin(), r.end(), [&](const eng::AudioPlayRecord& p) { return p.clip == path; }));
  }
};

// There are 30 positional sources, taken in turn, and each play returns the index it took. The
// first play gets 0, the loop gets 1 to 29, and the thirty-first play comes round to 0 while its
// first sound is still running.
TEST_F(SoundGeneratorTest, TheThirtyFirstPlayReusesSourceZeroAndItsSoundFollows) {
  EXPECT_EQ(QM2::sound_g, sound);
  EXPECT_EQ(QM2::services.persist_sound, sound);
  EXPECT_EQ(sound->PlayCommonSfx(27, {1, 2, 0}, 1.f, 0.f, 1.f, 0.f), 0);
  for (int i = 1; i < 30; ++i) EXPECT_EQ(sound->PlayCommonSfx(18, {}, 1.f, 0.f, 1.f, 0.f), i);
  eng::AudioSource* src = sound->_audio_sources[0];
  ASSERT_EQ(src->oneShots().size(), 1u);
  EXPECT_EQ(sound->PlayCommonSfx(28, {5, 6, 0}, 0.5f, 0.3f, 1.5f, 0.f), 0);
  EXPECT_EQ(src->transform().position(), Vec3(5, 6, 0));
  EXPECT_FLOAT_EQ(src->spatialBlend(), 0.3f);
  EXPECT_FLOAT_EQ(src->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  // Both sounds go on; the first now at the new pitch and volume.
  ASSERT_EQ(src->oneShots().size(), 2u);
  // One-shots are kept in start order, so the older sound is still at index 0 after the second
  // play.
  EXPECT_EQ(src->oneShots()[0].clip->name, "q1_explode");
  Frames(1, 0.1f);
  // The older sound started at pitch 1, but 0.1 s at the source's new pitch of 1.5 moves it 0.15 s
  // into its clip.
  EXPECT_NEAR(src->oneShots()[0].time, 0.15, 1e-3);
  // The index names the source the next play will take: after 31 plays over 30 sources it is 1.
  EXPECT_EQ(sound->_audio_index, 1);
}

// A delayed play occupies the source's single clip, so a second one displaces the first. An
// undelayed play runs as a one-shot beside that clip and leaves the wait alone.
TEST_F(SoundGeneratorTest, ADelayedPlayReplacesAWaitingClipAndAnUndelayedOneStopsNothing) {
  sound->PlayCommonSfx(27, {}, 1.f, 0.f, 1.f, 0.5f);  // source 0 waits with "q1_explode"
  // These 29 plays only bring the turn back to source 0. No frame runs in between, so the delayed
  // start is still pending.
  for (int i = 1; i < 30; ++i) sound->PlayCommonSfx(18, {}, 1.f, 0.f, 1.f, 0.f);
  eng::AudioSource* src = sound->_audio_sources[0];
  EXPECT_TRUE(src->isWaiting());
  EXPECT_EQ(sound->PlayCommonSfx(14, {}, 1.f, 0.f, 1.f, 0.2f), 0);  // replaces it
  EXPECT_EQ(src->clip()->name, "Q1_big_metal_hit");
  for (int i = 1; i < 30; ++i) sound->PlayCommonSfx(18, {}, 1.f, 0.f, 1.f, 0.f);
  sound->PlayCommonSfx(28, {}, 1.f, 0.f, 1.f, 0.f);  // source 0 again, undelayed
  EXPECT_TRUE(src->isWaiting());
  // One frame of 0.25 s passes the 0.2 s delay of the replacing clip, which therefore starts
  // exactly once.
  Frames(1, 0.25f);
  EXPECT_EQ(Starts("CommonSfx/Q1_big_metal_hit"), 1);
  EXPECT_EQ(Starts("CommonSfx/q1_explode"), 0);
  EXPECT_EQ(Starts("CommonSfx/q1_bump"), 1);
}

TEST_F(SoundGeneratorTest, GlobalPlaysShareTheirChannelsPitchAndVolume) {
  SoundGenerator::ALL_SFX_VOL = 0.8f;
  sound->PlayGlobalCommonSfx(122, 1.f, 1.25f, 1);
  sound->PlayGlobalCommonSfx(124, 0.5f, 0.75f, 1);
  eng::AudioSource* ch = sound->_global_audio_sources[1];
  EXPECT_EQ(ch->oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(ch->pitch(), 0.75f);
  // The channel takes the latest play's volume times the master effect volume: 0.5 x 0.8 = 0.4.
  // The earlier play's 1.0 no longer counts, although its sound goes on.
  EXPECT_FLOAT_EQ(ch->volume(), 0.4f);
  EXPECT_TRUE(sound->GlobalAudioIsPlaying(1));
  // An uncommon global play answers the clip's length; a name without a clip is silent, answers 0
  // and stays resident.
  EXPECT_FLOAT_EQ(sound->PlayGlobalUncommonSfx("target_jingle", 1.f, 1.f, 2), 0.6f);
  EXPECT_FLOAT_EQ(sound->PlayGlobalUncommonSfx("no_such_sound", 1.f, 1.f, 2), 0.f);
  sound->PlayUncommonSfx("another_missing", {}, 1.f, 0.f, 1.f, 0.f);
  // The names come back in name order, not in the order of the plays, so the name asked for last
  // is listed first.
  EXPECT_EQ(Resident(), (std::vector<std::string>{"another_missing", "no_such_sound", "target_jingle"}));
  EXPECT_EQ(sound->DisplayUncommonSoundMemory(), "1. another_missing\n2. no_such_sound\n3. target_jingle\n");
  sound->StopGlobalSfx(1);
  EXPECT_FALSE(sound->GlobalAudioIsPlaying(1));
  // The voice: channel 4 at the master effect volume.
  sound->PlayGlobalVocalSfx(58, 1.3f);
  EXPECT_FLOAT_EQ(sound->_global_audio_sources[4]->pitch(), 1.3f);
  EXPECT_FLOAT_EQ(sound->_global_audio_sources[4]->volume(), 0.8f);
  EXPECT_EQ(sound->_global_audio_sources[4]->oneShots()[0].clip->name, "m_Q");
}

// The numbers tried lie just outside the valid ranges, where an off-by-one check would let them
// through: 250 for 250 slots, 30 for 30 sources, 5 for 5 channels, and -1 below zero.
TEST_F(SoundGeneratorTest, NumbersOutsideTheTablesFailNamingTheNumber) {
  EXPECT_EQ(qmtest::MessageOf([&] { sound->ReloadCommonSfx(250, "q1_bump"); }),
            "A common sound slot must be 0 to 249. Culprit: 250");
  EXPECT_EQ(qmtest::MessageOf([&] { sound->PlayCommonSfx(-1, {}, 1, 0, 1, 0); }),
            "A common sound slot must be 0 to 249. Culprit: -1");
  EXPECT_EQ(qmtest::MessageOf([&] { sound->StopSfx(30); }),
            "A positional sound source must be 0 to 29. Culprit: 30");
  EXPECT_EQ(qmtest::MessageOf([&] { sound->PlayGlobalCommonSfx(1, 1, 1, 5); }),
            "A global sound channel must be 0 to 4. Culprit: 5");
  EXPECT_EQ(qmtest::MessageOf([&] { sound->PlayGlobalUncommonSfx("x", 1, 1, -1); }),
            "A global sound channel must be 0 to 4. Culprit: -1");
  // The slot number has to be checked before the turn moves on; otherwise the refused play of slot
  // -1 would leave the index at 1.
  EXPECT_EQ(sound->_audio_index, 0);  // a refused play takes no source
}

TEST_F(SoundGeneratorTest, ThePlayersLoopComesBackAfterThePauseAtTheNewMasterVolume) {
  sound->PlayVizuLoopingSfx(93, 0.8f);
  eng::AudioSource* loop = sound->_global_audio_sources[3];
  EXPECT_TRUE(loop->loop());
  EXPECT_EQ(loop->clip()->name, "vizu_hover_loop");
  EXPECT_FLOAT_EQ(loop->volume(), 0.8f);
  sound->PlayCommonSfx(27, {}, 1.f, 0.f, 1.f, 0.f);
  sound->PlayGlobalCommonSfx(122, 1.f, 1.f, 2);
  sound->PauseAllSounds(true);
  EXPECT_TRUE(loop->isPaused());
  EXPECT_TRUE(sound->_audio_sources[0]->isPaused());
  EXPECT_FALSE(sound->_global_audio_sources[2]->isPaused());  // menu sounds go on
  Frames(3, 0.1f);
  // The pause came before any frame ran, so the sound still stands at 0 after 0.3 s.
  EXPECT_NEAR(sound->_audio_sources[0]->oneShots()[0].time, 0.0, 1e-6);
  SoundGenerator::ALL_SFX_VOL = 0.5f;
  sound->PauseAllSounds(false);
  EXPECT_FALSE(loop->isPaused());
  EXPECT_TRUE(loop->isPlaying());
  // The master volume changed during the pause. Resuming works from the volume the loop was asked
  // for, 0.8 x 0.5 = 0.4, and not from the product set before the pause.
  EXPECT_FLOAT_EQ(loop->volume(), 0.4f);
  sound->AdjustVizuLoopSfx(1.f);
  EXPECT_FLOAT_EQ(loop->volume(), 0.5f);
  sound->SetPitchVizuLoopingSfx(0.875f);
  EXPECT_FLOAT_EQ(loop->pitch(), 0.875f);
  sound->StopVizuLoopingSfx();
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(SoundGeneratorTest, AtMasterEffectVolumeZeroOnlyTheMusicIsHeard) {
  SoundGenerator::ALL_SFX_VOL = 0.f;
  sound->PlayCommonSfx(27, {}, 1.f, 0.f, 1.f, 0.f);
  sound->PlayGlobalCommonSfx(122, 1.f, 1.f, 1);
  sound->PlayGlobalVocalSfx(50, 1.f);
  sound->PlayVizuLoopingSfx(93, 1.f);
  sound->PlayMusic("q1_demo_day,rate=10");
  Frames(10);
  for (eng::AudioSource* s : {sound->_audio_sources[0], sound->_global_audio_sources[1],
                              sound->_global_audio_sources[4], sound->_global_audio_sources[3]})
    EXPECT_FLOAT_EQ(s->HeardVolume(), 0.f);
  ASSERT_NE(sound->ACTIVE_MUSIC_PLAYERS[0], nullptr);
  // The music follows its own master volume, which the fixture sets to 0.7, so an effect volume of
  // zero does not touch it.
  EXPECT_FLOAT_EQ(sound->ACTIVE_MUSIC_PLAYERS[0]->audio_src->HeardVolume(), 0.7f);
}

// Loading again with the same flag does nothing, while a changed flag releases and reloads the
// whole table. Of the 250 slots 14 are empty, which gives the 236 releases and 236 loads.
TEST_F(SoundGeneratorTest, TheCommonTableLoadsOncePerFlag) {
  const int loads = Mixer().loadCount();
  sound->LoadAllCommonSfx(false);  // already loaded with false (SetUp)
  EXPECT_EQ(Mixer().loadCount(), loads);
  sound->LoadAllCommonSfx(true);
  EXPECT_EQ(Mixer().releaseCount(), 236);
  EXPECT_EQ(Mixer().loadCount(), loads + 236);
  EXPECT_TRUE(sound->_qm2_sfx_in_memory);
  // A script's reload keeps the replaced clip loaded.
  eng::AudioClip* jump = sound->GetCommonAudioClip(18).get();
  sound->ReloadCommonSfx(18, "q1_bump");
  EXPECT_EQ(sound->GetCommonAudioClip(18)->name, "q1_bump");
  // `jump` is a raw pointer and keeps nothing alive, so this read also depends on the clip object
  // outliving its place in the table.
  EXPECT_TRUE(jump->loaded);
  sound->ReloadCommonSfx(19, "nothing_here");
  EXPECT_EQ(sound->GetCommonAudioClip(19), nullptr);
  sound->PlayCommonSfx(19, {}, 1, 0, 1, 0);  // silent
  EXPECT_FALSE(sound->_audio_sources[0]->isPlaying());
}

TEST_F(SoundGeneratorTest, ARoomsMemoryKeepsItsPacksSolosAndTheTwoAlwaysKept) {
  const std::vector<std::string> always = {"bomb_ipeas_rxn", "bone_break", "bone_crack", "q1_burrowing",
                                           "scorp_death"};
  sound->PlayUncommonSfx("tumbleweed_hit", {}, 1, 0, 1, 0);
  sound->ManageUncommonSfxMemory("", "", true);  // add only: nothing leaves
  // The five names always kept plus "tumbleweed_hit" make six.
  EXPECT_EQ(Resident().size(), 6u);
  sound->ManageUncommonSfxMemory("", "", false);
  EXPECT_EQ(Resident(), always);
  const std::vector<std::string> loaded = Mixer().LoadedClips();
  // Leaving the resident map is not enough; the mixer must have let go of the clip too.
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "UncommonSfx/tumbleweed_hit"), 0);  // released
  // Empty pieces of the pack list name no pack; solos join the set.
  sound->ManageUncommonSfxMemory(",,q1_target,", "pop_01,waker", false);
  std::vector<std::string> want = always;
  for (const char* n : {"target_hit", "target_hit_bells", "target_jingle", "error_buzzer", "pop_01", "waker"})
    want.push_back(n);
  // Resident() answers in name order, so the names appended above have to be sorted before the
  // comparison.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Resident(), want);
  // An unknown pack (names are case-sensitive) changes nothing.
  const int releases = Mixer().releaseCount();
  // The valid pack comes first on purpose: if packs were applied one by one, "q1_slime" would
  // already have changed the resident set before the second name failed. The whole list must be
  // resolved before anything is loaded or released.
  EXPECT_EQ(qmtest::MessageOf([&] { sound->ManageUncommonSfxMemory("q1_slime,Q1_Target", "", false); }),
            "UnloadUncommonSfx received unrecognized 'pack' get request. The pack name was : Q1_Target");
  EXPECT_EQ(Resident(), want);
  EXPECT_EQ(Mixer().releaseCount(), releases);
}

}  // namespace
