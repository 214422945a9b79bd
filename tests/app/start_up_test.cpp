// The game executable's start: a damaged engine table or a folder that is not game data stops it
// with one message and exit code 1; --room opens a room or refuses the name with exit code 2; a
// counted run whose room did not build ends with exit code 3.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_run.h"

namespace {

using apptest::RunGame;
namespace fs = std::filesystem;

class GameStartTest : public ::testing::Test {
 protected:
  void SetUp() override { QM_REQUIRE_GAME(); }
  void TearDown() override {
    std::error_code ec;
    for (const std::string& d : made_) fs::remove_all(fs::path(d).parent_path(), ec);
  }
  std::string DataCopy() {
    made_.push_back(apptest::CopyOfData());
    return made_.back();
  }
  std::vector<std::string> made_;
};

// The lines the game printed as its own (not the log's).
std::string GameLines(const std::string& output) {
  std::string lines;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind("quillmere: ", 0) == 0) lines += line + "\n";
    at = end + 1;
  }
  return lines;
}

TEST_F(GameStartTest, ADamagedEngineTableStopsTheStartNamingTheFile) {
  const char* files[] = {"tiles.json", "materials.json", "input_bindings.json", "input_elements.json",
                         "audio.json", "fonts.json",     "layers.json",         "virtual_controller.json"};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    const std::string data = DataCopy();
    const fs::path file = fs::path(data) / "engine" / f;
    const std::string text = apptest::ReadText(file);
    apptest::WriteText(file, text.substr(0, text.size() / 2));  // cut short
    const apptest::GameRun r = RunGame("--data '" + data + "' --headless --frames 5");
    EXPECT_EQ(r.code, 1) << r.output;
    const std::string lines = GameLines(r.output);
    EXPECT_EQ(lines.rfind("quillmere: damaged engine data: engine/" + std::string(f), 0), 0u) << r.output;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;  // one message, no frames ran
    EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
  }
  // A value of the wrong kind names the file too.
  struct Wrong {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
  } wrong[] = {
      {"layers.json", "\"0\"", "\"zero\"",
       "engine/layers.json: layer table: a layer number must be a whole number from 0 to 31. Culprit: zero"},
      {"layers.json", "\"Default\"", "7",
       "engine/layers.json: layer table: a layer name must be a text. Culprit: 7"},
      {"tiles.json", "\"tile_size\": 16", "\"tile_size\": \"16\"",
       "engine/tiles.json: [json.exception.type_error"},
      {"input_bindings.json", "\"id\": 0", "\"id\": \"0\"",
       "engine/input_bindings.json: Input bindings have a malformed action"},
      {"virtual_controller.json", "[\"Btn_Jump\", 1]", "[\"Btn_Jump\", 1e10]",
       "engine/virtual_controller.json: slide combo 'Btn_Sprint' function id must be a whole number "
       "in the int range. Culprit: 10000000000.0"},
  };
  for (const Wrong& w : wrong) {
    SCOPED_TRACE(w.message);
    const std::string data = DataCopy();
    const fs::path file = fs::path(data) / "engine" / w.file;
    std::string text = apptest::ReadText(file);
    ASSERT_NE(text.find(w.from), std::string::npos);
    text.replace(text.find(w.from), std::string(w.from).size(), w.to);
    apptest::WriteText(file, text);
    const apptest::GameRun r = RunGame("--data '" + data + "' --headless --frames 5");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(GameLines(r.output).rfind("quillmere: damaged engine data: " + std::string(w.message), 0), 0u)
        << r.output;
  }
}

// A table the folder lacks stops the start as a damaged one does, the controller's template among
// them (without it the title room would fail to build).
TEST_F(GameStartTest, AMissingEngineTableStopsTheStartNamingTheFile) {
  const char* files[] = {"virtual_controller.json", "tiles.json", "sprites.json", "input_bindings.json",
                         "audio.json",              "fonts.json", "layers.json", "physics.json"};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    const std::string data = DataCopy();
    fs::remove(fs::path(data) / "engine" / f);
    const apptest::GameRun r = RunGame("--data '" + data + "' --headless --frames 5");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_EQ(GameLines(r.output),
              "quillmere: damaged engine data: engine/" + std::string(f) + ": the file is missing\n")
        << r.output;
  }
}

TEST_F(GameStartTest, AFolderThatIsNotGameDataStopsTheStart) {
  const std::string empty = qmtest::MakeTempDir("qm-data") + "/data";
  made_.push_back(empty);
  fs::create_directories(empty);
  apptest::GameRun r = RunGame("--data '" + empty + "' --headless --frames 5");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(GameLines(r.output), "quillmere: '" + empty +
                                     "' is not a game data folder: it has no engine/ folder and no "
                                     "Levels/game_start.xml\n")
      << r.output;

  const std::string no_start = DataCopy();
  fs::remove(fs::path(no_start) / "Levels" / "game_start.xml");
  r = RunGame("--data '" + no_start + "' --headless --frames 5");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(GameLines(r.output),
            "quillmere: '" + no_start + "' is not a game data folder: it has no Levels/game_start.xml\n");

  r = RunGame("--data '" + empty + "/nowhere' --headless --frames 5");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("does not exist"), std::string::npos) << r.output;
}

TEST_F(GameStartTest, RoomOptionOpensTheRoomOrRefusesTheName) {
  apptest::GameRun r = RunGame("--headless --frames 30 --verbose --room demo_room_02");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("前往场景demo_room_02"), std::string::npos) << r.output;  // through the builder
  // The room is the first the builder opens: the title room is not built before it.
  EXPECT_EQ(r.output.find("前往场景game_start"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  // --verbose names the room's file; the file's text stays out of the terminal and the log
  EXPECT_NE(r.output.find("Room 'demo_room_02' read from Levels/demo_room_02.xml ("), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("<?xml"), std::string::npos) << r.output;

  struct Case {
    const char* room;
    const char* message;
  } refused[] = {
      {"no_such_room",
       "quillmere: --room 'no_such_room': there is no such room (no Levels/no_such_room.xml in '"},
      {"../data/Levels/demo_room_01",
       "quillmere: --room '../data/Levels/demo_room_01': a room name has only letters, "
       "digits, '_' and '-'\n"},
      {"", "quillmere: --room '': a room name has only letters, digits, '_' and '-'\n"},
  };
  for (const Case& c : refused) {
    r = RunGame("--headless --frames 30 --room '" + std::string(c.room) + "'");
    EXPECT_EQ(r.code, 2) << c.room;
    EXPECT_EQ(GameLines(r.output).rfind(c.message, 0), 0u) << r.output;
  }
  r = RunGame("--headless --room");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("option --room needs a value"), std::string::npos) << r.output;
}

TEST_F(GameStartTest, ACountedRunWhoseRoomDidNotBuildEndsWithCode3) {
  const std::string data = DataCopy();
  const fs::path levels = fs::path(data) / "Levels";
  const std::string room = apptest::ReadText(levels / "demo_room_01.xml");
  apptest::WriteText(levels / "cut_short.xml", room.substr(0, room.size() / 2));

  apptest::GameRun r = RunGame("--data '" + data + "' --headless --frames 20 --room cut_short");
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("quillmere: the room 'cut_short' failed to build: Level 'cut_short' "
                          "(Levels/cut_short.xml, line "),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("quillmere: ran 20 frames"), std::string::npos) << r.output;  // the game ran on

  // The title room, when it is the room asked for.
  apptest::WriteText(levels / "game_start.xml", room.substr(0, room.size() / 2));
  // (the boot scene's splash takes 3.5 s, 211 frames, before the title room is built)
  r = RunGame("--data '" + data + "' --headless --frames 240");
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("quillmere: the room 'game_start' failed to build"), std::string::npos) << r.output;
  // A room that builds after a title room that did not is what was asked for.
  r = RunGame("--data '" + data + "' --headless --frames 20 --room demo_room_01");
  EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
