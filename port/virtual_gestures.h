#pragma once
// The touch pieces that feed the on-screen controller: the full-screen area that drives the
// floating move stick, the sprint swipe area, the slide-to-combo component and the grab trigger.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "port/virtual_button.h"

class VirtualStick;
class VirtualController;
namespace eng {
class Collider2D;
}

// The full-screen touch area: a finger on the left half drives the floating move stick.
class FullScreenClickHandler : public eng::Component {
 public:
  VirtualStick* vcStick = nullptr;
  VirtualController* vc = nullptr;
  bool isDragStick = false;
  int fingerId = -2;
  bool hasEventData = false;

  static inline FullScreenClickHandler* instance = nullptr;  // the director's fullScreenClickHandler
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnPointerDown(int pointerId, eng::Vec2 at);
  void OnPointerUp(int pointerId, eng::Vec2 at);
  // Hands the driving finger's moves to the stick; `touches`: the current touches.
  void Update() override;
  bool Ignored() const;
};

// The sprint swipe: a horizontal move of at least dragRangeThreshold pixels raises its button.
class SprintGestureCapture : public eng::Component {
 public:
  VirtualButton* virtualButton = nullptr;
  float dragRangeThreshold = 1.f;
  bool toLeft = false;
  bool dragDetected = false;
  int pressDuration = 0;
  bool tapToStartSprint = false;
  bool terminateSprint = false;
  eng::Vec2 initPosition{};

  void OnPointerDown(eng::Vec2 at);
  void OnDrag(eng::Vec2 at);
  void OnPointerUp(eng::Vec2 at);
  void Update() override;
};

// Press a main button and slide onto one of its sub-buttons: one combination per press.
class SlideToTriggerManager : public eng::Component {
 public:
  struct SubButtonConfig {
    VirtualButton* button = nullptr;
    int funcId = 0;
  };
  struct MainButtonConfig {
    VirtualButton* mainButton = nullptr;
    std::vector<SubButtonConfig> subButtons;
  };
  std::vector<MainButtonConfig> mainButtonConfigs;
  VirtualButton* currentlyPressedMainButton = nullptr;
  VirtualButton* _targetButton = nullptr;
  bool isLongPressReached = false;
  std::map<int, std::function<void()>> _dicFunc;
  // The buttons under a screen point, in raycast order (the scene's UI raycast).
  std::function<std::vector<VirtualButton*>(eng::Vec2)> raycast;
  // Object names of the buttons for the log lines.
  std::function<std::string(VirtualButton*)> nameOf;

  void Start() override;
  void Update() override;
  void OnTouchBegan(eng::Vec2 touchPos);
  void OnTouchMoved(eng::Vec2 touchPos);
  void OnTouchEnded();
  bool IsPointerOverButton(eng::Vec2 touchPos, VirtualButton* button) const {
    return GetButtonUnderTouch(touchPos) == button;
  }
  VirtualButton* GetButtonUnderTouch(eng::Vec2 touchPos) const;
};

// A trigger area that raises the CONFIRM button's Grab icon while something grabbable is in reach.
class GrabTrigger : public eng::Component {
 public:
  struct ContactInfo {
    int index = 0;
    eng::ObjectId instanceID{};
    eng::Collider2D* collider = nullptr;
  };
  int contactIndex = 0;
  // Entries of objects that left are empty (null) until the list is emptied.
  std::vector<std::unique_ptr<ContactInfo>> contactList;

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void OnDisable() override;
  eng::Collider2D* GetFirstGrabObject() const;
};
