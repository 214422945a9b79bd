/*
 * Shows a photo file over the menu and takes it away again in two steps. ShowImage loads and shows
 * the picture, a press or the close button sets close_frames_ to 0, and the next Update hides it
 * and drops the texture.
 */
#include "port/photo_viewer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

// Relative paths go through the engine's files, absolute ones straight to the disk. Nothing is
// returned when the file is missing or cannot be opened.
std::optional<std::vector<uint8_t>> ReadPhoto(const std::string& path) {
  const std::filesystem::path p(path);
  if (!p.is_absolute()) return eng::engine().files().Exists(path) ? eng::engine().files().ReadBytes(path) : std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void PhotoViewer::Awake() {
  if (!image) {
    image = object()->AddComponent<eng::SpriteRenderer>();
    image->SetSortingLayerName("ui_elements");
    image->SetSortingOrder(3000);
  }
  image->SetEnabled(false);
}

void PhotoViewer::ShowImage(const std::string& filePath) {
  // Set even when loading fails, so the viewer still waits to be closed. The picture is enabled
  // only if there is a texture.
  isActive = true;
  SetTexture(filePath);
  if (image) image->SetEnabled(currentTexture != nullptr);
}

void PhotoViewer::SetTexture(const std::string& filePath) {
  std::optional<std::vector<uint8_t>> bytes = ReadPhoto(filePath);
  if (!bytes) {
    eng::Log::Warning("File is not exist", "PhotoViewer");
    return;
  }
  const eng::Screen& screen = eng::engine().screen();
  auto texture = std::make_shared<eng::Texture2D>(screen.width, screen.height);
  if (!texture->LoadImage(*bytes)) {
    eng::Log::Warning("The photo " + filePath + " is no readable PNG", "PhotoViewer");
    return;
  }
  texture->SetName(filePath);
  currentTexture = texture;
  shown_path = filePath;
  // The pixels per unit follow from the height: 1920 x 1080 gives 1080 / 22.5 = 48, so the sprite
  // is 40 by 22.5 units.
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // The picture fills the screen: the HUD camera's view is 22.5 units high.
  if (image) image->SetSprite(eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, h / 22.5f));
}

void PhotoViewer::ButtonEvents_Close() {
  if (isActive) close_frames_ = 0;
}

void PhotoViewer::Update() {
  if (!isActive) return;
  // Tested before the input, so a press in one frame hides the photo in the next and isActive
  // stays true for the whole frame of the press.
  if (close_frames_ >= 0) return _Hide();  // the frame after the close began
  IControlAdapter* control = QM2::services.director_control ? *QM2::services.director_control : nullptr;
  const bool asked = (control && (control->CONFIRM_PRESSED || control->CANCEL_PRESSED)) ||
                     eng::Engine::Get().Service<eng::Input>().GetPlayer(0).GetButtonDown("UICancel");
  if (asked) close_frames_ = 0;
}

void PhotoViewer::_Hide() {
  // Back to idle, or the next photo would be hidden at its first Update.
  close_frames_ = -1;
  if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(123, 1.f, 1.f, 2);
  isActive = false;
  if (image) {
    image->SetEnabled(false);
    image->SetSprite(nullptr);
  }
  // Dropped so that a later failed load shows no picture instead of this one.
  currentTexture.reset();
}
