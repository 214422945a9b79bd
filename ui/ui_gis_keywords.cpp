// The script keywords of the HUD: the hearts, stamina, tool and camera icons, the money display,
// notices and the minigame scoreboard.
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/game_enums.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/cam_hud_logic.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"
#include "ui/display_messages_logic.h"
#include "ui/game_board_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/money_screen_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"
#include "ui/ui_content.h"

namespace {

using Call = GisInterpreter::Call;
using gis::Arg;
using gis::Service;

// The hearts, the stamina bar, the tool display and the camera icon move on or off screen together.
void HudOnScreen(bool on_screen, std::string_view keyword) {
  Service(QM2::hud_heart, keyword, "the heart display").OnScreen(on_screen);
  Service(QM2::hud_stamina, keyword, "the stamina bar").OnScreen(on_screen);
  Service(QM2::thing_wheel, keyword, "the tool display").ToolHudOnScreen(on_screen);
  // A static call, so unlike the three above it needs no object from QM2.
  CamHudLogic::OnScreen(on_screen);
}

// `at` counts from the keyword, which is entry 0. With at = 3, a command of three entries (0 to 2)
// has no type and gets SMALL_ITEM_GET.
DisplayMessagesLogic::MSG_TYPE MessageType(const Call& c, size_t at) {
  if (c.args.size() <= at) return DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET;
  return qm::ParseEnumName<DisplayMessagesLogic::MSG_TYPE>(c.args[at], DisplayMessagesLogic::MSG_TYPE_names);
}

// Returns a reference into the table, so nothing is copied. A missing key throws instead of
// yielding an empty text, so a mistyped key in a script shows up at once.
const std::string& Translation(const std::string& key) {
  auto it = DB::TRANSLATE_map.find(key);
  if (it == DB::TRANSLATE_map.end())
    throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
  return it->second;
}

// The text with every "{0}" replaced by the value.
std::string FormatFirst(std::string text, const std::string& value) {
  // The search resumes behind the inserted value, so a value that itself contains "{0}" can't make
  // the loop run forever. With "Hi {0}, {0}!" and "Al", the first hit is at 3, the search goes on
  // from 5, finds the next at 7 and ends with "Hi Al, Al!".
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

// Looks the board up each time a command runs, not at registration, so the keywords can be added
// before a board exists.
GameBoardLogic& Board(std::string_view keyword) {
  return Service(QM2::game_board, keyword, "the minigame board");
}

// For board operations without parameters; further entries of the command are ignored. The handler
// keeps the bare `keyword` pointer, so pass a string literal or other text that outlives the
// registration.
void AddBoardKeyword(const char* keyword, void (GameBoardLogic::*op)()) {
  GisInterpreter::AddKeyword(keyword, [keyword, op](const Call&) {
    (Board(keyword).*op)();
    return true;
  });
}

}  // namespace

// "hud_on_screen" stands for the whole set: if it is known, nothing below is added again. Keep it
// registered here, or the guard stops working.
void ui::RegisterUiKeywords() {
  if (GisInterpreter::HasKeyword("hud_on_screen")) return;
  GisInterpreter::AddKeyword("hud_on_screen", [](const Call&) {
    HudOnScreen(true, "hud_on_screen");
    return true;
  });
  GisInterpreter::AddKeyword("hud_off_screen", [](const Call&) {
    HudOnScreen(false, "hud_off_screen");
    return true;
  });
  GisInterpreter::AddKeyword("money_show", [](const Call& c) {
    // The pickup class is optional; the length check must come before entry 1 is read.
    const auto pickup_class = c.args.size() > 1 ? qm::ParseEnumName<PickupLogic_PICKUP_CLASS>(
                                                      c.args[1], PickupLogic_PICKUP_CLASS_names)
                                                : PickupLogic_PICKUP_CLASS::Q1_RAI;
    Service(QM2::hud_screenMoney, "money_show", "the money display").GIS_ShowHud(pickup_class);
    return true;
  });
  GisInterpreter::AddKeyword("money_hide", [](const Call&) {
    Service(QM2::hud_screenMoney, "money_hide", "the money display").GIS_ForceHudHide();
    return true;
  });
  GisInterpreter::AddKeyword("display_small_msg", [](const Call& c) {
    // Text, name and type are all worked out before the message feed is called, so an unknown
    // translation key throws with nothing displayed.
    const std::string& text = Translation(Arg(c.args, 1));
    // The second parameter is a request that the save model resolves to a name; that name then
    // replaces "{0}" in the text.
    const std::string name =
        Service(QM2::save_file, "display_small_msg", "the save model").FetchNameRequest(Arg(c.args, 2));
    const auto type = MessageType(c, 3);
    Service(QM2::display_messages, "display_small_msg", "the message feed")
        .DisplayMessage(FormatFirst(text, name), type);
    return true;
  });
  // The variant without a name: the type moves up to entry 2, and a "{0}" in the text is passed on
  // unreplaced.
  GisInterpreter::AddKeyword("display_small_msg2", [](const Call& c) {
    const std::string& text = Translation(Arg(c.args, 1));
    const auto type = MessageType(c, 2);
    Service(QM2::display_messages, "display_small_msg2", "the message feed").DisplayMessage(text, type);
    return true;
  });

  // ---- the minigame scoreboard ----
  GisInterpreter::AddKeyword("GB_SCORE_SET", [](const Call& c) {
    // The score is handed on as the script's text, whereas GB_SCORE_ADD converts its points to an
    // integer first.
    Board("GB_SCORE_SET").ScoreSet(Arg(c.args, 1));
    return true;
  });
  GisInterpreter::AddKeyword("GB_SCORE_ADD", [](const Call& c) {
    const int points = eng::ParseInt(Arg(c.args, 1));
    Board("GB_SCORE_ADD").ScoreAdd(points, false);
    return true;
  });
  GisInterpreter::AddKeyword("GB_TIMER_SET", [](const Call& c) {
    const float seconds = eng::ParseFloat(Arg(c.args, 1));
    Board("GB_TIMER_SET").TimerSet(seconds);
    return true;
  });
  AddBoardKeyword("GB_SCORE_DISMISS", &GameBoardLogic::ScoreDismiss);
  AddBoardKeyword("GB_TIMER_START", &GameBoardLogic::TimerStart);
  AddBoardKeyword("GB_TIMER_STOP", &GameBoardLogic::TimerStop);
  AddBoardKeyword("GB_TIMER_DISMISS", &GameBoardLogic::TimerDismiss);
}
