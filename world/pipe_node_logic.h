#pragma once
// PipeNodeLogic: one node of a room's pipe network (the player's travel through it is added with the
// world objects). Here: its set-up, which the level builder hands each "pipe" object after storing the
// node in `pipes_array` (IPipeNode::pipes_array, 20 slots emptied by every room load).
#include <array>
#include <string>
#include <string_view>

#include "core/placed_object_services.h"
#include "engine/core/object.h"

class PipeNodeLogic : public eng::Component, public IPipeNode {
 public:
  using PIPE_TYPE = PipeNodeLogic_PIPE_TYPE;

  // ---- what the set-up received ----
  PIPE_TYPE type = PIPE_TYPE::NONE;
  int node_id = -1;
  std::string forwarding, player_sort;
  int up = -1, down = -1, left = -1, right = -1;
  bool exitable = false;
  float tiles_per_sec = 0;
  int set_up_count = 0;

  void Initialize(PIPE_TYPE type_, int node_id_, const std::string& forwarding_,
                  const std::string& player_sort_, int up_, int down_, int left_, int right_, bool exitable_,
                  float tiles_per_sec_) override {
    type = type_;
    node_id = node_id_;
    forwarding = forwarding_;
    player_sort = player_sort_;
    up = up_;
    down = down_;
    left = left_;
    right = right_;
    exitable = exitable_;
    tiles_per_sec = tiles_per_sec_;
    ++set_up_count;
  }

  // The player enters at this node: a lift, a staircase or a pneumatic gate; the travel through the
  // network joins with the world objects, so here the entry is only counted. Any other node type
  // cannot be entered and throws "A pipe node of this type cannot be entered. Culprit: " + type.
  int entries = 0;
  void EntranceInteract();
};
