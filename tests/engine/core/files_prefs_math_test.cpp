// Persistent files (atomic replace under failure), preferences, and the maths helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The fixture gives each test below the engine through E(), whose files() works on relative paths
// such as saves/slot1.sav.
class FilesTest : public qmtest::EngineTest {
 protected:
  // The characters are copied without a terminating zero, so the bytes written equal the text that
  // ReadText is compared with later.
  std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
  // Folders count as entries as well as files, which the blocked.sav check at the end of the first
  // test relies on.
  size_t EntriesIn(const std::string& rel_dir) { return E().files().List(rel_dir).size(); }
};

// A replace is made to fail at each named step in turn, then allowed through, then blocked by a
// folder. After each failure the old text must still be there and the folder must hold nothing
// extra.
TEST_F(FilesTest, AtomicReplaceFailureLeavesTheOldFileAndNoTemp) {
  eng::Files& f = E().files();
  f.AtomicReplace("saves/slot1.sav", Bytes("old contents"));
  ASSERT_EQ(f.ReadText("saves/slot1.sav").value(), "old contents");
  ASSERT_EQ(EntriesIn("saves"), 1u);

  // Both steps must come before the old file is touched, since a throw at either one has to leave
  // "old contents" readable.
  for (const char* step : {"written", "flushed"}) {
    // The hook is handed the name of the step just reached. It captures the pointer by value, so
    // it stays usable after this round of the loop.
    f.fault_hook = [step](std::string_view s) {
      if (s == step) throw std::runtime_error(std::string("simulated failure at ") + step);
    };
    EXPECT_THROW(f.AtomicReplace("saves/slot1.sav", Bytes("new contents that never land")), std::runtime_error)
        << step;
    EXPECT_EQ(f.ReadText("saves/slot1.sav").value(), "old contents") << step;
    // Comparing the whole listing catches a leftover temp file whatever its name is.
    EXPECT_EQ(E().files().List("saves"), std::vector<std::string>{"slot1.sav"}) << step;
    // A named temp file is removed as well.
    EXPECT_THROW(f.AtomicReplace("saves/slot1.sav", Bytes("x"), "slot1.tmp"), std::runtime_error);
    EXPECT_FALSE(f.Exists("saves/slot1.tmp"));
  }
  // The hook from the last round still throws at "flushed", so it must be cleared before a replace
  // can succeed.
  f.fault_hook = nullptr;
  f.AtomicReplace("saves/slot1.sav", Bytes("new"));
  EXPECT_EQ(f.ReadText("saves/slot1.sav").value(), "new");
  EXPECT_EQ(EntriesIn("saves"), 1u);

  // A target that cannot be replaced (a folder is in the way) fails loudly, temp removed.
  f.CreateDirectory("saves/blocked.sav/inner");
  // A file cannot take the place of a folder, and this one is not even empty, so the failure comes
  // from the file system and not from the hook.
  EXPECT_THROW(f.AtomicReplace("saves/blocked.sav", Bytes("x")), std::runtime_error);
  // The two entries are slot1.sav and the folder blocked.sav; a temp file left behind would make
  // three.
  EXPECT_EQ(EntriesIn("saves"), 2u);
}

// Paths that lead out of the folder throw, while a path that is merely absent is an ordinary
// result: nullopt from ReadText, false from Delete.
TEST_F(FilesTest, PathsStayInsideThePersistentFolder) {
  eng::Files& f = E().files();
  EXPECT_THROW(f.WriteText("/etc/evil", "x"), std::runtime_error);
  EXPECT_THROW(f.WriteText("../outside", "x"), std::runtime_error);
  // This path goes down one level and up two, so looking only at how it begins would not be enough
  // to refuse it.
  EXPECT_THROW(f.ReadText("a/../../b"), std::runtime_error);
  EXPECT_THROW(f.AtomicReplace("../x", Bytes("x")), std::runtime_error);
  f.WriteText("a/b.txt", "hi");
  EXPECT_TRUE(f.Exists("a/b.txt"));
  EXPECT_EQ(f.ReadText("missing.txt"), std::nullopt);
  EXPECT_TRUE(f.Delete("a/b.txt"));
  // The first Delete took the file away, so the second finds nothing and returns false.
  EXPECT_FALSE(f.Delete("a/b.txt"));
}

// Values set through one Prefs are read through a second one bound to the same files, so they must
// have passed through prefs.json and not just memory.
TEST_F(FilesTest, PrefsRoundTripAndBadFile) {
  eng::Prefs p;
  p.Bind(&E().files());
  p.SetInt("volume", 7);
  p.SetFloat("gamma", 1.25f);
  // The quotes and the line break must be escaped in the JSON text and come back unchanged.
  p.SetString("name", "Vizu \"the\" hero\n");
  // A key set and deleted before Save must not reach the file.
  p.SetInt("gone", 1);
  p.DeleteKey("gone");
  p.Save();

  eng::Prefs q;
  q.Bind(&E().files());
  EXPECT_EQ(q.GetInt("volume"), 7);
  EXPECT_FLOAT_EQ(q.GetFloat("gamma"), 1.25f);
  EXPECT_EQ(q.GetString("name"), "Vizu \"the\" hero\n");
  EXPECT_FALSE(q.HasKey("gone"));
  EXPECT_EQ(q.GetInt("missing", -3), -3);
  EXPECT_EQ(q.GetInt("name", 5), 5);  // wrong kind: the default

  // Text that does not parse leaves the new Prefs without keys and logs a single error; Bind
  // itself does not throw.
  E().files().WriteText("prefs.json", "{ not json");
  eng::Prefs r;
  r.Bind(&E().files());
  EXPECT_FALSE(r.HasKey("volume"));
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Error), 1u);
}

// A float entry beyond a float's range would read as infinity, which the file cannot hold again.
TEST_F(FilesTest, APrefsFloatOutsideTheFloatRangeLeavesThatEntryOutAlone) {
  // The value is raw JSON text pasted into the file, and read is empty where the entry must be
  // left out.
  struct Case { const char* value; std::optional<float> read; };
  // The largest float is about 3.4e38, so 3e38 is kept while 1e40 and -1e300 are not, although a
  // double holds both. The quoted "x" is no number at all.
  for (Case c : {Case{"1e40", std::nullopt}, Case{"-1e300", std::nullopt}, Case{"\"x\"", std::nullopt},
                 Case{"0.25", 0.25f}, Case{"3e38", 3e38f}}) {
    SCOPED_TRACE(c.value);
    E().files().WriteText("prefs.json", std::string(R"({"gain":{"float":)") + c.value +
                                            R"(},"name":{"string":"Vizu"}})");
    // Bind reads the file and logs what it leaves out, so older entries must be cleared first or
    // an error from the previous round would be found again.
    eng::Log::ClearRecent();
    eng::Prefs p;
    p.Bind(&E().files());
    EXPECT_EQ(p.GetString("name"), "Vizu");
    EXPECT_EQ(p.HasKey("gain"), c.read.has_value());
    if (c.read) {
      EXPECT_EQ(p.GetFloat("gain"), *c.read);
    }
    // Both sides are booleans: the error naming 'gain' must be present exactly when the entry was
    // left out.
    EXPECT_EQ(qmtest::RecentErrors().find("preferences entry 'gain'") != std::string::npos, !c.read);
  }
}

TEST_F(FilesTest, APrefsIntOutsideTheIntRangeLeavesThatEntryOutAlone) {
  struct Case { const char* value; std::optional<int> read; const char* culprit; };
  // The limits are tested right at the edge: 2147483647 is kept and -2147483649, one below the
  // smallest int, is not. A fraction is cut toward zero, so -3.9 reads as -3. The culprit is the
  // number as the log writes it, so 1e10 shows up as 10000000000; it stays empty for values that
  // are kept.
  for (Case c : {Case{"1e10", std::nullopt, "10000000000"}, Case{"-2147483649", std::nullopt, "-2147483649"},
                 Case{"1e308", std::nullopt, "1E+308"}, Case{"\"7\"", std::nullopt, "\"7\""},
                 Case{"2147483647", 2147483647, ""}, Case{"-3.9", -3, ""}}) {
    SCOPED_TRACE(c.value);
    E().files().WriteText("prefs.json", std::string(R"({"volume":{"int":)") + c.value +
                                            R"(},"name":{"string":"Vizu"}})");
    eng::Log::ClearRecent();
    eng::Prefs p;
    p.Bind(&E().files());
    EXPECT_EQ(p.GetString("name"), "Vizu");
    EXPECT_EQ(p.HasKey("volume"), c.read.has_value());
    if (c.read) {
      EXPECT_EQ(p.GetInt("volume"), *c.read);
    }
    const std::string errors = qmtest::RecentErrors();
    EXPECT_EQ(errors.find("preferences entry 'volume'") != std::string::npos, !c.read) << errors;
    if (!c.read) {
      EXPECT_NE(errors.find(std::string("Culprit: ") + c.culprit), std::string::npos) << errors;
    }
  }
}

// A "string" entry holding no text is left out alone: the other settings and the login stay, the
// file is not moved aside, and the log names the entry once.
TEST_F(FilesTest, APrefsStringThatIsNoTextLeavesThatEntryOutAlone) {
  // Each value is valid JSON, so the file as a whole parses and only the kind of this one entry is
  // wrong.
  for (const char* value : {"7", "null", "true", "[\"a\"]", "{\"string\":\"a\"}"}) {
    SCOPED_TRACE(value);
    E().files().WriteText("prefs.json", std::string(R"({"volume":{"int":4},"name":{"string":)") + value +
                                            R"(},"LOGIN_TOKEN":{"string":"abc"},"gain":{"float":0.5}})");
    eng::Log::ClearRecent();
    eng::Prefs p;
    p.Bind(&E().files());
    EXPECT_FALSE(p.HasKey("name"));
    EXPECT_EQ(p.GetInt("volume"), 4);
    EXPECT_EQ(p.GetString("LOGIN_TOKEN"), "abc");
    EXPECT_FLOAT_EQ(p.GetFloat("gain"), 0.5f);
    // Comparing the complete text, not searching in it, proves that nothing else was logged and
    // that the entry is named once.
    EXPECT_EQ(qmtest::RecentErrors(),
              std::string("preferences entry 'name' is left out: its \"string\" is no text. "
                          "Culprit: ") +
                  value + "\n");
    // With a start position of 0, rfind returns 0 only for a name that begins with the prefix, so
    // this works as a "starts with" test.
    for (const std::string& f : E().files().List("")) EXPECT_NE(f.rfind("unreadable_prefs_", 0), 0u) << f;
  }
}

// A damaged preferences file (the login among its keys) is moved aside before a new one is written,
// each damaged file under a name of its own.
TEST_F(FilesTest, DamagedPrefsAreKeptAsideBeforeTheyAreReplaced) {
  eng::Files& f = E().files();
  // The first text breaks off inside a key, and the second is a complete object followed by a
  // stray x. Neither parses as a whole.
  const std::vector<std::string> damaged = {R"({"LOGIN_TOKEN": {"string": "abc"}, "VOL)", R"({"A": {"int": 1}} x)"};
  for (size_t i = 0; i < damaged.size(); ++i) {
    f.WriteText("prefs.json", damaged[i]);
    eng::Prefs p;
    p.Bind(&f);
    EXPECT_FALSE(p.HasKey("LOGIN_TOKEN"));
    p.SetInt("volume", 3);
    // Save puts a good prefs.json in place; the next round damages it again, so a second file has
    // to be kept without overwriting the first.
    p.Save();
    eng::Prefs q;
    q.Bind(&f);
    EXPECT_EQ(q.GetInt("volume"), 3) << "the new file is written";
  }
  std::vector<std::string> kept;
  for (const std::string& name : f.List(""))
    if (name.rfind("unreadable_prefs_", 0) == 0) kept.push_back(name);
  // This must stop the test on failure, because kept[0] is read further down.
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> texts;
  for (const std::string& name : kept) {
    EXPECT_EQ(name.substr(name.size() - 5), ".json") << name;
    texts.push_back(f.ReadText(name).value());
  }
  // The names do not tell which text was kept first, so both lists are sorted before they are
  // compared.
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> want = damaged;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(texts, want) << "each damaged file is kept whole";
  bool named = false;
  for (const eng::LogEntry& e : eng::Log::Recent())
    named = named || (e.kind == eng::LogKind::Error && e.message.find("it was kept as " + kept[0]) != std::string::npos);
  EXPECT_TRUE(named) << "the log names the kept file";
}

TEST(Mathf, RoundingAndAngles) {
  using namespace eng::mathf;
  struct R {
    float in, out;
  };
  // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. For -0.5 the comparison cannot
  // tell -0 from 0, so the sign of zero is not checked.
  for (R r : {R{2.5f, 2.f}, R{3.5f, 4.f}, R{-2.5f, -2.f}, R{-3.5f, -4.f}, R{0.5f, 0.f}, R{1.5f, 2.f},
              R{2.4f, 2.f}, R{2.6f, 3.f}, R{-0.5f, -0.f}})
    EXPECT_EQ(RoundHalfEven(r.in), r.out) << r.in;
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(-3.5f), -4);

  struct D {
    float from, to, want;
  };
  // The result lies above -180 and up to 180 inclusive, so a half turn is +180 either way. From
  // 350 to 10 the plain difference is -340, and adding 360 gives 20.
  for (D d : {D{0, 90, 90}, D{350, 10, 20}, D{10, 350, -20}, D{0, 180, 180}, D{0, -180, 180},
              D{720, 30, 30}, D{-30, 30, 60}, D{0, 270, -90}})
    EXPECT_NEAR(DeltaAngle(d.from, d.to), d.want, 1e-4f) << d.from << " -> " << d.to;

  // The shorter way, by at most the step; arrives exactly.
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.f, 1e-4f);
  // The shorter way from 10 to 350 is -20, so a step of 5 goes down to 5.
  EXPECT_NEAR(MoveTowardsAngle(10, 350, 5), 5.f, 1e-4f);
  // The result is not wrapped into 0..360: the difference is -90, and a step of 30 gives -30, not
  // 330.
  EXPECT_NEAR(MoveTowardsAngle(0, 270, 30), -30.f, 1e-4f);
  // The remaining 20 degrees fit in the step of 25, so the target itself is returned, 10 and not
  // 370.
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 25), 10.f);
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3.f);
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 30), 10.f);
  // Half of the 20 degree difference is added to 350, and the sum stays 360 instead of wrapping to
  // 0.
  EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360.f, 1e-4f);
  // A negative input wraps up into the range: -1 + 3 = 2.
  EXPECT_FLOAT_EQ(Repeat(-1, 3), 2.f);
  // The value climbs to 3 and then comes back, so 4 is one past the top and gives 2.
  EXPECT_FLOAT_EQ(PingPong(4, 3), 2.f);
  // An empty range gives 0 rather than a division by zero.
  EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0.f);
}

}  // namespace
