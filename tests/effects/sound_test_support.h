#pragma once
// A fresh sound service on the engine's headless mixer, with the master volumes and the muffle
// back at their start values around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/audio/audio.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {

class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetVolumes();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
  }
  void TearDown() override {
    ResetVolumes();
    QM2::sound_g = nullptr;
    QM2::vizu_script = nullptr;
    QM2::services = CoreServices{};
    EngineTest::TearDown();
  }
  static void ResetVolumes() {
    SoundGenerator::ALL_SFX_VOL = 1.f;
    MusicPlayerLogic::ALL_BGM_VOL = 0.7f;
    MusicPlayerLogic::volume_multiplier = 1.f;
  }
  eng::AudioMixer& Mixer() { return E().Service<eng::AudioMixer>(); }
  // One frame of one fixed step.
  void FixedSteps(int n) { Frames(n, 0.02f); }
  // The uncommon names resident now, in name order.
  std::vector<std::string> Resident() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : sound->_uncommon_sfx_audioclip_map) out.push_back(name);
    return out;
  }

  SoundGenerator* sound = nullptr;
};

}  // namespace qmtest
