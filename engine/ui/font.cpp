/*
 * Decides which font draws a character and keeps the named fonts the UI looks up. A code point is
 * sorted into a script group, which a font compares with its coverage before walking its fallback
 * tree. The table is built from JSON in local maps and replaces the live one after the data
 * checks, so a load that throws on bad data leaves the previous fonts and languages in place. The
 * table, language entries and fallback lists share ownership of the fonts, so a font dropped from
 * one lives on while another holds it.
 */
#include "engine/ui/font.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

bool In(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
  throw std::runtime_error(std::string(source) + ": " + what);
}

// "all" is not a script, so it is reported through *all, and the Other returned with it must be
// ignored.
FontScript ScriptFromName(std::string_view source, const std::string& name, bool* all) {
  *all = false;
  if (name == "latin") return FontScript::Latin;
  if (name == "cyrillic") return FontScript::Cyrillic;
  if (name == "kana") return FontScript::Kana;
  if (name == "cjk") return FontScript::Cjk;
  if (name == "hangul") return FontScript::Hangul;
  if (name == "other") return FontScript::Other;
  if (name == "all") {
    *all = true;
    return FontScript::Other;
  }
  Fail(source, "Unknown font coverage. Culprit: " + name);
}

// The returned reference points into j, so it is valid only while that JSON value lives unchanged.
const std::string& StringField(std::string_view source, const nlohmann::json& j, const char* key,
                               const std::string& owner) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    Fail(source, std::string("Missing or empty \"") + key + "\". Culprit: " + owner);
  return it->get_ref<const std::string&>();
}

}  // namespace

// The ranges do not overlap, so the order of the tests does not affect the result. Punctuation and
// symbols from 0x2000 to 0x2BFF count as Latin, so a Latin font needs no fallback for a dash. A
// character outside the ranges, such as Greek alpha 0x3B1, is Other.
FontScript ScriptOf(char32_t cp) {
  if (cp < 0x250 || In(cp, 0x1E00, 0x1EFF) || In(cp, 0x2000, 0x2BFF)) return FontScript::Latin;
  if (In(cp, 0x0400, 0x052F)) return FontScript::Cyrillic;
  if (In(cp, 0x3040, 0x30FF) || In(cp, 0x31F0, 0x31FF) || In(cp, 0xFF65, 0xFF9F)) return FontScript::Kana;
  if (In(cp, 0x1100, 0x11FF) || In(cp, 0x3130, 0x318F) || In(cp, 0xAC00, 0xD7AF)) return FontScript::Hangul;
  if (In(cp, 0x2E80, 0x2FFF) || In(cp, 0x3000, 0x303F) || In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) ||
      In(cp, 0xF900, 0xFAFF) || In(cp, 0xFE30, 0xFE4F) || In(cp, 0xFF00, 0xFF64) || In(cp, 0xFFE0, 0xFFEF) ||
      In(cp, 0x20000, 0x3FFFF))
    return FontScript::Cjk;
  return FontScript::Other;
}

// Width is decided apart from ScriptOf, and the two can differ: half-width katakana 0xFF71 is Kana
// yet narrow, while 0x3231 is Other yet wide.
bool IsWideCharacter(char32_t cp) {
  return In(cp, 0x1100, 0x115F) || In(cp, 0x2E80, 0x303E) || In(cp, 0x3041, 0x33FF) ||
         In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) || In(cp, 0xA000, 0xA4CF) ||
         In(cp, 0xAC00, 0xD7A3) || In(cp, 0xF900, 0xFAFF) || In(cp, 0xFE30, 0xFE4F) ||
         In(cp, 0xFF00, 0xFF60) || In(cp, 0xFFE0, 0xFFE6) || In(cp, 0x20000, 0x3FFFD);
}

// Takes in the zero-width characters and direction marks 0x200B to 0x200F and the byte order mark,
// so those never start a fallback search and measure 0 em in the headless metrics.
bool IsControlCharacter(char32_t cp) {
  return cp < 0x20 || In(cp, 0x7F, 0x9F) || In(cp, 0x200B, 0x200F) || cp == 0xFEFF;
}

bool IsWhitespaceCharacter(char32_t cp) {
  return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x0B || cp == 0x0C || cp == 0xA0 ||
         In(cp, 0x2000, 0x200A) || cp == 0x3000;
}

// ---- FontAsset ----

FontAsset::FontAsset(std::string name, std::set<FontScript> coverage)
    : name_(std::move(name)), coverage_(std::move(coverage)) {}

bool FontAsset::HasCharacter(char32_t cp, bool search_fallbacks) const {
  if (search_fallbacks) return FontFor(cp) != nullptr;
  if (IsControlCharacter(cp) || cp == ' ') return true;
  return coverage_.empty() || coverage_.count(ScriptOf(cp)) != 0;
}

const FontAsset* FontAsset::FontFor(char32_t cp) const { return FontForDepth(cp, 0); }

// Depth first: a fallback's own fallbacks are tried before the next entry in the list. Coverage is
// tested before the depth limit, so a font nine links away can still match, but its fallbacks are
// not searched.
const FontAsset* FontAsset::FontForDepth(char32_t cp, int depth) const {
  if (HasCharacter(cp)) return this;
  if (depth > 8) return nullptr;  // a fallback cycle in the data: stop searching
  for (auto& f : fallbacks_) {
    if (!f) continue;
    if (const FontAsset* r = f->FontForDepth(cp, depth + 1)) return r;
  }
  return nullptr;
}

// Null and self references are dropped silently. A longer loop, such as A to B to A, is accepted
// here and cut off by the depth limit in FontForDepth.
void FontAsset::AddFallback(std::shared_ptr<FontAsset> f) {
  if (f && f.get() != this) fallbacks_.push_back(std::move(f));
}

// ---- metrics ----

float HeadlessFontMetrics::Advance(const FontAsset*, char32_t cp, bool, bool) const {
  // Tab must be tested before the control characters, as it is below 0x20 and would otherwise
  // measure 0.
  if (cp == '\t') return 2.f;  // four blanks
  if (IsControlCharacter(cp)) return 0.f;
  return IsWideCharacter(cp) ? 1.f : 0.5f;
}
float HeadlessFontMetrics::SpriteAdvance(const FontAsset*) const { return 1.f; }
float HeadlessFontMetrics::LineHeight(const FontAsset*) const { return 1.2f; }
float HeadlessFontMetrics::Ascent(const FontAsset*) const { return 1.f; }

// ---- the font table ----

Fonts::Fonts(Engine& e) : engine_(e) {
  // Without the file the table stays empty and lookups return null; a file with bad data throws
  // out of the constructor.
  if (auto text = e.resources().LoadText("engine/fonts.json")) LoadJson(*text, "engine/fonts.json");
}

void Fonts::LoadJson(std::string_view text, std::string_view source) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& ex) {
    Fail(source, std::string("not valid JSON: ") + ex.what());
  }
  if (!root.is_object()) Fail(source, "the root is not an object");
  auto fonts_it = root.find("fonts");
  if (fonts_it == root.end() || !fonts_it->is_array()) Fail(source, "missing \"fonts\" array");

  std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> fonts;
  // Fallback names are collected here and resolved once all fonts exist, so an entry may name a
  // font listed further down.
  std::vector<std::pair<std::shared_ptr<FontAsset>, std::vector<std::string>>> pending_fallbacks;
  for (const auto& jf : *fonts_it) {
    if (!jf.is_object()) Fail(source, "a font entry is not an object");
    const std::string& name = StringField(source, jf, "name", jf.dump());
    if (fonts.count(name)) Fail(source, "Duplicate font name. Culprit: " + name);
    std::set<FontScript> coverage;
    bool all = false;
    if (auto c = jf.find("coverage"); c != jf.end()) {
      if (!c->is_array()) Fail(source, "\"coverage\" is not a list. Culprit: " + name);
      for (const auto& s : *c) {
        if (!s.is_string()) Fail(source, "A coverage entry is not a text. Culprit: " + name);
        bool is_all = false;
        FontScript fs = ScriptFromName(source, s.get<std::string>(), &is_all);
        if (is_all)
          all = true;
        else
          coverage.insert(fs);
      }
    }
    // An empty set means every character, so "all" wins over scripts listed beside it: ["latin",
    // "all"] ends up empty. A missing or empty coverage list has the same effect.
    if (all) coverage.clear();
    auto font = std::make_shared<FontAsset>(name, coverage);
    if (auto sa = jf.find("sprite_asset"); sa != jf.end()) {
      if (!sa->is_string()) Fail(source, "\"sprite_asset\" is not a text. Culprit: " + name);
      font->SetSpriteAsset(sa->get<std::string>());
    }
    if (auto fam = jf.find("families"); fam != jf.end()) {
      if (!fam->is_array()) Fail(source, "\"families\" is not a list. Culprit: " + name);
      std::vector<std::string> families;
      for (const auto& s : *fam) {
        if (!s.is_string() || s.get_ref<const std::string&>().empty())
          Fail(source, "A family entry is not a text. Culprit: " + name);
        families.push_back(s.get<std::string>());
      }
      font->SetFamilies(std::move(families));
    }
    if (auto b = jf.find("bold"); b != jf.end()) {
      if (!b->is_boolean()) Fail(source, "\"bold\" is not true or false. Culprit: " + name);
      font->SetBold(b->get<bool>());
    }
    std::vector<std::string> fb;
    if (auto f = jf.find("fallbacks"); f != jf.end()) {
      if (!f->is_array()) Fail(source, "\"fallbacks\" is not a list. Culprit: " + name);
      for (const auto& s : *f) {
        if (!s.is_string()) Fail(source, "A fallback entry is not a text. Culprit: " + name);
        fb.push_back(s.get<std::string>());
      }
    }
    pending_fallbacks.emplace_back(font, std::move(fb));
    fonts[name] = font;
  }
  for (auto& [font, names] : pending_fallbacks) {
    for (const std::string& n : names) {
      auto it = fonts.find(n);
      if (it == fonts.end()) Fail(source, "Unknown fallback font. Culprit: " + n);
      // AddFallback would quietly ignore a self reference, so it is reported here first.
      if (it->second == font) Fail(source, "A font falls back on itself. Culprit: " + n);
      font->AddFallback(it->second);
    }
  }

  std::map<std::string, LanguageFonts, std::less<>> languages;
  auto lang_it = root.find("languages");
  if (lang_it == root.end() || !lang_it->is_object()) Fail(source, "missing \"languages\" object");
  auto font_named = [&](const std::string& n) {
    auto it = fonts.find(n);
    if (it == fonts.end()) Fail(source, "Unknown font in the language table. Culprit: " + n);
    return it->second;
  };
  for (auto it = lang_it->begin(); it != lang_it->end(); ++it) {
    if (!it->is_object()) Fail(source, "A language entry is not an object. Culprit: " + it.key());
    LanguageFonts lf;
    lf.primary = font_named(StringField(source, *it, "primary", it.key()));
    lf.secondary = font_named(StringField(source, *it, "secondary", it.key()));
    languages[it.key()] = lf;
  }
  if (!languages.count("default")) Fail(source, "the language table has no \"default\" entry");

  // The data checks are done, so the live table can change. Old names are released before the new
  // ones are put, so a name in both tables ends up registered with the new font. Fonts registered
  // through Add leave the table as well.
  for (auto& [name, f] : fonts_) engine_.resources().Release<FontAsset>(name);
  fonts_ = std::move(fonts);
  languages_ = std::move(languages);
  for (auto& [name, f] : fonts_) engine_.resources().Put<FontAsset>(name, f);
}

std::shared_ptr<FontAsset> Fonts::Find(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

std::shared_ptr<FontAsset> Fonts::Load(std::string_view name) {
  if (auto f = Find(name)) return f;
  // insert reports true just the first time a name is seen, which limits the warning to once per
  // name, even across LoadJson calls.
  if (missing_logged_.insert(std::string(name)).second)
    Log::Warning("Font asset not found. Culprit: " + std::string(name), "ui fonts");
  return nullptr;
}

// Language entries and fallback lists that already hold a replaced font keep the old object, since
// they store pointers rather than names.
void Fonts::Add(std::shared_ptr<FontAsset> font) {
  if (!font) return;
  engine_.resources().Put<FontAsset>(font->name(), font);
  fonts_[font->name()] = std::move(font);
}

// Gives a pair of null fonts when no table was loaded, so callers must check the pointers.
Fonts::LanguageFonts Fonts::ForLanguage(std::string_view language) const {
  auto it = languages_.find(language);
  if (it == languages_.end()) it = languages_.find("default");
  return it == languages_.end() ? LanguageFonts{} : it->second;
}

std::shared_ptr<FontAsset> Fonts::defaultFont() const { return ForLanguage("default").primary; }

}  // namespace eng
