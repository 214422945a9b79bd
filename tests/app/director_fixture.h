#pragma once
// The director in the whole main scene, on a floor with a town character "bob" (or in another
// room with one character): lines added to the line table for a test, input presses handed to the
// director's frame step, and what the bubbles show. The language is put back after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db.h"
#include "core/save_file.h"
#include "effects/audio/sound_tables.h"
#include "effects/sound_generator.h"
#include "engine/audio/audio.h"
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/app/placed_scene.h"
#include "town/npc_logic.h"

namespace apptest {

class DirectorSceneTest : public PlacedSceneTest {
 protected:
  void SetUp() override {
    PlacedSceneTest::SetUp();
    language_ = DB::GAME_LANGUAGE;
    OpenRoom();
    director = QM2::director;
    ASSERT_NE(director, nullptr);
    npc = Only<NpcLogic>();
    ASSERT_NE(npc, nullptr);
    Steps(30);  // the character and the hero come to rest on the floor
  }
  void TearDown() override {
    DB::GAME_LANGUAGE = language_;
    PlacedSceneTest::TearDown();
  }
  // The room: a floor with bob on it (a fixture for another room opens that one).
  virtual void OpenRoom() {
    Write("stage", CharacterStageXml("name=bob"));
    ASSERT_TRUE(Open("stage")) << AllErrors();
  }
  // Fixed steps of 0.02 s, one a frame.
  void Steps(int n) { Frames(n, 0.02f); }
  // A line of its own at the end of the line table; its index.
  static int AddLine(const std::string& code, const std::string& text) {
    DB::lines.push_back(code + "||||" + text);
    return static_cast<int>(DB::lines.size()) - 1;
  }
  // Runs a line's code and text through the interpreter (no speaker, a fresh main bubble).
  void Run(const std::string& code, const std::string& text = "") {
    director->ProcessTextAndCodes(text, code, nullptr, false, false, false);
  }
  // The text the current bubble shows ("" without one).
  std::string Shown() const {
    DialoguerLogic* d = director->curr_dialoguer;
    return d && d->text_renderer ? d->text_renderer->text() : std::string();
  }
  // One press of an input flag of the snapshot, seen by one frame step of the director.
  void Press(bool IControlAdapter::*flag) {
    director->control->*flag = true;
    director->PerFrameStep();
    director->control->*flag = false;
  }
  // Confirms each line once it is finished until control comes back (false if it never does).
  bool ConfirmToTheEnd(int max_steps = 3000) {
    for (int i = 0; i < max_steps && director->is_directing; ++i) {
      Steps(1);
      if (!director->_suspend_logic_for_FX && director->_CurrDialoguerIsFinished())
        Press(&IControlAdapter::CONFIRM_PRESSED);
    }
    return !director->is_directing;
  }
  // Reveals the current bubble completely (steps until it has finished) and lets one more frame
  // show it whole, so that a choice takes a confirm.
  void RevealAll(int max_steps = 500) {
    for (int i = 0; i < max_steps && !director->_CurrDialoguerIsFinished(); ++i) Steps(1);
    Steps(1);
  }
  // How often the mixer has started the common sound of the slot.
  static int Plays(int slot) {
    eng::AudioMixer& mixer = eng::engine().Service<eng::AudioMixer>();
    mixer.Tick();  // notes what started since the frame began
    const std::string clip =
        "CommonSfx/" + std::string(sound_tables::kCommonSfxNames[static_cast<size_t>(slot)]);
    int n = 0;
    for (const eng::AudioPlayRecord& r : mixer.record()) n += r.clip == clip;
    return n;
  }

  DirectorLogic* director = nullptr;
  NpcLogic* npc = nullptr;
  std::string language_;
};

}  // namespace apptest
