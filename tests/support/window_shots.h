#pragma once
// Pictures of the desktop window for tests that check what a room draws: the window opened on the
// engine, frames captured, the colour at a world point, and whether sprites show where they stand
// (the picture at each sprite's middle changes when the sprite is hidden).
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/formats/png_codec.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

namespace qmtest {

// Two screen boxes share some area (touching edges do not count).
inline bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct WindowShots {
  eng::Camera2D* cam = nullptr;
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;

  // Opens the window (once) and captures the frame after `frames` more.
  void Shoot(eng::Engine& e, int width = 1280, int height = 720, int frames = 2) {
    std::string err;
    if (!window) {
      window = eng::Window::Open(e, {.width = width, .height = height}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(e, *window, {.frames = frames, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }
  // A mouse click at a content pixel (origin bottom-left): pressed for one window frame, released
  // for the next.
  void ClickAt(eng::Engine& e, eng::Vec2 at) {
    eng::InputDevices& dev = e.Service<eng::Input>().devices();
    dev.SetPointer(at);
    dev.PressPointer();
    Shoot(e, 1280, 720, 1);
    dev.ReleasePointer();
    Shoot(e, 1280, 720, 1);
  }
  // The left button held down at `from`, the mouse moved by `by` over `steps` window frames and let
  // go there.
  void DragAt(eng::Engine& e, eng::Vec2 from, eng::Vec2 by, int steps) {
    eng::InputDevices& dev = e.Service<eng::Input>().devices();
    dev.SetPointer(from);
    dev.PressPointer();
    Shoot(e, 1280, 720, 1);
    for (int i = 1; i <= steps; ++i) {
      dev.SetPointer(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      Shoot(e, 1280, 720, 1);
    }
    dev.ReleasePointer();
    Shoot(e, 1280, 720, 1);
  }
  // Writes the last capture as a PNG into the test's temporary folder, for a look by eye.
  void Save(const std::string& name) const {
    const std::vector<uint8_t> png = eng::EncodePng(img.width, img.height, img.rgba, false);
    std::ofstream(::testing::TempDir() + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  // The captured colour at a content pixel (origin bottom-left), as 0xRRGGBB.
  uint32_t Rgb(eng::Vec2 px) const {
    const eng::RectInt c = window->contentRect();
    const int x = c.x + static_cast<int>(px.x);
    const int y = img.height - 1 - (c.y + static_cast<int>(px.y));
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
      ADD_FAILURE() << "pixel (" << px.x << ", " << px.y << ") is outside the picture";
      return 0;
    }
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{img.rgba[i]} << 16) | (uint32_t{img.rgba[i + 1]} << 8) | img.rgba[i + 2];
  }
  // The captured colours around a content pixel, every second pixel within r.
  std::vector<uint32_t> Around(eng::Vec2 px, int r) const {
    std::vector<uint32_t> out;
    for (int dy = -r; dy <= r; dy += 2)
      for (int dx = -r; dx <= r; dx += 2)
        out.push_back(Rgb({px.x + static_cast<float>(dx), px.y + static_cast<float>(dy)}));
    return out;
  }
  // Where a world point lands in the window's content, in pixels from its lower left.
  eng::Vec3 Screen(eng::Vec3 p) const { return cam->WorldToScreenPoint(p); }
  bool InsidePicture(eng::Vec3 p, float margin) const {
    const eng::Vec3 s = Screen(p);
    const eng::RectInt c = window->contentRect();
    return s.x > margin && s.y > margin && s.x < static_cast<float>(c.width) - margin &&
           s.y < static_cast<float>(c.height) - margin;
  }
  // The colour captured at a world point.
  eng::Color32 At(eng::Vec3 p) const {
    const eng::Vec3 s = Screen(p);
    const eng::RectInt c = window->contentRect();
    const int px = c.x + static_cast<int>(s.x), py = img.height - 1 - (c.y + static_cast<int>(s.y));
    if (px < 0 || py < 0 || px >= img.width || py >= img.height) {
      ADD_FAILURE() << "(" << p.x << ", " << p.y << ") is outside the picture";
      return {};
    }
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }
  static eng::Vec3 Middle(const eng::SpriteRenderer* s) {
    const eng::Rect r = s->bounds();
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
  }
  // Each sprite changes the picture at its middle: pictured with and then without them all.
  void ExpectDrawn(eng::Engine& e, const std::vector<eng::SpriteRenderer*>& sprites,
                   const std::vector<std::string>& names) {
    Shoot(e);
    std::vector<eng::Color32> shown;
    for (eng::SpriteRenderer* s : sprites) shown.push_back(At(Middle(s)));
    for (eng::SpriteRenderer* s : sprites) s->SetEnabled(false);
    Shoot(e);
    for (size_t i = 0; i < sprites.size(); ++i) {
      const eng::Vec3 p = Middle(sprites[i]);
      const eng::Color32 hidden = At(p);
      EXPECT_FALSE(shown[i].r == hidden.r && shown[i].g == hidden.g && shown[i].b == hidden.b)
          << (i < names.size() ? names[i] : "sprite " + std::to_string(i)) << " at (" << p.x << ", " << p.y
          << ")";
    }
    for (eng::SpriteRenderer* s : sprites) s->SetEnabled(true);
  }
};

}  // namespace qmtest

#endif  // QM_HAVE_WINDOW
