// Song fields: the settings text, which songs and tunes trigger a field, the instrument rule and the
// field that vanishes after use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "world/ai_zone.h"
#include "world/placed_world_content.h"

namespace qmtest {
namespace {

// Feeds settings text to pooled AIZone objects as song fields, plays songs or free tunes at them
// and checks which scripts run and which fields survive. A field's script goes out through a hook
// in QM2::services, which the fixture points at a recorder, so a run leaves its text in
// scripts_run. A field can be recycled during its set-up, by a false ql, or after use, by remove;
// the tests still ask the pool about it through the old pointer.
std::vector<std::string> scripts_run;
// The hook is a plain function pointer and cannot carry the fixture along, so the record lives at
// namespace scope and SetUp clears it for the next test.
void RecordScript(const std::string& text, eng::Vec3) { scripts_run.push_back(text); }

class SongFieldTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterPlacedWorldObjects(E());
    E().pools().CreatePool("AIZone", 2);
    scripts_run.clear();
    saved_ = QM2::services.gis_process_instructions;
    QM2::services.gis_process_instructions = &RecordScript;
  }
  void TearDown() override {
    QM2::services.gis_process_instructions = saved_;
    EngineTest::TearDown();
  }
  AIZone* Field(const std::string& settings) {
    AIZone* z = E().pools().Spawn<AIZone>("AIZone", {3, 4, 0});
    z->SetAttributesForSongField(settings, 2, 2);
    return z;
  }
  void (*saved_)(const std::string&, eng::Vec3) = nullptr;
};

TEST_F(SongFieldTest, TheDesiredSongRunsTheScriptOnceThenTheFieldIsGone) {
  // Entries end at semicolons, so the commas of the GIS value reach the script untouched.
  AIZone* z = Field("desired_song=2;GIS=VAR_SET,a,1;remove;can_learn=4");
  EXPECT_EQ(z->learnable_song, 4);
  EXPECT_FALSE(z->free_form_song.has_value());
  z->PerformSongFieldEffect(1);
  EXPECT_TRUE(scripts_run.empty());
  z->PerformSongFieldEffect(2);
  EXPECT_EQ(scripts_run, std::vector<std::string>{"VAR_SET,a,1"});
  EXPECT_TRUE(E().pools().IsRecycled(z->gameObject()));
}

TEST_F(SongFieldTest, AZozezozozOnlyFieldIgnoresTheFluteButNotItsSong) {
  AIZone* z = Field("free_form=ULRD;zozezozoz_only;desired_song=0;GIS=x");
  EXPECT_EQ(z->free_form_song, "ULRD");
  EXPECT_FALSE(z->IsAccessible(false));
  EXPECT_TRUE(z->IsAccessible(true));
  z->PerformFreeFlowingSong(false);
  EXPECT_TRUE(scripts_run.empty());
  z->PerformFreeFlowingSong(true);
  z->PerformSongFieldEffect(0);  // the instrument is not asked here
  // One run from the tune and one from the song; without remove the field stays and can run again.
  EXPECT_EQ(scripts_run.size(), 2u);
  EXPECT_FALSE(E().pools().IsRecycled(z->gameObject()));
}

TEST_F(SongFieldTest, AnUnknownOrEmptyEntryNamesItself) {
  EXPECT_EQ(MessageOf([&] { Field("desired_song=1;colour=red"); }),
            "Unrecognized song field attribute. Culprit: colour");
  // The trailing semicolon leaves an empty last entry, which is refused like an unknown one rather
  // than skipped.
  EXPECT_EQ(MessageOf([&] { Field("desired_song=1;"); }), "Unrecognized song field attribute. Culprit: ");
}

// The player's side of the song-field questions: the commands it is sent.
struct CommandRecorder : IVizuScript {
  std::vector<VIZU_CMD> commands;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD cmd, float) override { commands.push_back(cmd); }
  eng::Transform* GetTransform() override { return nullptr; }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  eng::Object* GetVizuObject(VIZU_OBJ_REQ) override { return nullptr; }
  LiftableMover* GetLiftableMover() override { return nullptr; }
  float GetLiftPower() override { return 0; }
};

// Adds a registry of named transforms and a save file. The registry is a member, so each test
// starts with no names; TearDown clears vizu_script because a test may have aimed it at a local
// that is gone by then.
class SongFieldNamesTest : public SongFieldTest {
 protected:
  void SetUp() override {
    SongFieldTest::SetUp();
    saved_names_ = QM2::services.director_names;
    QM2::services.director_names = &names;
    save_ = std::make_unique<SaveFile>();
    QM2::save_file = save_.get();
  }
  void TearDown() override {
    QM2::services.director_names = saved_names_;
    QM2::save_file = nullptr;
    QM2::vizu_script = nullptr;
    SongFieldTest::TearDown();
  }
  std::unordered_map<std::string, eng::Transform*> names;
  std::unordered_map<std::string, eng::Transform*>* saved_names_ = nullptr;
  std::unique_ptr<SaveFile> save_;
};

TEST_F(SongFieldNamesTest, AFalseQlRecyclesTheFieldAndLeavesItsNameUnregisteredWhereverItStands) {
  // In the first text the name stands before the ql that refuses the field, so the name must not
  // outlast the refusal.
  for (const char* settings : {"name=gate;ql=ALWAYS_FALSE;desired_song=1", "ql=ALWAYS_FALSE;name=gate"}) {
    SCOPED_TRACE(settings);
    AIZone* z = Field(settings);
    EXPECT_TRUE(E().pools().IsRecycled(z->gameObject()));
    EXPECT_EQ(names.count("gate"), 0u);
  }
  AIZone* z = Field("ql=ALWAYS_TRUE;name=gate");
  EXPECT_EQ(names.at("gate"), &z->transform());
  // A rectangular zone keeps its whole text as its message.
  AIZone* rect = E().pools().Spawn<AIZone>("AIZone", {0, 0, 0});
  rect->SetAttributesForRectZone("off_map;name=x", 3, 1);
  EXPECT_EQ(rect->message, "off_map;name=x");
  EXPECT_EQ(rect->_desired_song, -1);
}

TEST_F(SongFieldNamesTest, TheFieldOfSong3ResetsItsWaitWhateverTheInstrument) {
  CommandRecorder player;
  QM2::vizu_script = &player;
  AIZone* z = Field("desired_song=3;zozezozoz_only");
  EXPECT_FALSE(z->IsAccessible(false));
  EXPECT_TRUE(z->IsAccessible(true));
  // IsAccessible is more than a question: for song 3 each call sends a reset, even when the answer
  // is false. The song 2 field below sends none, so the count stays at 2.
  EXPECT_EQ(player.commands,
            (std::vector<VIZU_CMD>{VIZU_CMD::PANSELO_SONG_RESET, VIZU_CMD::PANSELO_SONG_RESET}));
  Field("desired_song=2")->IsAccessible(true);
  EXPECT_EQ(player.commands.size(), 2u);
}

TEST_F(SongFieldNamesTest, TheStatuesSparklesCountUpFasterAsTheyGo) {
  eng::Object* statue = E().CreateObject("statue");
  statue->transform().SetPosition({10, 4, 0});
  statue->AddComponent<eng::SpriteRenderer>();
  // The field finds the statue by this name, so the entry has to exist before the song is
  // performed.
  names["song_statue"] = &statue->transform();
  AIZone* z = Field("desired_song=1");
  z->PerformSongFieldEffect(1);
  EXPECT_EQ(z->_song_statue_position, eng::Vec3(10, 4, 0));
  std::vector<int> seen;
  for (int i = 0; i < 150; ++i) {
    E().Step(0.02f);
    const int n = z->_song_statue_particles;
    // Records a value when it changes and skips 0, so the list shows the counter's path and not
    // its timing.
    if (n > 0 && (seen.empty() || seen.back() != n)) seen.push_back(n);
  }
  // The count grows by 1 up to 11, by 2 up to 21 and by 3 up to 30, and does not pass 30 in the 3
  // s watched.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 21, 24, 27, 30}));
}

}  // namespace
}  // namespace qmtest
