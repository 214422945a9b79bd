#pragma once
// The boot scene's pieces: GameBootUpLogic switches the platform's usage statistics off when it is
// created and loads the main game scene behind the loading scene "LoadScreen"; LoadScreen scales
// its picture to cover the screen; RichTextClickURL opens the link under a tap as a web page.
#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace eng {
class RectTransform;
class RichText;
}  // namespace eng

class GameBootUpLogic : public eng::Component {
 public:
  static constexpr const char* kMainScene = "Main_Game_scene";
  static constexpr const char* kLoadingScene = "LoadScreen";
  void Awake() override { DisableAnalysis(); }
  // Logs the five switches ("Analysis:" + value), then sets them all off.
  static void DisableAnalysis();
  // Shows the loading scene (when the game has one) and loads the main scene once the loading
  // scene has been on screen for a frame.
  static void LoadMainGame();
};

class LoadScreen : public eng::Component {
 public:
  eng::RectTransform* image = nullptr;  // the loading picture
  // Scales the picture by the larger of own height / its height and own width / its width.
  void Start() override;
};

class RichTextClickURL : public eng::Component, public eng::IPointerClickHandler {
 public:
  eng::RichText* text = nullptr;
  void Awake() override;
  void OnPointerClick(eng::PointerEventData& e) override;
};
