// The settings text ("KEY:value;" entries) and the album text (400 states joined by ";").
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/db.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"

namespace {

// Turns the options and the photo album states into text for the save-file store and reads them
// back. Both loads begin with _NS_LoadData and treat empty text as a first start. The settings go
// through globals and SaveFile fields, while each album state is also checked against the photos
// that exist. Saving writes the whole text again, so a load has to come first or the stored values
// are replaced by whatever is in memory.
constexpr const char* kWhere = "SaveFile";

// No vertical sync and a 60 frames-per-second target, whatever the graphics setting.
void ApplyFramePacing() {
  eng::Screen& screen = eng::engine().screen();
  screen.vSyncCount = 0;
  screen.targetFrameRate = 60;
}

void UpdateFontParameters() {
  if (QM2::services.persist_director) QM2::services.persist_director->SetFontAssociatedParameters();
}

void BadSetting(std::string_view entry) {
  eng::Log::Warning(
      "The settings text holds an entry whose value is not a number; it was ignored. Culprit: " +
          std::string(entry),
      kWhere);
}

// Whether a photo and its thumbnail exist at album position `position` (slot × 100 + index);
// nullopt without the screenshot store.
std::optional<bool> PhotoAt(int position) {
  // No answer is kept apart from "no photo": callers reset a state to 0 only on a definite false,
  // so a missing store cannot wipe the album.
  if (!QM2::services.screenshot_exists_at) return std::nullopt;
  return QM2::services.screenshot_exists_at(position);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Options

void SaveFile::SetGfxSetting(GFX_SETTING gfx_setting) {
  // The choice is only remembered; frame pacing and the saved GFX entry are the same for every
  // value.
  _curr_gfx_setting = gfx_setting;
  ApplyFramePacing();
}

void SaveFile::SetDisableFlash(bool disabled) { flashing_disabled = disabled; }
void SaveFile::SetSmoothCam(bool enabled) { smoothcam_enabled = enabled; }
void SaveFile::SetMoveButtonDisplay(int type) { moveButtonDisplayType = type; }
void SaveFile::SetLongPressInteractionType(int type) { longPressInteractionType = type; }

// ---------------------------------------------------------------------------------------------
// Settings text

std::string SaveFile::_SettingsString() const {
  // Switches are written only when on, because the reader takes the mere presence of their key as
  // on. Volumes carry three decimals, so 0.7 becomes "BGM:0.700;".
  std::string out;
  if (!DB::GAME_LANGUAGE.empty()) out += "LANGUAGE:" + DB::GAME_LANGUAGE + ";";
  out += eng::Format("BGM:{0:F3};", GlobalVolumes::ALL_BGM_VOL);
  out += eng::Format("SFX:{0:F3};", GlobalVolumes::ALL_SFX_VOL);
  out += "GFX:VSYNC_OFF_60;";
  if (flashing_disabled) out += "FLASHING:DISABLED;";
  if (smoothcam_enabled) out += "CAM:SMOOTHED;";
  if (eulaAgreement) out += "EULA:AGREE;";
  out += "MOVEDISPLAY:" + std::to_string(moveButtonDisplayType) + ";";
  out += "INTERACTION:" + std::to_string(longPressInteractionType) + ";";
  return out;
}

void SaveFile::SettingsSave() {
  if (!QM2::save_data_handler) throw std::logic_error("SaveFile: the save-file store is not created yet");
  QM2::save_data_handler->save(_SettingsString(), "settings");
}

void SaveFile::UnpackSettings() {
  const std::string text = _NS_LoadData("settings", true);
  // Done before the empty-text return below, so a first start gets the pacing too.
  ApplyFramePacing();
  _curr_gfx_setting = GFX_SETTING::VSYNC_OFF_60;

  if (text.empty()) {
    DB::GAME_LANGUAGE = QM2::services.platform_ui_language ? QM2::services.platform_ui_language() : "CHINESE";
    UpdateFontParameters();
    GlobalVolumes::ALL_SFX_VOL = 1.f;
    GlobalVolumes::ALL_BGM_VOL = 0.7f;
    return;
  }

  // Stays in force when the text has no LANGUAGE entry, which happens when it was saved with an
  // empty language.
  DB::GAME_LANGUAGE = "CHINESE";
  for (std::string_view entry : _SplitSaveText(text, ';', 0)) {
    // Every entry ends in ";", so the split leaves an empty last piece.
    if (entry.empty()) continue;
    const std::vector<std::string_view> kv = _SplitSaveText(entry, ':', 0);
    const std::string_view key = kv[0];
    const std::string_view value = kv.size() > 1 ? kv[1] : std::string_view();
    if (key == "LANGUAGE") {
      // An empty value counts as no entry, as the writer leaves an empty language out.
      if (!value.empty()) DB::GAME_LANGUAGE = std::string(value);
    } else if (key == "SFX" || key == "BGM") {
      std::optional<float> v = eng::TryParseFloat(value);
      // Rejects NaN and infinity as well as unreadable text; the volume then keeps the value it
      // had before the load.
      if (!v || !std::isfinite(*v)) {
        BadSetting(entry);
        continue;
      }
      if (key == "SFX")
        GlobalVolumes::ALL_SFX_VOL = *v;
      else
        GlobalVolumes::ALL_BGM_VOL = std::clamp(*v, 0.0009f, 1.f);
    } else if (key == "GFX") {
      _curr_gfx_setting = GFX_SETTING::VSYNC_OFF_60;
    } else if (key == "FLASHING") {
      flashing_disabled = true;
    } else if (key == "CAM") {
      smoothcam_enabled = true;
    } else if (key == "EULA") {
      eulaAgreement = true;
    } else if (key == "MOVEDISPLAY" || key == "INTERACTION") {
      std::optional<int> v = eng::TryParseInt(value);
      if (!v) {
        BadSetting(entry);
        continue;
      }
      (key == "MOVEDISPLAY" ? moveButtonDisplayType : longPressInteractionType) = *v;
    }
  }
  UpdateFontParameters();
  ApplyFramePacing();
}

// ---------------------------------------------------------------------------------------------
// Album text

void SaveFile::UpdateAlbumState(int index, int status) {
  // `index` counts within the current save slot: index 5 in slot 2 is position 205. A position
  // outside the array throws std::out_of_range. The save that follows checks the state against the
  // photo, so with the store registered a status set before its photo exists goes back to 0.
  albumStatus.at(static_cast<size_t>(index + save_file_index * 100)) = status;
  AlbumSave();
}

void SaveFile::AlbumSave() {
  if (!QM2::services.screenshot_exists_at)
    eng::Log::Error(
        "SaveFile.AlbumSave: the screenshot store is not registered; the album states are kept as "
        "they are",
        kWhere);
  std::string out;
  out.reserve(kAlbumSize * 2);
  for (int slot = 0; slot < 4; ++slot)
    for (int n = 0; n < 100; ++n) {
      const int position = slot * 100 + n;
      int& state = albumStatus[static_cast<size_t>(position)];
      // A missing photo gives 0; an existing one keeps 2 and turns anything else into 1, so a
      // photo whose state was 0 is picked up here. Without the store the state is written
      // unchanged. The array is corrected along with the text.
      if (std::optional<bool> photo = PhotoAt(position)) state = !*photo ? 0 : (state == 2 ? 2 : 1);
      // Separators go between values only: 400 one-digit states make 799 characters, within the
      // reserved space.
      if (position) out += ';';
      out += std::to_string(state);
    }
  if (!QM2::save_data_handler) throw std::logic_error("SaveFile: the save-file store is not created yet");
  QM2::save_data_handler->save(out, "album");
}

void SaveFile::UnpackAlbumSave() {
  // Cleared first so that positions beyond a short or absent text read as 0.
  albumStatus.fill(0);
  const std::string text = _NS_LoadData("album", true);
  if (text.empty()) {
    eng::Log::Info("JUV_ALBUM : No AlbumSaveFile exist.", kWhere);
    return;
  }
  const std::vector<std::string_view> values = _SplitSaveText(text, ';', 0);
  if (values.size() > static_cast<size_t>(kAlbumSize))
    eng::Log::Warning("The album text holds more than 400 values; the rest were ignored", kWhere);
  for (size_t i = 0; i < values.size() && i < static_cast<size_t>(kAlbumSize); ++i) {
    std::optional<int> v = eng::TryParseInt(values[i]);
    std::optional<bool> photo = PhotoAt(static_cast<int>(i));
    // Unreadable values, values below 1 and states whose photo is gone become 0; without the store
    // the saved value stands.
    albumStatus[i] = (!v || *v < 1 || (photo && !*photo)) ? 0 : *v;
  }
}
