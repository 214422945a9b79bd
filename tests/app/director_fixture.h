#pragma once
// The director in the whole main scene, on a floor with a town character "bob": lines added to the
// line table for a test, input presses handed to the director's frame step, and what the bubbles
// show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"
#include "town/npc_logic.h"

namespace apptest {

class DirectorSceneTest : public PlacedSceneTest {
 protected:
  void SetUp() override {
    PlacedSceneTest::SetUp();
    const std::string floor = leveltest::Objects(
        "solid_collisions", leveltest::Obj("x=\"0\" y=\"96\" width=\"640\" height=\"32\""));
    const std::string bob =
        leveltest::Objects("objects_main", leveltest::Obj("name=\"npc\" type=\"name=bob\" x=\"128\" y=\"64\" "
                                                          "width=\"16\" height=\"32\""));
    Write("stage", leveltest::MapXml(40, 8, floor + bob));
    ASSERT_TRUE(Open("stage")) << AllErrors();
    director = QM2::director;
    ASSERT_NE(director, nullptr);
    npc = Only<NpcLogic>();
    ASSERT_NE(npc, nullptr);
    Steps(30);  // bob and the hero come to rest on the floor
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
  // Reveals the current bubble completely (steps until it has finished).
  void RevealAll(int max_steps = 500) {
    for (int i = 0; i < max_steps && !director->_CurrDialoguerIsFinished(); ++i) Steps(1);
  }
  // How often the common sound slot was played on a global source.
  static int Plays(int slot) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.global && p.slot == slot;
    return n;
  }
  void SetFlag(const std::string& name, bool on) {
    QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex(name), on);
  }

  DirectorLogic* director = nullptr;
  NpcLogic* npc = nullptr;
};

}  // namespace apptest
