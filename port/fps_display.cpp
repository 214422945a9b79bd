/*
 * Update smooths the frame time, and the drawer held while the component is enabled turns it into
 * a label whose colour and size share one slowness test.
 */
#include "port/fps_display.h"

#include <cstdio>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/ui/immediate_gui.h"

namespace {

// A frame of 0.018 s gives about 55.6 and is slow; 0.0167 s gives about 59.9 and is not.
bool Slow(float delta_time) { return 1.f / delta_time < 58.f; }

}  // namespace

// Each frame closes a tenth of the gap: from 0.016, one frame of 0.036 gives 0.018. The value
// starts at 0, so the first readings come out too fast.
void FPSDisplay::Update() { deltaTime += (eng::time().unscaledDeltaTime - deltaTime) * 0.1f; }

void FPSDisplay::OnEnable() {
  if (!drawer_) drawer_ = eng::engine().Service<eng::ImmediateGui>().AddDrawer([this](eng::ImmediateGui&) { OnGUI(); });
}

void FPSDisplay::OnDisable() {
  if (!drawer_) return;
  if (auto* gui = eng::engine().FindService<eng::ImmediateGui>()) gui->RemoveDrawer(drawer_);
  drawer_ = 0;
}

void FPSDisplay::OnDestroy() { OnDisable(); }

std::string FPSDisplay::Text(float delta_time, float axis) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1f ms [%.0f fps] // %.3f", static_cast<double>(delta_time * 1000.f),
                static_cast<double>(1.f / delta_time), static_cast<double>(axis));
  return buf;
}

eng::Color FPSDisplay::TextColor(float delta_time) {
  return Slow(delta_time) ? eng::Color{1, 0, 0, 1} : eng::Color{0, 1, 1, 1};
}

int FPSDisplay::FontSize(float delta_time, int screen_height) {
  // Multiplying first matters in integer arithmetic, as 5 / 60 alone would be 0. A height of 1080
  // gives 90 when slow and 36 otherwise.
  return Slow(delta_time) ? screen_height * 5 / 60 : screen_height * 2 / 60;
}

void FPSDisplay::OnGUI() {
  eng::ImmediateGui& g = eng::engine().Service<eng::ImmediateGui>();
  const int w = g.screenWidth(), h = g.screenHeight();
  float axis = 0;
  // Either the slot or the adapter in it may be null; the axis then shows as 0.
  if (IControlAdapter* const* c = QM2::services.director_control; c && *c) axis = (*c)->LEFT_RIGHT_AXIS;
  g.Label({0, 0, 0.975f * static_cast<float>(w), 0.975f * static_cast<float>(h)}, Text(deltaTime, axis),
          TextColor(deltaTime), FontSize(deltaTime, h), eng::GuiAnchor::UpperCenter);
}
