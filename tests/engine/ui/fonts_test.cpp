// The font table: fonts per language from data/engine/fonts.json, loading by resource path,
// glyph coverage with fallbacks, and loud failures on bad tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// Exercises the font table that F() fetches from the running engine: lookups by language and by
// resource path, glyph coverage with fallbacks, and rejection of malformed tables. The closing
// tests turn to measurement, first calling the headless metrics directly, then installing another
// metrics object in the UI system and watching a label's width follow it. Expected names and glyph
// results come from the engine's loaded font table, so editing that data can change what these
// tests should expect.
class FontsTest : public qmtest::EngineTest {
 protected:
  eng::Fonts& F() { return E().Service<eng::Fonts>(); }
};

TEST_F(FontsTest, LanguagesPickPrimaryAndSecondaryFonts) {
  struct Case {
    const char* language;
    const char* primary;
    const char* secondary;
  };
  // KLINGON expects the same pair as ENGLISH: a language without fonts of its own still gets a
  // usable pair, not null.
  const Case cases[] = {
      {"RUSSIAN", "Text/RU_Pixel_Quill_SDF", "Text/RU_Pixel_Quill_SDF2"},
      {"GERMAN", "Text/EXT_PixelOperator SDF", "Text/EXT_PixelOperator-Bold SDF"},
      {"JAPANESE", "Text/JF-Dot-MPlus12 SDF", "Text/JF-Dot-MPlus12 SDF Second"},
      {"CHINESE", "Text/Unifont_SimplilifedChinese SDF", "Text/Unifont_SimplilifedChinese SDF Second"},
      {"KOREAN", "Text/korean_neodgm SDF", "Text/korean_neodgm SDF Second"},
      {"ENGLISH", "Text/Arcadepix Plus 5 SDF", "Text/REGUPIX_B SDF"},
      {"KLINGON", "Text/Arcadepix Plus 5 SDF", "Text/REGUPIX_B SDF"},
  };
  for (const Case& c : cases) {
    auto lf = F().ForLanguage(c.language);
    // The ASSERT leaves the whole test on a null font, since the next two lines dereference both
    // pointers.
    ASSERT_TRUE(lf.primary && lf.secondary) << c.language;
    EXPECT_EQ(lf.primary->name(), c.primary) << c.language;
    EXPECT_EQ(lf.secondary->name(), c.secondary) << c.language;
  }
  // Loaded by resource path, through the font table or the engine's resources.
  EXPECT_EQ(F().Load("Text/REGUPIX_B SDF"), F().ForLanguage("ENGLISH").secondary);
  // These compare pointers, not names, so both routes must hand out the very same font object.
  EXPECT_EQ(E().resources().Get<eng::FontAsset>("Text/korean_neodgm SDF"),
            F().Find("Text/korean_neodgm SDF"));
  EXPECT_EQ(F().Load("Text/None SDF"), nullptr);
  // The repeat is deliberate: the second miss must return null again without adding to the warning
  // count. That count of 1 also shows that the KLINGON lookup above warned about nothing.
  EXPECT_EQ(F().Load("Text/None SDF"), nullptr);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Warning), 1u) << "a missing font is logged once";
  EXPECT_EQ(F().defaultFont()->name(), "Text/Arcadepix Plus 5 SDF");
}

TEST_F(FontsTest, CoverageAndFallbacks) {
  auto english = F().Find("Text/Arcadepix Plus 5 SDF");
  auto korean = F().Find("Text/korean_neodgm SDF");
  ASSERT_TRUE(english && korean);
  EXPECT_TRUE(english->HasCharacter(U'A'));
  EXPECT_FALSE(english->HasCharacter(U'\x4E2D'));
  EXPECT_TRUE(english->HasCharacter(U'\x4E2D', true)) << "through its fallback";
  // A fallback search follows only the font's own chain: the Korean font in the same table has
  // this glyph, yet the English font does not reach it.
  EXPECT_FALSE(english->HasCharacter(U'\xD55C', true));
  EXPECT_TRUE(korean->HasCharacter(U'\xD55C'));
  EXPECT_TRUE(english->HasCharacter(U' ') && english->HasCharacter(U'\n'));
  // FontFor returns the font that really holds the glyph, here the fallback, and null when the
  // chain has none.
  EXPECT_EQ(english->FontFor(U'\x4E2D')->name(), "Text/Unifont_SimplilifedChinese SDF");
  EXPECT_EQ(english->FontFor(U'\x0416'), nullptr);
  EXPECT_EQ(english->spriteAsset(), "Text/RichTextIcons");
  // A font built from just a name has no coverage list and reports every character asked of it
  // here as present.
  eng::FontAsset any("Any");
  EXPECT_TRUE(any.HasCharacter(U'\x0416'));
}

TEST_F(FontsTest, BadTablesFailLoudlyAndKeepTheOldOne) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The last two rows also lack a "default" language, yet expect the font error, so the fonts must
  // be checked before the language table.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"fonts": [{"name": "A", "coverage": ["elvish"]}], "languages": {"default": {"primary": "A", "secondary": "A"}}})",
       "Unknown font coverage. Culprit: elvish"},
      {R"({"fonts": [{"name": "A", "fallbacks": ["B"]}], "languages": {"default": {"primary": "A", "secondary": "A"}}})",
       "Unknown fallback font. Culprit: B"},
      {R"({"fonts": [{"name": "A"}], "languages": {"default": {"primary": "A", "secondary": "C"}}})",
       "Unknown font in the language table. Culprit: C"},
      {R"({"fonts": [{"name": "A"}], "languages": {"RUSSIAN": {"primary": "A", "secondary": "A"}}})",
       "no \"default\" entry"},
      {R"({"fonts": [{"name": "A"}, {"name": "A"}], "languages": {}})", "Duplicate font name. Culprit: A"},
      {R"({"fonts": [{"coverage": []}], "languages": {}})", "Missing or empty \"name\""},
  };
  for (const Case& c : cases) {
    // A table that loads is recorded as a failure without stopping the loop, so the remaining rows
    // still run. Only std::runtime_error is caught; another exception type would end the test.
    try {
      F().LoadJson(c.json, "test_fonts.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("test_fonts.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // No rejected table mentions JAPANESE, so this name can only come from the table loaded before
  // them.
  EXPECT_EQ(F().ForLanguage("JAPANESE").primary->name(), "Text/JF-Dot-MPlus12 SDF");
}

TEST_F(FontsTest, HeadlessMetricsAreFixedAdvances) {
  eng::HeadlessFontMetrics m;
  // Advances are fractions of the font size, and the headless metrics give them even for a null
  // font.
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'a', false, false), 0.5f);
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'\x0416', true, false), 0.5f);
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'\x3042', false, false), 1.f);  // hiragana
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'\xAC00', false, false), 1.f);  // hangul
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'\xFF01', false, false), 1.f);  // full-width "!"
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'\n', false, false), 0.f);
  EXPECT_FLOAT_EQ(m.SpriteAdvance(nullptr), 1.f);
  EXPECT_FLOAT_EQ(m.LineHeight(nullptr), 1.2f);
}

// Real metrics from a back end replace the headless ones for every text.
class DoubleWidth : public eng::HeadlessFontMetrics {
 public:
  float Advance(const eng::FontAsset* f, char32_t c, bool b, bool i) const override {
    // The qualified call runs the base version; a plain Advance call would recurse without end.
    return 2 * HeadlessFontMetrics::Advance(f, c, b, i);
  }
};

TEST_F(FontsTest, InstalledMetricsRelayoutTexts) {
  E().screen().SetSize(1920, 1080);
  eng::Object* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::Object* o = E().CreateObject("Label", &canvas->transform());
  auto* t = o->AddComponent<eng::RichText>();
  t->SetFontSize(10);
  t->SetText("abcd");
  // Four letters at 0.5 of size 10: 4 * 0.5 * 10 = 20.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 20.f);
  auto& ui = E().Service<eng::UISystem>();
  // The label is not touched after this, so the new width of 4 * 1.0 * 10 = 40 shows that the swap
  // itself invalidates existing layouts.
  ui.SetFontMetrics(std::make_shared<DoubleWidth>());
  EXPECT_FLOAT_EQ(t->preferredWidth(), 40.f);
  EXPECT_FLOAT_EQ(t->textInfo().characterInfo[1].origin - t->textInfo().characterInfo[0].origin, 10.f);
  // Null restores the headless metrics, and the width returns to 20.
  ui.SetFontMetrics(nullptr);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 20.f);
}

}  // namespace
