#include "port/screen_shot_capture.h"

#include <memory>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "port/aspect_adjuster.h"
#include "port/screen_shot_file_manager.h"
#include "port/toast_utils.h"

namespace {

constexpr const char* kWhere = "ScreenShotCapture";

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

void ScreenShotCapture::Update() {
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
