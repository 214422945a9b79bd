#pragma once
// Named messages and animation events: the owner of an animated sprite receives its events here
// (through SpriteEventScript), and scripts send named messages to objects through it.
#include <string>

class IMessageInterface {
 public:
  virtual ~IMessageInterface() = default;
  // An animation event with a number.
  virtual void InformEvent(int event_id) = 0;
  // An animation event or message with a text.
  virtual void InformStringEvent(const std::string& event_msg) = 0;
};
