// The pool of looping sources: requests and growth, set-up and the per-step glide, following and
// the self-release, the pause, and handles that go stale with their lease.
#include <gtest/gtest.h>

#include "effects/audio/looping_audio_logic.h"
#include "tests/effects/sound_test_support.h"

namespace {

using eng::Vec3;

class LoopingAudioTest : public qmtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    sound->LoadAllCommonSfx(false);
    owner = E().CreateObject("Owner");
  }
  // A source set up the way world objects do it: follow, set up (linear rolloff), then play.
  LoopingAudioHandle Hum(float vol = 1.f) {
    LoopingAudioHandle h = sound->RequestLoopingAudioObj();
    h.Follow(&owner->transform());
    h.SetUp(true, 214, "", true, vol, 0.5f, 1.f, 40.f, true);
    return h;
  }
  eng::Object* owner = nullptr;
};

TEST_F(LoopingAudioTest, RequestsTakeFreeSourcesAndThePoolGrowsByOne) {
  ASSERT_EQ(sound->_looping_audio_sources.size(), 5u);
  for (LoopingAudioLogic* s : sound->_looping_audio_sources) {
    EXPECT_FALSE(s->object()->activeSelf());
    EXPECT_EQ(s->transform().parent(), sound->soundsRoot);
  }
  // Two requests before SetUp or Follow share one source (and one lease).
  LoopingAudioHandle a = sound->RequestLoopingAudioObj();
  LoopingAudioHandle b = sound->RequestLoopingAudioObj();
  EXPECT_EQ(a.get(), b.get());
  a.Follow(&owner->transform());
  for (int i = 1; i < 5; ++i) Hum();
  LoopingAudioHandle sixth = Hum();
  EXPECT_EQ(sound->_max_num_looping_audio, 6);
  EXPECT_EQ(sixth.get(), sound->_looping_audio_sources[5]);
  EXPECT_EQ(sixth.get()->transform().parent(), nullptr);  // grown sources live outside the root
  EXPECT_EQ(sixth.get()->object()->name(), "LoopAudioSRC_object");
  Hum();
  EXPECT_EQ(sound->_max_num_looping_audio, 7);
  // A room build hands everything back; the pool keeps its size.
  sound->StopAllLoopingAudio();
  EXPECT_EQ(sound->_looping_audio_sources.size(), 7u);
  for (LoopingAudioLogic* s : sound->_looping_audio_sources) EXPECT_FALSE(s->occupied);
  EXPECT_EQ(sound->RequestLoopingAudioObj().get(), sound->_looping_audio_sources[0]);
}

TEST_F(LoopingAudioTest, SetUpChoosesTheClipAndAGlideSnapsOnItsLastStep) {
  LoopingAudioHandle h = Hum(0.f);
  LoopingAudioLogic* s = h.get();
  eng::AudioSource* src = s->_audio_src;
  EXPECT_EQ(src->clip()->name, "campfire");
  EXPECT_EQ(src->rolloffMode(), eng::AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(src->maxDistance(), 40.f);
  EXPECT_FALSE(s->object()->activeSelf());  // silent until played
  h.AdjustVolumeGradually(1.f, 0.01f);
  EXPECT_TRUE(src->isPlaying());
  FixedSteps(99);
  EXPECT_TRUE(s->_adjust_vol_gradually);
  EXPECT_LT(src->volume(), 1.f);
  FixedSteps(1);
  EXPECT_FALSE(s->_adjust_vol_gradually);
  EXPECT_EQ(src->volume(), 1.f);
  // Stop and Play start the clip again from its beginning; the source stays taken.
  Frames(1, 0.3f);
  h.Stop();
  EXPECT_TRUE(s->occupied);
  h.Play();
  EXPECT_NEAR(src->time(), 0.f, 1e-6);
  // An uncommon clip loads on first use.
  h.SetUp(false, 0, "q1_laser_alarm_loop", true, 1.f, 1.f, 1.f, 50.f, true);
  EXPECT_EQ(src->clip()->name, "q1_laser_alarm_loop");
  EXPECT_EQ(sound->_uncommon_sfx_audioclip_map.count("q1_laser_alarm_loop"), 1u);
}

TEST_F(LoopingAudioTest, ASourceFollowsAndReleasesItselfWhenItsTargetGoesInactive) {
  LoopingAudioHandle h = Hum();
  LoopingAudioLogic* s = h.get();
  h.Play();
  owner->transform().SetPosition({3, 4, 0});
  FixedSteps(1);
  EXPECT_EQ(s->transform().position(), Vec3(3, 4, 0));
  owner->transform().SetPosition({7, 1, 0});
  owner->SetActive(false);
  FixedSteps(1);
  EXPECT_EQ(s->transform().position(), Vec3(7, 1, 0));  // moved first, then released
  EXPECT_FALSE(s->occupied);
  EXPECT_FALSE(s->object()->activeSelf());
  EXPECT_EQ(s->_audio_src->clip(), nullptr);
  // The old handle is stale: the next owner's sound is safe from it.
  LoopingAudioHandle next = sound->RequestLoopingAudioObj();
  ASSERT_EQ(next.get(), s);
  eng::Object* other = E().CreateObject("Other");
  next.Follow(&other->transform());
  next.SetUp(true, 214, "", true, 1.f, 1.f, 1.f, 50.f, true);
  next.Play();
  EXPECT_FALSE(h);
  h.Stop();
  h.ChangeAudioProperties(0.2f, 0.f, 2.f);
  h.Follow(&owner->transform());
  h.Release();
  EXPECT_EQ(s->_client_to_follow, &other->transform());
  EXPECT_TRUE(s->_audio_src->isPlaying());
  EXPECT_FLOAT_EQ(s->_audio_src->pitch(), 1.f);
  EXPECT_TRUE(s->occupied);
  // A target that is destroyed only ends the following.
  other->transform().SetPosition({2, 2, 0});
  FixedSteps(1);
  E().Destroy(other);
  FixedSteps(2);
  EXPECT_EQ(s->_client_to_follow, nullptr);
  EXPECT_TRUE(s->occupied);
  EXPECT_TRUE(s->_audio_src->isPlaying());
  EXPECT_EQ(s->transform().position(), Vec3(2, 2, 0));
}

TEST_F(LoopingAudioTest, AfterThePauseASourceGlidesToTheNewMasterVolumeAtItsLastRate) {
  LoopingAudioHandle h = Hum(0.f);
  LoopingAudioLogic* s = h.get();
  h.AdjustVolumeGradually(1.f, 0.04f);
  FixedSteps(30);
  ASSERT_EQ(s->_audio_src->volume(), 1.f);
  sound->PauseAllSounds(true);
  EXPECT_TRUE(s->_audio_src->isPaused());
  SoundGenerator::ALL_SFX_VOL = 0.5f;
  sound->PauseAllSounds(false);
  EXPECT_TRUE(s->_audio_src->isPlaying());
  FixedSteps(11);
  EXPECT_NEAR(s->_audio_src->volume(), 0.56f, 1e-5);
  FixedSteps(1);
  EXPECT_EQ(s->_audio_src->volume(), 0.5f);
  EXPECT_FALSE(s->_adjust_vol_gradually);
  // A source whose volume already matches does not glide.
  h.ChangeAudioProperties(1.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(s->_audio_src->volume(), 0.5f);
  sound->PauseAllSounds(true);
  sound->PauseAllSounds(false);
  EXPECT_FALSE(s->_adjust_vol_gradually);
}

}  // namespace
