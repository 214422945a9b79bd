// The director's language choices: the fonts of every long-lived label, the rich-text pieces around
// item names and sub-commands, and the remapping screen's texts.
#include <cctype>
#include <iterator>
#include <string>

#include "core/db.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/mapper.h"
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"

namespace {

struct LanguageFontPaths {
  // Both pointers refer to string literals, so the struct can be returned by value and owns
  // nothing.
  const char* primary;
  const char* secondary;
};

// A language without a branch of its own, English among them, gets the last pair, so there is a
// path for any string.
LanguageFontPaths FontPathsOf(const std::string& language) {
  if (language == "RUSSIAN") return {"Text/RU_Pixel_Quill_SDF", "Text/RU_Pixel_Quill_SDF2"};
  if (language == "FRENCH" || language == "PORTUGUESE" || language == "SPANISH" || language == "GERMAN")
    return {"Text/EXT_PixelOperator SDF", "Text/EXT_PixelOperator-Bold SDF"};
  if (language == "JAPANESE") return {"Text/JF-Dot-MPlus12 SDF", "Text/JF-Dot-MPlus12 SDF Second"};
  if (language == "CHINESE")
    return {"Text/Unifont_SimplilifedChinese SDF", "Text/Unifont_SimplilifedChinese SDF Second"};
  if (language == "KOREAN") return {"Text/korean_neodgm SDF", "Text/korean_neodgm SDF Second"};
  return {"Text/Arcadepix Plus 5 SDF", "Text/REGUPIX_B SDF"};
}

void SetFont(eng::RichText* label, const std::shared_ptr<eng::FontAsset>& font) {
  if (label) label->SetFont(font);
}

}  // namespace

std::shared_ptr<eng::FontAsset> DirectorLogic::RetrieveFontAsset(bool primary_wanted) const {
  // The language is read anew on each call, so fonts fetched before a change of DB::GAME_LANGUAGE
  // have to be fetched again, as SwapAllFonts does.
  const LanguageFontPaths paths = FontPathsOf(DB::GAME_LANGUAGE);
  return eng::engine().Service<eng::Fonts>().Load(primary_wanted ? paths.primary : paths.secondary);
}

void DirectorLogic::SetFontAssociatedParameters() {
  // DB::GAME_LANGUAGE must be set before this is called. The DB markup strings are filled in
  // first, so they are in place even when the mapping file is missing.
  const std::string& language = DB::GAME_LANGUAGE;
  std::string mapping = "English";
  bool asian = false;
  if (language == "GERMAN" || language == "PORTUGUESE" || language == "FRENCH" || language == "RUSSIAN" ||
      language == "SPANISH") {
    mapping = language;  // "GERMAN" -> "German"
    for (size_t i = 1; i < mapping.size(); ++i) mapping[i] = static_cast<char>(std::tolower(mapping[i]));
    DB::LANG_item_name_suffix = "</color></size></b>\n<#d7d7d7><size=+2><sprite=15></size>";
  } else if (language == "KOREAN" || language == "CHINESE" || language == "JAPANESE") {
    mapping = language == "KOREAN" ? "Korean" : language == "CHINESE" ? "Chinese" : "Japanese";
    asian = true;
    // The suffix closes what the prefix opened and then starts the following text: the grey colour
    // stays open in all three variants, and here size 16 stays open as well.
    DB::LANG_item_name_suffix = "</color></size></b>\n<#d7d7d7><size=+8><sprite=15></size><size=16>";
  } else {
    DB::LANG_item_name_suffix = "</color></size></b>\n<#d7d7d7><size=+4><sprite=15></size>";
  }
  DB::LANG_use_asia_binding_boxes = asian;
  // The prefix opens bold, size and colour, and every suffix above closes them in reverse order. A
  // tag added to one side needs its counterpart on the other.
  DB::LANG_item_name_prefix = asian ? "<b><size=17><#ffffff>" : "<b><size=15><#ffffff>";
  DB::LANG_subcommand_prefix = language == "JAPANESE" ? "<size=+4>" : "";

  const std::string resource = "Text/ControlMappings" + mapping;
  std::optional<std::string> data = eng::engine().resources().LoadText(resource);
  if (!data) {
    eng::Log::Error("The remapping screen's language data is missing. Culprit: " + resource, "DirectorLogic");
    return;
  }
  // The control's own remapping screen is preferred; without one, the input service's screen
  // receives the texts.
  eng::RemapScreen* screen = control && control->remap_screen
                                 ? control->remap_screen
                                 : &eng::engine().Service<eng::Input>().remapScreen();
  screen->SetLanguageData(*data);
}

void DirectorLogic::ChangeLang() {
  // Expects DB::GAME_LANGUAGE to hold the new language already, and the fonts are swapped last,
  // after the data has been reloaded. The markup strings are not touched here; ChooseNextLanguage
  // sets them beforehand.
  if (QM2::save_file) QM2::save_file->SettingsSave();
  DB::ReloadGameData();
  SwapAllFonts();
}

void DirectorLogic::ChooseNextLanguage() {
  // In the order of the font table; a language is offered only where its dialogue sheet is there.
  static const char* const kLanguages[] = {"CHINESE", "ENGLISH",    "JAPANESE", "KOREAN", "RUSSIAN",
                                           "FRENCH",  "PORTUGUESE", "SPANISH",  "GERMAN"};
  constexpr size_t count = std::size(kLanguages);
  // The last index plus step 1 wraps round to 0, which is the first language.
  size_t current = count - 1;  // a language outside the table starts the round from the first
  for (size_t i = 0; i < count; ++i)
    if (DB::GAME_LANGUAGE == kLanguages[i]) current = i;
  const eng::Resources& resources = eng::engine().resources();
  // Running up to `count` brings the search back to the current language at the end. From KOREAN
  // (3), a missing RUSSIAN sheet makes step 2 pick FRENCH. If no sheet exists at all, the loop
  // ends and nothing changes.
  for (size_t step = 1; step <= count; ++step) {
    const char* next = kLanguages[(current + step) % count];
    if (!resources.Exists("Data/" + std::string(DB::LanguagePrefix(next)) + "_lines")) continue;
    if (DB::GAME_LANGUAGE == next) return;  // the only language there is
    // The assignment comes first because both calls below read the language from DB.
    DB::GAME_LANGUAGE = next;
    SetFontAssociatedParameters();
    ChangeLang();
    return;
  }
}

void DirectorLogic::SwapAllFonts() {
  // Both fonts are loaded once and shared by all the labels. SetFont skips null labels, so the
  // code here only guards the holders.
  const std::shared_ptr<eng::FontAsset> primary = RetrieveFontAsset(true);
  const std::shared_ptr<eng::FontAsset> secondary = RetrieveFontAsset(false);
  if (current_opening_menu && MenuServices::opening_menu)
    MenuServices::opening_menu->RefreshTextsForFont(secondary);
  if (MenuServices::message_feed_texts)
    for (eng::RichText* label : *MenuServices::message_feed_texts) SetFont(label, primary);
  // The three speech bubbles' texts follow the primary font.
  for (eng::RichText* label : _BubbleTexts()) SetFont(label, primary);
  IPauseMenuGrid* grid = MenuServices::pause_menu;
  if (grid) SetFont(grid->ItemGridText(), primary);
  // These services hold a pointer to a label pointer: the outer one is tested here, the label
  // itself in SetFont.
  if (MenuServices::sub_command_text) SetFont(*MenuServices::sub_command_text, primary);
  if (MenuServices::area_name_text) SetFont(*MenuServices::area_name_text, primary);
  if (grid) SetFont(grid->ItemGridMenuNameText(), secondary);
  for (eng::RichText* label : {options_text, title_text, Btn_Up_text, Btn_Down_text, Btn_Back_text})
    SetFont(label, secondary);
}

std::vector<eng::RichText*> DirectorLogic::_BubbleTexts() const {
  std::vector<eng::RichText*> texts;
  // Missing bubbles are left out, but a bubble's own text pointer is passed on unchecked, so users
  // of the list must accept null entries, as SetFont does.
  for (DialoguerLogic* bubble : {dialoguer0, dialoguer1, dialoguer2})
    if (bubble) texts.push_back(bubble->text_renderer);
  return texts;
}
