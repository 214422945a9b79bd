/*
 * Runs the engine in a desktop window: SDL events become engine input, and the scene, UI and
 * overlays become an OpenGL picture. In each pass of the loop, RunWindowFrames pumps events, moves
 * the free camera, steps the engine, renders and presents. Render draws into an off-screen frame
 * target first and then copies it to the window, which is what lets a screenshot read the frame
 * back. Window sizes, drawable sizes and the centred 16:9 content rectangle are kept apart, and
 * the engine's screen and pointer positions use the content rectangle. GL work needs this window's
 * context current, so the drawing and reading methods make it so first.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/tilemap.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "engine/window/gl_renderer.h"
#include "engine/window/real_fonts.h"
#include "engine/window/sdl_input.h"

namespace eng {

namespace {

// Allows one window per process, since closing a window shuts down SDL as a whole. Set once Open
// can no longer fail and cleared by the destructor.
bool g_open = false;

// Separate targets: a camera drawn into a texture must not paint over the frame that CaptureFrame
// may still read.
constexpr int kFrameTarget = 0;
constexpr int kCameraTarget = 1;

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// The largest 16:9 rectangle centred in w x h.
RectInt Content16x9(int w, int h) {
  // Tries the full width first and falls back to the full height. 1920 x 1200 gives 1920 x 1080
  // with bars of 60 above and below; 1000 x 500 would need a height of 562, so it becomes 888 x
  // 500 with 56 at each side.
  int cw = w, ch = w * 9 / 16;
  if (ch > h) ch = h, cw = h * 16 / 9;
  // A window one pixel wide would give a height of 0; at least 1 keeps the rectangle from being
  // empty.
  cw = std::max(1, cw), ch = std::max(1, ch);
  return RectInt{(w - cw) / 2, (h - ch) / 2, cw, ch};
}

}  // namespace

Window::Window(Engine& e) : engine_(e), scene_(e) {}

// Builds the window step by step and returns null with a reason in `error` (which may be null) if
// a needed step fails. Each failure undoes the earlier steps itself and leaves sdl_window_ null,
// so that the destructor of the half-built object does nothing. Pads and installed fonts are
// optional and do not stop it.
std::unique_ptr<Window> Window::Open(Engine& e, const WindowSettings& s, std::string* error) {
  std::string scratch;
  std::string& err = error ? *error : scratch;
  if (g_open) {
    err = "a window is already open";
    return nullptr;
  }
#ifdef __linux__
  // SDL would fall back to drawing off screen; a person wants to be told there is no display.
  auto unset = [](const char* v) {
    // A variable that is set but empty counts as unset.
    const char* s = std::getenv(v);
    return !s || !*s;
  };
  // Naming a driver in SDL_VIDEODRIVER skips this test, so an off-screen driver can still be
  // chosen on purpose.
  if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    err = "no display (DISPLAY is not set)";
    return nullptr;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err = std::string("no display: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // Pads are welcome but not needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // No depth buffer is asked for: the quads arrive in draw order, and later ones simply cover
  // earlier ones.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  std::unique_ptr<Window> w(new Window(e));
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why UpdateSize asks for both sizes.
  w->sdl_window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(16, s.width), std::max(16, s.height),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->sdl_window_) {
    err = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  w->gl_context_ = SDL_GL_CreateContext(w->sdl_window_);
  if (!w->gl_context_) {
    err = std::string("cannot create an OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(w->sdl_window_);
    // Without this the destructor of `w` would destroy the window and quit SDL a second time.
    w->sdl_window_ = nullptr;
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->sdl_window_, w->gl_context_);
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  SDL_StartTextInput();  // typed text arrives as text events (the focused field takes it)
  w->gl_ = std::make_unique<GlRenderer>();
  if (!w->gl_->Init(&GetProc, &err)) {
    // The renderer goes while its context still exists; the context and the window follow in that
    // order.
    w->gl_.reset();
    SDL_GL_DeleteContext(w->gl_context_);
    SDL_DestroyWindow(w->sdl_window_);
    w->gl_context_ = nullptr;
    w->sdl_window_ = nullptr;
    SDL_Quit();
    return nullptr;
  }
  g_open = true;
  // Texts are measured and drawn with the installed fonts while the window is open.
  std::string font_error;
  w->fonts_ = RealFonts::Create(&font_error);
  if (w->fonts_) {
    if (auto* fonts = e.FindService<Fonts>()) w->fonts_->SetDefaultFont(fonts->defaultFont());
    e.Service<UISystem>().SetFontMetrics(w->fonts_);
  } else {
    Log::Warning("Texts use the built-in font: " + font_error, "window fonts");
  }
  w->UpdateSize();
  // The callback holds a plain pointer. It stays valid when the unique_ptr is moved, because the
  // object itself does not move, and the destructor takes the callback out again.
  Window* raw = w.get();
  e.Service<RenderSystem>().SetCameraRenderer(
      [raw](Camera2D& cam, RenderTexture& t) { raw->RenderCamera(cam, t); });
  return w;
}

// Undoes Open in reverse. A window whose opening failed has a null sdl_window_ and leaves at once,
// without touching SDL or g_open.
Window::~Window() {
  if (!sdl_window_) return;
  // The engine may be gone before the window, or another may have taken its place. Only the
  // address is compared, so engine_ is not used unless it is still the living one.
  if (Engine::Exists() && &Engine::Get() == &engine_) {
    if (auto* rs = engine_.FindService<RenderSystem>()) rs->SetCameraRenderer(nullptr);
    // Headless again: the fixed metrics.
    if (auto* ui = engine_.FindService<UISystem>(); ui && fonts_ && &ui->fontMetrics() == fonts_.get())
      ui->SetFontMetrics(nullptr);
  }
  // Pads are closed before SDL_Quit ends the library they belong to.
  for (auto& [_, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  SDL_GL_MakeCurrent(sdl_window_, gl_context_);
  // GL objects can be freed only while their context exists and is current, hence after
  // MakeCurrent and before the context is deleted.
  gl_.reset();
  SDL_GL_DeleteContext(gl_context_);
  SDL_DestroyWindow(sdl_window_);
  SDL_Quit();
  g_open = false;
}

// Reads the sizes afresh from SDL and passes the content size on to the engine's screen. It runs
// at opening, on resize events and at the start of each Render, so a frame does not depend on a
// resize event having arrived.
void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(sdl_window_, &width_, &height_);
  SDL_GetWindowSize(sdl_window_, &win_w_, &win_h_);
  width_ = std::max(1, width_), height_ = std::max(1, height_);
  content_ = Content16x9(width_, height_);
  Screen& sc = engine_.screen();
  // SetSize is called only on a real change, since this method runs every frame.
  if (sc.width != content_.width || sc.height != content_.height) sc.SetSize(content_.width, content_.height);
  sc.fullScreen = false;
}

InputDevices& Window::Devices() { return engine_.Service<Input>().devices(); }

// For a window of 800 x 600 points with a 1600 x 1200 drawable, the content is 1600 x 900 starting
// at y 150. The point (400, 300) becomes pixel (800, 600) and then content (800, 450), its middle.
// Points on the bars are not clamped: they come out negative or beyond the content size.
Vec2 Window::ToContent(float x, float y) const {
  // Window points -> drawable pixels -> content pixels with y up.
  const float sx = win_w_ > 0 ? static_cast<float>(width_) / static_cast<float>(win_w_) : 1.f;
  const float sy = win_h_ > 0 ? static_cast<float>(height_) / static_cast<float>(win_h_) : 1.f;
  const float px = x * sx, py = static_cast<float>(height_) - y * sy;
  return {px - static_cast<float>(content_.x), py - static_cast<float>(content_.y)};
}

// Releases only what this window reported as pressed. Emptying the sets also makes a late key-up
// or button-up from SDL find nothing, so no release is sent twice.
void Window::ReleaseAll() {
  if (held_keys_.empty() && held_buttons_.empty()) return;
  InputDevices& d = Devices();
  for (Key k : held_keys_) d.ReleaseKey(k);
  for (int b : held_buttons_) d.ReleasePointer(static_cast<MouseButton>(b));
  held_keys_.clear();
  held_buttons_.clear();
}

void Window::PumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) HandleEvent(ev);
  // Links the game asked to open go to the desktop's opener (SDL starts it without a shell).
  std::vector<std::string>& links = engine_.screen().openUrlRequests;
  for (const std::string& url : links)
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("The link cannot be opened: ") + SDL_GetError(), "Window");
  // Cleared whether or not a link opened, so a failing one is not tried again every frame.
  links.clear();
}

void Window::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      // Closing the last window makes SDL send both a close event and SDL_QUIT; closed_ lets only
      // the first of them reach the engine.
      if (!closed_) {
        closed_ = true;
        engine_.Quit();
      }
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
        UpdateSize();
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseAll();  // keys released elsewhere never reach us
      } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE && !closed_) {
        closed_ = true;
        engine_.Quit();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats key-down while a key is held; the engine gets a single press.
      if (ev.key.repeat) break;
      const bool down = ev.type == SDL_KEYDOWN;
      // F3 is kept for the debug overlay and breaks off before the translation, so the game never
      // receives it from here.
      if (ev.key.keysym.sym == SDLK_F3) {
        if (down) overlay_on_ = !overlay_on_;
        break;
      }
      auto k = sdl_input::KeyFromSdl(ev.key.keysym.sym);
      if (!k) break;
      if (down) {
        held_keys_.insert(*k);
        Devices().PressKey(*k);
      } else if (held_keys_.erase(*k)) {
        Devices().ReleaseKey(*k);
      }
      break;
    }
    case SDL_TEXTINPUT: {
      // Typed text (UTF-8, after the desktop's keyboard layout and input method) goes to the field
      // with the keyboard focus through the event system; a scene without one takes no typing.
      if (EventSystem* es = engine_.FindService<EventSystem>()) es->SubmitText(ev.text.text);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
      Devices().SetPointer(ToContent(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      // Stays -1 for extra mouse buttons, which are ignored. The buttons are matched by name
      // because SDL numbers the middle one before the right one.
      int b = -1;
      if (ev.button.button == SDL_BUTTON_LEFT) b = static_cast<int>(MouseButton::Left);
      if (ev.button.button == SDL_BUTTON_RIGHT) b = static_cast<int>(MouseButton::Right);
      if (ev.button.button == SDL_BUTTON_MIDDLE) b = static_cast<int>(MouseButton::Middle);
      if (b < 0) break;
      InputDevices& d = Devices();
      // The pointer is moved before the press or release, so the click lands where it happened
      // even without a motion event before it.
      d.SetPointer(ToContent(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      if (ev.type == SDL_MOUSEBUTTONDOWN) {
        held_buttons_.insert(b);
        d.PressPointer(static_cast<MouseButton>(b));
      } else if (held_buttons_.erase(b)) {
        d.ReleasePointer(static_cast<MouseButton>(b));
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL marks a wheel whose direction the desktop has reversed; the sign turns it back.
      const float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      Devices().Scroll({sign * static_cast<float>(ev.wheel.x), sign * static_cast<float>(ev.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      const Vec2 pos =
          ToContent(ev.tfinger.x * static_cast<float>(win_w_), ev.tfinger.y * static_cast<float>(win_h_));
      const int64_t fid = static_cast<int64_t>(ev.tfinger.fingerId);
      InputDevices& d = Devices();
      if (ev.type == SDL_FINGERDOWN) {
        // SDL's finger ids can be arbitrary large numbers, so the engine gets small ones. Counting
        // from 0, two fingers become 0 and 1; if the first lifts and another lands, that one
        // becomes 2, as numbers are not reused while a finger is down.
        auto [it, fresh] = fingers_.emplace(fid, next_finger_);
        if (fresh) ++next_finger_;
        d.TouchBegin(it->second, pos);
      } else if (auto it = fingers_.find(fid); it != fingers_.end()) {
        if (ev.type == SDL_FINGERMOTION) {
          d.TouchMove(it->second, pos);
        } else {
          d.TouchEnd(it->second, pos);
          fingers_.erase(it);
        }
      }
      // With the last finger lifted, the next touch starts again at 0.
      if (fingers_.empty()) next_finger_ = 0;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event `which` is a device index, while the later pad events carry the instance id.
      // The maps are therefore keyed by the instance id read from the opened pad.
      SDL_GameController* gc = SDL_GameControllerOpen(ev.cdevice.which);
      if (!gc) break;
      const int inst = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      if (pad_slots_.count(inst)) {
        // SDL counts how often a pad is opened, so this only gives back the extra opening; the
        // stored handle stays usable.
        SDL_GameControllerClose(gc);
        break;
      }
      // Takes the lowest free slot: with pads in slots 0 and 2, a new one gets 1. Connected pads
      // keep their slots.
      int slot = 0;
      std::set<int> used;
      for (auto& [_, s] : pad_slots_) used.insert(s);
      while (used.count(slot)) ++slot;
      char guid[64] = {};
      SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(gc)), guid, sizeof guid);
      const char* name = SDL_GameControllerName(gc);
      pad_slots_[inst] = slot;
      controllers_[inst] = gc;
      Devices().ConnectPad(slot, name ? name : "Game pad", guid);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pad_slots_.find(ev.cdevice.which);
      if (it == pad_slots_.end()) break;
      Devices().DisconnectPad(it->second);
      SDL_GameControllerClose(static_cast<SDL_GameController*>(controllers_[it->first]));
      controllers_.erase(it->first);
      // Erased last, because the lines above still read the slot and the instance id through `it`.
      pad_slots_.erase(it);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pad_slots_.find(ev.cbutton.which);
      auto b = sdl_input::PadButtonFromSdl(ev.cbutton.button);
      // Leaves out pads without a slot, for instance events still queued after a removal, and
      // buttons the engine has no name for.
      if (it == pad_slots_.end() || !b) break;
      Devices().PadButton(it->second, *b, ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pad_slots_.find(ev.caxis.which);
      auto a = sdl_input::PadAxisFromSdl(ev.caxis.axis);
      if (it == pad_slots_.end() || !a) break;
      Devices().PadAxis(it->second, *a, sdl_input::PadAxisValue(*a, ev.caxis.value));
      break;
    }
    default:
      break;
  }
}

// True when no active object with a player tag has a renderer that is drawing, itself or in its
// children. A player that exists but is hidden therefore leaves the free camera on.
bool Window::freeCameraActive() const {
  // The player keeps its place while hurt, when it wears the tag "player_injured".
  for (const char* tag : {"Player", "player_injured"})
    for (Object* o : engine_.FindObjectsWithTag(tag)) {
      if (!o->activeInHierarchy()) continue;
      for (Renderer* r : o->GetComponentsInChildren<Renderer>())
        if (r->drawing()) return false;
    }
  return true;
}

// Moves the offset by the arrow keys this window holds as pressed; opposite arrows cancel out. A
// view 40 units high doubles the base speed and one 10 high halves it, and either Shift triples
// the result. The direction is normalised, so diagonals are no faster.
void Window::UpdateFreeCamera(float dt) {
  if (!freeCameraActive()) return;
  Vec2 dir{0, 0};
  if (held_keys_.count(Key::LeftArrow)) dir.x -= 1;
  if (held_keys_.count(Key::RightArrow)) dir.x += 1;
  if (held_keys_.count(Key::DownArrow)) dir.y -= 1;
  if (held_keys_.count(Key::UpArrow)) dir.y += 1;
  if (dir.x == 0 && dir.y == 0) return;
  float speed = kFreeCameraSpeed;
  if (Camera2D* cam = Camera2D::main()) speed *= cam->viewSize().y / 20.f;  // same screen speed at any zoom
  if (held_keys_.count(Key::LeftShift) || held_keys_.count(Key::RightShift)) speed *= 3;
  free_offset_ += dir.Normalized() * (speed * dt);
}

// Points the free camera at a newly built room when the scene's camera does not see it.
void Window::FrameRoom(Camera2D& cam) {
  uint64_t builds = 0;
  // The sum serves as a stamp of the built rooms. The 1 per map makes a map with no builds count
  // too: maps built 3 and 1 times give 6.
  for (TileMap* m : engine_.FindObjectsOfType<TileMap>())
    builds += static_cast<uint64_t>(m->buildCount()) + 1;
  // Same stamp, same room: the offset the user has reached with the arrows is left alone.
  if (builds == room_builds_) return;
  room_builds_ = builds;
  // The tiles drawn now, as one world box.
  bool any = false;
  Rect box;
  for (TileChunk* c : engine_.FindObjectsOfType<TileChunk>()) {
    MeshRenderer* r = c->meshRenderer();
    if (!r || !r->drawing() || !r->mesh() || r->mesh()->quads.empty()) continue;
    const Rect b = r->bounds();
    if (!any) {
      // The first chunk's box is taken as it is; joining it to the empty starting box would
      // stretch the result towards that box's own position.
      box = b;
      any = true;
    } else {
      const float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
      box = Rect{x0, y0, std::max(box.xMax(), b.xMax()) - x0, std::max(box.yMax(), b.yMax()) - y0};
    }
  }
  if (!any) return;
  const Rect seen = ViewSpec::OfCamera(cam).Bounds();
  const bool sees =
      box.xMax() >= seen.x && box.x <= seen.xMax() && box.yMax() >= seen.y && box.y <= seen.yMax();
  // A fresh room out of the camera's sight: the free camera looks at its middle.
  const Vec2 cam_pos = cam.transform().position().xy();
  // The offset is relative to the camera. A room from x 100 to 120 with the camera at x 5 gives
  // 110 - 5 = 105.
  free_offset_ = sees ? Vec2{} : Vec2{box.x + box.w * 0.5f, box.y + box.h * 0.5f} - cam_pos;
}

int Window::AddOverlayDrawer(OverlayDrawer f) {
  // Ids count up and are not reused, so an old id cannot remove a newer drawer.
  drawers_[next_drawer_] = std::move(f);
  return next_drawer_++;
}

void Window::RemoveOverlayDrawer(int id) { drawers_.erase(id); }

// Draws one whole frame from back to front: bars, background, main view, overlay cameras, then a
// canvas with UI, drawers, lines, GUI and debug text. It does not show the frame; Present does.
void Window::Render() {
  SDL_GL_MakeCurrent(sdl_window_, gl_context_);
  UpdateSize();
  gl_->BindTarget(kFrameTarget, width_, height_);
  // Black goes over the whole target first and shows as the bars, since the viewport set next
  // limits the quads to the content.
  gl_->Clear(Color::Black());
  gl_->SetViewport(content_.x, content_.y, content_.width, content_.height);
  float px[9];
  GlRenderer::PixelTransform(content_.width, content_.height, px);

  Camera2D* cam = Camera2D::main();
  const bool free_cam = freeCameraActive();
  scene_.SetDebugLabels(overlay_on_);
  // Comes before the view is made, so a new offset already counts in this frame.
  if (free_cam && cam) FrameRoom(*cam);
  ViewSpec view;
  std::vector<ViewSpec> overlay_views;
  quads_.clear();
  if (cam) {
    view = ViewSpec::OfCamera(*cam, free_cam ? free_offset_ : Vec2{});
    // The background is drawn as a rectangle of content size instead of a clear, which leaves the
    // bars black.
    OverlayCanvas bg(content_.width, content_.height);
    bg.FillRect(Rect{0, 0, static_cast<float>(content_.width), static_cast<float>(content_.height)},
                cam->backgroundColor());
    gl_->Draw(bg.quads(), px);
    scene_.Collect(view, quads_);
    // A copy is kept because each further Collect on scene_ replaces its own list; live_ gathers
    // the textures of every view drawn in this frame.
    live_ = scene_.frameTextures();
    gl_->SetLiveTextures(&live_);
    float m[9];
    GlRenderer::ViewTransform(view, m);
    gl_->Draw(quads_, m);
    // Cameras that draw over the main one onto the screen (the HUD's own camera), by depth.
    std::vector<Camera2D*> overlays;
    // Overlay cameras are enabled, have no target texture and lie deeper than the main one; a
    // camera of equal or lower depth is left out.
    for (Camera2D* c : engine_.FindObjectsOfType<Camera2D>())
      if (c != cam && c->isActiveAndEnabled() && !c->targetTexture() && c->depth() > cam->depth())
        overlays.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Camera2D* a, const Camera2D* b) { return a->depth() < b->depth(); });
    for (Camera2D* over : overlays) {
      const ViewSpec over_view = ViewSpec::OfCamera(*over);
      // Kept in drawing order: DrawUi gives a world graphic to the last overlay view that contains
      // its centre, which is the uppermost one.
      overlay_views.push_back(over_view);
      std::vector<DrawQuad> over_quads;
      scene_.Collect(over_view, over_quads);
      live_.insert(live_.end(), scene_.frameTextures().begin(), scene_.frameTextures().end());
      gl_->SetLiveTextures(&live_);
      float om[9];
      GlRenderer::ViewTransform(over_view, om);
      gl_->Draw(over_quads, om);
    }
  } else {
    live_.clear();
    gl_->Clear(Color{0.1f, 0.1f, 0.12f, 1});
  }

  // Everything from here on collects in one canvas and is drawn in a single call near the end, so
  // what is added later lies on top.
  OverlayCanvas canvas(content_.width, content_.height);
  if (fonts_) {
    fonts_->BeginFrame();
    if (auto* fonts = engine_.FindService<Fonts>()) fonts_->SetDefaultFont(fonts->defaultFont());
  }
  Engine::Guard("window ui", [&] {
    if (!icons_loaded_) {
      icons_loaded_ = true;  // a bad table is reported once
      if (auto text = engine_.resources().LoadText("engine/icon_art.json"))
        icons_ = placeholder::IconArt::FromJson(*text, "engine/icon_art.json");
    }
    DrawUi(engine_, view, overlay_views, canvas, fonts_.get(), &icons_);
  });
  for (auto& [_, f] : drawers_) Engine::Guard("window overlay", [&] { f(canvas); });
  if (cam) Engine::Guard("window lines", [&] { DrawLines(engine_, view, canvas); });
  Engine::Guard("window gui", [&] { DrawImmediateGui(engine_, canvas); });
  if (!cam) canvas.Text({10, static_cast<float>(content_.height) - 10}, "NO CAMERA", {1, 1, 1, 1});
  if (overlay_on_) {
    DebugOverlayInfo info;
    info.frame_ms = frame_seconds_ * 1000.f;
    info.free_camera = free_cam;
    info.free_offset = free_offset_;
    if (cam) DrawDebugOverlay(engine_, view, info, canvas);
  }
  // The canvas brings textures of its own, such as glyph pages, which must join the live list
  // before its quads are drawn.
  live_.insert(live_.end(), canvas.textures().begin(), canvas.textures().end());
  gl_->SetLiveTextures(&live_);
  gl_->Draw(canvas.quads(), px);

  gl_->BindWindow(width_, height_);
  gl_->DrawTarget(kFrameTarget);
  gl_->Collect();
  // From now on CaptureFrame has a picture to read.
  rendered_ = true;
}

void Window::Present() { SDL_GL_SwapWindow(sdl_window_); }

// Serves the render system through the callback set in Open: draws one camera off screen and
// copies the pixels into its texture. The free camera's offset plays no part, and camera_live_
// keeps the frame's own list in live_ untouched.
void Window::RenderCamera(Camera2D& cam, RenderTexture& target) {
  SDL_GL_MakeCurrent(sdl_window_, gl_context_);
  const int w = target.width(), h = target.height();
  gl_->BindTarget(kCameraTarget, w, h);
  gl_->Clear(cam.backgroundColor());
  std::vector<DrawQuad> quads;
  const ViewSpec view = ViewSpec::OfCamera(cam);
  scene_.Collect(view, quads);
  camera_live_ = scene_.frameTextures();
  gl_->SetLiveTextures(&camera_live_);
  float m[9];
  GlRenderer::ViewTransform(view, m);
  gl_->Draw(quads, m);
  std::vector<uint8_t> px;
  gl_->ReadPixels(0, 0, w, h, &px);
  auto& dst = target.pixels();
  dst.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Four bytes make one pixel, so pixel 2 takes bytes 8 to 11. The rows keep the order they were
  // read in, unlike in CaptureFrame.
  for (size_t i = 0; i < dst.size(); ++i)
    dst[i] = Color32{px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]};
}

// Reads the last rendered frame, bars included, at drawable size. Before the first Render the
// image comes back with width 0, which CaptureScreenshot takes as failure.
RgbaImage Window::CaptureFrame() {
  RgbaImage img;
  if (!rendered_) return img;
  SDL_GL_MakeCurrent(sdl_window_, gl_context_);
  gl_->BindTarget(kFrameTarget, width_, height_);
  std::vector<uint8_t> px;
  gl_->ReadPixels(0, 0, width_, height_, &px);
  img.width = width_;
  img.height = height_;
  img.rgba.resize(px.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  // GL hands over the bottom row first and an image starts at the top: with 3 rows, row 0 is
  // copied from row 2.
  for (int y = 0; y < height_; ++y)
    std::copy_n(px.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                img.rgba.data() + static_cast<size_t>(y) * row);
  // The frame is opaque whatever alpha the blending left.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  // Binds the window again, so that the frame target does not stay bound after a capture.
  gl_->BindWindow(width_, height_);
  return img;
}

bool Window::CaptureScreenshot(const std::string& path, std::string* error) {
  std::string scratch;
  std::string& err = error ? *error : scratch;
  const RgbaImage img = CaptureFrame();
  if (img.width == 0) {
    err = "no frame has been drawn yet";
    return false;
  }
  std::vector<uint8_t> png;
  try {
    png = EncodePng(img.width, img.height, img.rgba);
  } catch (const std::exception& ex) {
    err = std::string("cannot encode the screenshot: ") + ex.what();
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing writes out what is still buffered, so the single test below covers opening, writing
  // and closing alike.
  f.close();
  if (!f) {
    err = "cannot write the screenshot '" + path + "'";
    return false;
  }
  return true;
}

// Runs until the game quits when `frames` is negative, otherwise for that many frames. Returns
// false only when a requested screenshot could not be made.
bool RunWindowFrames(Engine& e, Window& w, const WindowRunOptions& o, std::string* error) {
  std::string scratch;
  std::string& err = error ? *error : scratch;
  const bool fixed = o.frames >= 0;
  constexpr float kFixedDelta = 1.0f / 60.0f;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  float measured = kFixedDelta;
  // Zero frames draws the present state once without stepping the engine.
  if (fixed && o.frames == 0) {
    w.PumpEvents();
    w.Render();
    if (!o.screenshot.empty() && !w.CaptureScreenshot(o.screenshot, &err)) return false;
    w.Present();
    return true;
  }
  bool shot = false;
  for (int i = 0; !fixed || i < o.frames; ++i) {
    w.PumpEvents();
    // Asked right after the events, so a closed window gets no further step; asked again after
    // Present, so a quit from inside the step still shows its last frame.
    if (e.screen().quitRequested) break;
    // A counted run steps by exactly 1/60 s whatever the real speed, which keeps it repeatable.
    // Otherwise the step is the length of the frame before, with 1/60 s standing in for the first.
    const float dt = fixed || o.fixed_delta ? kFixedDelta : measured;
    w.UpdateFreeCamera(dt);
    e.Step(dt);
    w.SetFrameTime(measured);
    w.Render();
    // Captured after the last Render and before Present.
    if (fixed && i == o.frames - 1 && !o.screenshot.empty()) {
      if (!w.CaptureScreenshot(o.screenshot, &err)) return false;
      shot = true;
    }
    w.Present();
    if (e.screen().quitRequested) break;
    uint64_t now = SDL_GetPerformanceCounter();
    if (!fixed) {
      // Hold the screen's target frame rate when the swap does not wait for the display.
      const int fps = std::max(1, e.screen().targetFrameRate);
      // At 60 frames a second the budget is 16.67 ms; a frame that took 10 ms waits 6 ms, as the
      // cast drops the fraction.
      const double budget = 1.0 / fps, spent = static_cast<double>(now - last) / freq;
      if (spent < budget) {
        SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
        // Read again so that the wait counts in the measured frame time.
        now = SDL_GetPerformanceCounter();
      }
    }
    measured = static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
  }
  // A capture that failed has already returned above, so this is reached only when the game quit
  // before the last frame.
  if (fixed && !o.screenshot.empty() && !shot) {
    err = "the game quit after " + std::to_string(e.time().frameCount) + " of " + std::to_string(o.frames) +
          " frames: no screenshot written";
    return false;
  }
  return true;
}

}  // namespace eng
