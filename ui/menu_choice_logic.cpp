#include "ui/menu_choice_logic.h"

#include "core/db.h"
#include "engine/core/numtext.h"
#include "engine/ui/rich_text.h"

void MenuChoiceLogic::Init(int index, OpeningMenuLogic* parent, const std::string& save_data,
                           std::shared_ptr<eng::FontAsset> font_asset) {
  my_index = index;
  the_parent = parent;
  save_data_string = save_data;
  if (font_asset) font = std::move(font_asset);
  if (label && font) label->SetFont(font);
}

std::string MenuChoiceLogic::ParseTimePlayed(int num_secs, bool use_short_format) {
  const int hours = num_secs / 3600;
  const int minutes = num_secs % 3600 / 60;
  const int seconds = num_secs % 60;
  const bool short_form = use_short_format && num_secs < 3600;
  const std::string& format = DB::_Translate(short_form ? "OP_SAVE_FILE_TIME_SHORT" : "OP_SAVE_FILE_TIME");
  if (num_secs == 0) return short_form ? eng::Format(format, 0, 0) : eng::Format(format, 0, 0, 0);
  const std::string mm = eng::Format("{0:00}", minutes);
  const std::string ss = eng::Format("{0:00}", seconds);
  return short_form ? eng::Format(format, mm, ss) : eng::Format(format, hours, mm, ss);
}
