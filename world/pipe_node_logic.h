#pragma once
// PipeNodeLogic: one node of a room's transit network: keeper elevators and staircases the player
// enters like a door, pneumatic gates that suck the player into a tube, and the nodes it is carried
// through (pneumatic nodes, invisible and visible relays). The level builder stores each "pipe"
// object's node in `pipes_array` (IPipeNode::pipes_array, 20 slots emptied by every room load) and
// sets it up with Initialize.
//
// The player enters at an entrance (EntranceInteract) and from then on is under remote control,
// moved from node to node by tweens. What happens at a node is its forwarding text: entries
// "from$<id>,<actions>" separated by "|", the actions separated by ",":
//   go$<id>      start the travel sound and carry the player to node <id>
//   exit         leave the network here
//   gis_pak$<n>  run the room's instruction pack n
//   wait$<s>     the remaining actions resume after s seconds
//   audio$<v>    the travel sound glides to volume v
//   choice       the player picks a neighbour by the stick (or leaves by confirm where exitable)
// The entry is chosen by a prefix test on "from$" + the id the player came from (the first entry
// that begins with it wins). One looping travel sound, shared by all nodes, accompanies a trip.
// Every delayed step is bound to QM2::OBJ_CLR_ON_LVL_LOAD, so a room load ends a trip's pending steps.
#include <array>
#include <string>
#include <string_view>

#include "core/placed_object_services.h"
#include "effects/audio/looping_audio_logic.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class PipeNodeLogic : public eng::Component, public IPipeNode {
 public:
  using PIPE_TYPE = PipeNodeLogic_PIPE_TYPE;
  enum class VIZU_ACTION : int { ENTERING_PIPE, EXITING_PIPE, REACHING_PIPE };

  // The node's object template (trigger box and logic; a child graphic with the node animator).
  static constexpr const char* kTemplate = "PipeNode";

  // ---- static fields ----
  // (pipes_array: the room's nodes by id, IPipeNode::pipes_array)
  // The travel sound of the trip under way, or none.
  static inline LoopingAudioHandle my_looping_audio;

  // ---- fields, in declaration order ----
  eng::Vec3 _center_point{};  // where the player is carried to at this node
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;  // the trigger box
  eng::Animator* _anim = nullptr;     // the child graphic's animator, integer parameter "anim"
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Transform* _graphic_transform = nullptr;
  int _this_node_id = -1;
  int _from_node_id = -1;      // the node the player came from (this node's id after entering here)
  std::string _actions_to_do;  // pending actions, comma-separated
  float _base_speed = 5.f;     // tiles per second towards this node
  eng::Ease _travel_tween = eng::Ease::Linear;
  PIPE_TYPE _profile = PIPE_TYPE::NONE;
  std::string _forwarding;
  std::string _gales_sort_order = "game_objects,50";  // the player's sprite while at this node
  float _door_opening_spd = 0.f;                      // s of the entrance's opening before the player moves
  float _door_closing_spd = 0.f;                      // s of its closing before the trip starts
  bool _capturing_input = false;                      // waiting for the player's choice
  int _U = -1, _D = -1, _L = -1, _R = -1;             // neighbours offered by a choice; -1 none
  bool _user_exitable = false;                        // a choice here also offers leaving (confirm)
  float _wait_time = 0.f;                             // s since the prompts were last shown

  // Creation: caches the box, the child graphic's animator, sprite and transform.
  void Awake() override;

  // ---- IPipeNode ----
  // Stores id, type, neighbours, forwarding text, exit flag and the player's sort text, then applies
  // the type (speed and easing, door times, sprite, box, tag, graphic offset, centre point); the
  // animator is disabled. NONE or a value outside the types throws LevelDataError "Unsupported
  // PIPE_TYPE requested of PipeNode! Culprit: " + the type.
  void Initialize(PIPE_TYPE pipe_type, int index_id, const std::string& forwarding,
                  const std::string& gales_sort_order, int U, int D, int L, int R, bool user_exitable,
                  float tiles_per_sec) override;

  // The player enters the network here (a keeper elevator, a staircase or a pneumatic gate; any other
  // type throws "This PIPE_TYPE " + type + " does not support being entered!!").
  void EntranceInteract();
  // Carries the player to this node from node `from_node`, then runs this node's entry for it.
  void GoToPipeNode(int from_node);

  // Contact with any collider: the player's probe rescans with this node's box (none on leaving).
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  // The choice, while in choice mode.
  void Update() override;

  // ---- steps (public for the tests) ----
  // Picks the entry for the id the player came from; none throws LevelDataError "Pipe node id " + id
  // + " does not have a forward entry to handle the '" + key + "' case!".
  void _ProcessForwardingInstructions();
  // Runs the pending actions until a wait, a choice or the end. An unknown word throws
  // LevelDataError "Unsupported Forwarding Language command encountered! Culprit: " + word; a "go"
  // to an id outside 0 to 19 or to an empty slot throws LevelDataError naming the node and the id.
  void _ProcessActionsToDo();
  void _GoToCaptureInputMode();
  void _DisplayBlinkingPrompts();
  void _EmphasizeSelectionChoice(int symbol, float x_offset, float y_offset);
  // The entrance's open or close animation (keeper elevator and pneumatic gate).
  void _AnimatePipe(bool open);
  void _PrepVizuForTransit(VIZU_ACTION action, float travel_time);
  void _RotateVizuTowardsDestination(float duration);
  void _SetGalesRenderingOrder(float initial_delay, bool set_to_default);
  void _ExitInteract();

 private:
  void _DoorEntry1();
  void _DoorEntry2();
  void _DoorEntry3();
  void _DoorEntry4();
  void _SuctionEntry1();
  void _SuctionEntry2();
  void _SuctionEntry3();
  void _DoorExit1();
  void _DoorExit2();
  void _DoorExit3();
  void _SuctionExit();
  // A delayed step on the room's clock (QM2::OBJ_CLR_ON_LVL_LOAD), skipped once the node is gone.
  void _After(float seconds, void (PipeNodeLogic::*step)());
  std::string _TypeName() const;
};
