#pragma once
// One choice box of the title screen (a save slot, a menu entry). Its look (highlight, fades and
// the placement of each index) is added with the menus; here: the set-up with its text and font,
// and the play-time text shared with the options pages.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/font.h"

class OpeningMenuLogic;
namespace eng {
class RichText;
}

class MenuChoiceLogic : public eng::Component {
 public:
  int my_index = 0;
  OpeningMenuLogic* the_parent = nullptr;
  // The save text the box shows (empty for none) and its label (the box's own label when set).
  std::string save_data_string;
  eng::RichText* label = nullptr;
  std::shared_ptr<eng::FontAsset> font;

  // Sets the box up: index, parent, the save text it shows and, when given, the label's font.
  void Init(int index, OpeningMenuLogic* parent, const std::string& save_data,
            std::shared_ptr<eng::FontAsset> font_asset);

  // The play time of num_secs: "OP_SAVE_FILE_TIME_SHORT" with minutes and seconds ("00") under an
  // hour in the short form, else "OP_SAVE_FILE_TIME" with hours, minutes and seconds; 0 s writes
  // single zeros.
  static std::string ParseTimePlayed(int num_secs, bool use_short_format);
};
