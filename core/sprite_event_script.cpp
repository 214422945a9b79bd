/*
 * Routes an animator event by its function name to one of two senders, which pass its number or
 * text to `client`. An event with any other name is dropped silently, whereas a matching one
 * throws std::logic_error while no client is set.
 */
#include "core/sprite_event_script.h"

#include <stdexcept>

namespace {
[[noreturn]] void NoReceiver(const eng::Component& c) {
  throw std::logic_error("SpriteEventScript on \"" + (c.object() ? c.object()->name() : std::string()) +
                         "\" received an animation event but no owner registered as its client");
}
}  // namespace

void SpriteEventScript::SendAnimEvent(int event_id) {
  if (!client) NoReceiver(*this);
  client->InformEvent(event_id);
}

void SpriteEventScript::SendAnimEventString(const std::string& event_msg) {
  if (!client) NoReceiver(*this);
  client->InformStringEvent(event_msg);
}

void SpriteEventScript::OnAnimationEvent(const eng::AnimationEvent& e) {
  if (e.functionName == "SendAnimEvent")
    SendAnimEvent(e.intParameter);
  else if (e.functionName == "SendAnimEventString")
    SendAnimEventString(e.stringParameter);
}
