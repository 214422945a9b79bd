#pragma once
// The desktop window back end (SDL2 with OpenGL): draws what the engine holds, feeds the
// window's keyboard, mouse, touches and game pads into the engine's raw device state and captures
// frames. Game code does not see it: the app opens a window, then runs frames through it.
//
//   std::string err;
//   auto win = eng::Window::Open(engine, {}, &err);   // nullptr + err without a display
//   eng::RunWindowFrames(engine, *win, {.frames = 60, .screenshot = "room.png"}, &err);
//
// Drawing: the main camera's view (position, turn, zoom) over 16:9 content centred in the window;
// every drawing renderer in the render system's draw order (tile-map chunks with their flips and
// quarter turns, sprites with colour and flips); lit materials tinted by the ambient colour and
// the lights. Missing art is drawn from placeholder pictures (placeholder_art.h). The engine's
// Screen takes the content size. F3 switches the debug overlay (collider outlines by layer colour,
// trigger areas, the game camera's view, frame time). While no player is shown (no active object
// tagged "Player" or "player_injured" with a drawing renderer), the arrow keys move a free camera (Shift:
// faster); it moves the drawn view only, never the game's camera. When a room's tiles are built out of the
// game camera's sight meanwhile, the free camera starts at the middle of the room.
//
// One window at a time; it must be closed (destroyed) before its engine is replaced.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/formats/png_codec.h"
#include "engine/input/keys.h"
#include "engine/window/icon_art.h"
#include "engine/window/overlay.h"
#include "engine/window/scene_draw.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class Engine;
class Camera2D;
class RenderTexture;
class InputDevices;
class GlRenderer;
class RealFonts;

struct WindowSettings {
  std::string title = "Quillmere";
  int width = 1280;  // window size in pixels; the content is the largest 16:9 area inside it
  int height = 720;
  bool vsync = true;
};

class Window {
 public:
  // Opens the window with an OpenGL context. Without a display, or when OpenGL cannot be set up,
  // answers nullptr and a message in `error`.
  static std::unique_ptr<Window> Open(Engine& e, const WindowSettings& s = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // ---- events ----
  // Handles the events that arrived since the last call. Keys, pointer, wheel, touches and pads go
  // to the engine's InputDevices (the next frame start shows them), typed text to the event system
  // (EventSystem::SubmitText: the focused text field takes it); closing the window calls
  // Engine::Quit. F3 switches the overlay and is not passed on.
  void PumpEvents();
  bool closed() const { return closed_; }

  // ---- free camera ----
  // True while no player is shown: then the arrow keys move the free camera.
  bool freeCameraActive() const;
  // Moves the free camera by the held arrow keys over dt seconds.
  void UpdateFreeCamera(float dt);
  Vec2 freeCameraOffset() const { return free_offset_; }
  void SetFreeCameraOffset(Vec2 o) { free_offset_ = o; }
  // World units per second at zoom 1 (Shift triples it).
  static constexpr float kFreeCameraSpeed = 12.f;

  // ---- drawing ----
  // Draws the engine's current state (call after Engine::Step); CaptureFrame reads it.
  void Render();
  // Shows the last drawn frame.
  void Present();
  // Draws one camera's view into a render target (RenderSystem's camera renderer while open).
  void RenderCamera(Camera2D& cam, RenderTexture& target);

  // The last drawn frame, the whole window, rows from the top (an empty image before any Render).
  RgbaImage CaptureFrame();
  // Writes CaptureFrame() as a PNG file; false with a message when it cannot be written.
  bool CaptureScreenshot(const std::string& path, std::string* error = nullptr);

  bool debugOverlay() const { return overlay_on_; }
  void SetDebugOverlay(bool on) { overlay_on_ = on; }
  // Frame time shown by the overlay.
  void SetFrameTime(float seconds) { frame_seconds_ = seconds; }

  // Extra drawing over the scene in content pixels (origin bottom-left), after the scene and before
  // the debug overlay: the hook the UI toolkit's canvases draw through.
  using OverlayDrawer = std::function<void(OverlayCanvas&)>;
  int AddOverlayDrawer(OverlayDrawer f);
  void RemoveOverlayDrawer(int id);

  // Drawable size in pixels and the 16:9 content area inside it (from the bottom-left).
  int width() const { return width_; }
  int height() const { return height_; }
  RectInt contentRect() const { return content_; }

  // Quads and placeholder pictures (for inspection).
  SceneDraw& sceneDraw() { return scene_; }
  // The installed fonts texts are drawn and measured with while the window is open (nullptr when
  // FreeType or fontconfig could not start: then the built-in font draws them).
  RealFonts* realFonts() { return fonts_.get(); }

 private:
  Window(Engine& e);
  void UpdateSize();
  InputDevices& Devices();
  Vec2 ToContent(float window_x, float window_y) const;
  void HandleEvent(const SDL_Event& ev);
  void ReleaseAll();
  void FrameRoom(Camera2D& cam);

  Engine& engine_;
  SDL_Window* sdl_window_ = nullptr;
  void* gl_context_ = nullptr;
  std::unique_ptr<GlRenderer> gl_;
  std::shared_ptr<RealFonts> fonts_;
  // The icons of buttons and inline text sprites (engine/icon_art.json), read at the first frame.
  placeholder::IconArt icons_;
  bool icons_loaded_ = false;
  SceneDraw scene_;
  std::vector<DrawQuad> quads_;
  std::vector<std::shared_ptr<Texture2D>> live_, camera_live_;
  int width_ = 0, height_ = 0, win_w_ = 0, win_h_ = 0;
  RectInt content_;
  bool closed_ = false;
  bool overlay_on_ = false;
  bool rendered_ = false;
  float frame_seconds_ = 0;
  Vec2 free_offset_{};
  uint64_t room_builds_ = 0;  // tile-map builds seen by FrameRoom
  std::set<Key> held_keys_;
  std::set<int> held_buttons_;
  std::map<int, int> pad_slots_;      // SDL instance id -> pad slot
  std::map<int, void*> controllers_;  // SDL instance id -> SDL_GameController*
  std::map<int64_t, int> fingers_;    // SDL finger id -> touch id
  int next_finger_ = 0;
  std::map<int, OverlayDrawer> drawers_;
  int next_drawer_ = 1;
};

struct WindowRunOptions {
  int frames = -1;         // frames to run; -1: until the window closes or the game quits
  std::string screenshot;  // with frames >= 0: the last frame is written to this PNG file
  // Every step gets the fixed delta also without a frame count (timed input counts frames, so
  // its run must not depend on how fast the window draws); the loop still holds the target rate.
  bool fixed_delta = false;
};

// The frame loop in the window: events, free camera, Engine::Step, drawing, presenting. With a
// frame count (or fixed_delta) every step gets the fixed delta of 1/60 s (deterministic runs);
// otherwise the measured frame time (the engine caps it). Without a frame count the loop holds the
// screen's target frame rate. False with a message when the screenshot could not be written (also
// when the game quit before the last frame).
bool RunWindowFrames(Engine& e, Window& w, const WindowRunOptions& o, std::string* error = nullptr);

}  // namespace eng
