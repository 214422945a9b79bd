#pragma once
// The wall-crawling bug (its crawling is added with the creature foes).
#include <optional>
#include <string>

#include "core/direction.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class CrawlerLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string crawler_type;
  DIRECTION wall_direction = DIRECTION::NONE;
  bool face_right = false;
  std::string object_code;
  std::string defeat_GIS;
  std::string initial_behavior;

  // ---- set-up ----
  void Initialize_Crawlie(const std::string& crawler_type_, DIRECTION wall_direction_, bool face_right_,
                          const std::string& object_code_, const std::string& defeat_GIS_,
                          const std::string& initial_behavior_) {
    set_up = "Initialize_Crawlie";
    ++set_up_count;
    this->crawler_type = crawler_type_;
    this->wall_direction = wall_direction_;
    this->face_right = face_right_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->initial_behavior = initial_behavior_;
  }
  // A script-spawned crawler: its type, seconds of rolling, initial velocity and optional argument.
  float rolling_seconds = 0;
  eng::Vec2 initial_velocity{0, 0};
  std::optional<std::string> extra_argument;
  void GIS_Initialize(const std::string& crawler_type_, float rolling_seconds_, eng::Vec2 initial_velocity_,
                      const std::optional<std::string>& extra_argument_) {
    set_up = "GIS_Initialize";
    ++set_up_count;
    crawler_type = crawler_type_;
    rolling_seconds = rolling_seconds_;
    initial_velocity = initial_velocity_;
    extra_argument = extra_argument_;
  }
};
