#pragma once
// One entry of the cloud-save screen: the slot's summary (room and play time), its date and a
// background that marks the chosen entry.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng

class CloudChoice : public eng::Component {
 public:
  eng::RichText* _text = nullptr;      // the summary label
  eng::RichText* _dateText = nullptr;  // the date label
  eng::Image* _image = nullptr;        // the entry's background
  eng::Color _unselected_color{0x72 / 255.f, 0x70 / 255.f, 0x85 / 255.f, 191 / 255.f};

  static constexpr const char* kEmpty = "空文档";
  // Takes its own background image.
  void Awake() override;
  // Null or empty: "空文档" and a line break. Otherwise the room's translation ("UNKNOWN" when the
  // table lacks it) and the long play time; a new game shows the intro's name and its icon.
  void SetText(const std::optional<std::string>& gameData);
  static std::string SummaryOf(const std::optional<std::string>& gameData);
  void SetDateText(const std::string& date);
  void SetSelected();
  void SetUnSelected();
  bool selected = false;
};
