#pragma once
// The message feed (QM2::display_messages): short tinted notices at the HUD's right edge (item
// got, inventory full, status changes). Here: the notices posted, newest last, with their tint;
// the sliding boxes come with the HUD.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/object.h"

class DisplayMessagesLogic : public eng::Component {
 public:
  enum class MSG_TYPE : int {
    SMALL_ITEM_GET = 0,
    INVENTORY_FULL = 1,
    VIZU_MINUS_STATUS = 2,
    VIZU_PLUS_STATUS = 3,
    USED_INVENTORY = 4,
  };
  static constexpr std::array<std::string_view, 5> MSG_TYPE_names{
      "SMALL_ITEM_GET", "INVENTORY_FULL", "VIZU_MINUS_STATUS", "VIZU_PLUS_STATUS", "USED_INVENTORY"};
  struct Message {
    std::string text;
    MSG_TYPE type = MSG_TYPE::SMALL_ITEM_GET;
  };
  // The notices posted, oldest first.
  std::vector<Message> posted;

  // The feed's three text labels (scene data; their fonts follow the language).
  std::array<eng::RichText*, 3> msg_texts{};

  // Registers as QM2::display_messages and lends the director its labels.
  void Awake() override {
    QM2::display_messages = this;
    MenuServices::message_feed_texts = &msg_texts;
  }
  void OnDestroy() override {
    if (QM2::display_messages == this) QM2::display_messages = nullptr;
    if (MenuServices::message_feed_texts == &msg_texts) MenuServices::message_feed_texts = nullptr;
  }

  // The box tint of a type ("rrggbb"): any value outside 0, 1, 2 and 4 takes the plus-status green.
  static const char* TintOf(MSG_TYPE msg_type) {
    switch (msg_type) {
      case MSG_TYPE::SMALL_ITEM_GET:
        return "006cff";
      case MSG_TYPE::INVENTORY_FULL:
      case MSG_TYPE::USED_INVENTORY:
        return "ff9400";
      case MSG_TYPE::VIZU_MINUS_STATUS:
        return "d8002c";
      default:
        return "00bf2c";
    }
  }
  // Posts one notice.
  void DisplayMessage(const std::string& message, MSG_TYPE msg_type) {
    if (!object()->activeSelf()) object()->SetActive(true);
    posted.push_back({message, msg_type});
  }
};
