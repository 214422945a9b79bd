#pragma once
// SolidWallLogic: a pooled puzzle element that is solid or open: a wall or block with a box
// collider, or a one-way platform with an edge collider, which the puzzle bus switches on
// (FLIP_ON: solid) and off (anything else: open). The profile (-1 to 14) chooses the collider and
// its size; the graphics, the animator and the crystal platform's bobbing join with the walls' art.
#include <string>

#include "core/i_puzzle_element.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class EdgeCollider2D;
}  // namespace eng

class SolidWallLogic : public eng::Component, public IPuzzleElement {
 public:
  // ---- fields, in order ----
  int _profile = 0;
  int _puzzle_id = -1;
  PUZZLE_MSG _current_state = PUZZLE_MSG::FLIP_OFF;
  std::string _gis_puzzle_map;
  eng::BoxCollider2D* _platbox_bc = nullptr;      // box profiles
  eng::EdgeCollider2D* _edge_collider = nullptr;  // one-way profiles
  bool _using_platbox = true;

  void Awake() override;

  // Set-up after every spawn: solid (FLIP_ON, collider on) when initial_state is not 0, else open.
  // A profile outside -1 to 14 changes neither collider nor state.
  void InitializeSolidWall(int graphic_profile, int puzzle_id, int initial_state,
                           const std::string& gis_instruction, const std::string& sort_format_string,
                           bool use_all_bright);
  // ACTIVATE toggles; FLIP_ON makes it solid, anything else open; then runs the GIS puzzle map for the
  // (replaced) message. The wall never broadcasts.
  void Activate(PUZZLE_MSG msg) override;
  bool IsSolid() const { return _current_state == PUZZLE_MSG::FLIP_ON; }

 private:
  // The box (on the ground layer) or the edge (on the one-way layer) of the profile, width x height tiles.
  void _UseBoxColliderOverOWP(bool use_platbox, float width, float height);
  void _SetColliderOn(bool on);
};
