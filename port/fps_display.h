#pragma once
// The frame-time display: the smoothed frame time, the frame rate and the horizontal axis of the
// input snapshot, drawn by the immediate-mode GUI (red and large below 58 frames a second).
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class FPSDisplay : public eng::Component {
 public:
  float deltaTime = 0;  // smoothed frame time in seconds

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // One GUI pass: the label over the screen.
  void OnGUI();

  // The label's text, colour and font size for a smoothed frame time, an axis value and a screen height.
  static std::string Text(float delta_time, float axis);
  static eng::Color TextColor(float delta_time);
  static int FontSize(float delta_time, int screen_height);

  std::string TypeName() const override { return "FPSDisplay"; }

 private:
  int drawer_ = 0;
};
