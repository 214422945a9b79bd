#pragma once
// What the game camera (effects/) reads of the fishing lure and tells the cooking board (town/):
// each registers itself here when it is created and leaves when it is destroyed.
class ICameraFishLure {
 public:
  virtual ~ICameraFishLure() = default;
  // From the cast until the lure's fade begins.
  virtual bool LureIsFishing() const = 0;
};

class ICameraCooking {
 public:
  virtual ~ICameraCooking() = default;
  // The zoom button was used during cooking: the zoom before cooking is not restored.
  virtual void ClearRestoreZoomAfterCooking() = 0;
};

struct CameraWatch {
  static inline ICameraFishLure* fish_lure = nullptr;  // FishLureLogic (the player's lure)
  static inline ICameraCooking* cooking = nullptr;     // CookingInterfaceLogic
};
