// CookingInterfaceLogic: the recipe reading and the clock of the cooking minigame.
#include "town/cooking_interface_logic.h"

#include <stdexcept>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"

namespace {

const std::string* CommandsOf(int item_id) {
  if (item_id < 0 || item_id >= static_cast<int>(DB::ITEM_DEFS.size())) return nullptr;
  const auto& commands = DB::ITEM_DEFS[item_id].commands;
  return commands ? &*commands : nullptr;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void CookingInterfaceLogic::Awake() {
  CameraWatch::cooking = this;
  SetEnabled(false);
}

void CookingInterfaceLogic::OnDestroy() {
  if (CameraWatch::cooking == this) CameraWatch::cooking = nullptr;
}

float CookingInterfaceLogic::_GetSizeOfItem(int item_id) {
  float radius = 0.5f;
  if (const std::string* commands = CommandsOf(item_id))
    for (const std::string& entry : qm::SplitText(*commands, ';'))
      if (StartsWith(entry, "SIZE")) radius = eng::ParseFloat(qm::SplitText(entry, '=').at(1)) * 0.5f;
  return radius;
}

std::string CookingInterfaceLogic::_CreateRandomCookSequence(int sequence_length) {
  std::string sequence;
  for (int i = 0; i < sequence_length; ++i) {
    const float r = eng::engine().random().Value();
    sequence += r < 0.25f ? 'U' : r < 0.5f ? 'D' : r < 0.75f ? 'L' : 'R';
  }
  return sequence;
}

void CookingInterfaceLogic::InitiateCookingMinigame(bool using_upgraded_cookware) {
  SetEnabled(true);
  _item_being_cookeds_radius = 0.5f;
  _item_ID_being_cooked = QM2::save_file ? QM2::save_file->tool_hud_ID : 0;
  _play_mediocre_sfx = false;
  _button_sequence.clear();
  _upgraded_cookware = using_upgraded_cookware;
  const bool cooking_half =
      QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ACCESS_COOKING_HALF);
  if (const std::string* commands = CommandsOf(_item_ID_being_cooked)) {
    for (const std::string& entry : qm::SplitText(*commands, ';')) {
      if (StartsWith(entry, "COOK_R")) {
        const std::vector<std::string> f = qm::SplitText(entry, ',');
        _created_item_ID_on_success = eng::ParseInt(f.at(1));
        _created_item_ID_on_failure = eng::ParseInt(f.at(2));
        int length = 5;
        bool sequence_given = false;
        std::string set_sequence;
        float speed = 1, ease_add = 0;
        _multiplier = 1;
        for (size_t i = 3; i + 1 < f.size(); i += 2) {
          const std::string& key = f[i];
          const std::string& value = f[i + 1];
          if (key == "seq_length" || key == "set_seq") {
            if (sequence_given)
              throw std::invalid_argument("'COOK_R' command for item has two sequences specified!");
            sequence_given = true;
            if (key == "seq_length") {
              length = eng::ParseInt(value);
              if (length > kMaxSequenceLength)
                throw std::invalid_argument(
                    "'COOK_R' command of item " + std::to_string(_item_ID_being_cooked) + " (" +
                    DB::ITEM_DEFS[static_cast<size_t>(_item_ID_being_cooked)].item_name.value_or("") +
                    ") asks for a longer sequence than " + std::to_string(kMaxSequenceLength) +
                    " buttons. Culprit: seq_length," + value);
            } else {
              set_sequence = value;
              length = static_cast<int>(value.size());
            }
          } else if (key == "spd") {
            speed = eng::ParseFloat(value);
          } else if (key == "ease_add") {
            ease_add = eng::ParseFloat(value);
          } else if (key == "multiply_result") {
            _multiplier = eng::ParseInt(value);
          }
        }
        if (cooking_half) speed *= 0.66667f;
        _button_speed = speed;
        _time_limit = (length + 2.125f + ease_add + (using_upgraded_cookware ? 3.f : 0.f)) / speed;
        _button_sequence = set_sequence.empty() ? _CreateRandomCookSequence(length) : set_sequence;
      } else if (StartsWith(entry, "COOK")) {
        const std::vector<std::string> f = qm::SplitText(entry, ',');
        _created_item_ID_on_success = eng::ParseInt(f.at(1));
        _created_item_ID_on_failure = eng::ParseInt(f.at(2));
        _button_sequence = f.at(3);
        _time_limit = eng::ParseFloat(f.at(4)) * (using_upgraded_cookware ? 1.5f : 1.f);
        _button_speed = eng::ParseFloat(f.at(5));
        _multiplier = eng::ParseInt(f.at(6));
        _play_mediocre_sfx = f.size() > 7;
      } else if (StartsWith(entry, "SIZE")) {
        _item_being_cookeds_radius = eng::ParseFloat(qm::SplitText(entry, '=').at(1)) * 0.5f;
      }
    }
  }
  _curr_time = 0;
  _sequence_index = 0;
}

bool CookingInterfaceLogic::AlmostFinished() const {
  return _time_limit - _curr_time < 1.5f || static_cast<int>(_button_sequence.size()) - _sequence_index < 2;
}

void CookingInterfaceLogic::ForceQuit() {
  eng::engine().tweens().CancelAll(object());
  SetEnabled(false);
}

void CookingInterfaceLogic::Update() {
  // The game ends with the player's cooking state.
  if (QM2::vizu_script && !QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING)) {
    SetEnabled(false);
    return;
  }
  _curr_time += eng::time().deltaTime;
}
