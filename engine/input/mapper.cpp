/*
 * Runs one remapping session at a time: Start validates the request and listens, Poll picks the
 * first element that went down, and Offer turns it into a pending assignment. Without conflicts
 * Apply writes the binding at once; otherwise the session waits until RespondToConflict replaces
 * or cancels. Status moves from Idle to Listening, possibly to ConflictPending, and back to Idle
 * before the closing events are raised. RemapScreen owns a mapper, lets it start only while the
 * screen is open, and forwards its mapped and conflict events.
 */
#include "engine/input/mapper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng {

namespace {
// Opposite halves do not overlap, so two actions can share one stick axis, one on Positive and one
// on Negative. Full collides with either half.
bool RangesOverlap(AxisRange a, AxisRange b) {
  return a == AxisRange::Full || b == AxisRange::Full || a == b;
}

void Refuse(const std::string& why, std::string_view culprit) {
  Log::Warning("Remapping refused: " + why + " Culprit: " + std::string(culprit), "input");
}
}  // namespace

// Gives, for example, "Jump: space conflicts with Fire: space (protected)", with further conflicts
// separated by commas.
std::string ConflictFoundEventData::ToString() const {
  std::string s = assignment.actionName + ": " + assignment.elementIdentifierName + " conflicts with";
  for (size_t i = 0; i < conflicts.size(); ++i) {
    s += i ? ", " : " ";
    s += conflicts[i].actionName + ": " + conflicts[i].elementIdentifierName;
    if (conflicts[i].isProtected) s += " (protected)";
  }
  return s;
}

// ================= InputMapper =================

InputMapper::InputMapper(Input& input) : input_(input) { input_.mappers_.push_back(this); }

// Input keeps a raw pointer to the mapper, so it must be taken out here. Input has to outlive the
// mapper, and no StoppedEvent is raised on destruction.
InputMapper::~InputMapper() {
  auto& v = input_.mappers_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool InputMapper::Start(const Context& context) {
  // A running session ends first, with its StoppedEvent, even if the new request is then refused.
  Stop();
  const InputAction* action = input_.FindAction(context.actionName);
  if (!action) {
    Refuse("unknown input action.", context.actionName);
    return false;
  }
  Controller* c = context.controller;
  if (!c) {
    Refuse("no controller given.", context.actionName);
    return false;
  }
  std::vector<ControllerMap*> maps = c->maps();
  ControllerMap* map = context.controllerMap;
  if (map && std::find(maps.begin(), maps.end(), map) == maps.end()) {
    Refuse("the map does not belong to the controller.", c->name());
    return false;
  }
  int replace_id = 0;
  if (const ActionElementMap* r = context.actionElementMapToReplace) {
    // The binding is looked up in the controller's own maps before its fields are read. Its holder
    // becomes the target map, even a disabled one, and must agree with a map given by the caller.
    ControllerMap* holder = nullptr;
    for (ControllerMap* m : maps)
      if (m->ContainsElementMap(r)) holder = m;
    if (!holder || (map && map != holder)) {
      Refuse("the binding to replace is not in the controller's map.", context.actionName);
      return false;
    }
    if (r->isProtected) {
      Refuse("the binding is protected.", r->ToString());
      return false;
    }
    map = holder;
    replace_id = r->id;
  } else if (!map) {
    // With neither a map nor a binding given, the first enabled map in the controller's order
    // receives the new binding.
    for (ControllerMap* m : maps)
      if (m->enabled) {
        map = m;
        break;
      }
    if (!map) {
      Refuse("the controller has no enabled map.", c->name());
      return false;
    }
  }
  // Session state is written only after all checks have passed. A replace_id_ of 0 means that a
  // binding is added rather than overwritten.
  ctx_ = context;
  ctx_.controllerMap = map;
  ctx_.actionElementMapToReplace = nullptr;  // kept by id: the pointer may not outlive the map
  ctx_.actionName = action->name;
  replace_id_ = replace_id;
  pending_conflicts_.clear();
  pending_protected_ = false;
  status_ = Status::Listening;
  return true;
}

void InputMapper::Stop() {
  if (status_ != Status::Idle) Finish(false);
}

void InputMapper::Poll() {
  if (status_ != Status::Listening) return;
  Controller* c = ctx_.controller;
  // A disconnected or disabled controller does not end the session; listening resumes when it is
  // back.
  if (!c->isConnected() || !c->enabled()) return;
  for (const ElementIdentifier& el : c->elementIdentifiers()) {
    // Axes count only on joysticks, so moving the mouse cannot be taken as the chosen input.
    if (el.type == ElementType::Axis && c->type() != ControllerType::Joystick) continue;
    if (c->GetElementDown(el)) {
      Offer(el, c->GetElementValue(el));
      // One element is offered per poll. Offer may already have ended the session or left it
      // waiting for an answer, so the scan must not go on.
      return;
    }
  }
}

void InputMapper::Offer(const ElementIdentifier& el, float value) {
  const InputAction& action = input_.GetAction(ctx_.actionName);
  ElementAssignment as;
  as.controllerType = ctx_.controller->type();
  as.controllerId = ctx_.controller->id();
  as.actionId = action.id;
  as.actionName = action.name;
  as.elementIdentifierId = el.id;
  as.elementIdentifierName = el.name;
  as.elementType = el.type;
  as.elementMapId = replace_id_;
  if (el.type == ElementType::Axis) {
    if (action.type == InputActionType::Axis) {
      // The whole axis; the direction pushed becomes the half that was asked for.
      as.axisRange = AxisRange::Full;
      as.axisContribution = Pole::Positive;
      // If the positive half was asked for and the stick reads -0.8, invert becomes true, so that
      // push drives the action positively. Asking for the negative half and reading 0.8 inverts as
      // well.
      as.invert = ctx_.actionRange == Pole::Positive ? value < 0 : value > 0;
    } else {
      // A button action takes only the half that was pushed, leaving the other half free for
      // another binding.
      as.axisRange = value >= 0 ? AxisRange::Positive : AxisRange::Negative;
    }
  } else {
    as.axisContribution = action.type == InputActionType::Axis ? ctx_.actionRange : Pole::Positive;
  }
  pending_ = as;

  std::vector<ElementAssignmentConflictInfo> conflicts;
  for (ControllerMap* m : ctx_.controller->maps()) {
    // Disabled maps are ignored, except the one about to receive the binding.
    if (!m->enabled && m != ctx_.controllerMap) continue;
    for (auto& b : m->AllMaps()) {
      // The binding being replaced cannot conflict with itself, so pressing its current element
      // again is accepted.
      if (b->id == replace_id_ || b->elementIdentifierId != el.id) continue;
      if (el.type == ElementType::Axis && !RangesOverlap(b->axisRange, as.axisRange)) continue;
      ElementAssignmentConflictInfo ci;
      ci.controllerType = as.controllerType;
      ci.controllerId = as.controllerId;
      ci.controllerMap = m;
      ci.elementMap = b.get();
      ci.actionId = b->actionId;
      ci.actionName = b->actionName;
      ci.elementIdentifierName = b->elementIdentifierName;
      ci.isProtected = b->isProtected;
      conflicts.push_back(ci);
    }
  }
  if (conflicts.empty()) {
    Apply();
    return;
  }
  pending_conflicts_.clear();
  pending_protected_ = false;
  for (auto& ci : conflicts) {
    pending_conflicts_.push_back(ci.elementMap->id);
    pending_protected_ = pending_protected_ || ci.isProtected;
  }
  // The status and pending ids must be set before the event, because a listener may call
  // responseCallback from inside it. The callback captures this mapper and must not be used after
  // it is destroyed.
  status_ = Status::ConflictPending;
  ConflictFoundEventData d;
  d.inputMapper = this;
  d.assignment = as;
  d.conflicts = std::move(conflicts);
  d.isProtected = pending_protected_;
  d.responseCallback = [this](ConflictResponse r) { RespondToConflict(r); };
  ConflictFoundEvent.Invoke(d);
}

void InputMapper::RespondToConflict(ConflictResponse response) {
  if (status_ != Status::ConflictPending) return;
  // Replace is all or nothing: one protected binding among the conflicts turns the answer into a
  // cancel, and nothing is deleted.
  if (response == ConflictResponse::Replace && pending_protected_) {
    Refuse("a protected binding cannot be replaced.", pending_.elementIdentifierName);
    response = ConflictResponse::Cancel;
  }
  if (response == ConflictResponse::Cancel) {
    Finish(false);
    return;
  }
  for (int id : pending_conflicts_)
    for (ControllerMap* m : ctx_.controller->maps()) m->DeleteElementMap(id);
  pending_conflicts_.clear();
  Apply();
}

void InputMapper::Apply() {
  ControllerMap* map = ctx_.controllerMap;
  ActionElementMap* target = nullptr;
  if (replace_id_) {
    // Looked up by id because the binding may have been removed since Start. Overwriting it in
    // place keeps its id.
    target = map->GetElementMap(replace_id_);
    if (!target) {
      Refuse("the binding to replace is gone.", pending_.actionName);
      Finish(false);
      return;
    }
  } else {
    target = &map->AddElementMap(ActionElementMap{});
  }
  const InputAction& action = input_.GetAction(pending_.actionName);
  target->actionId = action.id;
  target->actionName = action.name;
  target->elementType = pending_.elementType;
  target->elementIdentifierId = pending_.elementIdentifierId;
  target->elementIdentifierName = pending_.elementIdentifierName;
  target->axisRange = pending_.axisRange;
  target->axisContribution = pending_.axisContribution;
  target->invert = pending_.invert;
  target->enabled = true;
  if (action.type == InputActionType::Axis)
    target->actionDescriptiveName = target->axisContribution == Pole::Positive
                                        ? action.positiveDescriptiveName
                                        : action.negativeDescriptiveName;
  else
    target->actionDescriptiveName = action.descriptiveName;
  status_ = Status::Idle;
  // Listeners get the finished binding first, then the stop notice with mapped set to true.
  InputMappedEvent.Invoke(InputMappedEventData{this, target, map});
  StoppedEvent.Invoke(InputMapperStoppedEventData{this, true});
}

void InputMapper::Finish(bool mapped) {
  // Going Idle before the event lets a listener call Stop or Start without ending the same session
  // twice.
  status_ = Status::Idle;
  pending_conflicts_.clear();
  StoppedEvent.Invoke(InputMapperStoppedEventData{this, mapped});
}

// ================= RemapScreen =================

RemapScreen::RemapScreen(Input& input) : mapper_(input) {
  mapper_.InputMappedEvent.Add([this](const InputMappedEventData& d) { InputMappedEvent.Invoke(d); });
  mapper_.ConflictFoundEvent.Add([this](const ConflictFoundEventData& d) { ConflictFoundEvent.Invoke(d); });
}

void RemapScreen::Open() {
  if (open_) return;
  open_ = true;
  ScreenOpenedEvent.Invoke();
}

void RemapScreen::Close() {
  if (!open_) return;
  // Stopping first means that the mapper's StoppedEvent arrives while the screen still counts as
  // open, and before ScreenClosedEvent.
  mapper_.Stop();
  open_ = false;
  ScreenClosedEvent.Invoke();
}

bool RemapScreen::BeginRemap(Controller& controller, std::string_view action, Pole pole,
                             const ActionElementMap* replacing) {
  if (!open_) {
    Refuse("the remapping screen is closed.", action);
    return false;
  }
  // No map is set here, so Start chooses it: the one holding the replaced binding, or else the
  // first enabled one.
  InputMapper::Context ctx;
  ctx.actionName = std::string(action);
  ctx.actionRange = pole;
  ctx.controller = &controller;
  ctx.actionElementMapToReplace = replacing;
  return mapper_.Start(ctx);
}

}  // namespace eng
