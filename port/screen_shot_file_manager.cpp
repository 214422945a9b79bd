/*
 * Maps each album place to a pair of file paths, at slot x 100 + index, and answers the path,
 * existence and free-place questions of the current slot from that map. The first call that needs
 * the map fills it through _EnsureIndex; after that NotifyNewPhotoInfo and DeleteScreenShot keep
 * it in step with the disk. The two path getters are const and do not fill it, so before the first
 * fill they give the standard places. Thumbnail pictures are built on request and shared until
 * DestroySprites.
 */
#include "port/screen_shot_file_manager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
constexpr const char* kWhere = "ScreenShotFileManager";
// Clamping keeps each index computed from the slot inside the 400 entries: a save index of -1
// counts as slot 0, and 7 as slot 3.
int CurrentSlot() { return std::clamp(SaveFile::SaveFileIndex(), 0, ScreenShotFileManager::kSlots - 1); }
bool InRange(int index) { return index >= 0 && index < ScreenShotFileManager::kPhotosPerSlot; }
}  // namespace

void ScreenShotFileManager::Awake() {
  _instance = this;
  // The hook is a plain function pointer without an object, so _ExistsAt finds its store through
  // _instance.
  QM2::services.screenshot_exists_at = &ScreenShotFileManager::_ExistsAt;
}

void ScreenShotFileManager::OnDestroy() {
  // Awake lets a newer store take over _instance; an older one destroyed afterwards must not
  // unregister it.
  if (_instance != this) return;
  _instance = nullptr;
  if (QM2::services.screenshot_exists_at == &ScreenShotFileManager::_ExistsAt)
    QM2::services.screenshot_exists_at = nullptr;
}

std::string ScreenShotFileManager::FullPath(const std::string& rel) { return eng::engine().files().FullPath(rel); }

void ScreenShotFileManager::_EnsureIndex() {
  if (indexed_) return;
  // Set before the work, so the folders and the move are tried once per store and not again on
  // each query.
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
    // Each folder has its own attempt, so a failure with one does not keep the others from being
    // made.
    attempt([&] { files.CreateDirectory(PhotoDirectoryPath + "/slot_" + std::to_string(n)); });
    attempt([&] { files.CreateDirectory(ThumbnailDirectoryPath + "/slot_" + std::to_string(n)); });
  }
  // Photos of the single-album layout belong to slot 0 (a photo already there is replaced). A pair
  // moves whole or not at all: a pair that cannot move stays where it is, is logged, and the album
  // lists it from there (the next start tries the move again).
  std::vector<bool> stayed(kPhotosPerSlot, false);
  for (int i = 0; i < kPhotosPerSlot; ++i) {
    const std::string photo = _OldLayoutPhoto(i), thumb = _OldLayoutThumbnail(i);
    // Only a complete old pair is moved; a lone photo or thumbnail stays where it is.
    if (!files.Exists(photo) || !files.Exists(thumb)) continue;
    const std::string why = _MovePair(photo, GetPhotoPathInSlot(i, 0), thumb, GetThumbnailPathInSlot(i, 0));
    if (why.empty()) continue;
    stayed[static_cast<size_t>(i)] = true;
    eng::Log::Warning("The album's files: the photo " + photo + " and its thumbnail " + thumb +
                          " stay where they are: " + why,
                      kWhere);
  }
  for (int slot = 0; slot < kSlots; ++slot)
    for (int i = 0; i < kPhotosPerSlot; ++i) {
      std::string photo = GetPhotoPathInSlot(i, slot), thumb = GetThumbnailPathInSlot(i, slot);
      // The old place is a fallback: a complete pair already in slot 0 wins over the one that
      // stayed behind.
      if ((!files.Exists(photo) || !files.Exists(thumb)) && slot == 0 && stayed[static_cast<size_t>(i)]) {
        photo = _OldLayoutPhoto(i);
        thumb = _OldLayoutThumbnail(i);
      }
      if (!files.Exists(photo) || !files.Exists(thumb)) continue;
      // Both entries are set together, after both files were found. Photo 5 of slot 2 lands at 2 x
      // 100 + 5 = 205.
      fileInfos[slot * kPhotosPerSlot + i] = photo;
      thumbsInfo[slot * kPhotosPerSlot + i] = thumb;
    }
}

std::string ScreenShotFileManager::_OldLayoutPhoto(int index) const {
  return PhotoDirectoryPath + "/screenShot_" + std::to_string(index) + ".png";
}

std::string ScreenShotFileManager::_OldLayoutThumbnail(int index) const {
  return ThumbnailDirectoryPath + "/thumbs_" + std::to_string(index) + ".png";
}

std::string ScreenShotFileManager::_MovePair(const std::string& photo, const std::string& photo_to,
                                             const std::string& thumb, const std::string& thumb_to) {
  const eng::Files& files = eng::engine().files();
  // Both places are looked at before either file moves: each needs its folder, and no folder of its
  // own name in the way.
  for (const std::string& to : {photo_to, thumb_to}) {
    const std::string folder = to.substr(0, to.rfind('/'));
    if (!files.DirectoryExists(folder)) return "there is no folder " + folder;
    if (files.DirectoryExists(to)) return "a folder stands at " + to;
  }
  try {
    files.Move(photo, photo_to);
  } catch (const std::exception& e) {
    return e.what();
  }
  // From here the photo has already moved, so a failure must undo that step before the reason is
  // returned.
  try {
    files.Move(thumb, thumb_to);
  } catch (const std::exception& e) {
    // The photo goes back beside its thumbnail.
    std::string why = e.what();
    try {
      files.Move(photo_to, photo);
    } catch (const std::exception& back) {
      why += "; the photo could not be put back either: " + std::string(back.what());
    }
    return why;
  }
  return {};
}

std::string ScreenShotFileManager::GetPhotoPathInSlot(int index, int slotIndex) const {
  return PhotoDirectoryPath + "/slot_" + std::to_string(slotIndex) + "/screenShot_" + std::to_string(index) + ".png";
}

std::string ScreenShotFileManager::GetThumbnailPathInSlot(int index, int slotIndex) const {
  return ThumbnailDirectoryPath + "/slot_" + std::to_string(slotIndex) + "/thumbs_" + std::to_string(index) +
         ".png";
}

namespace {
// The file the index has for place `index` of the current slot, if any.
const std::string* Recorded(const std::vector<std::optional<std::string>>& records, int index) {
  if (!InRange(index)) return nullptr;
  // The size check matters before the index is filled: the vectors are still empty then, and the
  // caller falls back to the standard path.
  const size_t at = static_cast<size_t>(CurrentSlot() * ScreenShotFileManager::kPhotosPerSlot + index);
  return at < records.size() && records[at] ? &*records[at] : nullptr;
}
}  // namespace

std::string ScreenShotFileManager::GetPhotoPath(int index) const {
  const std::string* known = Recorded(fileInfos, index);
  return known ? *known : GetPhotoPathInSlot(index, CurrentSlot());
}

std::string ScreenShotFileManager::GetThumbnailPath(int index) const {
  const std::string* known = Recorded(thumbsInfo, index);
  return known ? *known : GetThumbnailPathInSlot(index, CurrentSlot());
}

bool ScreenShotFileManager::_ExistsAt(int position) {
  // The range check comes before the split, since a negative position would give a negative
  // remainder. Position 205 becomes index 5 of slot 2.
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
  // The result counts from 0 within the slot, not from the start of the album: with slot 1
  // current, a gap at entry 103 returns 3.
  for (int i = 0; i < kPhotosPerSlot; ++i)
    if (!fileInfos[base + i] && !thumbsInfo[base + i]) return i;
  return GetOldestFileIndex();
}

int ScreenShotFileManager::GetOldestFileIndex() {
  _EnsureIndex();
  const eng::Files& files = eng::engine().files();
  const int base = CurrentSlot() * kPhotosPerSlot;
  // Going through GetPhotoPath times the file that is really listed, also for a pair still in the
  // old layout.
  auto written = [&](int i) { return files.LastWriteTime(GetPhotoPath(i)); };
  auto status = [&](int i) { return SaveFile::albumStatus[static_cast<size_t>(base + i)]; };
  int64_t time = written(0);
  int b = 0;
  for (int i = 0; i < kPhotosPerSlot; ++i) {
    const int64_t t = written(i);
    // A locked photo (status 2) does not lower the time to beat. With times 50, 30 and 40 and
    // place 1 locked, place 1 is passed over and place 2 is chosen. The strict comparison keeps
    // the lower index on a tie.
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
  // Only the index changes here; no file is written. Until this is called, GetEmptyFileIndex can
  // offer the same place again.
  fileInfos[at] = photoPath;
  thumbsInfo[at] = thumbnailPath;
}

void ScreenShotFileManager::DeleteScreenShot(int index) {
  if (!InRange(index)) return;
  _EnsureIndex();
  const size_t at = static_cast<size_t>(index + CurrentSlot() * kPhotosPerSlot);
  // The paths are read before the entries are cleared. Afterwards the getters would give the
  // standard places, and a pair listed in the old layout would stay on disk.
  const std::string photo = GetPhotoPath(index), thumb = GetThumbnailPath(index);
  fileInfos[at].reset();
  thumbsInfo[at].reset();
  // Clearing the status keeps the next photo in this place from inheriting a lock.
  SaveFile::albumStatus[at] = 0;
  eng::Files& files = eng::engine().files();
  files.Delete(photo);
  files.Delete(thumb);
  if (QM2::save_file) QM2::save_file->AlbumSave();
}

std::shared_ptr<const eng::Sprite> ScreenShotFileManager::GetSpriteFromPNG(int index) {
  // Set ahead of the checks, so a call that returns no picture marks it too.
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
  // A larger picture is cut to 122 x 70 and a smaller one keeps its own size, so the sprite's
  // rectangle never reaches past the texture.
  const float w = static_cast<float>(std::min(texture->width(), 122));
  const float h = static_cast<float>(std::min(texture->height(), 70));
  // The thumbnail spans 1.2 units across, like the album's touch area.
  std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w / 1.2f);
  // The search above compares this name, so it must be the same thumbnail path for the picture to
  // be found again.
  sprite->name = GetThumbnailPath(index);
  destroySprites.push_back(sprite);
  destroyTex.push_back(texture);
  return sprite;
}

void ScreenShotFileManager::DestroySprites() {
  // This drops the store's own references; a picture that someone else still holds lives until
  // they let go.
  destroySprites.clear();
  destroyTex.clear();
}
