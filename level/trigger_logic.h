#pragma once
// TriggerLogic: an invisible zone of a room that runs its GIS instructions when something enters it.
// Level files place them as "trigger" (a rectangle or polygon with its own script), "spike" (a zone
// that hurts the player through a fixed script) and "tutorial_trigger" (a rectangle that shows a
// tutorial text while the player stands in it); all are pooled "Trigger" objects.
//
// Behaviours: DEFAULT_PLAYER_ONLY and SPIKE fire on the engine's contact report (entering only) on
// the NPC layer; LOOT_ONLY and SOLID_ONLY poll their rectangle every fixed step for loot or ground;
// TUTORIAL polls for the player every 0.1 s.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class PolygonCollider2D;
}  // namespace eng

class TriggerLogic : public eng::Component {
 public:
  enum class TRIGGER_BEHAVIOR : int {
    DEFAULT_PLAYER_ONLY = 0,
    LOOT_ONLY = 1,
    SOLID_ONLY = 2,
    SPIKE = 3,
    TUTORIAL = 4
  };
  static constexpr std::array<std::string_view, 5> TRIGGER_BEHAVIOR_names{"DEFAULT_PLAYER_ONLY", "LOOT_ONLY",
                                                                          "SOLID_ONLY", "SPIKE", "TUTORIAL"};
  static constexpr float kTutorialPoll = 0.1f;  // s between the tutorial routine's polls

  // ---- fields, in declaration order ----
  std::string _GIS;           // run when the trigger fires
  std::string _tutorial_msg;  // translation key of the tutorial text
  std::string _appear_QL;
  std::string _exit_QL;
  eng::BoxCollider2D* _bc = nullptr;
  eng::PolygonCollider2D* _pc = nullptr;
  bool _is_rectangle = true;
  bool _is_spike = false;  // tutorials reuse it as their alternation flag
  bool useAdditionalMapName = false;
  TRIGGER_BEHAVIOR _trigger_behavior = TRIGGER_BEHAVIOR::DEFAULT_PLAYER_ONLY;
  bool _remove_on_trigger = false;
  float _time_between_retriggers = 1.f;  // s; tutorials reuse it as their poll timer
  float _time_of_last_trigger = 0.f;     // game time of the last firing
  int _alt_behavior_mask = 0;
  bool _polling = false;
  eng::Vec2 _bc_top_left{}, _bc_bottom_right{};
  eng::Vec2 _tut_location{};
  bool _tutorial_activated = false;

  // Tag "trigger"; finds the box and the polygon.
  void Awake() override;

  // ---- set-up ----
  // Polygon shape: box off, polygon path 0 = the points, local scale GL::POLY_VECTOR_SCALE.
  void SetTriggerColliderPolygon(const std::vector<eng::Vec2>& points);
  // Rectangle shape: polygon off, box of the size (tiles), local scale 1.
  void SetTriggerColliderRectangle(float width, float height);
  // Stores script, removal and time between firings (the last firing is put that long ago, so the
  // trigger can fire at once) and applies the behaviour (empty: DEFAULT_PLAYER_ONLY; an unknown name
  // throws std::invalid_argument). Clears the tutorial variables.
  void SetTrigger(const std::string& GIS, bool remove_on_trigger, float time_between_retriggers,
                  std::string_view behavior, bool use_additional_map_name);
  void SetTutorialVariables(const std::string& msg_key, eng::Vec3 location, const std::string& appear_QL,
                            const std::string& exit_QL);

  // ---- firing ----
  // Unless removed on firing, nothing within the time between firings; runs the script at (0, 0, 0),
  // recycles a removing trigger, and notes the time. The fishing lure calls it too.
  void _Trigger();
  // A contact trigger fires on entering; a spike's collider is then off for the time between firings.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // Polling behaviours: the tutorial routine, or the rectangle tested against the mask.
  void FixedUpdate() override;

 private:
  void _SetTriggerBehavior(std::string_view behavior);
  void _TweenRestoreTrigger();
  void _TutorialRoutine();
  void _SetShapeEnabled(bool on);
  // An unset appear condition shows the text; an unset exit condition never removes the trigger.
  static bool _Holds(const std::string& condition);
  // "SPRINT_TUT": opens the guide panel the first time the account meets it and marks the account.
  static void _OpenGuidePanelOnce();
};
