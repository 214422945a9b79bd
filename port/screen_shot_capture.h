#pragma once
// The HUD's camera button: SaveScreenShot photographs the game view into the current save slot's
// album (the photo at the screen's pixel size with the aspect bars black, and a 122 x 70
// thumbnail), then a white flash fades out over 0.2 s of real time. Before the guide's item-menu
// lesson the button only answers with a toast; the first photo moves the guide on.
#include <string>

#include "engine/core/object.h"

namespace eng {
class Button;
class Camera2D;
class Engine;
class Image;
}  // namespace eng

class ScreenShotCapture : public eng::Component {
 public:
  static inline int thumbnailWidth = 122;
  static inline int thumbnailHeight = 70;
  // The camera photographed (the main camera when none is set).
  eng::Camera2D* renderCam = nullptr;
  float flashDuration = 0.2f;
  // Full-screen white picture, alpha 0 while idle.
  eng::Image* captureFlash = nullptr;
  // The camera button (shown in the rooms of a game, not on the title, while the game is paused,
  // while the item menu is open or while a scene of the director's shows its speech bubbles and
  // questions, or a line's bubble said beside play; it fades under the screen's fader and haze);
  // the keyboard's photo key (the action
  // "Photo") presses it while it is shown.
  eng::Button* cameraButton = nullptr;
  // The button's caption: the text of kCaptionKey in the game's language sheet (kDefaultCaption
  // until the sheets are read).
  static constexpr const char* kCaptionKey = "CAMERA_BUTTON";
  static constexpr const char* kDefaultCaption = "拍照";
  static std::string Caption();

  // The HUD's camera button beside the pad's START and SELECT, with the flash over the whole
  // screen; the button's click takes the photo.
  static ScreenShotCapture* BuildCameraButton(eng::Engine& e);

  // The camera button.
  void SaveScreenShot();
  // One photo of the view into a PNG file of width x height (relative path).
  void TakeScreenShot(const std::string& path, int width, int height);
  void TakeThumbnail(const std::string& path, int width, int height);
  // A flash is running (from the press until it has faded).
  bool FlashRunning() const { return flash_state_ != Flash::Idle; }

  void Update() override;
  void OnDisable() override;

 private:
  enum class Flash { Idle, Waiting, Fading };
  eng::Camera2D* Camera() const;
  // Shows, hides and fades the camera button for what the screen shows now.
  bool _ShowCameraButton();
  bool _MapShown(const std::string& room);
  eng::Ref<eng::Component> map_;
  std::string map_looked_up_in_;
  std::string caption_;
  std::string caption_language_;
  void SetFlashAlpha(float a);
  Flash flash_state_ = Flash::Idle;
  double flash_start_ = 0;
};
