#pragma once
// SolidWallLogic: a pooled puzzle element that is solid or open: a wall or block with a box
// collider, or a one-way platform with an edge collider, which the puzzle bus switches on
// (FLIP_ON: solid) and off (anything else: open; ACTIVATE toggles). Sixteen graphic profiles (-1 to
// 14) choose the collider, its size, the graphic and its offset. Profile 14 is a crystal one-way
// platform that bobs gently, can be struck while open and turns solid when struck.
//
// The template ("PuzzleSolidWall"): a root with a box and a one-way edge collider, a child "Sprite"
// (renderer and animator) and a child hurtbox.
#include <string>

#include "core/i_puzzle_element.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class Animator;
class BoxCollider2D;
class EdgeCollider2D;
class SpriteRenderer;
}  // namespace eng

class SolidWallLogic : public eng::Component, public IPuzzleElement, public IOwnHurtbox {
 public:
  static constexpr int kCrystalProfile = 14;
  static constexpr float kStruckIdleDelay = 0.533f;  // s from a strike to the idle animation 31

  // ---- fields, in order ----
  int _profile = 0;  // -1 to 14
  int _puzzle_id = -1;
  PUZZLE_MSG _current_state = PUZZLE_MSG::FLIP_OFF;  // FLIP_ON solid, FLIP_OFF open
  std::string _gis_puzzle_map;                       // when set, every change also runs it
  eng::Animator* _anim = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;  // on the animator's object
  eng::Transform* _transform = nullptr;
  eng::Transform* _graphic_transform = nullptr;   // the animator's
  eng::BoxCollider2D* _platbox_bc = nullptr;      // box profiles
  eng::EdgeCollider2D* _edge_collider = nullptr;  // one-way profiles
  bool _using_platbox = true;
  float _graphic_offset_y = 0.f;  // the graphic's local height, tiles
  Hurtbox* _hurtbox = nullptr;    // only profile 14 lets it be hurt
  float _anim_timer = 0.f;        // s, the bobbing's phase clock (profile 14)

  void Awake() override;

  // Set-up after every spawn: solid (FLIP_ON, collider on, the ON picture) when initial_state is not
  // 0, else open. A profile outside -1 to 14 changes neither collider nor state nor picture.
  void InitializeSolidWall(int graphic_profile, int puzzle_id, int initial_state,
                           const std::string& gis_instruction, const std::string& sort_format_string,
                           bool use_all_bright);
  // ACTIVATE toggles; FLIP_ON makes it solid, anything else open; the animator plays the change
  // (chosen from the old state); then the GIS puzzle map runs for the (replaced) message. Repeated
  // messages are not filtered. The wall never broadcasts.
  void Activate(PUZZLE_MSG new_message) override;
  // A strike (only profile 14's hurtbox is ever hurtable): sound, particles, wobble, solid at once,
  // the idle animation after 0.533 s. Always false.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  bool IsSolid() const { return _current_state == PUZZLE_MSG::FLIP_ON; }
  // Profile 14's bobbing (the component is enabled only for it).
  void FixedUpdate() override;

 private:
  // The box (on the ground layer) or the edge (on the one-way layer) of the profile, width x height.
  void _UseBoxColliderOverOWP(bool use_platbox, float width, float height);
  void _SetColliderOn(bool on);
  int _RetrieveAnimToPlay(PUZZLE_MSG new_message);
  // The delayed follow-up of a strike: the idle animation at a random speed while still solid.
  void _PhalanxOwpUpdateAnim();
};
