#pragma once
// The message feed (QM2::display_messages): short tinted notices (item got, inventory full, status
// changes) that slide in from the HUD's right edge, stack downwards and leave upwards once older
// than 2 s of game time. The feed owns a ring of three notice nodes (a box with a rich-text line)
// and the queue of their post times; nothing else touches them.
//
// Scene data: `first_msg_node`, the node template (a box image with a rich-text child) that becomes
// node 0. A feed whose scene gives none builds a plain node of its own when created.
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng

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
  // The notices posted lately, oldest first (at most kPostedKept; tests and the overlay read it).
  static constexpr size_t kPostedKept = 64;
  std::vector<Message> posted;

  // ---- constants ----
  // Nodes in the ring, and the most notices shown at once.
  static constexpr int MAX_MSG_NODES = 3;
  // Seconds of game time after which a notice expires.
  static constexpr float MSG_DURATION = 2.f;
  // Vertical step between stacked notices.
  static constexpr float MSG_NODE_DY = 1.75f;
  // Local x at which a new notice starts (off the right edge), and at which it rests.
  static constexpr float MSG_NODE_X_OFFSCREEN_POS = 25.f;
  static constexpr float MSG_NODE_X_ONSCREEN_POS = -21.5f;
  // Local y of the first notice.
  static constexpr float MSG_NODE_Y_POS_ANCHOR = 8.f;
  // Where a dismissed node flies to (far above).
  const eng::Vec3 OFFSCREEN_POS{MSG_NODE_X_ONSCREEN_POS, 80.f, 0.f};

  // ---- the ring ----
  eng::Transform* _transform = nullptr;
  int _old_msg_index = 0;   // node of the oldest notice on screen
  int _curr_msg_index = 0;  // node the next notice uses
  eng::Transform* first_msg_node = nullptr;
  // Seconds of game time since the last expiry check.
  float _wait_time = 0.5f;
  std::array<eng::Transform*, MAX_MSG_NODES> _msg_transforms{};
  std::array<eng::RichText*, MAX_MSG_NODES> _msg_texts{};
  std::array<eng::Image*, MAX_MSG_NODES> _msg_bgs{};
  // y offset of the next notice below the anchor (0, -1.75, -3.5, ...).
  float _msg_node_y_offset = 0.f;
  // Notices dismissed since the feed last emptied.
  int _msgs_dismissed = 0;
  // Game time at which each notice on screen was posted, oldest first.
  std::deque<float> _expiration_timers;

  // The feed's three text labels as the director sees them (their fonts follow the language).
  std::array<eng::RichText*, 3> msg_texts{};

  // Registers as QM2::display_messages, builds the ring from the template and lends the director its
  // labels and the level loader its notice call.
  void Awake() override;
  void OnDestroy() override;
  // The expiry check every 0.25 s of game time; an empty feed goes idle (inactive).
  void Update() override;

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
  // Posts one notice (the text may hold rich-text tags). With three on screen the oldest leaves at
  // once and its node takes the new one.
  void DisplayMessage(const std::string& message, MSG_TYPE msg_type);

 private:
  void _FindNodeParts(int index);
  void _SetBoxSize(int index);
  void _DismissMessage();
};
