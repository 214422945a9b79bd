// Every text the game ships in a language draws with real glyphs: each character of every language
// sheet (menu strings, lines, items, missions, badges) and of every remapping-screen text has a
// glyph in an installed font that the font table gives that language's primary and secondary
// fonts (their own families, else those of their fallbacks). Inline tags and sprites need none.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "engine/window/real_fonts.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The cells of a CSV text (quoted cells may hold commas, doubled quotes and line breaks).
std::vector<std::string> CsvCells(const std::string& s) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quoted) {
      if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
        cell.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',' || c == '\n' || c == '\r') {
      if (!cell.empty()) cells.push_back(cell);
      cell.clear();
    } else {
      cell.push_back(c);
    }
  }
  if (!cell.empty()) cells.push_back(cell);
  return cells;
}

void JsonStrings(const nlohmann::json& j, std::vector<std::string>* out) {
  if (j.is_string()) out->push_back(j.get<std::string>());
  if (j.is_array() || j.is_object())
    for (const auto& v : j) JsonStrings(v, out);
}

// The sheets' three-letter prefixes (as the game reads them for each language).
const std::map<std::string, std::string> kSheetLanguage = {
    {"ENG", "ENGLISH"}, {"CHN", "CHINESE"}, {"JPN", "JAPANESE"},   {"KOR", "KOREAN"}, {"RUS", "RUSSIAN"},
    {"FRE", "FRENCH"},  {"GER", "GERMAN"},  {"POR", "PORTUGUESE"}, {"SPA", "SPANISH"}};

struct LanguageTexts {
  std::string language;
  std::string source;
  std::vector<std::string> texts;
};

std::vector<LanguageTexts> ShippedTexts(std::vector<std::string>* unknown) {
  std::vector<LanguageTexts> out;
  const fs::path data = qmtest::DataDir();
  const std::regex sheet(R"(([A-Z]{3})_[A-Za-z]+\.csv)");
  for (const auto& entry : fs::directory_iterator(data / "Data")) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, sheet)) continue;
    auto lang = kSheetLanguage.find(m[1]);
    if (lang == kSheetLanguage.end()) {
      unknown->push_back(name);
      continue;
    }
    out.push_back({lang->second, "Data/" + name, CsvCells(ReadText(entry.path()))});
  }
  const std::regex mapping(R"(ControlMappings([A-Za-z]+)\.json)");
  for (const auto& entry : fs::directory_iterator(data / "Text")) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, mapping)) continue;
    std::string lang = m[1];
    for (char& c : lang) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    LanguageTexts lt{lang, "Text/" + name, {}};
    JsonStrings(nlohmann::json::parse(ReadText(entry.path())), &lt.texts);
    out.push_back(std::move(lt));
  }
  return out;
}

std::string Code(char32_t cp) {
  char s[16];
  std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(cp));
  return s;
}

class GlyphCoverageTest : public qmtest::EngineTest {};

TEST_F(GlyphCoverageTest, EveryCharacterOfEveryLanguageHasAGlyphInTheFontsOfItsLanguage) {
  std::string err;
  auto real = RealFonts::Create(&err);
  ASSERT_TRUE(real) << err;
  Fonts& fonts = E().Service<Fonts>();
  ASSERT_NE(fonts.defaultFont(), nullptr) << "no font table in the data folder";
  std::vector<std::string> unknown;
  const std::vector<LanguageTexts> shipped = ShippedTexts(&unknown);
  EXPECT_TRUE(unknown.empty()) << "sheets of no known language: " << unknown.front();
  std::set<std::string> languages;
  for (const LanguageTexts& lt : shipped) languages.insert(lt.language);
  ASSERT_TRUE(languages.count("ENGLISH") && languages.count("CHINESE")) << "the sheets are missing";

  // "CHINESE Data/CHN_lines.csv U+4E00 '一' (Text/...): in "..."", once per language, font and character.
  std::set<std::string> lacking;
  size_t checked = 0;
  for (const LanguageTexts& lt : shipped) {
    const Fonts::LanguageFonts lf = fonts.ForLanguage(lt.language);
    for (const std::string& text : lt.texts) {
      const std::u32string cps = utf8::Decode(StripRichTextTags(text));
      for (char32_t cp : cps) {
        if (cp == kSpriteCharacter || IsWhitespaceCharacter(cp) || IsControlCharacter(cp)) continue;
        for (const auto& font : {lf.primary, lf.secondary}) {
          ASSERT_NE(font, nullptr) << lt.language;
          ++checked;
          const FontAsset* asset = font->FontFor(cp);  // the asset the layout gives the character
          const bool drawn = asset && real->FaceFor(asset, cp, font->bold()) != nullptr;
          if (drawn) continue;
          std::string ch;
          utf8::Append(ch, cp);
          lacking.insert(lt.language + " " + lt.source + " " + Code(cp) + " '" + ch + "' (" + font->name() +
                         (asset ? "" : ", no asset of its chain covers it") + ") in \"" + text + "\"");
        }
      }
    }
  }
  EXPECT_GT(checked, 1000u);
  std::string list;
  for (const std::string& l : lacking) list += l + "\n";
  EXPECT_TRUE(lacking.empty()) << lacking.size() << " characters without a glyph:\n" << list;
}

// The check itself: a character no installed font holds is listed (a private-use character), and
// a font whose families are not installed draws through its fallbacks' families.
TEST_F(GlyphCoverageTest, AFontWithoutInstalledFamiliesDrawsThroughItsFallbacks) {
  std::string err;
  auto real = RealFonts::Create(&err);
  ASSERT_TRUE(real) << err;
  auto latin = std::make_shared<FontAsset>("latin", std::set<FontScript>{FontScript::Latin});
  latin->SetFamilies({"No Such Family Anywhere", "DejaVu Sans"});
  auto gone = std::make_shared<FontAsset>("gone");
  gone->SetFamilies({"No Such Family Anywhere"});
  gone->AddFallback(latin);
  EXPECT_EQ(real->FacesOf(gone.get(), false).size(), 0u);
  const RealFonts::Face* f = real->FaceFor(gone.get(), U'A', false);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->family, "DejaVu Sans");
  EXPECT_EQ(real->FaceFor(gone.get(), U'\uE000', false), nullptr);
}

}  // namespace
}  // namespace eng
