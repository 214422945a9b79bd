#pragma once
// The photo album's files (ScreenShotFileManager::Instance()): per save slot, photo n is
// "ScreenShots/<slot>/<n>.png" in the persistent folder with its thumbnail "<n>_thumb.png" beside
// it. The album's thumbnails are loaded on demand and kept until DestroySprites.
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture.h"

class ScreenShotFileManager : public eng::Component {
 public:
  static constexpr int kPhotosPerSlot = 100;
  static ScreenShotFileManager* Instance() { return _instance; }

  // Photos changed since the album's pictures were loaded.
  bool isDirty = false;

  // Registers itself and lends the save model the photo check.
  void Awake() override;
  void OnDestroy() override;

  // Relative paths of photo n of a save slot and of its thumbnail.
  static std::string PhotoFile(int slot, int photo_index);
  static std::string ThumbnailFile(int slot, int photo_index);
  // Photo n and its thumbnail exist in the current save slot.
  bool FileExistInSlot(int photo_index) const;
  // The thumbnail of photo n as a picture (none when missing or unreadable: logged).
  std::shared_ptr<const eng::Sprite> GetSpriteFromPNG(int photo_index);
  // The photo file's full path in the current slot.
  std::string GetPhotoPath(int photo_index) const;
  // Deletes photo n, its thumbnail and its album entry in the current slot.
  void DeleteScreenShot(int photo_index);
  // Releases the loaded thumbnails.
  void DestroySprites();
  int LoadedSpriteCount() const { return static_cast<int>(_sprites.size()); }

 private:
  static bool _ExistsAt(int position);
  static inline ScreenShotFileManager* _instance = nullptr;
  std::map<int, std::shared_ptr<const eng::Sprite>> _sprites;
};
