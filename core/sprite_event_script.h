#pragma once
// Forwards the animation events of a sprite to the component that owns it. The owner (any
// IMessageInterface with an animated sprite) finds this component on its own object or a child
// when it is created and sets itself as `client`.
#include <string>

#include "core/i_message_interface.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"

class SpriteEventScript : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  IMessageInterface* client = nullptr;

  // The animator's events: "SendAnimEvent" with its number, "SendAnimEventString" with its text.
  void OnAnimationEvent(const eng::AnimationEvent& e) override;

  // Animation event with a number: the owner's InformEvent.
  void SendAnimEvent(int event_id);
  // Animation event with a text: the owner's InformStringEvent.
  void SendAnimEventString(const std::string& event_msg);
};
