#pragma once
// The message feed: short notices (an item got, a full inventory, status changes) posted by any part
// of the game through QM2::display_messages. (The sliding, stacking boxes are added with the HUD;
// until then the feed keeps the notices posted.)
#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/core/object.h"

class DisplayMessagesLogic : public eng::Component {
 public:
  // The tint of a notice's box.
  enum class MSG_TYPE : int {
    SMALL_ITEM_GET = 0,
    INVENTORY_FULL = 1,
    VIZU_MINUS_STATUS = 2,
    VIZU_PLUS_STATUS = 3,
    USED_INVENTORY = 4,
  };

  struct Notice {
    std::string message;
    MSG_TYPE msg_type = MSG_TYPE::SMALL_ITEM_GET;
  };
  // Every notice posted, oldest first.
  std::vector<Notice> posted;

  // Registers as QM2::display_messages.
  void Awake() override { QM2::display_messages = this; }
  void OnDestroy() override {
    if (QM2::display_messages == this) QM2::display_messages = nullptr;
  }

  // Posts one notice (the text may hold rich-text tags).
  void DisplayMessage(const std::string& message, MSG_TYPE msg_type) { posted.push_back({message, msg_type}); }
};
