// Song fields: the settings text, which songs and tunes trigger a field, the instrument rule and the
// field that vanishes after use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"
#include "world/ai_zone.h"
#include "world/placed_world_content.h"

namespace qmtest {
namespace {

std::vector<std::string> scripts_run;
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
  EXPECT_EQ(scripts_run.size(), 2u);
  EXPECT_FALSE(E().pools().IsRecycled(z->gameObject()));
}

TEST_F(SongFieldTest, AnUnknownOrEmptyEntryNamesItself) {
  EXPECT_EQ(MessageOf([&] { Field("desired_song=1;colour=red"); }),
            "Unrecognized song field attribute. Culprit: colour");
  EXPECT_EQ(MessageOf([&] { Field("desired_song=1;"); }), "Unrecognized song field attribute. Culprit: ");
}

}  // namespace
}  // namespace qmtest
