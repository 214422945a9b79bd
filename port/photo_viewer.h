#pragma once
// The album's full-screen photo: ShowImage loads a photo file and shows it over the menu until the
// cancel button closes it; while it is shown the pause menu takes no input.
#include <string>

#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class PhotoViewer : public eng::Component {
 public:
  // A photo is shown.
  bool isActive = false;
  // The picture it is shown on (made when created; the scene places it).
  eng::SpriteRenderer* image = nullptr;
  // The file shown last.
  std::string shown_path;

  void Awake() override;
  // Loads the photo at the full path and shows it; a file that cannot be read is logged and
  // nothing is shown.
  void ShowImage(const std::string& file_path);
  void Hide();
  // Cancel closes the photo.
  void Update() override;
};
