#pragma once
// The hero's status notices: translated lines, formatted with item names and numbers, posted to
// the message feed (QM2::display_messages).
#include <initializer_list>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/numtext.h"
#include "ui/display_messages_logic.h"

namespace vizu_messages {

// The item's name ("" for an id without one).
inline std::string ItemName(int item_id) {
  if (item_id >= 0 && item_id < static_cast<int>(DB::ITEM_DEFS.size()) && DB::ITEM_DEFS[item_id].item_name)
    return *DB::ITEM_DEFS[item_id].item_name;
  return {};
}

// The translation of `key` as a format text with the arguments, posted with the type; nothing
// without the translation or the feed.
inline void PostTranslated(const char* key, std::initializer_list<eng::FormatArg> args,
                           DisplayMessagesLogic::MSG_TYPE type) {
  const auto it = DB::TRANSLATE_map.find(key);
  if (it == DB::TRANSLATE_map.end() || !QM2::display_messages) return;
  QM2::display_messages->DisplayMessage(eng::FormatList(it->second, args), type);
}

}  // namespace vizu_messages
