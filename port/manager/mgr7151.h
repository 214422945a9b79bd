#pragma once
// Mgr7151: the port manager, one persistent component that lives for the whole run and that the
// port pieces reach through its static members.
//
// It owns the event bus, the server-login component ("NetMgrObj", made through the creator the
// publisher services register) and the panel registry; it ticks once a second of game time, runs
// the one-shot before-logout hook, writes every save file of the game atomically, lists the
// damaged-save copies and answers the small questions of the port: time, screen shape, platform,
// marker icons, toasts and links.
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

// The server-login component's part the port manager calls (publisher/net_mgr.h).
class INetMgr {
 public:
  virtual ~INetMgr() = default;
  // The time-out scan of pending server requests, once a second.
  virtual void OnTimingOne() = 0;
};

// One damaged-save copy found by SearchErrorSave.
struct ErrorSaveData {
  int index = 0;         // save slot 0-3
  std::string data;      // the save text of the copy
  int64_t unix = 0;      // when the copy was made, Unix seconds
  std::string timeShow;  // that time for display
};

class Mgr7151 : public eng::Component {
 public:
  Mgr7151();
  ~Mgr7151() override;

  // The live port manager, or null; nothing creates one on demand.
  static Mgr7151* Instance() { return _instance; }

  // ---- fields, in declaration order ----
  INetMgr* NetMgr = nullptr;            // the server-login component on "NetMgrObj", made by FirstInit
  std::unique_ptr<::ViewMgr> ViewMgr;   // the panel registry, made by FirstInit
  std::vector<ViewData> ViewTemplates;  // the panel templates (scene data)

  // The port event bus.
  static inline EventSendMgr EventSendMgr_;

  // Adds the server-login component to the new object "NetMgrObj" (set by the publisher services);
  // without it the object is made bare and nothing is ticked.
  static inline INetMgr* (*net_mgr_creator)(eng::Object* net_mgr_obj) = nullptr;
  // The port shell's toasts (ToastUtils::showToast), which ShowAlert goes through; set by the port
  // shell's registration. Without it ShowAlert only logs.
  static inline void (*show_toast)(const std::string& text) = nullptr;
  // The save store's reading of an error copy for the current account (SaveDataHandler::loadErrorSave
  // with the account's id); set by the port shell's registration.
  static inline bool (*load_error_save)(std::string& outputData, const std::string& destination) = nullptr;

  // ---- lifecycle ----
  // Becomes the instance and runs FirstInit; the object then lives across scene changes.
  void Awake() override;
  // The first initialisation: "NetMgrObj" with the server-login component, the panel registry from
  // ViewTemplates, the three logout listeners on the bus, then TestMgr::Init.
  void FirstInit();
  // Adds the scaled frame time; at 1 s or more: the sum restarts at 0 (the excess is dropped),
  // TimingOne goes out on the bus and the server-login component scans its requests.
  void Update() override;
  void Tick(float scaled_dt);
  // Takes the three logout listeners off the bus.
  void OnDisable() override;
  float _timingOneDown = 0.f;

  // ---- the one-shot before-logout hook (lock-free add and remove) ----
  CallbackList<> OnBeforeLogoutFunc;
  void ClearLogoutSucceedFunc() { OnBeforeLogoutFunc.Clear(); }
  // BeforeLogout: the hook's callbacks run in the order added, then the hook is emptied.
  void OnBeforeLogout();
  // LogoutFailed: the hook is emptied without running.
  void OnLogoutFailed();
  // LogoutSucceed: nothing.
  void OnLogoutSucceed() {}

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

  // The damaged-save copies of the current account ("errorFile" in the name, read through
  // load_error_save), newest first. The digits after "file_" are the slot digit and the Unix time; a
  // copy with no time digits or a time beyond 64 bits is skipped.
  static std::vector<ErrorSaveData> SearchErrorSave();

  // ---- small questions ----
  // Whole seconds from 1970-01-01 00:00:00 UTC to now, truncated toward zero.
  static int64_t GetTimeUnix();
  // The Unix time as "yyyy-MM-dd HH:mm" in UTC+8, whatever the device's time zone.
  static std::string GetTimeShowStr1(int64_t unix);
  // The platform the game runs on.
  static bool IsAndroidDevice();
  static bool IsIosDevice();
  // Asks the platform to open a web link (null or empty: nothing). Only http and https links are
  // opened; any other is logged and refused.
  static void OpenUrl(const std::string& url);

  // ---- screen shape (the engine screen's pixel size) ----
  // Width / height below 1919/1080: a screen taller than 16:9.
  static bool IsHeightscreen();
  // Width / height above 1921/1080: a screen wider than 16:9.
  static bool IsWidescreen();
  // height / width x 16 / 9: how much a 16:9 cover must stretch to fill a tall screen's height.
  static float GetHeghtFillScreenScale();
  // 1 on a screen narrower than 1919/1080, else width / height x 9 / 16.
  static float WideFillCameraScale();

  // ---- gamepad diagnostics (the developer command panel) ----
  // Player 0's first joystick, when its hardware is unknown: its "Joystick" maps off, the
  // "UnknownController" maps of layout "Joystick" on, with a log line and a toast.
  static void ForceSetXBoxGamepad();
  // Logs player 0's joysticks and their input elements.
  static void PrintControlls();

  // ---- world-map markers ----
  // The marker icons (scene data): an icon id and its picture.
  std::vector<MapTipIconData> MapTipIconList;
  // The first icon entry with that id, or null.
  const MapTipIconData* GetMapTipIconData(int id) const;
  // A short toast through ToastUtils::showToast; the parameters are ignored.
  static void ShowAlert(const std::string& message, const std::vector<std::string>& ignored = {});

 private:
  static void _ReplaceAtomically(const std::string& filePath,
                                 const std::function<std::vector<uint8_t>()>& serialise);
  static inline Mgr7151* _instance = nullptr;
};
