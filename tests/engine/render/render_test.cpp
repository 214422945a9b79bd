// Renderers, materials, the draw order, cameras, lights and textures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/render/color_text.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

// Builds small scenes through the engine fixture and checks what the render services compute from
// them: the draw list, material sharing, sprite bounds, camera conversions, texture pixels and
// light directions. The sprite helper makes an object with its own renderer, and the tests then
// ask the render system or the renderer itself for the result. Expected numbers are worked out by
// hand from positions, sizes and scales. Several tests build on state set earlier in the same
// body, so their steps cannot be reordered freely.
class RenderTest : public qmtest::EngineTest {
 protected:
  // Depth comes from the object's z, so callers that leave it out get sprites that differ only by
  // layer and order.
  SpriteRenderer* Sprite(const char* name, const char* layer, int order, float z = 0) {
    Object* o = E().CreateObject(name);
    o->transform().SetPosition({0, 0, z});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSortingLayerName(layer);
    sr->SetSortingOrder(order);
    return sr;
  }
  RenderSystem& RS() { return E().Service<RenderSystem>(); }
};

TEST_F(RenderTest, DrawOrderFollowsSortingLayerThenOrderThenDepth) {
  auto* fg = Sprite("fg", "fg_tiles", -5);
  auto* back = Sprite("back", "back_parallax", 100);
  auto* obj_far = Sprite("obj_far", "game_objects", 47, 2);
  auto* obj_near = Sprite("obj_near", "game_objects", 47, -1);
  auto* obj_low = Sprite("obj_low", "game_objects", 10);
  auto* hidden = Sprite("hidden", "text", 0);
  hidden->SetEnabled(false);
  auto* off = Sprite("off", "text", 0);
  off->object()->SetActive(false);
  // The layer outranks the order: back comes first despite order 100 and fg last despite -5.
  // Inside game_objects order 10 precedes 47, and at equal order the larger z (2) is drawn before
  // the smaller (-1). A disabled renderer and one on an inactive object are both left out.
  std::vector<Renderer*> expect{back, obj_low, obj_far, obj_near, fg};
  EXPECT_EQ(RS().DrawList(), expect);

  EXPECT_EQ(fg->sortingLayerName(), "fg_tiles");
  EXPECT_EQ(fg->sortingLayerID(), E().tables().SortingLayerNameToID("fg_tiles"));
  fg->SetSortingLayerName("no such layer");
  // An unknown layer name does not throw; the renderer falls back to id 0, which reads back as
  // Default.
  EXPECT_EQ(fg->sortingLayerID(), 0);
  EXPECT_EQ(fg->sortingLayerName(), "Default");
}

TEST_F(RenderTest, SharedMaterialsAndPerRendererCopies) {
  auto* a = Sprite("a", "game_objects", 0);
  auto* b = Sprite("b", "game_objects", 0);
  EXPECT_EQ(a->sharedMaterial()->name(), "sprite_default");
  a->SetMaterialByName("adaptive_light_group");
  b->SetMaterialByName("adaptive_light_group");
  auto shared = RS().GetMaterial("adaptive_light_group");
  // Setting by name hands out the render system's one material object, not a copy, which is what
  // lets the shader swap below reach b through a pointer held here.
  ASSERT_EQ(a->sharedMaterial(), shared);
  EXPECT_THROW(a->SetMaterialByName("no_such_material"), std::runtime_error);

  // Swapping the shared material's shader reaches every renderer using it.
  shared->SetShader(Shader::Find("sprite_lit"));
  EXPECT_TRUE(b->sharedMaterial()->shader()->lit);
  EXPECT_EQ(Shader::Find("no such shader"), nullptr);
  EXPECT_TRUE(Shader::Find("DP Shaders/Sprite Palette Lighting")->palette);
  EXPECT_THROW(shared->SetShaderByName("no such shader"), std::runtime_error);
  EXPECT_TRUE(b->sharedMaterial()->shader()->lit);  // a failed swap keeps the shader

  // A renderer's own copy: made once, changes nothing else.
  auto mine = a->material();
  EXPECT_EQ(a->material(), mine);
  EXPECT_NE(mine, shared);
  EXPECT_EQ(mine->name(), "adaptive_light_group (copy)");
  mine->SetColor(Color(1, 1, 1, 0.5f));
  mine->SetMainTextureOffset({0.25f, 0});
  // Once a renderer has its own copy, its shared material accessor returns that copy too, so the
  // original can only be reached through the render system or another renderer.
  EXPECT_EQ(a->sharedMaterial(), mine);
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(b->sharedMaterial()->mainTextureOffset(), (Vec2{0, 0}));
  EXPECT_TRUE(mine->shader()->lit);  // the copy took the shader it had then
  a->SetSharedMaterial(shared);      // back to the shared one
  // Assigning a shared material drops the renderer's own copy.
  EXPECT_FALSE(a->hasMaterialInstance());
  EXPECT_EQ(a->sharedMaterial(), shared);

  // Property blocks are per renderer and copied in and out.
  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  auto palette = std::make_shared<Texture2D>(4, 8);
  block.SetTexture("_PaletteTex", palette);
  // The first two components are the reciprocals of the texture's size, 1/4 and 1/8, followed by
  // the width and height themselves.
  block.SetVector("_PaletteTextureSize", Vec4{0.25f, 0.125f, 4, 8});
  a->SetPropertyBlock(block);
  block.SetFloat("_Later", 1);  // not seen by the renderer until set again
  MaterialPropertyBlock back;
  a->GetPropertyBlock(back);
  EXPECT_EQ(back.GetTexture("_PaletteTex"), palette);
  EXPECT_EQ(back.GetVector("_PaletteTextureSize"), (Vec4{0.25f, 0.125f, 4, 8}));
  EXPECT_FALSE(back.HasFloat("_Later"));
  EXPECT_FALSE(b->HasPropertyBlock());
}

TEST_F(RenderTest, SpritesByNameAndBounds) {
  auto* sr = Sprite("s", "game_objects", 0);
  sr->SetSpriteByName("door_frame_3");
  ASSERT_NE(sr->sprite(), nullptr);
  EXPECT_EQ(sr->sprite()->name, "door_frame_3");
  // Compares pointers: asking for the same name again must give the same sprite object.
  EXPECT_EQ(RS().GetSprite("door_frame_3"), sr->sprite());  // one sprite per name
  auto tex = std::make_shared<Texture2D>(64, 32);
  auto custom = Sprite::Create(tex, Rect{0, 0, 32, 16}, {0.5f, 0}, 16);
  sr->SetSprite(custom);
  sr->transform().SetPosition({10, 20, 0});
  sr->transform().SetLocalScale({-1, 2, 1});
  // The 32 x 16 pixel rect at 16 pixels per unit is 2 x 1 units, and the scale makes it 2 x 2. The
  // pivot at bottom centre puts x from 9 to 11 and y from 20 to 22. The mirrored x scale must not
  // yield a negative width.
  EXPECT_EQ(sr->bounds(), (Rect{9, 20, 2, 2}));
  EXPECT_EQ(custom->textureWidth(), 64);
}

TEST_F(RenderTest, HexColours) {
  struct Case {
    const char* text;
    bool ok;
    Color c;
  };
  // Exactly six hex digits are accepted, in either case and with an optional leading #. The
  // three-digit short form, a seventh digit, a non-hex letter and the empty string give no value
  // rather than a default colour.
  for (const Case& c : {Case{"ff0000", true, Color(1, 0, 0)}, Case{"00FFff", true, Color(0, 1, 1)},
                        Case{"#000000", true, Color(0, 0, 0)}, Case{"fff", false, {}},
                        Case{"gg0000", false, {}}, Case{"ff00001", false, {}}, Case{"", false, {}}}) {
    SCOPED_TRACE(c.text);
    auto got = ParseHexColor(c.text);
    ASSERT_EQ(got.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*got, c.c);
    }
  }
  // The second argument is the alpha on a 0 to 255 scale, while the colour stores it as 0 to 1.
  EXPECT_FLOAT_EQ(ParseHexColor("000000", 180)->a, 180 / 255.f);
  EXPECT_EQ(ColorToHex(*ParseHexColor("f7941d")), "f7941d");
}

TEST_F(RenderTest, CameraViewAndPointConversion) {
  E().screen().SetSize(1920, 1080);
  Object* o = E().CreateObject("MainCam");
  auto* cam = o->AddComponent<Camera2D>();
  o->transform().SetPosition({40, 60, -10});
  cam->SetZoom(2.25f);
  // Size and zoom are inversely related, with a product of 22.5 here: 22.5 / 2.25 = 10, and below
  // 22.5 / 8 = 2.8125. The size is half the view height, so the view is 20 high and 20 * 1920 /
  // 1080 = 35.5556 wide.
  EXPECT_NEAR(cam->orthographicSize(), 10, 1e-4);
  EXPECT_NEAR(cam->viewSize().x, 35.5556f, 1e-3);
  EXPECT_NEAR(cam->viewSize().y, 20, 1e-4);
  cam->SetOrthographicSize(8);
  EXPECT_NEAR(cam->zoom(), 2.8125f, 1e-5);

  Vec3 centre = cam->WorldToScreenPoint({40, 60, 0});
  EXPECT_NEAR(centre.x, 960, 1e-3);
  EXPECT_NEAR(centre.y, 540, 1e-3);
  // The z of a screen point is the distance in front of the camera: 0 - (-10) = 10.
  EXPECT_NEAR(centre.z, 10, 1e-5);
  Vec3 corner = cam->WorldToScreenPoint({40 + cam->viewSize().x / 2, 60 + 8, 0});
  EXPECT_NEAR(corner.x, 1920, 1e-2);
  EXPECT_NEAR(corner.y, 1080, 1e-2);
  // The z passed in is again a distance from the camera, so 10 lands on the world plane z = 0.
  // Screen (0, 0) is the bottom left corner, hence y = 60 - 8 = 52.
  Vec3 w = cam->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(w.x, 40 - cam->viewSize().x / 2, 1e-3);
  EXPECT_NEAR(w.y, 52, 1e-3);
  EXPECT_NEAR(w.z, 0, 1e-5);

  // A turned camera: conversions stay inverse to each other; the screen's right points along the
  // camera's turned x axis.
  o->transform().SetEulerAngles({0, 0, 30});
  for (Vec3 p : {Vec3{41, 63, 0}, Vec3{30, 55, 2}, Vec3{40, 60, 0}}) {
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  Vec3 right = cam->ScreenToWorldPoint({960 + 100, 540, 10});
  EXPECT_NEAR(std::atan2(right.y - 60, right.x - 40) * mathf::Rad2Deg, 30, 1e-2);

  // A forced resolution decides the aspect; the screen size maps it.
  o->transform().SetEulerAngles({0, 0, 0});
  cam->SetForcedResolution(1080, 2400);
  // The height stays 2 * 8 = 16 and only the width follows the forced aspect, giving 7.2.
  EXPECT_NEAR(cam->viewSize().x, 16 * 1080.f / 2400.f, 1e-4);

  EXPECT_EQ(Camera2D::main(), cam);
  Object* o2 = E().CreateObject("GuiCam");
  auto* gui = o2->AddComponent<Camera2D>();
  EXPECT_EQ(Camera2D::main(), cam);  // first in creation order
  gui->SetAsMain();
  EXPECT_EQ(Camera2D::main(), gui);
  E().Destroy(o2);
  // Destroying the camera that was made main hands the role back to the remaining one.
  EXPECT_EQ(Camera2D::main(), cam);
}

TEST_F(RenderTest, RenderTargetsAndTextures) {
  auto rt = RS().GetTemporary(864, 1920, 24);
  EXPECT_EQ(RS().TemporaryInUse(), 1);
  EXPECT_TRUE(rt->temporary());
  Object* o = E().CreateObject("cam");
  auto* cam = o->AddComponent<Camera2D>();
  cam->SetBackgroundColor(Color(0, 0, 1));
  cam->SetTargetTexture(rt);
  cam->Render();
  EXPECT_EQ(rt->renderCount(), 1u);
  // Nothing is in view, so a rendered pixel shows the background colour.
  EXPECT_EQ(rt->GetPixel32(5, 5), (Color32{0, 0, 255, 255}));
  RS().ReleaseTemporary(rt);
  EXPECT_EQ(RS().TemporaryInUse(), 0);
  // The same object comes back and is in use again, so the next request, of another size, must get
  // a different target.
  EXPECT_EQ(RS().GetTemporary(864, 1920, 24), rt);  // reused when the size fits
  EXPECT_NE(RS().GetTemporary(100, 100, 24), rt);

  // Pixels count rows from the bottom; PNG keeps the picture the right way up.
  Texture2D tex(3, 2, TextureFormat::RGBA32);
  tex.SetFilterMode(FilterMode::Point);
  tex.SetPixel(0, 0, Color(1, 0, 0));        // bottom-left: red
  tex.SetPixel(2, 1, Color(0, 1, 0, 0.5f));  // top-right: half green
  tex.SetPixel(9, 9, Color(1, 1, 1));        // outside: ignored
  tex.Apply();
  std::vector<uint8_t> png = tex.EncodeToPNG();
  RgbaImage img = DecodePng(png);
  ASSERT_EQ(img.width, 3);
  // Four bytes per pixel: the index is (row * width + column) * 4 + channel, here 12, and 9 for
  // the green byte below.
  EXPECT_EQ(img.rgba[(1 * 3 + 0) * 4 + 0], 255);  // decoder's second row (bottom), first pixel: red
  EXPECT_EQ(img.rgba[(0 * 3 + 2) * 4 + 1], 255);  // decoder's first row (top), last pixel: green
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.GetPixels32(), tex.GetPixels32());
  std::vector<uint8_t> junk{1, 2, 3, 4};
  EXPECT_FALSE(back.LoadImage(junk));
  EXPECT_EQ(back.width(), 3);  // unchanged

  // Copying a block out of a render target, then releasing the pixels.
  Texture2D shot(4, 4, TextureFormat::RGB24);
  // The rect runs past the 864 x 1920 target, leaving 4 x 4 pixels inside it. These fill the 4 x 4
  // texture exactly, so both opposite corners must be blue.
  shot.ReadPixels(*rt, RectInt{860, 1916, 10, 10}, 0, 0);
  EXPECT_EQ(shot.GetPixel32(3, 3), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(shot.GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
  // The second argument gives up the readable pixels; reading one afterwards throws instead of
  // returning a stale colour.
  shot.Apply(false, true);
  EXPECT_FALSE(shot.isReadable());
  EXPECT_THROW(shot.GetPixel(0, 0), std::runtime_error);
}

TEST_F(RenderTest, LightsAndAmbient) {
  auto& lighting = E().Service<LightingState>();
  EXPECT_EQ(lighting.ambientLight(), Color::Black());
  lighting.SetAmbientLight(Color(0.2f, 0.2f, 0.3f));

  Object* spot = E().CreateObject("spotlight");
  auto* l = spot->AddComponent<Light2D>();
  l->SetType(LightType::Spot);
  l->SetSpotAngle(90);
  // Aimed at 270 degrees (straight down) the way the game turns spot lights: (aim - 180, 270, 0).
  spot->transform().SetEulerAngles({270 - 180, 270, 0});
  // For a pitch p at yaw 270 the direction is (-cos p, -sin p): p = 90 gives (0, -1), and p = -180
  // below gives (1, 0).
  Vec3 d = l->direction();
  EXPECT_NEAR(d.x, 0, 1e-5);
  EXPECT_NEAR(d.y, -1, 1e-5);
  spot->transform().SetEulerAngles({0 - 180, 270, 0});  // aim 0: along +x
  EXPECT_NEAR(l->direction().x, 1, 1e-5);
  EXPECT_NEAR(l->direction().y, 0, 1e-5);

  Object* sun = E().CreateObject("Sun");
  auto* s = sun->AddComponent<Light2D>();
  s->SetType(LightType::Directional);
  s->SetEnabled(false);
  EXPECT_EQ(lighting.ActiveLights(), (std::vector<Light2D*>{l}));
  s->SetEnabled(true);
  s->SetIntensity(0);
  // Zero intensity does not take a light off the active list; only its shining state tells that it
  // gives no light.
  EXPECT_EQ(lighting.ActiveLights().size(), 2u);
  EXPECT_FALSE(s->shining());
}

}  // namespace
}  // namespace eng
