// Every text key the sample content and the menus read has a text of its own in each language
// sheet the game ships (data/Data/*_misc.csv): the options pages' lines and the states they show,
// the key-settings page's texts, the opening menu's texts, an empty slot's label
// ("cutscene_intro") and the name of every room, as a slot saved there shows it. A key the sheet
// lacks, or whose text only restates the key (a placeholder: the key itself, or its last part
// followed by the state's colon, as "FLASHING: {0}{1}" or "typeB：{0}{1}"), is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/qm2.h"
#include "port/screen_shot_capture.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sample_rooms.h"

namespace {

namespace fs = std::filesystem;

// BASE -> TRANSLATE_PC of one sheet (the first two cells of each line after the header).
std::map<std::string, std::string> ReadSheet(const fs::path& file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    std::string text = line.substr(comma + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    out[line.substr(0, comma)] = text;
  }
  return out;
}

// The key's last part after the options' prefixes ("__OPT_ACCESS_typeB" -> "typeB").
std::string KeyTail(const std::string& key) {
  std::string tail = key;
  for (const char* prefix : {"__OPT_ACCESS_", "__OPT_CONTROL_", "__OPT_", "_OPT_"})
    if (tail.rfind(prefix, 0) == 0) {
      tail = tail.substr(std::string(prefix).size());
      break;
    }
  return tail;
}

// A text that only restates its key: the key in it, or the key's last part and a colon, with
// nothing else but the placeholders ("{0}") and blanks.
bool RestatesKey(const std::string& key, const std::string& text) {
  if (text.empty() || text.find(key) != std::string::npos) return true;
  std::string bare;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    bare += text[i];
  }
  bool colon_seen = false;
  for (std::string_view colon : {":", "\xef\xbc\x9a"})  // ":" and the full-width "："
    for (size_t at = bare.find(colon); at != std::string::npos; at = bare.find(colon, at)) {
      bare.erase(at, colon.size());
      colon_seen = true;
    }
  while (!bare.empty() && bare.back() == ' ') bare.pop_back();
  while (!bare.empty() && bare.front() == ' ') bare.erase(0, 1);
  return colon_seen && bare == KeyTail(key);
}

class SheetKeys : public qmtest::MainSceneTest {};

TEST_F(SheetKeys, EveryKeyReadHasATextInEveryLanguageSheet) {
  std::set<std::string> keys;
  const DirectorLogic& d = *QM2::director;
  for (const std::vector<std::string>* page :
       {&d._options_arr_main, &d._options_arr_control, &d._options_arr_screen, &d._options_arr_quit,
        &d._options_arr_save, &d._options_arr_vol})
    keys.insert(page->begin(), page->end());
  for (const auto& [number, page] : d._options_access_page) keys.insert(page.begin(), page.end());
  // The states the option lines show, the key-settings page's hints and the fallbacks its key
  // names fall back to.
  for (const char* k :
       {"__OPT_ACCESS_ON", "__OPT_ACCESS_OFF", "__OPT_ACCESS_FIXED_STICK", "__OPT_ACCESS_STICK",
        "__OPT_ACCESS_HANDLE", "__OPT_ACCESS_SMOOTHCAM", "__OPT_ACCESS_GFX1", "__OPT_ACCESS_GFX2",
        "__OPT_ACCESS_GFX3", "__OPT_ACCESS_GFX4", "__OPT_gearring_key", "__OPT_gearring_joy",
        "__OPT_rebind_msg5", "__OPT_rebind_msg6", "_OPT_VIEWCONTROL", "_OPT_ACCESS", "_OPT_SCREEN"})
    keys.insert(k);
  // The opening menu's and the pause menu's texts.
  for (const char* k :
       {"INV_ITEMS",  "INV_QUEST",       "INV_BADGE",       "VUDE_SAYS",         "HAIR_ERASED",
        "OP_SELECT",  "OP_FILE_CONFIRM", "OP_MENU_CONFIRM", "OP_MENU_CANCEL",    "OP_MENU_CREDITS",
        "OP_ERASE_1", "OP_ERASE_2",      "OP_ERASE_3",      "OP_COPY_1",         "OP_COPY_2",
        "OP_COPY_3A", "OP_COPY_3B",      "OP_COPY_4",       "OP_SAVE_FILE_TIME", "OP_SAVE_FILE_TIME_SHORT",
        "UNKNOWN",    "cutscene_intro"})
    keys.insert(k);
  // The title's lines and the captions of the title's mark and of the service and side buttons.
  for (const char* k : {"OP_TAP_TO_START", "OP_LOGGING_IN", "OP_PICK_A_SLOT", "OP_AGE_TIP", "HUD_BTN_FORUM",
                        "HUD_BTN_GUIDES", "HUD_BTN_GROUP", "HUD_BTN_NOTICE", "HUD_BTN_SERVICE",
                        "HUD_BTN_LOGOUT", "HUD_BTN_DELETE_ACCOUNT", "HUD_BTN_QUIT", "HUD_BTN_GM"})
    keys.insert(k);
  // The HUD camera button's caption and the confirm dialog's buttons.
  keys.insert(ScreenShotCapture::kCaptionKey);
  keys.insert(TVHudLogic::kSureKey);
  keys.insert(TVHudLogic::kCancelKey);
  // The touch-layout page's captions.
  for (const char* k :
       {VirtualController::kPadResetKey, VirtualController::kPadAlphaKey, VirtualController::kPadScaleKey})
    keys.insert(k);
  // The pause menu's command words and the play guide's panels.
  for (const char* k : {"EQUIP",
                        "EAT",
                        "DRINK",
                        "TALK_VUDE",
                        "SPLIT_ITEM",
                        "GROUP",
                        "DISCARD",
                        "CANCEL",
                        "WEAR_BAT",
                        "WEAR_ARMOR",
                        "EXTINGUISH_LIGHT",
                        "SHOW",
                        "LOCK",
                        "UNLOCK",
                        "DELETE",
                        "GUIDE_PANEL_SPRINT",
                        "GUIDE_PANEL_PAD",
                        "GUIDE_PANEL_CLOSE",
                        "TIP_PANEL_HOVER_WARP",
                        "SAVE_ERROR_PANEL"})
    keys.insert(k);
  const fs::path data = qmtest::DataDir();
  for (const std::string& room : qmtest::SampleRooms()) keys.insert(room);

  int sheets = 0;
  for (const auto& entry : fs::directory_iterator(data / "Data")) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 9 || name.compare(name.size() - 9, 9, "_misc.csv") != 0) continue;
    ++sheets;
    const std::map<std::string, std::string> sheet = ReadSheet(entry.path());
    std::string missing;
    for (const std::string& k : keys) {
      auto it = sheet.find(k);
      if (it == sheet.end())
        missing += "  " + k + " (no line)\n";
      else if (RestatesKey(k, it->second))
        missing += "  " + k + " (placeholder '" + it->second + "')\n";
    }
    EXPECT_EQ(missing, "") << name << " lacks a text for:\n" << missing;
  }
  EXPECT_GE(sheets, 2);
}

}  // namespace
