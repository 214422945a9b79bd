// The log file: one separator a run, the cut to the last three runs, errors and exceptions only,
// enciphered lines, the held writer, and the coloured copy of the consent box's lines.
#include "port/logcat_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "port/m_debug.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

class LogcatFileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LogcatFile::Reset();
    LogcatFile::isEncrypt = true;
    LogcatFile::EnableLimit = true;
  }
  void TearDown() override {
    LogcatFile::Reset();
    EngineTest::TearDown();
  }
  // A run: the start-up check of a new process.
  void Run() {
    LogcatFile::Reset();
    LogcatFile::Init();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    const std::string text = E().files().ReadText("LogcatFile_log.txt").value_or("");
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') {
        out.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    return out;
  }
  static bool IsSeparator(const std::string& line) { return line.find(LogcatFile::logMark) != std::string::npos; }
};

TEST_F(LogcatFileTest, EachRunStartsWithASeparatorAndTheFileKeepsTheLastThreeRuns) {
  Run();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(IsSeparator(Lines()[0]));
  for (int run = 1; run <= 3; ++run) {
    LogcatFile::Log("run " + std::to_string(run));
    E().files().AppendLine("LogcatFile_log.txt", "");  // a blank line the cut drops
    Run();
  }
  // The fourth run: runs 2 and 3 and its own separator, last; no blank line.
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(IsSeparator(lines[0]));
  EXPECT_TRUE(IsSeparator(lines.back()));
  EXPECT_NE(LogcatFile::DecryptString(lines[1]).find("run 2"), std::string::npos);
  for (const std::string& l : lines) EXPECT_FALSE(l.empty());
  EXPECT_EQ(LogcatFile::logCount, 4);
  // Without the limit the file grows.
  LogcatFile::EnableLimit = false;
  Run();
  Run();
  EXPECT_EQ(Lines().size(), 7u);
}

TEST_F(LogcatFileTest, OnlyErrorsAndExceptionsOfTheEngineLogAreWritten) {
  Run();
  eng::Log::Info("plain");
  eng::Log::Warning("careful");
  eng::Log::Error("broken thing");
  eng::Log::Exception("thrown thing");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const std::string error = LogcatFile::DecryptString(lines[1]);
  const size_t tab = error.find('\t');
  ASSERT_NE(tab, std::string::npos);
  // The message right after the prefix, then the call trace of where it was logged, one named
  // frame a line (the test runner's among them).
  EXPECT_EQ(error.substr(tab + 1, 19), "[ERROR]broken thing");
  EXPECT_EQ(error.substr(0, 10), LogcatFile::TimeText(std::time(nullptr)).substr(0, 10));  // the date
  const std::string trace = error.substr(tab + 20);
  ASSERT_EQ(trace.rfind("\n  at ", 0), 0u) << error;
  EXPECT_NE(trace.find("testing::Test::Run()"), std::string::npos) << trace;
  EXPECT_EQ(LogcatFile::DecryptString(lines[2]).substr(tab + 1, 23), "[EXCEPTION]thrown thing");
}

// The cipher pair comes from the settings file; what the file cannot give keeps the pair there is,
// and no refusal names a value.
TEST_F(LogcatFileTest, TheSettingsFileGivesTheCipherPairOrIsRefusedWhole) {
  const std::string file = E().files().FullPath("log_file_settings.json");
  struct Case {
    const char* text;  // nullptr: no file
    bool taken;
  };
  const Case cases[] = {
      {nullptr, false},
      {R"({"cipher_key":"0123456789abcdef","cipher_iv":"fedcba9876543210"})", true},
      {R"({"cipher_key":"0123456789abcde","cipher_iv":"fedcba9876543210"})", false},   // 15 characters
      {R"({"cipher_key":"0123456789abcdef"})", false},                                 // no IV
      {R"({"cipher_key":"0123456789abcdé","cipher_iv":"fedcba9876543210"})", false},   // not ASCII
      {R"({"cipher_key":16,"cipher_iv":"fedcba9876543210"})", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    LogcatFile::SetCipher(LogcatFile::kDefaultKey, LogcatFile::kDefaultIv);
    std::filesystem::remove(file);
    if (c.text) E().files().WriteText("log_file_settings.json", c.text);
    eng::Log::ClearRecent();
    EXPECT_EQ(LogcatFile::LoadSettings(file), c.taken);
    EXPECT_EQ(LogcatFile::key, c.taken ? "0123456789abcdef" : LogcatFile::kDefaultKey);
    EXPECT_EQ(LogcatFile::iv, c.taken ? "fedcba9876543210" : LogcatFile::kDefaultIv);
    EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Error), c.taken || !c.text ? 0u : 1u);
    for (const eng::LogEntry& e : eng::Log::Recent()) {
      EXPECT_EQ(e.message.find("0123456789abcd"), std::string::npos) << e.message;
      EXPECT_EQ(e.message.find("fedcba9876543210"), std::string::npos) << e.message;
    }
  }
  LogcatFile::SetCipher(LogcatFile::kDefaultKey, LogcatFile::kDefaultIv);
}

TEST_F(LogcatFileTest, TheTimeIsMonthDayYear) {
  std::tm tm{};
  tm.tm_year = 124, tm.tm_mon = 3, tm.tm_mday = 5, tm.tm_hour = 19, tm.tm_min = 41, tm.tm_sec = 7, tm.tm_isdst = -1;
  EXPECT_EQ(LogcatFile::TimeText(std::mktime(&tm)), "04/05/2024 19:41:07");
}

TEST_F(LogcatFileTest, TheConsentBoxsCyanLineIsOneEncipheredLineOfFourFields) {
  Run();
  MDebug::LogCyan("tipChanging start", true);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].find('\t'), std::string::npos);  // Base64, one physical line
  const std::string line = LogcatFile::DecryptString(lines[1]);
  const size_t a = line.find('\t');
  EXPECT_EQ(line.substr(a + 1), "712\tLogColor\t<color=#00FFFF>tipChanging start</color>");
  EXPECT_EQ(MDebug::Hex(MDebug::kYellow), "FFEB04");
  // With the cipher off the line is plain.
  LogcatFile::isEncrypt = false;
  LogcatFile::Log("plain entry", false, "Member", -1);
  EXPECT_EQ(Lines().back().substr(Lines().back().find('\t') + 1), "Member\tplain entry");
}

TEST_F(LogcatFileTest, AnErrorClosesTheHeldWriter) {
  Run();
  LogcatFile::LogInfinite("held 1");
  LogcatFile::LogInfinite("held 2");
  EXPECT_TRUE(LogcatFile::streamerOpen);
  eng::Log::Error("ends it");
  EXPECT_FALSE(LogcatFile::streamerOpen);
  LogcatFile::LogInfiniteEnd("never written");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(LogcatFile::DecryptString(lines[2]).find("held 2"), std::string::npos);
  EXPECT_NE(LogcatFile::DecryptString(lines[3]).find("[ERROR]ends it"), std::string::npos);
}

TEST_F(LogcatFileTest, AnEmptyEntryGoesToTheEngineLogOnlyAndTheCipherPairIsChecked) {
  Run();
  eng::Log::ClearRecent();
  LogcatFile::Log("", false, "Caller", 9);
  EXPECT_EQ(Lines().size(), 1u);
  ASSERT_FALSE(eng::Log::Recent().empty());
  EXPECT_EQ(eng::Log::Recent().back().message,
            "<color=#F0000>LogToFile value is null, callMember is: Caller, inLine: 9.</color>");
  EXPECT_THROW(LogcatFile::SetCipher("short", "alsoshort"), std::invalid_argument);
  EXPECT_THROW(LogcatFile::DecryptString(""), std::invalid_argument);
  // Another pair: a line of the old pair no longer reads.
  const std::string old_line = LogcatFile::Encrypt("secret line");
  LogcatFile::SetCipher("0123456789abcdef", "fedcba9876543210");
  EXPECT_THROW(LogcatFile::DecryptString(old_line), std::exception);
  EXPECT_EQ(LogcatFile::DecryptString(LogcatFile::Encrypt("secret line")), "secret line");
  LogcatFile::SetCipher(LogcatFile::kDefaultKey, LogcatFile::kDefaultIv);
  // No log line names the key or the IV.
  for (const eng::LogEntry& e : eng::Log::Recent()) {
    EXPECT_EQ(e.message.find(LogcatFile::kDefaultKey), std::string::npos);
    EXPECT_EQ(e.message.find("0123456789abcdef"), std::string::npos);
  }
}

// The game's own log (the file beside the saves) and the terminal write the lines without the
// colour and style tags some of them carry; the listeners, the enciphered file among them, get the
// lines as written.
TEST_F(LogcatFileTest, TheGameLogAndTheTerminalWriteLinesWithoutTheirMarkup) {
  eng::LogFile game_log;
  const std::string game_log_path = E().files().FullPath("game.log");
  std::string error;
  ASSERT_TRUE(game_log.Open(game_log_path, &error)) << error;
  eng::Log::ClearRecent();
  eng::Log::SetEcho(true);  // as the game runs with --verbose
  testing::internal::CaptureStderr();
  Run();  // "Log Path: ..." in yellow
  const struct {
    const char* written;
    const char* plain;
  } cases[] = {
      {"<color=#00ffff>Mapped QQQ </color>! jump", "Mapped QQQ ! jump"},
      {"<color=#F0000>LogToFile value is null</color>", "LogToFile value is null"},  // five digits
      {"<#FF0000>red</COLOR> <B>b</b><i>i</I> <size=-10>small</size> <link=\"a\">l</link>", "red bi small l"},
      {"vector<int> a < b > c <map version=\"1.0\"> <colour=x>", nullptr},  // no markup: as written
      {"<color=#ff0000 never closed", nullptr},
  };
  for (const auto& c : cases) eng::Log::Warning(c.written, "Case");
  const std::string terminal = testing::internal::GetCapturedStderr();
  eng::Log::SetEcho(false);
  game_log.Close();
  std::ifstream in(game_log_path);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::string path_line = "Log Path: " + E().files().FullPath(LogcatFile::path);
  EXPECT_NE(file.find("[log] " + path_line + " @ LogcatFile\n"), std::string::npos) << file;
  for (const auto& c : cases) {
    const std::string line = std::string("[warning] ") + (c.plain ? c.plain : c.written) + " @ Case\n";
    EXPECT_NE(file.find(line), std::string::npos) << line << file;
    EXPECT_NE(terminal.find(line), std::string::npos) << line << terminal;
  }
  EXPECT_NE(terminal.find("[log] " + path_line + " @ LogcatFile\n"), std::string::npos) << terminal;
  for (const std::string& text : {file, terminal}) {
    EXPECT_EQ(text.find("</color>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<color=#FFFF33>"), std::string::npos) << text;
  }
  bool kept = false;
  for (const eng::LogEntry& e : eng::Log::Recent())
    kept |= e.message == "<color=#FFFF33>" + path_line + "</color>";
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace qmtest
