#pragma once
// The photo album's files: per save slot 0..3 up to 100 photos, photo i of slot n at
// "ScreenShot/slot_<n>/screenShot_<i>.png" in the persistent folder and its 122 x 70 thumbnail at
// "ScreenShot/thumbs/slot_<n>/thumbs_<i>.png". A photo counts only when both files exist. The
// store keeps an index of 400 entries (slot x 100 + index), filled on first use: the folders are
// made, photos of the older single-album layout are moved into slot 0, and the files are listed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"

class ScreenShotFileManager : public eng::Component {
 public:
  static constexpr int kPhotosPerSlot = 100;
  static constexpr int kSlots = 4;
  // The store of the scene (registered when it is created).
  static ScreenShotFileManager* Instance() { return _instance; }

  // Relative to the persistent folder.
  std::string PhotoDirectoryPath = "ScreenShot";
  std::string ThumbnailDirectoryPath = "ScreenShot/thumbs";
  // A thumbnail picture was made since start (the album then releases old pictures first).
  bool isDirty = false;
  // Per album position: the photo's and the thumbnail's file (relative path), or none.
  std::vector<std::optional<std::string>> fileInfos, thumbsInfo;
  std::vector<std::shared_ptr<const eng::Sprite>> destroySprites;
  std::vector<std::shared_ptr<eng::Texture2D>> destroyTex;

  // Registers itself and lends the save model the photo check.
  void Awake() override;
  void OnDestroy() override;

  // A free index of the current slot, else the one to overwrite, else -1.
  int GetEmptyFileIndex();
  // The photo to overwrite when all 100 places are taken: the earliest written one that is not
  // locked (the lower index on a tie); -1 when that is place 0 and place 0 is locked.
  int GetOldestFileIndex();
  // Photo `index` of the current slot and its thumbnail: the files the index has for it (a pair of
  // the single-album layout that could not move into slot 0 is listed where it lies), else the
  // places a new photo takes.
  std::string GetPhotoPath(int index) const;
  std::string GetThumbnailPath(int index) const;
  // The places of photo `index` of slot `slotIndex` and its thumbnail.
  std::string GetPhotoPathInSlot(int index, int slotIndex) const;
  std::string GetThumbnailPathInSlot(int index, int slotIndex) const;
  // Both files of photo `index` are known (current slot, or `slotIndex`).
  bool FileExistInSlot(int index);
  bool FileExistInSlot(int index, int slotIndex);
  // Records a new photo of the current slot (relative paths).
  void NotifyNewPhotoInfo(int index, const std::string& photoPath, const std::string& thumbnailPath);
  // Deletes photo `index` of the current slot, its files and its album state.
  void DeleteScreenShot(int index);
  // The thumbnail of photo `index` as a picture; none (logged "File is not exist") when a file is
  // missing.
  std::shared_ptr<const eng::Sprite> GetSpriteFromPNG(int index);
  // Releases every thumbnail picture made.
  void DestroySprites();
  int LoadedSpriteCount() const { return static_cast<int>(destroySprites.size()); }
  // Full path of a relative album path (for the viewer).
  static std::string FullPath(const std::string& rel);

 private:
  void _EnsureIndex();
  // Where photo `index` and its thumbnail lie in the single-album layout.
  std::string _OldLayoutPhoto(int index) const;
  std::string _OldLayoutThumbnail(int index) const;
  // Moves a photo and its thumbnail together; the reason when they stay where they are (empty:
  // both moved).
  static std::string _MovePair(const std::string& photo, const std::string& photo_to,
                               const std::string& thumb, const std::string& thumb_to);
  static bool _ExistsAt(int position);
  bool indexed_ = false;
  static inline ScreenShotFileManager* _instance = nullptr;
};
