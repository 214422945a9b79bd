// The window back end under a virtual display: screenshots of a room, flips, zoom, the free
// camera, the overlay, input from the window, render textures, and the same game state as the
// headless run.
#include "engine/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/formats/png_codec.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "engine/window/placeholder_art.h"
#include "tests/engine/window/demo_room.h"
#include "tests/support/virtual_display.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

using placeholder::TileClass;
using qmtest::DemoRoom;

// Loads the whole screenshot and hands its bytes to DecodePng. A path that cannot be opened gives
// no bytes, so the outcome is then whatever DecodePng makes of empty input.
RgbaImage ReadPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // The extra parentheses round the first iterator matter: without them the line would declare a
  // function called bytes instead of reading the stream.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes);
}

// Reads one pixel with y counted up from the bottom, although the image stores its top row first.
// In a 720 pixel high image, y 0 reads row 719 and y 719 reads row 0. The caller must keep x and y
// inside the image, as the index is used unchecked.
Color32 PixelAt(const RgbaImage& img, int x, int y_from_bottom) {
  const int y = img.height - 1 - y_from_bottom;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// Compares the three colour channels and leaves alpha out. The bound is inclusive: with the
// default tolerance 100 matches 102 but not 103. The channels widen to int before the subtraction,
// so a negative difference does not wrap.
bool Near(Color32 a, Color32 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string Str(Color32 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

Color32 Opaque(Color32 c) { return {c.r, c.g, c.b, 255}; }

// Expected colour of a translucent layer on an opaque one, which is why the result's alpha is
// fixed at 255. A top channel of 200 with alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255 =
// 150.2, so 150. Dividing by 255.0 keeps the fraction for lround.
Color32 Over(Color32 top, Color32 under) {
  auto ch = [&](int t, int u) {
    return static_cast<uint8_t>(std::lround((t * top.a + u * (255 - top.a)) / 255.0));
  };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), 255};
}

// Holds the window of a test and the helpers that read its frames. Opening is left to the test, so
// that a scene can be built, or the engine reset, before the window attaches. The helpers that
// read world points need an open window and a main camera.
class WindowTest : public qmtest::EngineTest {
 protected:
  void TearDown() override {
    window.reset();  // before the engine goes
    EngineTest::TearDown();
  }
  // Attaches to whichever engine is current at the call, so an Engine::Reset has to come first.
  // ASSERT macros need a function returning void, hence the window is handed over through the
  // member.
  void Open() {
    std::string err;
    window = Window::Open(Engine::Get(), {}, &err);
    ASSERT_TRUE(window) << err;
    // Tests below use literal pixel positions, which hold for this size alone.
    ASSERT_EQ(window->width(), 1280);
    ASSERT_EQ(window->height(), 720);
  }
  // The frame's pixel that shows a world point through a view.
  Color32 At(const RgbaImage& img, Vec2 world, Vec2 free_offset = {}) {
    // The view is taken from the main camera as it stands now, not as it stood when img was
    // captured. Moving or zooming the camera between the capture and this call makes the lookup
    // read a different place.
    const ViewSpec v = ViewSpec::OfCamera(*Camera2D::main(), free_offset);
    // World points map into the content rectangle, so its corner is added to get from content
    // pixels to frame pixels. The casts drop the fraction, choosing the pixel that contains the
    // point.
    const RectInt c = window->contentRect();
    const Vec2 p = v.WorldToPixel(world, c.width, c.height);
    return PixelAt(img, c.x + static_cast<int>(p.x), c.y + static_cast<int>(p.y));
  }
  // A point well inside a tile's fill (away from its digits, rim and corner mark).
  static Vec2 FillOf(int x, int y) { return {x + 0.3f, y - 0.3f}; }
  static Color32 ClassColor(int tile) { return placeholder::TileClassColor(placeholder::ClassOfTile(tile)); }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure, so comparing with 1 catches both bad cases. The event has no effect on the
  // window until PumpEvents runs.
  static void Push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
  // Fills in the keycode and the pressed state. Scancode, modifiers and the repeat count stay
  // zero, so tests using this rely on the window telling keys apart by keycode.
  static SDL_Event KeyEvent(SDL_Keycode k, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = k;
    return ev;
  }
  std::string TempPng(const std::string& name) { return shots.File(name); }
  qmtest::ScopedTempDir shots{"qm-shot"};

  // Null until Open() succeeds.
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, ScreenshotShowsTheRoomsTilesWhereTheMapPutsThem) {
  QM_REQUIRE_DISPLAY();
  DemoRoom room = qmtest::BuildDemoRoom(E());
  Open();
  const std::string path = TempPng("room.png");
  std::string err;
  ASSERT_TRUE(RunWindowFrames(E(), *window, {3, path}, &err)) << err;
  // One engine frame per window frame: three requested frames must leave the counter at three.
  EXPECT_EQ(E().time().frameCount, 3);
  const RgbaImage img = ReadPng(path);
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);

  const Color32 sky = ToColor32(DemoRoom::kBackgroundColor);
  struct Cell {
    const char* what;
    Vec2 at;
    Color32 want;
  };
  // Tiles are centred on whole coordinates and reach half a unit each way. The ground's upper row,
  // 2, therefore ends at y 2.5, and the point at 2.6 must already show sky. Water is translucent,
  // so its expected colour is mixed with the sky behind it.
  const Cell cells[] = {
      {"ground", FillOf(5, 1), ClassColor(DemoRoom::kGround)},
      {"ground far right", FillOf(36, 2), ClassColor(DemoRoom::kGround)},
      {"platform", FillOf(12, 7), ClassColor(DemoRoom::kPlatform)},
      {"background tile", FillOf(3, 6), ClassColor(DemoRoom::kBackground)},
      {"water over the sky", FillOf(27, 4), Over(ClassColor(DemoRoom::kWater), sky)},
      {"water over ground-less sky", FillOf(30, 3), Over(ClassColor(DemoRoom::kWater), sky)},
      {"empty sky", {8, 12}, sky},
      {"just above the ground", {20, 2.6f}, sky},
      {"coin", {DemoRoom::kCoinX + 0.3f, DemoRoom::kCoinY - 0.3f}, placeholder::NameColor("Coin")},
  };
  // The tolerance in Near leaves room for the renderer to round the water's blend differently from
  // Over().
  for (const Cell& c : cells)
    EXPECT_TRUE(Near(At(img, c.at), Opaque(c.want)))
        << c.what << ": " << Str(At(img, c.at)) << " want " << Str(c.want);
  // The tile's corner mark is in its top-left corner.
  const Color32 mark = placeholder::TileMarkColor(TileClass::Ground);
  // An offset of 0.34 stays inside the tile, whose edge is at 0.5, yet is far enough out to hit
  // the mark. The mirrored point is checked too, so a mark drawn on both sides would fail.
  EXPECT_EQ(At(img, {DemoRoom::kMarkedX - 0.34f, DemoRoom::kMarkedY + 0.34f}), mark);
  EXPECT_NE(At(img, {DemoRoom::kMarkedX + 0.34f, DemoRoom::kMarkedY + 0.34f}), mark);
  (void)room;
}

TEST_F(WindowTest, FlippedAndTurnedTilesShowMirrored) {
  QM_REQUIRE_DISPLAY();
  DemoRoom room = qmtest::BuildDemoRoom(E(), kTileFlipX);
  Open();
  // The second run, through the screenshot option: the flipped tile's mark is top-right.
  const std::string path = TempPng("flipped.png");
  std::string err;
  ASSERT_TRUE(RunWindowFrames(E(), *window, {1, path}, &err)) << err;
  const RgbaImage shot = ReadPng(path);
  const Color32 mark = placeholder::TileMarkColor(TileClass::Ground);
  const float x = DemoRoom::kMarkedX, y = DemoRoom::kMarkedY, o = 0.34f;
  EXPECT_EQ(At(shot, {x + o, y + o}), mark);
  EXPECT_NE(At(shot, {x - o, y + o}), mark);

  // The corner is an offset from the tile's centre, with y pointing up.
  struct Case {
    uint8_t flags;
    Vec2 corner;
  };
  // The turn is clockwise and comes before the flip. Rotate90 carries the mark from (-o, o) to (o,
  // o), and flipY then takes it to (o, -o). Flipping first would give (-o, -o) and the turn would
  // bring it back to (-o, o), so the last case pins the order.
  const Case cases[] = {
      {0, {-o, o}},
      {kTileFlipX, {o, o}},
      {kTileFlipY, {-o, -o}},
      {kTileRotate90, {o, o}},
      {kTileFlipX | kTileFlipY, {o, -o}},
      {kTileRotate90 | kTileFlipY, {o, -o}},
  };
  for (const Case& c : cases) {
    // The new flags replace the earlier ones: after the flipX case, flipY alone must give (-o, -o)
    // and not the corner of both flips. The map is built again before drawing so that the picture
    // follows the change.
    room.map->SetTileFlags(DemoRoom::kMarkedX, DemoRoom::kMarkedY, 2, c.flags);
    room.map->Build();
    window->Render();
    const RgbaImage img = window->CaptureFrame();
    int marks = 0;
    for (Vec2 corner : {Vec2{-o, o}, Vec2{o, o}, Vec2{o, -o}, Vec2{-o, -o}}) {
      const bool here = At(img, {x + corner.x, y + corner.y}) == mark;
      marks += here;
      // Both corners come from the same o, so comparing them needs no tolerance.
      EXPECT_EQ(here, corner == c.corner)
          << "flags " << int(c.flags) << " corner " << corner.x << "," << corner.y;
    }
    EXPECT_EQ(marks, 1) << "flags " << int(c.flags);
  }
}

TEST_F(WindowTest, CameraZoomAndFreeCameraMoveTheView) {
  QM_REQUIRE_DISPLAY();
  DemoRoom room = qmtest::BuildDemoRoom(E());
  Open();
  const Color32 coin = placeholder::NameColor("Coin");
  const Vec2 beside{DemoRoom::kCoinX + 0.4f, DemoRoom::kCoinY - 0.3f};
  // With the camera on the coin, 0.4 units right of its centre is inside it; at twice the zoom
  // the same pixel is 0.2 units right of it, still inside; at half the zoom 0.8: outside.
  room.camera->transform().SetPosition({DemoRoom::kCoinX, DemoRoom::kCoinY, -10});
  window->Render();
  EXPECT_EQ(At(window->CaptureFrame(), beside), coin);
  // The pixel is worked out once, before the zoom changes. At() would follow the new zoom and keep
  // landing on the same world point, which could not show that the picture had scaled.
  const Vec2 px = ViewSpec::OfCamera(*room.camera).WorldToPixel(beside, 1280, 720);
  room.camera->SetZoom(1.125f);
  window->Render();
  EXPECT_NE(PixelAt(window->CaptureFrame(), static_cast<int>(px.x), static_cast<int>(px.y)), coin);
  room.camera->SetZoom(4.5f);
  window->Render();
  EXPECT_EQ(PixelAt(window->CaptureFrame(), static_cast<int>(px.x), static_cast<int>(px.y)), coin);
  // Puts the camera back over the room, so the free camera part starts from a known view.
  room.camera->SetZoom(2.25f);
  room.camera->transform().SetPosition({20, 6, -10});

  // No player: the arrow keys move the drawn view, not the game's camera.
  ASSERT_TRUE(window->freeCameraActive());
  Push(KeyEvent(SDLK_LEFT, true));
  window->PumpEvents();
  // The argument is elapsed seconds: half a second with the key held moves the view by half of
  // kFreeCameraSpeed, here to the left.
  window->UpdateFreeCamera(0.5f);
  EXPECT_FLOAT_EQ(window->freeCameraOffset().x, -Window::kFreeCameraSpeed * 0.5f);
  EXPECT_FLOAT_EQ(window->freeCameraOffset().y, 0);
  EXPECT_EQ(room.camera->transform().position(), (Vec3{20, 6, -10}));
  window->Render();
  const RgbaImage moved = window->CaptureFrame();
  // The coin is found when the lookup includes the offset and missed when it does not, so the
  // drawn view moved while the camera object stayed put.
  EXPECT_EQ(At(moved, beside, window->freeCameraOffset()), coin);
  EXPECT_NE(At(moved, beside), coin);
  Push(KeyEvent(SDLK_LEFT, false));
  window->PumpEvents();
  // With the key released, more time adds nothing, but the offset reached so far stays.
  window->UpdateFreeCamera(0.5f);
  EXPECT_FLOAT_EQ(window->freeCameraOffset().x, -Window::kFreeCameraSpeed * 0.5f);

  // A shown player takes the arrow keys: the free camera stops and the view is the camera's.
  Object* vizu = E().CreateObject("Vizu");
  vizu->SetTag("Player");
  vizu->transform().SetPosition({30, 12, 0});
  vizu->AddComponent<SpriteRenderer>()->SetSpriteByName("vizu");
  EXPECT_FALSE(window->freeCameraActive());
  Push(KeyEvent(SDLK_LEFT, true));
  window->PumpEvents();
  window->UpdateFreeCamera(0.5f);
  // The offset keeps its old value while a player is shown; it is merely not applied. The last
  // check proves this by finding the coin without passing an offset.
  EXPECT_FLOAT_EQ(window->freeCameraOffset().x, -Window::kFreeCameraSpeed * 0.5f);
  window->Render();
  EXPECT_EQ(At(window->CaptureFrame(), beside), coin);
}

TEST_F(WindowTest, DebugOverlaySwitchesWithF3AndOutlinesColliders) {
  QM_REQUIRE_DISPLAY();
  qmtest::BuildDemoRoom(E());
  Object* ground = E().CreateObject("Ground");
  // The same layer number picks the outline colour below, so the two must change together.
  ground->SetLayer(8);
  ground->transform().SetPosition({20, 1, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({40, 3});
  Open();
  const Color32 outline = ToColor32(DebugLayerColor(8));
  // The box's top edge crosses x = 20 at y = 2.5.
  auto edge_shown = [&] {
    // Draws afresh at each call, so the answer reflects the overlay switch as it is now. The edge
    // is sampled at three close heights because the thin line may fall on a neighbouring pixel
    // row.
    window->Render();
    const RgbaImage img = window->CaptureFrame();
    return At(img, {20, 2.5f}) == outline || At(img, {20, 2.49f}) == outline ||
           At(img, {20, 2.51f}) == outline;
  };
  EXPECT_FALSE(window->debugOverlay());
  EXPECT_FALSE(edge_shown());
  // A press and its release together must switch the overlay once; if the release counted too, it
  // would be off again.
  Push(KeyEvent(SDLK_F3, true));
  Push(KeyEvent(SDLK_F3, false));
  window->PumpEvents();
  EXPECT_TRUE(window->debugOverlay());
  EXPECT_TRUE(edge_shown());
  // F3 belongs to the window: the game never sees it.
  E().Step(1.0f / 60);
  // The step comes first so that a key passed on to the game would show up as pressed in this
  // frame.
  EXPECT_FALSE(E().Service<Input>().devices().GetKeyDown(Key::F3));
  Push(KeyEvent(SDLK_F3, true));
  window->PumpEvents();
  EXPECT_FALSE(window->debugOverlay());
}

TEST_F(WindowTest, WindowInputReachesTheEngineDevices) {
  QM_REQUIRE_DISPLAY();
  qmtest::BuildDemoRoom(E());
  Open();
  InputDevices& d = E().Service<Input>().devices();
  // Pumping and stepping here uses up start-up events, so that they do not mix with the presses
  // tested next.
  window->PumpEvents();  // whatever the server sent at start
  E().Step(1.0f / 60);

  Push(KeyEvent(SDLK_z, true));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 20;
  Push(motion);
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.state = SDL_PRESSED;
  button.button.x = 100;
  button.button.y = 20;
  Push(button);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Push(wheel);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window, from the top left. 0.5 * 1280 is 640
  // and 0.25 * 720 is 180 from the top, which is 540 from the bottom.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  window->PumpEvents();
  // Pumping collects the events and the step makes them the current frame's input, so both are
  // needed before the devices are asked.
  E().Step(1.0f / 60);
  EXPECT_TRUE(d.GetKeyDown(Key::Z));
  EXPECT_TRUE(d.GetKey("z"));
  EXPECT_TRUE(d.GetMouseButtonDown(MouseButton::Right));
  EXPECT_EQ(d.scrollDelta(), (Vec2{0, 2}));
  ASSERT_EQ(d.touchCount(), 1);
  // Window pixels count down from the top; the engine's screen counts up from the bottom.
  EXPECT_EQ(d.GetTouch(0).position, (Vec2{640, 540}));
  EXPECT_EQ(d.GetTouch(0).phase, TouchPhase::Began);

  Push(KeyEvent(SDLK_z, false));
  finger.type = SDL_FINGERUP;
  Push(finger);
  window->PumpEvents();
  E().Step(1.0f / 60);
  EXPECT_TRUE(d.GetKeyUp(Key::Z));
  // A lifted finger can still be read as touch 0 during the frame in which it ends.
  EXPECT_EQ(d.GetTouch(0).phase, TouchPhase::Ended);
  // The mouse (without the touch driving it) stayed where it was put.
  d.simulateMouseWithTouches = false;
  Push(motion);
  window->PumpEvents();
  E().Step(1.0f / 60);
  // The event's y of 20 from the top becomes 720 - 20 = 700 from the bottom.
  EXPECT_EQ(d.pointerPosition(), (Vec2{100, 700}));

  // A game pad: a virtual controller plugged in, its south button pressed.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test needs its own handle to set the virtual pad's state. The window learns of the pad
  // separately, through the events pumped next.
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_TRUE(joy) << SDL_GetError();
  window->PumpEvents();
  ASSERT_TRUE(d.PadConnected(0));
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  // SDL's stick axis is negative when pushed up, while the engine's is positive. The full -32768
  // must come out as exactly 1; dividing by 32767 without a clamp would overshoot by more than the
  // comparison allows.
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  window->PumpEvents();
  E().Step(1.0f / 60);
  EXPECT_TRUE(d.PadButtonDown(0, GamepadButton::South));
  EXPECT_FLOAT_EQ(d.PadAxisValue(0, GamepadAxis::LeftY), 1.f);
  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(index);
  window->PumpEvents();
  EXPECT_FALSE(d.PadConnected(0));

  // Closing the window asks the game to quit.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window->PumpEvents();
  EXPECT_TRUE(window->closed());
  EXPECT_TRUE(E().screen().quitRequested);
  std::string err;
  // Once closed, the window cannot deliver the requested frames, so the call must fail and say
  // that no picture was written.
  EXPECT_FALSE(RunWindowFrames(E(), *window, {5, TempPng("late.png")}, &err));
  EXPECT_NE(err.find("no screenshot written"), std::string::npos) << err;
}

TEST_F(WindowTest, EmptySceneAndCameraWithoutRoomStillDraw) {
  QM_REQUIRE_DISPLAY();
  Open();
  std::string err;
  const std::string path = TempPng("empty.png");
  ASSERT_TRUE(RunWindowFrames(E(), *window, {2, path}, &err)) << err;
  RgbaImage img = ReadPng(path);
  ASSERT_EQ(img.width, 1280);
  // With no camera in the scene there is no background colour to take, and the window falls back
  // to this fixed dark one.
  EXPECT_EQ(PixelAt(img, 1000, 100), (Color32{26, 26, 31, 255}));

  Object* cam = E().CreateObject("Main Camera");
  cam->AddComponent<Camera2D>()->SetBackgroundColor({0, 0.5f, 0, 1});
  ASSERT_TRUE(RunWindowFrames(E(), *window, {1, path}, &err)) << err;
  img = ReadPng(path);
  // A channel of 0.5 is 127.5 out of 255 and rounds up to 128. Checking two opposite corners shows
  // that the colour reaches the edges of the picture.
  EXPECT_EQ(PixelAt(img, 0, 0), (Color32{0, 128, 0, 255}));
  EXPECT_EQ(PixelAt(img, 1279, 719), (Color32{0, 128, 0, 255}));
  // The engine's screen is the window's 16:9 content.
  EXPECT_EQ(E().screen().width, 1280);
  EXPECT_EQ(E().screen().height, 720);
}

TEST_F(WindowTest, CameraRenderFillsItsTargetTexture) {
  QM_REQUIRE_DISPLAY();
  DemoRoom room = qmtest::BuildDemoRoom(E());
  Open();
  Object* photo = E().CreateObject("Photo Camera");
  photo->transform().SetPosition({20, 6, -10});
  Camera2D* cam = photo->AddComponent<Camera2D>();
  cam->SetZoom(2.25f);
  cam->SetBackgroundColor(DemoRoom::kBackgroundColor);
  auto target = std::make_shared<RenderTexture>(640, 360);
  cam->SetTargetTexture(target);
  // The second camera must not take over as the main one, since At() and the window's own view
  // depend on it.
  EXPECT_EQ(Camera2D::main(), room.camera);
  // Draws at once into the texture, without a window frame or an engine step.
  cam->Render();
  EXPECT_EQ(target->renderCount(), 1u);
  const ViewSpec v = ViewSpec::OfCamera(*cam);
  // Positions are worked out for the texture's own size, not the window's. The texture is read
  // with y counted from the bottom, so unlike PixelAt no row is turned over.
  auto at = [&](Vec2 w) {
    const Vec2 p = v.WorldToPixel(w, 640, 360);
    return target->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_EQ(at(FillOf(5, 1)), ClassColor(DemoRoom::kGround));
  EXPECT_EQ(at({8, 12}), ToColor32(DemoRoom::kBackgroundColor));
  // The window's own frame is drawn as before.
  window->Render();
  EXPECT_EQ(At(window->CaptureFrame(), FillOf(12, 7)), ClassColor(DemoRoom::kPlatform));
}

TEST_F(WindowTest, UiCanvasesDrawImagesAsRectanglesAndTextsInTheBuiltInFont) {
  QM_REQUIRE_DISPLAY();
  qmtest::BuildDemoRoom(E());
  Open();
  Object* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // Positions are offsets from the middle of the canvas: x -300 with width 200 is centred on 340
  // and spans 240 to 440.
  auto element = [&](const std::string& name, Vec2 pos, Vec2 size) {
    Object* o = E().CreateObject(name, &canvas->transform());
    RectTransform& rt = RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  };
  // A red panel left of the middle, half filled from the left, and a white text on a black bar.
  Image* panel = element("Panel", {-300, 0}, {200, 100})->AddComponent<Image>();
  panel->SetColor({1, 0, 0, 1});
  panel->SetType(Image::Type::Filled);
  panel->SetFillMethod(Image::FillMethod::Horizontal);
  panel->SetFillAmount(0.5f);
  element("Bar", {300, 0}, {300, 80})->AddComponent<Image>()->SetColor({0, 0, 0, 1});
  RichText* text = element("Label", {300, 0}, {300, 80})->AddComponent<RichText>();
  text->SetText("HELLO");
  text->SetFontSize(40);
  text->SetColor({1, 1, 1, 1});
  E().Step(1.0f / 60);
  window->Render();
  const RgbaImage img = window->CaptureFrame();
  // The panel spans x 240 .. 440 and y 310 .. 410 of the 1280 x 720 screen; the fill keeps its left half.
  EXPECT_EQ(PixelAt(img, 250, 360), (Color32{255, 0, 0, 255}));
  // The half fill ends at x 340, so this sample and the next lie five pixels to either side of it.
  EXPECT_EQ(PixelAt(img, 335, 400), (Color32{255, 0, 0, 255}));
  EXPECT_NE(PixelAt(img, 345, 360), (Color32{255, 0, 0, 255}));
  int white = 0, black = 0;
  // The bar covers x 790 to 1090 and y 320 to 400; the loops stay two pixels inside, so that the
  // room behind is not counted. Blended pixels at the glyphs' edges are neither pure white nor
  // pure black and add to neither count.
  for (int y = 322; y < 398; ++y)
    for (int x = 792; x < 1088; ++x) {
      const Color32 c = PixelAt(img, x, y);
      white += c == Color32{255, 255, 255, 255};
      black += c == Color32{0, 0, 0, 255};
    }
  EXPECT_GT(white, 200) << "the text's glyphs";
  EXPECT_GT(black, white) << "the bar around them";
}

// A component that moves by the game's random source every frame.
class Wanderer : public Component {
 public:
  // Two numbers are drawn per frame, x before y, since a braced list is evaluated from left to
  // right. An extra draw from the shared source in one run would shift the later steps and show up
  // in the final position.
  void Update() override {
    Random& r = Engine::Get().random();
    transform().Translate({r.Range(-0.05f, 0.05f), r.Range(-0.05f, 0.05f), 0});
  }
};

// Both runs must build their scene through this function, so that objects, order and starting
// values agree. It combines physics, rotation and random movement, where a difference in stepping
// would add up over the frames.
void BuildBusyScene(Engine& e) {
  qmtest::BuildDemoRoom(e);
  Object* ground = e.CreateObject("Ground");
  ground->SetLayer(8);
  ground->transform().SetPosition({20, 1, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({40, 3});
  // The crates start at different heights and angles: crate 3 at (19, 9), turned by 30 degrees.
  for (int i = 0; i < 4; ++i) {
    Object* box = e.CreateObject("Crate " + std::to_string(i));
    box->transform().SetPosition({10.f + 3.f * i, 6.f + i, 0});
    box->transform().SetLocalEulerAngles({0, 0, 10.f * i});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    box->AddComponent<SpriteRenderer>()->SetSpriteByName("crate");
  }
  e.CreateObject("Wanderer")->AddComponent<Wanderer>();
}

// Writes the state as text, so that a mismatch shows up readably in the test's output. Root
// objects are listed in the engine's order, which therefore has to agree as well; children are not
// included.
std::string StateOf(Engine& e) {
  std::ostringstream s;
  // Nine significant digits are enough to tell any two different floats apart, so rounding cannot
  // hide a small drift.
  s.precision(9);
  s << "frames " << e.time().frameCount << " time " << e.time().time << " fixed " << e.time().fixedTime
    << " random " << e.random().Value() << "\n";
  for (Object* o : e.RootObjects()) {
    const Vec3 p = o->transform().position();
    s << o->name() << " " << p.x << " " << p.y << " " << o->transform().rotationZ();
    if (auto* rb = o->GetComponent<Rigidbody2D>()) s << " v " << rb->velocity().x << " " << rb->velocity().y;
    s << "\n";
  }
  return s.str();
}

TEST_F(WindowTest, SameGameStateAsHeadlessAfterTheSameFrames) {
  QM_REQUIRE_DISPLAY();
  constexpr int kFrames = 90;
  const EngineSettings settings{qmtest::DataDir(), persistent_dir_, 0.02f, 777, false};
  // Headless: the fixed delta, with the screen the window would report.
  Engine& headless = Engine::Reset(settings);
  // Opening a window sets the engine's screen size; the headless run has to be given the same one
  // by hand.
  headless.screen().SetSize(1280, 720);
  BuildBusyScene(headless);
  headless.RunFrames(kFrames, 1.0f / 60.0f);
  // Kept as text because the next Reset puts another engine in place, after which the headless one
  // must not be used.
  const std::string want = StateOf(headless);
  // Makes sure the dump really lists the crates, so that two empty states cannot pass as equal.
  ASSERT_NE(want.find("Crate 3"), std::string::npos);

  Engine& windowed = Engine::Reset(settings);
  BuildBusyScene(windowed);
  // Has to follow the second Reset, as Open() attaches to the current engine.
  Open();
  std::string err;
  ASSERT_TRUE(RunWindowFrames(windowed, *window, {kFrames, ""}, &err)) << err;
  EXPECT_EQ(StateOf(windowed), want);
  // The crates fell onto the ground meanwhile.
  EXPECT_LT(windowed.Find("Crate 3")->transform().position().y, 9.f - 1.f);
}

}  // namespace
}  // namespace eng
