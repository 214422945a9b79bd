#pragma once
// The minimal boot-scene loader: its label blinks until, after 3 s or when the space key is
// released, it shows "Loading..." and loads the main scene.
#include "engine/core/object.h"

namespace eng {
class RichText;
}

class SceneLoader : public eng::Component {
 public:
  static constexpr const char* kMainScene = "Main_Game_scene";

  eng::RichText* text_field = nullptr;  // the label (scene data)
  float _wait_time = 0.f;               // seconds since the scene started

  void Update() override;
  // Shows "Loading..." and loads the main scene.
  void LoadNewScene();
};
