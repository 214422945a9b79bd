#pragma once
// Font assets of the rich-text renderer, the metrics that measure text, and the font table.
//
// A font asset is a name (its resource path, like "Text/Arcadepix Plus 5 SDF"), the scripts its
// glyph table covers, fallback fonts searched for characters it lacks, and the name of the sprite
// sheet that inline <sprite=n> tags draw from. Layout goes through a FontMetrics: the headless
// metrics are fixed advances (0.5 em for Latin and other narrow characters, 1 em for East Asian
// wide characters and inline sprites, line height 1.2 em) so that layout is exact; the window back
// end may install real metrics (UISystem::SetFontMetrics).
//
// The font table is data: engine/fonts.json
//   {"fonts": [{"name", "coverage": ["latin", "cyrillic", "kana", "cjk", "hangul", "all"],
//               "fallbacks": [font names], "sprite_asset": name,
//               "families": [system font family names], "bold": true|false}],
//    "languages": {"<LANGUAGE>": {"primary": font, "secondary": font}, ..., "default": {...}}}
// "families" name the installed fonts a window draws the asset with (looked up by family name, the
// first one installed wins; a character none of them holds is drawn by the fallbacks' families),
// "bold" asks for their bold face. Headless runs never read them.
// Bad data throws std::runtime_error naming the file and the culprit.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

// Script groups a glyph table can cover. Whitespace and control characters need no glyph.
enum class FontScript { Latin, Cyrillic, Kana, Cjk, Hangul, Other };
FontScript ScriptOf(char32_t cp);
// East Asian wide or full-width characters (drawn 1 em wide by the headless metrics).
bool IsWideCharacter(char32_t cp);
// Spaces, tabs, line breaks and other characters that never need a glyph.
bool IsWhitespaceCharacter(char32_t cp);
bool IsControlCharacter(char32_t cp);

class FontAsset {
 public:
  // Empty coverage: the font draws every character.
  explicit FontAsset(std::string name, std::set<FontScript> coverage = {});

  const std::string& name() const { return name_; }
  const std::set<FontScript>& coverage() const { return coverage_; }
  // Whether the font's own glyph table holds cp (with search_fallbacks: or one of its fallbacks).
  bool HasCharacter(char32_t cp, bool search_fallbacks = false) const;
  // The font that draws cp: this one, else the first fallback (depth first) that does; nullptr
  // when none does.
  const FontAsset* FontFor(char32_t cp) const;

  const std::vector<std::shared_ptr<FontAsset>>& fallbacks() const { return fallbacks_; }
  void AddFallback(std::shared_ptr<FontAsset> f);
  void ClearFallbacks() { fallbacks_.clear(); }

  // Installed font families that draw this asset in a window, in order of preference.
  const std::vector<std::string>& families() const { return families_; }
  void SetFamilies(std::vector<std::string> f) { families_ = std::move(f); }
  bool bold() const { return bold_; }
  void SetBold(bool b) { bold_ = b; }

  // The sprite sheet of inline sprite tags ("" when the font names none).
  const std::string& spriteAsset() const { return sprite_asset_; }
  void SetSpriteAsset(std::string name) { sprite_asset_ = std::move(name); }

 private:
  const FontAsset* FontForDepth(char32_t cp, int depth) const;
  std::string name_;
  std::set<FontScript> coverage_;
  std::vector<std::shared_ptr<FontAsset>> fallbacks_;
  std::string sprite_asset_;
  std::vector<std::string> families_;
  bool bold_ = false;
};

// Measures characters in em (font size 1). `font` may be nullptr (no font assigned).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(const FontAsset* font, char32_t cp, bool bold, bool italic) const = 0;
  virtual float SpriteAdvance(const FontAsset* font) const = 0;
  // Height of one line.
  virtual float LineHeight(const FontAsset* font) const = 0;
  // From the top of a line to its baseline; the rest of the line height lies below the baseline.
  virtual float Ascent(const FontAsset* font) const = 0;
};

// Fixed advances: 0.5 em narrow, 1 em wide characters and sprites, 2 em a tab, nothing for line
// breaks and other control characters; line height 1.2 em, ascent 1 em.
class HeadlessFontMetrics : public FontMetrics {
 public:
  float Advance(const FontAsset* font, char32_t cp, bool bold, bool italic) const override;
  float SpriteAdvance(const FontAsset* font) const override;
  float LineHeight(const FontAsset* font) const override;
  float Ascent(const FontAsset* font) const override;
};

// The font table (Engine::Service<Fonts>()). Fonts are also registered in the engine's resources
// under their names (Resources::Get<FontAsset>), since game code loads them by resource path.
class Fonts {
 public:
  explicit Fonts(Engine& e);

  // Replaces the table with the text of a fonts file.
  void LoadJson(std::string_view text, std::string_view source = "fonts");
  // The font of that name; nullptr (logged once per name) when unknown.
  std::shared_ptr<FontAsset> Load(std::string_view name);
  // The font of that name or nullptr, without logging.
  std::shared_ptr<FontAsset> Find(std::string_view name) const;
  // Registers (or replaces) a font.
  void Add(std::shared_ptr<FontAsset> font);

  struct LanguageFonts {
    std::shared_ptr<FontAsset> primary;    // dialogue, feeds, item texts
    std::shared_ptr<FontAsset> secondary;  // menus, titles, buttons
  };
  // The fonts of a language name ("RUSSIAN", "JAPANESE", ...); a name the table lacks gets the
  // "default" entry.
  LanguageFonts ForLanguage(std::string_view language) const;
  // The default language's primary font (nullptr when the table is empty).
  std::shared_ptr<FontAsset> defaultFont() const;

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> fonts_;
  std::map<std::string, LanguageFonts, std::less<>> languages_;
  std::set<std::string, std::less<>> missing_logged_;
};

}  // namespace eng
