#include "port/screen_shot_capture.h"

#include <algorithm>
#include <memory>

#include "core/db.h"
#include "core/menu_services.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/aspect_adjuster.h"
#include "port/mini_map.h"
#include "port/screen_shot_file_manager.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"

namespace {

constexpr const char* kWhere = "ScreenShotCapture";
constexpr const char* kPhotoAction = "Photo";                     // the photo key of the keyboard map
constexpr eng::Color kButtonBacking{0.16f, 0.18f, 0.24f, 0.85f};  // the button's backing

// The aspect adjuster's viewport and ratio, or the whole screen without one.
struct View {
  int screen_w, screen_h, vw, vh;
  float aspect;
};

View CurrentView() {
  const eng::Screen& s = eng::engine().screen();
  View v{s.width, s.height, s.width, s.height, static_cast<float>(s.width) / static_cast<float>(s.height)};
  if (AspectAdjuster* a = AspectAdjuster::Existing()) {
    v.vw = static_cast<int>(a->viewportSize.x);
    v.vh = static_cast<int>(a->viewportSize.y);
    v.aspect = a->aspectRatio;
  }
  return v;
}

// Renders the camera once into a temporary target and hands the camera its own target back.
std::shared_ptr<eng::RenderTexture> RenderOnce(eng::Camera2D* cam, int w, int h) {
  eng::RenderSystem& rs = eng::engine().Service<eng::RenderSystem>();
  std::shared_ptr<eng::RenderTexture> rt = rs.GetTemporary(w, h, 24);
  if (cam) {
    std::shared_ptr<eng::RenderTexture> own = cam->targetTexture();
    cam->SetTargetTexture(rt);
    cam->Render();
    cam->SetTargetTexture(own);
  }
  return rt;
}

void WritePng(const std::string& path, const eng::Texture2D& image) {
  eng::engine().files().WriteBytes(path, image.EncodeToPNG());
}

}  // namespace

ScreenShotCapture* ScreenShotCapture::BuildCameraButton(eng::Engine& e) {
  eng::Object* hud = e.CreateObject("ScreenShotHud");
  auto* canvas = hud->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(95);  // over the room and the pad, under the pause screen's pages
  auto* scaler = hud->AddComponent<eng::CanvasScaler>();  // laid out on a 1920 x 1080 screen
  scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(1);
  hud->AddComponent<PlatformCanvasScaler>()->canvasScaler = scaler;  // a narrow screen fits the width
  auto rect = [&e](const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* o = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  };
  // The button: left of the pad's SELECT and START at the top right.
  eng::Object* button = rect("CameraButton", hud, {560, 470}, {110, 76});
  button->AddComponent<eng::Image>()->SetColor(kButtonBacking);
  auto* label = rect("Label", button, {0, 0}, {110, 76})->AddComponent<eng::RichText>();
  label->SetFontSize(30);
  label->SetAlignment(eng::TextAnchor::Center);
  label->SetRaycastTarget(false);
  label->SetText(kDefaultCaption);
  // The flash over the whole screen; it takes no touches.
  eng::Object* flash = e.CreateObject("CaptureFlash", &hud->transform());
  eng::RectTransform& flash_rect = eng::RectTransformOf(flash);
  flash_rect.SetAnchors({0, 0}, {1, 1});
  flash_rect.SetSizeDelta({0, 0});
  auto* flash_image = flash->AddComponent<eng::Image>();
  flash_image->SetColor({1, 1, 1, 0});
  flash_image->SetRaycastTarget(false);
  auto* capture = hud->AddComponent<ScreenShotCapture>();
  capture->captureFlash = flash_image;
  capture->cameraButton = button->AddComponent<eng::Button>();
  capture->cameraButton->onClick.Add([h = eng::Ref<eng::Component>(capture)] {
    if (auto* c = static_cast<ScreenShotCapture*>(h.get())) c->SaveScreenShot();
  });
  button->SetActive(false);
  return capture;
}

eng::Camera2D* ScreenShotCapture::Camera() const { return renderCam ? renderCam : eng::Camera2D::main(); }

void ScreenShotCapture::SaveScreenShot() {
  SaveFile* save = QM2::save_file;
  const int progress = save ? save->guideSeqProgress : 0;
  if (progress < 3) {
    ToastUtils::showToast("请先完成新手教程");
    if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(20, 1.f, 1.f, 2);
    return;
  }
  if (progress == 3) save->guideSeqProgress = 4;  // the guide waits for the first photo
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  const int index = store ? store->GetEmptyFileIndex() : -1;
  if (index == -1) {
    eng::Log::Error("No album place is free or may be overwritten: the photo is not taken", kWhere);
    return;
  }
  if (FlashRunning()) {
    eng::Log::Warning("A photo is still flashing: the press is ignored", kWhere);
    return;
  }
  flash_state_ = Flash::Waiting;
  const std::string photo = store->GetPhotoPath(index), thumb = store->GetThumbnailPath(index);
  const eng::Screen& s = eng::engine().screen();
  TakeScreenShot(photo, s.width, s.height);
  TakeThumbnail(thumb, thumbnailWidth, thumbnailHeight);
  store->NotifyNewPhotoInfo(index, photo, thumb);
  if (save) save->AlbumSave();
}

void ScreenShotCapture::TakeScreenShot(const std::string& path, int width, int height) {
  std::shared_ptr<eng::RenderTexture> rt = RenderOnce(Camera(), width, height);
  eng::Texture2D image(width, height, eng::TextureFormat::RGB24);
  image.Fill({0, 0, 0, 255});
  const View v = CurrentView();
  const int ox = (v.screen_w - v.vw) / 2, oy = (v.screen_h - v.vh) / 2;
  image.ReadPixels(*rt, {ox, oy, v.vw, v.vh}, ox, oy);
  image.Apply();
  WritePng(path, image);
  eng::engine().Service<eng::RenderSystem>().ReleaseTemporary(rt);
}

void ScreenShotCapture::TakeThumbnail(const std::string& path, int width, int height) {
  const View v = CurrentView();
  const float scale = static_cast<float>(v.vw) / static_cast<float>(width);
  const int dx = static_cast<int>(static_cast<float>(v.screen_w - v.vw) / scale) / 2;
  const int dy = static_cast<int>(static_cast<float>(v.screen_h - v.vh) / scale) / 2;
  eng::Texture2D image(width, height, eng::TextureFormat::RGB24);
  std::shared_ptr<eng::RenderTexture> rt;
  if (v.aspect >= 1.44f) {
    rt = RenderOnce(Camera(), static_cast<int>(v.aspect * static_cast<float>(height)), height);
    image.ReadPixels(*rt, {dx, dy, width, height}, 0, 0);
  } else {
    // Square screens: black bars top and bottom.
    rt = RenderOnce(Camera(), width, height);
    image.Fill({0, 0, 0, 255});
    image.ReadPixels(*rt, {dx, dy, width, height - 2 * dy}, dx, dy);
  }
  image.Apply();
  WritePng(path, image);
  eng::engine().Service<eng::RenderSystem>().ReleaseTemporary(rt);
}

void ScreenShotCapture::SetFlashAlpha(float a) {
  if (captureFlash) captureFlash->SetColor({1, 1, 1, a});
}

bool ScreenShotCapture::_MapShown(const std::string& room) {
  // The map belongs to the main scene: looked for again only when a room without it was entered.
  if (!map_ && room != map_looked_up_in_) {
    map_looked_up_in_ = room;
    map_ = eng::engine().FindObjectOfType<MiniMap>(true);
  }
  const auto* map = static_cast<const MiniMap*>(map_.get());
  return map && map->is_open;
}

std::string ScreenShotCapture::Caption() {
  // Before the language sheets are read the button keeps its first caption.
  if (DB::TRANSLATE_map.empty()) return kDefaultCaption;
  return DB::_Translate(kCaptionKey);
}

bool ScreenShotCapture::_ShowCameraButton() {
  if (!cameraButton) return false;
  // In the rooms of a game: not on the title nor on the game-over screen, not while the game is
  // paused, the item menu is open (the play guide opens it without pausing) or the map is shown,
  // and not while the director plays a scene or shows a line's bubble beside play (its speech
  // bubbles and questions, the guide's question and a boss's taunts among them, stand where the
  // button would cover them). It
  // fades with the master HUD's fader, as the room does behind it, and under a haze over the
  // screen (the save circle's white flash).
  const std::string room = QM2::services.persist_level ? QM2::services.persist_level->GetLevelName() : "";
  const float fader = QM2::tv_hud ? std::clamp(QM2::tv_hud->fader_alpha, 0.f, 1.f) : 0.f;
  const float haze =
      QM2::services.screen_covers ? std::clamp(QM2::services.screen_covers->HazeAlpha(), 0.f, 1.f) : 0.f;
  const bool directing = (QM2::services.director_is_directing && *QM2::services.director_is_directing) ||
                         (MenuServices::pad_director && MenuServices::pad_director->SceneBubbleShown());
  const float clear = (1.f - fader) * (1.f - haze);
  const bool item_menu = MenuServices::pause_menu && MenuServices::pause_menu->IsActive();
  const bool shown = !room.empty() && room != "game_start" && room != "limbo" && !QM2::game_paused &&
                     !item_menu && !directing && !_MapShown(room) && clear > 0.f;
  if (cameraButton->object()->activeSelf() != shown) cameraButton->object()->SetActive(shown);
  if (!shown) return false;
  if (auto* back = cameraButton->object()->GetComponent<eng::Image>())
    back->SetColor({kButtonBacking.r, kButtonBacking.g, kButtonBacking.b, kButtonBacking.a * clear});
  if (auto* label = cameraButton->object()->GetComponentInChildren<eng::RichText>()) {
    // The caption in the game's language, read again after a change of language.
    if (caption_language_ != DB::GAME_LANGUAGE || caption_.empty()) {
      caption_ = Caption();
      caption_language_ = DB::GAME_LANGUAGE;
      label->SetText(caption_);
    }
    label->SetAlpha(clear);
  }
  return true;
}

void ScreenShotCapture::Update() {
  // At the desk the photo key presses the button while it is shown.
  eng::Input& input = eng::engine().Service<eng::Input>();
  if (_ShowCameraButton() && input.FindAction(kPhotoAction) && input.GetPlayer(0).GetButtonDown(kPhotoAction))
    SaveScreenShot();
  const double now = eng::time().realtimeSinceStartup;
  if (flash_state_ == Flash::Waiting) {  // the frame after the press
    flash_state_ = Flash::Fading;
    flash_start_ = now;
    SetFlashAlpha(1.f);
    return;
  }
  if (flash_state_ != Flash::Fading) return;
  const float t = static_cast<float>(now - flash_start_);
  if (t < flashDuration) return SetFlashAlpha(1.f - t / flashDuration);
  SetFlashAlpha(0.f);
  flash_state_ = Flash::Idle;
}

void ScreenShotCapture::OnDisable() {
  if (flash_state_ == Flash::Idle) return;
  flash_state_ = Flash::Idle;
  SetFlashAlpha(0.f);
}
