#pragma once
// Remapping: an InputMapper listens for the next element the player presses on one controller
// and binds it to an action, replacing one binding or adding one. When the element is already
// bound elsewhere on that controller it reports a conflict and waits for the answer: Cancel
// leaves everything as it was; Replace removes the other bindings of that element and maps the
// new one. Protected bindings are never removed or changed: replacing one is refused (as Cancel),
// and a mapping that would change one does not start.
//
// The RemapScreen is the package's remapping screen without a picture: it opens and closes,
// raises its events and runs one InputMapper.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/maps.h"
#include "engine/input/signal.h"

namespace eng {

class Input;
class InputMapper;

enum class ConflictResponse { Cancel, Replace };

// What the mapper is about to bind.
struct ElementAssignment {
  ControllerType controllerType = ControllerType::Keyboard;
  int controllerId = 0;
  int actionId = 0;
  std::string actionName;
  int elementIdentifierId = 0;
  std::string elementIdentifierName;
  ElementType elementType = ElementType::Button;
  AxisRange axisRange = AxisRange::Full;
  Pole axisContribution = Pole::Positive;
  bool invert = false;
  int elementMapId = 0;  // the binding being replaced; 0 = a new one
};

struct ElementAssignmentConflictInfo {
  ControllerType controllerType = ControllerType::Keyboard;
  int controllerId = 0;
  ControllerMap* controllerMap = nullptr;
  ActionElementMap* elementMap = nullptr;  // valid until the conflict is answered
  int actionId = 0;
  std::string actionName;
  std::string elementIdentifierName;
  bool isProtected = false;
};

struct ConflictFoundEventData {
  InputMapper* inputMapper = nullptr;
  ElementAssignment assignment;
  std::vector<ElementAssignmentConflictInfo> conflicts;
  bool isProtected = false;  // one of the conflicting bindings is protected
  // Answers the conflict (at once or later in the game; the mapper waits).
  std::function<void(ConflictResponse)> responseCallback;
  std::string ToString() const;
};

struct InputMappedEventData {
  InputMapper* inputMapper = nullptr;
  ActionElementMap* actionElementMap = nullptr;  // the new binding
  ControllerMap* controllerMap = nullptr;
};

struct InputMapperStoppedEventData {
  InputMapper* inputMapper = nullptr;
  bool mapped = false;  // false: canceled, refused or stopped from outside
};

class InputMapper {
 public:
  enum class Status { Idle, Listening, ConflictPending };
  struct Context {
    std::string actionName;
    Pole actionRange = Pole::Positive;  // the half of an axis action to bind (buttons: Positive)
    Controller* controller = nullptr;
    // The map that gets the binding; nullptr: the map of the binding replaced, else the
    // controller's first enabled map.
    ControllerMap* controllerMap = nullptr;
    const ActionElementMap* actionElementMapToReplace = nullptr;  // nullptr: add a binding
  };

  explicit InputMapper(Input& input);
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  // Starts listening from the next frame on. False (and logged) when the context is unusable:
  // unknown action, no controller or map, a binding to replace that is not in the map or is
  // protected.
  bool Start(const Context& context);
  void Stop();
  Status status() const { return status_; }
  void RespondToConflict(ConflictResponse response);

  Signal<const InputMappedEventData&> InputMappedEvent;
  Signal<const ConflictFoundEventData&> ConflictFoundEvent;
  Signal<const InputMapperStoppedEventData&> StoppedEvent;

  // Run by the input service at each frame start after the devices advanced.
  void Poll();

 private:
  friend class Input;
  void Offer(const ElementIdentifier& el, float value);
  void Apply();
  void Finish(bool mapped);

  Input& input_;
  Status status_ = Status::Idle;
  Context ctx_;
  int replace_id_ = 0;
  ElementAssignment pending_;
  std::vector<int> pending_conflicts_;  // element-map ids
  bool pending_protected_ = false;
};

class RemapScreen {
 public:
  explicit RemapScreen(Input& input);
  void Open();
  void Close();  // stops a mapping that runs
  bool isOpen() const { return open_; }

  Signal<> ScreenOpenedEvent;
  Signal<> ScreenClosedEvent;
  Signal<const InputMappedEventData&> InputMappedEvent;
  Signal<const ConflictFoundEventData&> ConflictFoundEvent;

  // The screen's "press the new key" step for one binding; false when the screen is closed or
  // the mapper refuses the context.
  bool BeginRemap(Controller& controller, std::string_view action, Pole pole = Pole::Positive,
                  const ActionElementMap* replacing = nullptr);
  InputMapper& mapper() { return mapper_; }
  // The screen's texts for the game's language (a data text chosen by the game).
  const std::string& languageData() const { return language_data_; }
  void SetLanguageData(std::string text) { language_data_ = std::move(text); }

 private:
  InputMapper mapper_;
  bool open_ = false;
  std::string language_data_;
};

}  // namespace eng
