#pragma once
// The album's full-screen photo: ShowImage loads a photo file and shows it at the screen's size over
// the menu until confirm, cancel (the input snapshot, or the engine's UI cancel) or the close button
// closes it one frame later with sound 123; while it is shown the pause menu takes no input.
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
class Texture2D;
}  // namespace eng

class PhotoViewer : public eng::Component {
 public:
  enum class ViewMode { PhotoView = 0, GuideView = 1 };
  ViewMode mode = ViewMode::PhotoView;
  // A photo is shown.
  bool isActive = false;
  // The picture it is shown on (made when created; the scene places it).
  eng::SpriteRenderer* image = nullptr;
  std::shared_ptr<eng::Texture2D> currentTexture;
  // The file shown last.
  std::string shown_path;

  void Awake() override;
  // Shows the photo at `filePath` (relative to the persistent folder, or a full path).
  void ShowImage(const std::string& filePath);
  // Loads the photo; a missing file logs "File is not exist" and loads nothing.
  void SetTexture(const std::string& filePath);
  // The close button: restarts the close.
  void ButtonEvents_Close();
  void ChangeViewMode(ViewMode newMode) { mode = newMode; }
  // A close is under way (it hides the photo the next frame).
  bool Closing() const { return close_frames_ >= 0; }
  void Update() override;

 private:
  void _Hide();
  int close_frames_ = -1;
};
