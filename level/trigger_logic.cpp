/*
 * Sets up a pooled trigger zone and decides when its script runs. SetTrigger picks one of two
 * paths: contact triggers act in OnTriggerEnter2D, while polling ones move to the ignore layer and
 * test a rectangle in FixedUpdate. Both end in _Trigger, which applies the waiting time and the
 * removal, except for tutorials, which show and hide a text instead. The shape and position must
 * be set before SetTrigger, which copies the rectangle's corners, and SetTutorialVariables must
 * come after it, since SetTrigger clears those fields.
 */
#include "level/trigger_logic.h"

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"

void TriggerLogic::Awake() {
  object()->SetTag("trigger");
  _bc = GetComponent<eng::BoxCollider2D>();
  _pc = GetComponent<eng::PolygonCollider2D>();
}

void TriggerLogic::SetTriggerColliderPolygon(const std::vector<eng::Vec2>& points) {
  _is_rectangle = false;
  if (_bc) _bc->SetEnabled(false);
  if (_pc) {
    _pc->SetPath(0, points);
    _pc->SetEnabled(true);
  }
  transform().SetLocalScale(GL::POLY_VECTOR_SCALE);
}

void TriggerLogic::SetTriggerColliderRectangle(float width, float height) {
  _is_rectangle = true;
  if (_pc) _pc->SetEnabled(false);
  if (_bc) {
    _bc->SetSize({width, height});
    _bc->SetEnabled(true);
  }
  transform().SetLocalScale({1, 1, 1});
}

void TriggerLogic::SetTrigger(const std::string& GIS, bool remove_on_trigger, float time_between_retriggers,
                              std::string_view behavior, bool use_additional_map_name) {
  _GIS = GIS;
  _remove_on_trigger = remove_on_trigger;
  _time_between_retriggers = time_between_retriggers;
  _time_of_last_trigger = -time_between_retriggers;  // so that it can fire at once
  useAdditionalMapName = use_additional_map_name;
  _SetTriggerBehavior(behavior);
  _tutorial_msg.clear();
  _tut_location = {};
  _appear_QL.clear();
  _exit_QL.clear();
  _tutorial_activated = false;
}

// _is_spike is cleared first because a pooled trigger may have been a spike before, and tutorials
// use the same flag. The contact cases return early; the polling ones leave the switch and go on
// to the rectangle code.
void TriggerLogic::_SetTriggerBehavior(std::string_view behavior) {
  _is_spike = false;
  _trigger_behavior = behavior.empty()
                          ? TRIGGER_BEHAVIOR::DEFAULT_PLAYER_ONLY
                          : qm::ParseEnumName<TRIGGER_BEHAVIOR>(behavior, TRIGGER_BEHAVIOR_names);
  switch (_trigger_behavior) {
    case TRIGGER_BEHAVIOR::SPIKE:
      _is_spike = true;
      [[fallthrough]];
    case TRIGGER_BEHAVIOR::DEFAULT_PLAYER_ONLY:
      object()->SetLayer(GL::num_layer_NPC);
      object()->SetTag("trigger");
      _polling = false;
      return;
    case TRIGGER_BEHAVIOR::LOOT_ONLY:
      _alt_behavior_mask = GL::mask_LOOT;
      break;
    case TRIGGER_BEHAVIOR::SOLID_ONLY:
      _alt_behavior_mask = GL::mask_GROUND;
      break;
    case TRIGGER_BEHAVIOR::TUTORIAL:
      _alt_behavior_mask = GL::mask_PLAYER;
      break;
  }
  // The corners are worked out once, so moving or resizing the zone later does not move the polled
  // area. A 4 by 2 box at (10, 5) gives (8, 6) and (12, 4). Without a box the area is a single
  // point.
  const eng::Vec3 p = transform().position();
  const eng::Vec2 half = _bc ? eng::Vec2{_bc->size().x / 2, _bc->size().y / 2} : eng::Vec2{0, 0};
  _bc_top_left = {p.x - half.x, p.y + half.y};
  _bc_bottom_right = {p.x + half.x, p.y - half.y};
  object()->SetLayer(GL::num_layer_IGNORE);
  _polling = true;
}

void TriggerLogic::SetTutorialVariables(const std::string& msg_key, eng::Vec3 location,
                                        const std::string& appear_QL, const std::string& exit_QL) {
  _tutorial_msg = msg_key;
  _tut_location = {location.x, location.y};
  _appear_QL = appear_QL;
  _exit_QL = exit_QL;
  _tutorial_activated = false;
}

void TriggerLogic::_Trigger() {
  const float now = eng::time().time;
  // A removing trigger skips the waiting time, as it goes back to the pool when it fires.
  if (!_remove_on_trigger && now - _time_of_last_trigger < _time_between_retriggers) return;
  if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(_GIS, {0, 0, 0});
  if (_remove_on_trigger) eng::engine().pools().Recycle(object());
  _time_of_last_trigger = now;
}

void TriggerLogic::OnTriggerEnter2D(eng::Collider2D* /*other*/) {
  if (_polling) return;
  _Trigger();
  if (!_is_spike) return;
  // The shape is switched off even if _Trigger returned early, and back on after the same delay.
  _SetShapeEnabled(false);
  eng::engine().tweens().DelayedCall(
      _time_between_retriggers, [this] { _TweenRestoreTrigger(); }, object());
}

void TriggerLogic::_TweenRestoreTrigger() { _SetShapeEnabled(true); }

void TriggerLogic::_SetShapeEnabled(bool on) {
  if (_is_rectangle) {
    if (_bc) _bc->SetEnabled(on);
  } else if (_pc) {
    _pc->SetEnabled(on);
  }
}

void TriggerLogic::FixedUpdate() {
  if (!_polling) return;
  if (_trigger_behavior == TRIGGER_BEHAVIOR::TUTORIAL) {
    _TutorialRoutine();
    return;
  }
  if (eng::Physics2D::OverlapArea(_bc_top_left, _bc_bottom_right, _alt_behavior_mask)) _Trigger();
}

void TriggerLogic::_OpenGuidePanelOnce() {
  // The sprint lesson's panel shows once for the account: its record keeps the mark, and the save
  // text keeps the record.
  SaveFile* save = QM2::save_file;
  if (!save) return;
  if (!save->saveParam()) save->initSaveParam();
  if (save->saveParam()->isTriggerGuidePanel_1) return;
  if (Mgr7151* mgr = Mgr7151::Instance(); mgr && mgr->ViewMgr)
    mgr->ViewMgr->OpenView(EnumViewName::GuidePanel);
  save->saveParam()->isTriggerGuidePanel_1 = true;
}

bool TriggerLogic::_Holds(const std::string& condition) {
  return QM2::save_file && QM2::save_file->QL_EvaluateExpression(condition);
}

// Polls alternate through _is_spike while the player is inside: one shows the text if the appear
// condition holds, the next checks the exit condition, so each half runs every 0.2 s.
// _time_between_retriggers is the timer here, so the value given to SetTrigger only sets how soon
// the first poll comes.
void TriggerLogic::_TutorialRoutine() {
  // One poll every 0.1 s, counted in whole fixed steps (float sums of 0.02 would make it six steps).
  const float dt = eng::time().fixedDeltaTime;
  _time_between_retriggers += dt;
  // Half a step of slack absorbs rounding: with steps of 0.02 the limit is 0.09, so four steps
  // (0.08) wait and the fifth (0.1) polls.
  if (_time_between_retriggers < kTutorialPoll - dt / 2) return;
  _time_between_retriggers = 0.f;
  const bool inside =
      eng::Physics2D::OverlapArea(_bc_top_left, _bc_bottom_right, _alt_behavior_mask) != nullptr;
  IMapNameLogic* display = useAdditionalMapName ? QM2::services.additional_map_name : QM2::services.map_name;
  if (inside) {
    _tutorial_activated = true;
    const bool was = _is_spike;
    _is_spike = !_is_spike;
    if (!was) {
      if (!_appear_QL.empty() && !_Holds(_appear_QL)) return;
      auto it = DB::TRANSLATE_map.find(_tutorial_msg);
      if (it == DB::TRANSLATE_map.end())
        throw std::out_of_range("A tutorial text is not a translation key. Culprit: " + _tutorial_msg);
      std::string text = it->second;
      if (text.find('{') == std::string::npos) {
        // ZOOM_TUT is shown only when its text has a placeholder.
        if (_tutorial_msg == "ZOOM_TUT") return;
      } else {
        text = eng::ReplaceAll(text, "{0}", "\n");
        if (_tutorial_msg == "SPRINT_TUT") _OpenGuidePanelOnce();
      }
      if (display) display->FadeInName(text, {_tut_location.x, _tut_location.y, 0}, false, 10);
    } else if (!_exit_QL.empty() && _Holds(_exit_QL)) {
      if (display) display->FadeOutName();
      eng::engine().pools().Recycle(object());
    }
  } else if (_tutorial_activated) {
    // Fades out once on leaving; the cleared flag keeps later polls outside from repeating it.
    if (display) display->FadeOutName();
    _tutorial_activated = false;
  }
}
