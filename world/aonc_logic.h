#pragma once
// AONCLogic: an attackable non-character object, breakable or burnable (its graphic, hurtbox and
// campfire are added with the world objects). Here: the set-ups the level builder hands "AONC" and
// "block_field" objects, which it records, and the campfire's lighting request.
#include <string>

#include "core/placed_object_services.h"
#include "engine/core/object.h"

class AONCLogic : public eng::Component, public IAttackableObject {
 public:
  using AONC_TYPE = AONCLogic_AONC_TYPE;

  // ---- what the set-up received ----
  AONC_TYPE type = AONC_TYPE::NONE;
  bool face_right = false, all_bright = false, restores_self = false;
  float angle = 0;
  std::string object_code, GIS, sort, custom_size, at_effects;
  int custom_hp = -1;
  float block_width = 0, block_height = 0;  // a block field's size in tiles
  bool is_block_field = false;
  bool campfire_requested = false;  // TriggerCampFire ran
  int set_up_count = 0;

  void SetAONC(AONC_TYPE type_, bool face_right_, float angle_, const std::string& object_code_,
               const std::string& GIS_, const std::string& sort_, int custom_hp_, bool all_bright_,
               bool restores_self_, const std::string& custom_size_,
               const std::string& at_effects_) override {
    type = type_;
    face_right = face_right_;
    angle = angle_;
    object_code = object_code_;
    GIS = GIS_;
    sort = sort_;
    custom_hp = custom_hp_;
    all_bright = all_bright_;
    restores_self = restores_self_;
    custom_size = custom_size_;
    at_effects = at_effects_;
    is_block_field = false;
    campfire_requested = false;
    ++set_up_count;
  }
  void SetBlockField(float width, float height) override {
    type = AONC_TYPE::BLOCK_FIELD;
    block_width = width;
    block_height = height;
    is_block_field = true;
    campfire_requested = false;
    ++set_up_count;
  }
  void TriggerCampFire() override { campfire_requested = true; }
};
