/*
 * Builds a save entry's label from the first two comma-separated fields of its data, the room key
 * and the played seconds, and recolours the background on selection. Setters skip a null widget,
 * but the selected flag still changes.
 */
#include "port/cloud_choice.h"

#include "core/db.h"
#include "core/menu_services.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

void CloudChoice::Awake() {
  if (!_image) _image = object()->GetComponent<eng::Image>();
}

std::string CloudChoice::SummaryOf(const std::optional<std::string>& gameData) {
  if (!gameData || gameData->empty()) return std::string(kEmpty) + "\n";
  const std::string& g = *gameData;
  const size_t c1 = g.find(',');
  const std::string room = g.substr(0, c1);
  std::string name = "UNKNOWN";
  try {
    // A lookup that throws leaves name at "UNKNOWN".
    name = DB::_Translate(room);
  } catch (const std::exception&) {
  }
  if (room == "cutscene_intro") return name + "\n<sprite=15>";
  int secs = 0;
  if (c1 != std::string::npos) {
    // For "hall,125,x" c1 is 4 and the next comma is at 8, so the length is 8 - 4 - 1 = 3 and f1
    // is "125". Without a second comma substr stops at the end of the string.
    const std::string f1 = g.substr(c1 + 1, g.find(',', c1 + 1) - c1 - 1);
    try {
      secs = std::stoi(f1);
    } catch (const std::exception&) {
      secs = 0;  // the save model always writes a whole number here
    }
  }
  const std::string time = MenuServices::parse_time_played ? MenuServices::parse_time_played(secs, false)
                                                           : std::to_string(secs);
  return name + "\n<#7bb4c8>" + time + "</color>";
}

void CloudChoice::SetText(const std::optional<std::string>& gameData) {
  if (_text) _text->SetText(SummaryOf(gameData));
}

void CloudChoice::SetDateText(const std::string& date) {
  if (_dateText) _dateText->SetText(date);
}

void CloudChoice::SetSelected() {
  selected = true;
  if (_image) _image->SetColor(eng::Color::White());
}

void CloudChoice::SetUnSelected() {
  selected = false;
  if (_image) _image->SetColor(_unselected_color);
}
