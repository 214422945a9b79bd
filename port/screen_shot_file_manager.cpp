#include "port/screen_shot_file_manager.h"

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
constexpr const char* kWhere = "ScreenShotFileManager";
int CurrentSlot() { return SaveFile::SaveFileIndex(); }
}  // namespace

void ScreenShotFileManager::Awake() {
  _instance = this;
  QM2::services.screenshot_exists_at = &ScreenShotFileManager::_ExistsAt;
}

void ScreenShotFileManager::OnDestroy() {
  if (_instance != this) return;
  _instance = nullptr;
  if (QM2::services.screenshot_exists_at == &ScreenShotFileManager::_ExistsAt)
    QM2::services.screenshot_exists_at = nullptr;
}

std::string ScreenShotFileManager::PhotoFile(int slot, int photo_index) {
  return "ScreenShots/" + std::to_string(slot) + "/" + std::to_string(photo_index) + ".png";
}

std::string ScreenShotFileManager::ThumbnailFile(int slot, int photo_index) {
  return "ScreenShots/" + std::to_string(slot) + "/" + std::to_string(photo_index) + "_thumb.png";
}

bool ScreenShotFileManager::_ExistsAt(int position) {
  if (position < 0) return false;
  const int slot = position / kPhotosPerSlot, n = position % kPhotosPerSlot;
  const eng::Files& files = eng::engine().files();
  return files.Exists(PhotoFile(slot, n)) && files.Exists(ThumbnailFile(slot, n));
}

bool ScreenShotFileManager::FileExistInSlot(int photo_index) const {
  if (photo_index < 0 || photo_index >= kPhotosPerSlot) return false;
  return _ExistsAt(CurrentSlot() * kPhotosPerSlot + photo_index);
}

std::shared_ptr<const eng::Sprite> ScreenShotFileManager::GetSpriteFromPNG(int photo_index) {
  if (auto at = _sprites.find(photo_index); at != _sprites.end()) return at->second;
  const std::string rel = ThumbnailFile(CurrentSlot(), photo_index);
  std::optional<std::vector<uint8_t>> bytes = eng::engine().files().ReadBytes(rel);
  if (!bytes) {
    eng::Log::Warning("No thumbnail at " + rel, kWhere);
    return nullptr;
  }
  auto texture = std::make_shared<eng::Texture2D>(2, 2);
  if (!texture->LoadImage(*bytes)) {
    eng::Log::Warning("The thumbnail " + rel + " is no readable PNG", kWhere);
    return nullptr;
  }
  texture->SetName(rel);
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // The thumbnail spans 1.2 units across whatever its pixel size, like the album's touch area.
  std::shared_ptr<const eng::Sprite> sprite =
      eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w / 1.2f);
  _sprites[photo_index] = sprite;
  return sprite;
}

std::string ScreenShotFileManager::GetPhotoPath(int photo_index) const {
  return eng::engine().files().FullPath(PhotoFile(CurrentSlot(), photo_index));
}

void ScreenShotFileManager::DeleteScreenShot(int photo_index) {
  eng::Files& files = eng::engine().files();
  files.Delete(PhotoFile(CurrentSlot(), photo_index));
  files.Delete(ThumbnailFile(CurrentSlot(), photo_index));
  _sprites.erase(photo_index);
  isDirty = true;
  if (QM2::save_file) QM2::save_file->UpdateAlbumState(photo_index, 0);
}

void ScreenShotFileManager::DestroySprites() {
  _sprites.clear();
  isDirty = false;
}
