#pragma once
// Mgr7151: the port manager, one persistent component that lives for the whole run and that the
// port pieces reach through its static members.
//
// Built so far: the atomic save writer (every save file of the game is written through it), the
// Unix clock, the panel registry and the developer switches' initialisation. The event bus, the
// server-login component, the one-second tick, the logout hook, the error-copy search and the screen
// and platform queries join it with the rest of the port shell.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "port/manager/event_send_mgr.h"
#include "port/manager/map_tip_icon_data.h"
#include "port/manager/view_mgr.h"

class Mgr7151 : public eng::Component {
 public:
  Mgr7151();
  ~Mgr7151() override;

  // The live port manager, or null; nothing creates one on demand.
  static Mgr7151* Instance() { return _instance; }

  // ---- fields, in declaration order ----
  std::unique_ptr<::ViewMgr> ViewMgr;   // the panel registry, made by FirstInit
  std::vector<ViewData> ViewTemplates;  // the panel templates (scene data)

  // The port event bus.
  static inline EventSendMgr EventSendMgr_;

  // ---- lifecycle ----
  // Becomes the instance and runs FirstInit; the object then lives across scene changes.
  void Awake() override;
  // The first initialisation: the panel registry from ViewTemplates, then TestMgr::Init.
  void FirstInit();

  // ---- save writing ----
  // Replaces the file at `filePath` (relative to the persistent data folder) with an envelope
  // (FileDataX) holding `dataToSave`: the folder is created, the envelope written to a hidden
  // temporary file "." + 32 lower-case hex digits + ".tmp" beside the target, flushed to the device
  // and renamed over the target in one step. The temporary file does not stay behind a write that
  // returns or raises; one left by a killed run is removed by RemoveStaleTempFiles. A failure of
  // the write, flush or rename logs "保存存档失败: {0}" and is raised unchanged; the previous file
  // is then untouched.
  static void SaveFileAtomically(const std::string& filePath, const std::string& dataToSave);
  // The same for the bare-string form (a serialised string without the envelope), used by the error
  // copies of slots set aside by the save store.
  static void SaveBareStringAtomically(const std::string& filePath, const std::string& dataToSave);

  // Whether a file name is one of the writer's temporary names ("." + 32 lower-case hex + ".tmp").
  static bool IsTempFileName(std::string_view name);
  // Deletes the temporary files that a run killed mid-save left in `folder` (relative to the
  // persistent data folder; "" for the folder itself), and nothing else: only names of the
  // writer's pattern, only in that folder. A file that cannot be deleted is logged and left.
  // Call it at start, before anything is saved. Returns the number deleted.
  static int RemoveStaleTempFiles(const std::string& folder);

  // ---- small questions ----
  // Whole seconds from 1970-01-01 00:00:00 UTC to now, truncated toward zero.
  static int64_t GetTimeUnix();

  // ---- screen shape (the engine screen's pixel size) ----
  // Width / height below 1919/1080: a screen taller than 16:9.
  static bool IsHeightscreen();
  // Width / height above 1921/1080: a screen wider than 16:9.
  static bool IsWidescreen();
  // height / width x 16 / 9: how much a 16:9 cover must stretch to fill a tall screen's height.
  static float GetHeghtFillScreenScale();

  // ---- world-map markers ----
  // The marker icons (scene data): an icon id and its picture.
  std::vector<MapTipIconData> MapTipIconList;
  // The first icon entry with that id, or null.
  const MapTipIconData* GetMapTipIconData(int id) const;
  // A short platform toast; the texts shown, newest last, are kept in `alerts` (at most 64).
  static void ShowAlert(const std::string& message, const std::vector<std::string>& ignored = {});
  static inline std::vector<std::string> alerts;

 private:
  static void _ReplaceAtomically(const std::string& filePath,
                                 const std::function<std::vector<uint8_t>()>& serialise);
  static inline Mgr7151* _instance = nullptr;
};
