#include "port/screen_shot_file_manager.h"

#include <algorithm>
#include <exception>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
constexpr const char* kWhere = "ScreenShotFileManager";
int CurrentSlot() { return std::clamp(SaveFile::SaveFileIndex(), 0, ScreenShotFileManager::kSlots - 1); }
bool InRange(int index) { return index >= 0 && index < ScreenShotFileManager::kPhotosPerSlot; }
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

std::string ScreenShotFileManager::FullPath(const std::string& rel) { return eng::engine().files().FullPath(rel); }

void ScreenShotFileManager::_EnsureIndex() {
  if (indexed_) return;
  indexed_ = true;
  // The index has its 400 places before anything in the save folder is touched: a folder that
  // cannot be made or a photo that cannot be moved (a file where the folder goes, say) is logged
  // and passed over, and the album goes on with the photos it finds.
  fileInfos.assign(kSlots * kPhotosPerSlot, std::nullopt);
  thumbsInfo.assign(kSlots * kPhotosPerSlot, std::nullopt);
  const eng::Files& files = eng::engine().files();
  const auto attempt = [](const auto& step) {
    try {
      step();
    } catch (const std::exception& e) {
      eng::Log::Warning(std::string("The album's files: ") + e.what(), kWhere);
    }
  };
  for (int n = 0; n < kSlots; ++n) {
    attempt([&] { files.CreateDirectory(PhotoDirectoryPath + "/slot_" + std::to_string(n)); });
    attempt([&] { files.CreateDirectory(ThumbnailDirectoryPath + "/slot_" + std::to_string(n)); });
  }
  // Photos of the single-album layout belong to slot 0 (a photo already there is replaced).
  for (int i = 0; i < kPhotosPerSlot; ++i) {
    const std::string photo = PhotoDirectoryPath + "/screenShot_" + std::to_string(i) + ".png";
    const std::string thumb = ThumbnailDirectoryPath + "/thumbs_" + std::to_string(i) + ".png";
    if (!files.Exists(photo) || !files.Exists(thumb)) continue;
    attempt([&] {
      files.Move(photo, GetPhotoPathInSlot(i, 0));
      files.Move(thumb, GetThumbnailPathInSlot(i, 0));
    });
  }
  for (int slot = 0; slot < kSlots; ++slot)
    for (int i = 0; i < kPhotosPerSlot; ++i) {
      const std::string photo = GetPhotoPathInSlot(i, slot), thumb = GetThumbnailPathInSlot(i, slot);
      if (!files.Exists(photo) || !files.Exists(thumb)) continue;
      fileInfos[slot * kPhotosPerSlot + i] = photo;
      thumbsInfo[slot * kPhotosPerSlot + i] = thumb;
    }
}

std::string ScreenShotFileManager::GetPhotoPathInSlot(int index, int slotIndex) const {
  return PhotoDirectoryPath + "/slot_" + std::to_string(slotIndex) + "/screenShot_" + std::to_string(index) + ".png";
}

std::string ScreenShotFileManager::GetThumbnailPathInSlot(int index, int slotIndex) const {
  return ThumbnailDirectoryPath + "/slot_" + std::to_string(slotIndex) + "/thumbs_" + std::to_string(index) +
         ".png";
}

std::string ScreenShotFileManager::GetPhotoPath(int index) const { return GetPhotoPathInSlot(index, CurrentSlot()); }

std::string ScreenShotFileManager::GetThumbnailPath(int index) const {
  return GetThumbnailPathInSlot(index, CurrentSlot());
}

bool ScreenShotFileManager::_ExistsAt(int position) {
  if (!_instance || position < 0 || position >= kSlots * kPhotosPerSlot) return false;
  return _instance->FileExistInSlot(position % kPhotosPerSlot, position / kPhotosPerSlot);
}

bool ScreenShotFileManager::FileExistInSlot(int index) { return FileExistInSlot(index, CurrentSlot()); }

bool ScreenShotFileManager::FileExistInSlot(int index, int slotIndex) {
  if (!InRange(index) || slotIndex < 0 || slotIndex >= kSlots) return false;
  _EnsureIndex();
  const size_t at = static_cast<size_t>(slotIndex * kPhotosPerSlot + index);
  return fileInfos[at].has_value() && thumbsInfo[at].has_value();
}

int ScreenShotFileManager::GetEmptyFileIndex() {
  _EnsureIndex();
  const int base = CurrentSlot() * kPhotosPerSlot;
  for (int i = 0; i < kPhotosPerSlot; ++i)
    if (!fileInfos[base + i] && !thumbsInfo[base + i]) return i;
  return GetOldestFileIndex();
}

int ScreenShotFileManager::GetOldestFileIndex() {
  _EnsureIndex();
  const eng::Files& files = eng::engine().files();
  const int base = CurrentSlot() * kPhotosPerSlot;
  auto written = [&](int i) { return files.LastWriteTime(GetPhotoPath(i)); };
  auto status = [&](int i) { return SaveFile::albumStatus[static_cast<size_t>(base + i)]; };
  int64_t time = written(0);
  int b = 0;
  for (int i = 0; i < kPhotosPerSlot; ++i) {
    const int64_t t = written(i);
    if (time > t && status(i) != 2) {
      time = t;
      b = i;
    }
  }
  if (b != 0) return b;
  return status(0) == 2 ? -1 : 0;
}

void ScreenShotFileManager::NotifyNewPhotoInfo(int index, const std::string& photoPath,
                                               const std::string& thumbnailPath) {
  if (!InRange(index)) return;
  _EnsureIndex();
  const size_t at = static_cast<size_t>(index + CurrentSlot() * kPhotosPerSlot);
  fileInfos[at] = photoPath;
  thumbsInfo[at] = thumbnailPath;
}

void ScreenShotFileManager::DeleteScreenShot(int index) {
  if (!InRange(index)) return;
  _EnsureIndex();
  const size_t at = static_cast<size_t>(index + CurrentSlot() * kPhotosPerSlot);
  fileInfos[at].reset();
  thumbsInfo[at].reset();
  SaveFile::albumStatus[at] = 0;
  eng::Files& files = eng::engine().files();
  files.Delete(GetPhotoPath(index));
  files.Delete(GetThumbnailPath(index));
  if (QM2::save_file) QM2::save_file->AlbumSave();
}

std::shared_ptr<const eng::Sprite> ScreenShotFileManager::GetSpriteFromPNG(int index) {
  isDirty = true;
  const eng::Files& files = eng::engine().files();
  if (!InRange(index) || !files.Exists(GetPhotoPath(index)) || !files.Exists(GetThumbnailPath(index))) {
    eng::Log::Warning("File is not exist", kWhere);
    return nullptr;
  }
  // The album asks again for a picture it already holds while it rebuilds: the same one is handed out
  // until DestroySprites.
  for (const auto& made : destroySprites)
    if (made && made->name == GetThumbnailPath(index)) return made;
  std::optional<std::vector<uint8_t>> bytes = files.ReadBytes(GetThumbnailPath(index));
  auto texture = std::make_shared<eng::Texture2D>(122, 70);
  if (!bytes || !texture->LoadImage(*bytes)) {
    eng::Log::Warning("The thumbnail " + GetThumbnailPath(index) + " is no readable PNG", kWhere);
    return nullptr;
  }
  texture->SetName(GetThumbnailPath(index));
  const float w = static_cast<float>(std::min(texture->width(), 122));
  const float h = static_cast<float>(std::min(texture->height(), 70));
  // The thumbnail spans 1.2 units across, like the album's touch area.
  std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w / 1.2f);
  sprite->name = GetThumbnailPath(index);
  destroySprites.push_back(sprite);
  destroyTex.push_back(texture);
  return sprite;
}

void ScreenShotFileManager::DestroySprites() {
  destroySprites.clear();
  destroyTex.clear();
}
