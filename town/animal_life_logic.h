#pragma once
// An ambient animal (its wandering is added with the wildlife). Here: the named events it hears;
// the hero's hug sends it "hugged".
#include <string>

#include "core/i_message_interface.h"
#include "engine/core/object.h"

class AnimalLifeLogic : public eng::Component, public IMessageInterface {
 public:
  // The last named event heard and how often the animal was hugged.
  std::string last_string_event;
  int times_hugged = 0;

  void InformEvent(int event_id) override { (void)event_id; }
  void InformStringEvent(const std::string& event_msg) override {
    last_string_event = event_msg;
    if (event_msg == "hugged") ++times_hugged;
  }
};
