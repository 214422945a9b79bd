// The script run: cutting a text into instructions, the keyword table, the control keywords
// NOTHING and DELAY (a tail held on scaled time and dropped by the juice reclaim) and the sound,
// particle and camera-shake keywords.
#include "script/gis_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "script/director_logic.h"
#include "tests/core/gl_room_fixture.h"
#include "tests/support/sfx_record.h"

namespace {

using qmtest::MessageOf;

// Instructions the tests' own keyword received, each as its arguments after the keyword joined
// by ",", with the spawn position's x.
std::vector<std::string> g_heard;

// Installs a keyword of its own, TEST_note, which writes down what it was called with. From
// g_heard a test can read which instructions ran, in what order and at which position.
class GisRunTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Copied before the director exists, because creating it installs the script run in these
    // services. Restoring the copy in TearDown undoes that as well as the particle recorder.
    saved_ = QM2::services;
    // The keyword table outlasts a single test and adding a name twice fails, so only the first
    // test to get here adds it. The handler captures nothing of the fixture, which would be gone
    // by the next test.
    if (!GisInterpreter::HasKeyword("TEST_note"))
      GisInterpreter::AddKeyword("TEST_note", [](const GisInterpreter::Call& c) {
        std::string s;
        // Starts at 1 to leave out the keyword. Empty arguments still leave their commas:
        // "TEST_note,," has two of them and gives ",".
        for (size_t i = 1; i < c.args.size(); ++i) s += (i > 1 ? "," : "") + c.args[i];
        // The cast cuts off any fraction, so tests use whole numbers for x.
        g_heard.push_back(s + "@" + std::to_string(static_cast<int>(c.spawn_position.x)));
        return true;
      });
    // The list is a global and would otherwise still hold the previous test's notes.
    g_heard.clear();
    director = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    juicer = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);  // as the player's start-up does
    eng::Object* cam = E().CreateObject("MainCam");
    cam->AddComponent<eng::Camera2D>();
    camera = cam->AddComponent<CameraLogic>();
    // The recorder is a member of this fixture, so the pointer must be taken back before the
    // fixture goes; restoring saved_ does that.
    QM2::services.particles = &particles;
  }
  void TearDown() override {
    QM2::services = saved_;
    // These globals are cleared so that none still points at this test's components once the
    // engine has been torn down.
    QM2::director = nullptr;
    QM2::juicer = nullptr;
    QM2::sound_g = nullptr;
    QM2::camera_control = nullptr;
    QM2::world_cam = nullptr;
    EngineTest::TearDown();
  }
  static void Run(const std::string& text, eng::Vec3 at = {0, 0, 0}) {
    GisInterpreter::GIS_ProcessInstructions(text, at);
  }

  CoreServices saved_{};
  DirectorLogic* director = nullptr;
  JuiceEngine* juicer = nullptr;
  SoundGenerator* sound = nullptr;
  CameraLogic* camera = nullptr;
  qmtest::ParticleRecorder particles;
};

TEST_F(GisRunTest, TheDirectorInstallsTheRunForCore) {
  // An assertion, since the next line calls through this pointer.
  ASSERT_NE(QM2::services.gis_process_instructions, nullptr);
  QM2::services.gis_process_instructions("TEST_note,a", {7, 0, 0});
  EXPECT_EQ(g_heard, std::vector<std::string>{"a@7"});
}

TEST_F(GisRunTest, InstructionsRunInOrderWithSpacesRemovedAndNothingStops) {
  // Spaces go even from inside an argument, so " a b " becomes "ab". NOTHING ends the run, and the
  // note behind it is not heard.
  Run("TEST_note, a b ,c|TEST_note,,|NOTHING|TEST_note,never", {3, 0, 0});
  EXPECT_EQ(g_heard, (std::vector<std::string>{"ab,c@3", ",@3"}));
  g_heard.clear();
  // A wholly empty text is accepted and does nothing, whereas an empty instruction inside a text
  // fails, as the next test shows.
  Run("");
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(GisRunTest, AnUnknownOrEmptyInstructionFailsAfterWhatRanBefore) {
  eng::Log::ClearRecent();
  // The text is not checked in advance: the first note has already run when the second instruction
  // fails, and the third is not reached.
  EXPECT_EQ(MessageOf([] { Run("TEST_note,1|JUMP_AROUND,2|TEST_note,3"); }),
            "GIS_ProcessInstructions received an invalid GIS command : JUMP_AROUND");
  EXPECT_EQ(g_heard, std::vector<std::string>{"1@0"});
  // The unknown keyword goes to the debug channel with filter code 0, which shows and logs nothing.
  for (const eng::LogEntry& l : eng::Log::Recent())
    EXPECT_NE(l.message, "Received Unimplemented GIS cmd: JUMP_AROUND,2");
  // A bar at the end leaves an empty instruction behind it, which fails just as a doubled bar
  // does.
  EXPECT_EQ(MessageOf([] { Run("TEST_note,x|"); }),
            "GIS_ProcessInstructions received an invalid GIS command : ");
  EXPECT_EQ(MessageOf([] { Run("TEST_note,x||TEST_note,y"); }),
            "GIS_ProcessInstructions received an invalid GIS command : ");
  // One x from each of the last two texts; y stands after the empty instruction and does not run.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"1@0", "x@0", "x@0"}));
}

TEST_F(GisRunTest, AKeywordAddedTwiceFails) {
  EXPECT_TRUE(GisInterpreter::HasKeyword("DELAY"));
  // The table refuses a second handler for a built-in keyword and does not replace the first.
  EXPECT_EQ(MessageOf([] {
              GisInterpreter::AddKeyword("NOTHING", [](const GisInterpreter::Call&) { return true; });
            }),
            "GIS keyword added twice: NOTHING");
}

TEST_F(GisRunTest, ADelayHoldsTheRestOnScaledTime) {
  // Only "now" runs at once. The remainder, with the second DELAY in it, is held as one tail and
  // takes up one slave of the juicer.
  Run("TEST_note,now|DELAY,0.5|TEST_note,later|DELAY,0.2|TEST_note,last", {9, 0, 0});
  EXPECT_EQ(g_heard, std::vector<std::string>{"now@9"});
  EXPECT_EQ(juicer->ActiveSlaves(), 1);
  Frames(20);  // 0.33 s
  EXPECT_EQ(g_heard.size(), 1u);
  director->ActionPause(1);  // a hit-stop holds the tail
  // 30 frames are half of the 1 s pause. With the 20 before it that would be 0.83 s on an unscaled
  // clock, past the 0.5 s delay, so the silence shows that scaled time is used.
  Frames(30);
  EXPECT_EQ(g_heard.size(), 1u);
  // 61 paused frames in all, just over 1 s, so time runs again, while the tail has still counted
  // only about 0.33 s.
  Frames(31);  // the pause ends after 1 s of unscaled time
  EXPECT_EQ(eng::time().timeScale, 1.f);
  EXPECT_EQ(g_heard.size(), 1u);
  // 20 + 12 running frames are about 0.53 s, past the delay of 0.5.
  Frames(12);
  // the tail runs at the origin, and its own DELAY queues the rest again
  ASSERT_EQ(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[1], "later@0");
  // 15 frames are 0.25 s, past the second delay of 0.2.
  Frames(15);
  EXPECT_EQ(g_heard.back(), "last@0");
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
  // A DELAY at the end queues an empty tail, which does nothing.
  Run("DELAY,float_rand(0.1/0.2)");
  // Even an empty tail occupies a slave until its time is up. 15 frames cover the longer of the
  // two possible delays.
  EXPECT_EQ(juicer->ActiveSlaves(), 1);
  Frames(15);
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
  EXPECT_EQ(g_heard.size(), 3u);
}

TEST_F(GisRunTest, ReclaimingTheJuiceDropsPendingTails) {
  // Two separate runs, each holding its own tail, so two slaves are busy.
  Run("DELAY,0.1|TEST_note,dropped");
  Run("DELAY,0.2|TEST_note,dropped too");
  EXPECT_EQ(juicer->ActiveSlaves(), 2);
  juicer->ReclaimAll_JSLs();
  EXPECT_EQ(juicer->ActiveSlaves(), 0);
  // Half a second is beyond both delays: the tails are gone and not merely late.
  Frames(30);
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(GisRunTest, SoundKeywords) {
  // The first sound has no position and plays globally at full volume despite vol$0.2. The second
  // is given pos$, plays at that place and keeps its volume, pan and pitch.
  Run("common_sfx,150,vol$0.2|common_sfx,int_rand(3/4/5),pos$vec3(1/2/0),vol$0.5,pan$1,pitch$float_range(1/"
      "1)|"
      "uncommon_sfx,q1_duri_crack,pitch$1.2");
  ASSERT_EQ(qmtest::SfxPlays().size(), 3u);
  const qmtest::SfxPlay& flat = qmtest::SfxPlays()[0];
  EXPECT_TRUE(flat.global);
  EXPECT_EQ(flat.slot, 150);
  EXPECT_FLOAT_EQ(flat.volume, 1.f);
  EXPECT_EQ(flat.src_index, 2);
  const qmtest::SfxPlay& placed = qmtest::SfxPlays()[1];
  EXPECT_FALSE(placed.global);
  EXPECT_GE(placed.slot, 3);
  EXPECT_LE(placed.slot, 5);
  EXPECT_EQ(placed.position, eng::Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(placed.volume, 0.5f);
  EXPECT_FLOAT_EQ(placed.pan, 1.f);
  EXPECT_FLOAT_EQ(placed.pitch, 1.f);
  EXPECT_EQ(qmtest::SfxPlays()[2].name, "q1_duri_crack");
  EXPECT_FALSE(qmtest::SfxPlays()[2].common);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[2].pitch, 1.2f);
  EXPECT_EQ(qmtest::SfxPlays()[2].position, eng::Vec3(0, 0, 0));  // a GIS run's own position
  // Globally an uncommon sound keeps its volume and pitch, a common one does not.
  GisInterpreter::_GIS_HandleSfx({{"common_sfx", "7", "vol$0.3"}}, true, {5, 5, 0}, true);
  GisInterpreter::_GIS_HandleSfx({{"uncommon_sfx", "target_jingle", "vol$0.3"}}, false, {5, 5, 0}, true);
  // The record was not cleared, so the two direct calls follow the three plays of the script, at
  // indices 3 and 4.
  EXPECT_TRUE(qmtest::SfxPlays()[3].global);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[3].volume, 1.f);
  EXPECT_TRUE(qmtest::SfxPlays()[4].global);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[4].volume, 0.3f);
  // An unknown key fails, and so does a word without a "$", as the next check shows.
  EXPECT_EQ(MessageOf([] { Run("common_sfx,3,volume$1"); }),
            "GIS '(un)common_sfx' command was given invalid input string");
  EXPECT_EQ(MessageOf([] { Run("uncommon_sfx,x,loud"); }), GisInterpreter::kBadSfx);
}

TEST_F(GisRunTest, ParticleAndShakeKeywords) {
  // Both spellings of the keyword are accepted. The deviation is written with three numbers, but
  // the request keeps two, so the 9 is dropped.
  Run("cpart,POW_BURST|c_part,SPARK_RAYS,pos$vec3(1/2/3),intensity$4,deviation$vec3(0.5/0.25/"
      "9),dir$LEFT,color$ff00ff");
  ASSERT_EQ(particles.requests.size(), 2u);
  // Without options the burst appears at the run's position with intensity 0, direction UP and no
  // colour.
  const auto& plain = particles.requests[0];
  EXPECT_EQ(plain.kind, ParticleGenerator_C_PART::POW_BURST);
  EXPECT_EQ(plain.position, eng::Vec3(0, 0, 0));
  EXPECT_EQ(plain.intensity, 0);
  EXPECT_EQ(plain.dir, DIRECTION::UP);
  EXPECT_FALSE(plain.color);
  const auto& full = particles.requests[1];
  EXPECT_EQ(full.kind, ParticleGenerator_C_PART::SPARK_RAYS);
  EXPECT_EQ(full.position, eng::Vec3(1, 2, 3));
  EXPECT_EQ(full.intensity, 4);
  EXPECT_EQ(full.deviation, eng::Vec2(0.5f, 0.25f));
  EXPECT_EQ(full.dir, DIRECTION::LEFT);
  EXPECT_EQ(full.color, "ff00ff");
  // the impact reactions hand their own position and colour; color$ still replaces it
  GisInterpreter::_GIS_HandleCustomParticles({{"cpart", "3"}}, {4, 4, 0}, std::string("123456"));
  // With no pos$ in the words, the position handed to the call stands, and so does its colour. The
  // kind was given as a number this time.
  EXPECT_EQ(particles.requests[2].position, eng::Vec3(4, 4, 0));
  EXPECT_EQ(particles.requests[2].color, "123456");
  EXPECT_EQ(MessageOf([] { Run("cpart,POW_BURST,speed$2"); }),
            "GIS 'cpart' command was given invalid input string");

  Run("action_shake");
  EXPECT_FLOAT_EQ(camera->_shake_duration, 0.25f);
  // The default intensity is 0.03125.
  EXPECT_FLOAT_EQ(camera->_shake_intensity, 0.0625f / 2.f);
  EXPECT_EQ(camera->_shake_interval, 2);
  EXPECT_EQ(camera->_shake_axis_xy_x_y, 0);
  // Drops the default shake first, so that the values below can only come from the second command.
  camera->ClearActions();
  Run("action_shake,shake_interval$4,xy_x_y$2,duration$1");
  EXPECT_EQ(camera->_shake_interval, 4);
  EXPECT_EQ(camera->_shake_axis_xy_x_y, 2);
  EXPECT_EQ(MessageOf([] { Run("action_shake,strength$1"); }),
            "GIS 'action_shake' command was given invalid input string");
}

}  // namespace

namespace {

// Entries are parted by "@", and inside an entry ":" parts the message from its instructions.
// Anything after a second ":" is not run.
TEST_F(GisRunTest, APuzzleMapRunsTheEntriesOfTheMessageInMapOrder) {
  GisInterpreter::GIS_Execute_GisPuzzleMap(
      "FLIP_ON:TEST_note,a@FLIP_OFF:TEST_note,b@FLIP_ON:TEST_note,c:ignored", PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a@0", "c@0"}));
  g_heard.clear();
  GisInterpreter::GIS_Execute_GisPuzzleMap("", PUZZLE_MSG::FLIP_ON);
  // The message NONE runs nothing, even on a map that has entries.
  GisInterpreter::GIS_Execute_GisPuzzleMap("FLIP_ON:TEST_note,a", PUZZLE_MSG::NONE);
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(GisRunTest, RunsNestMoreThan32DeepFailWithTheInnermostText) {
  // A keyword that starts a run of itself, counting the depth it reached.
  static int deepest = 0;
  if (!GisInterpreter::HasKeyword("TEST_recurse"))
    GisInterpreter::AddKeyword("TEST_recurse", [](const GisInterpreter::Call& c) {
      // The first argument is the depth of this run, the second the depth to reach. The handler
      // starts the next run before it returns, so the runs are truly nested.
      const int depth = std::stoi(c.args[1]);
      deepest = std::max(deepest, depth);
      if (depth < std::stoi(c.args[2]))
        GisInterpreter::GIS_ProcessInstructions("TEST_recurse," + std::to_string(depth + 1) + "," + c.args[2],
                                                {0, 0, 0});
      return true;
    });
  deepest = 0;
  Run("TEST_recurse,1,32");  // 32 runs deep: fine
  EXPECT_EQ(deepest, 32);
  // Runs 1 to 32 are let in and the 33rd is refused. The message therefore quotes the text with 33
  // and not the one the test started.
  EXPECT_EQ(MessageOf([] { Run("TEST_recurse,1,40"); }),
            std::string(GisInterpreter::kTooDeep) + "TEST_recurse,33,40");
  deepest = 0;
  // If the failed run had left its 32 levels counted, even this first run would be refused.
  Run("TEST_recurse,1,2");  // the count unwinds after a failure
  EXPECT_EQ(deepest, 2);
}

}  // namespace
