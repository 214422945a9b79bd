// The settings text and the album text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/db.h"
#include "core/save_file.h"
#include "tests/core/persistence_fixture.h"

namespace qmtest {
namespace {

// Checks how SaveFile turns the settings text and the album text into game state and back. A test
// either writes a text, unpacks it and reads the globals it fills, or sets those globals, saves
// and reads the stored text. The fixture points the screenshot hook at PhotoAt, so g_photos
// decides which album positions have a photo. That set outlives a single test, which is why SetUp
// empties it.
std::set<int> g_photos;  // album positions that hold a photo
bool PhotoAt(int position) { return g_photos.count(position) > 0; }

class SettingsAlbumTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    g_photos.clear();
    QM2::services.screenshot_exists_at = &PhotoAt;
  }
  // Reads a settings text the way start-up does.
  void Unpack(const std::string& text) {
    WriteEnvelopeFile("settings_save.dat", text);
    S().UnpackSettings();
  }
};

// A first start plays in the platform's language when the publisher has told it.
TEST_F(SettingsAlbumTest, AFirstStartTakesThePlatformsLanguage) {
  QM2::services.platform_ui_language = [] { return std::string("JAPANESE"); };
  S().UnpackSettings();
  EXPECT_EQ(DB::GAME_LANGUAGE, "JAPANESE");
  Unpack("LANGUAGE:ENGLISH;");  // a stored choice wins
  EXPECT_EQ(DB::GAME_LANGUAGE, "ENGLISH");
}

TEST_F(SettingsAlbumTest, MissingOrEmptySettingsGiveTheDefaults) {
  // Both globals start away from their defaults, so the checks below prove a reset and not a
  // leftover.
  DB::GAME_LANGUAGE = "ENGLISH";
  GlobalVolumes::ALL_BGM_VOL = 0.2f;
  S().UnpackSettings();  // no file: it is created holding an empty text
  EXPECT_EQ(EnvelopeText("settings_save.dat"), "");
  EXPECT_EQ(DB::GAME_LANGUAGE, "CHINESE");
  EXPECT_FLOAT_EQ(GlobalVolumes::ALL_BGM_VOL, 0.7f);
  EXPECT_FLOAT_EQ(GlobalVolumes::ALL_SFX_VOL, 1.f);
  EXPECT_FALSE(S().flashing_disabled);
  EXPECT_FALSE(S().smoothcam_enabled);
  EXPECT_FALSE(S().eulaAgreement);
  EXPECT_EQ(S().moveButtonDisplayType, 0);
  EXPECT_EQ(scene_.director.font_updates, 1);
  EXPECT_EQ(E().screen().vSyncCount, 0);
  EXPECT_EQ(E().screen().targetFrameRate, 60);
}

TEST_F(SettingsAlbumTest, ValuesAreClampedAndFlagsCountByPresence) {
  struct Case {
    std::string text;
    float bgm, sfx;
  };
  // BGM is held between 0.0009 and 1, so 0.000 becomes 0.0009 and 1.500 becomes 1, while SFX keeps
  // 1.500. A value that is not a number, such as abc, leaves 0.7 in place, and the SFX entry after
  // it is still read.
  for (const Case& c : {Case{"BGM:0.000;", 0.0009f, 1.f}, Case{"BGM:1.500;", 1.f, 1.f},
                        Case{"SFX:1.500;", 0.7f, 1.5f}, Case{"BGM:abc;SFX:0.250;", 0.7f, 0.25f}}) {
    GlobalVolumes::ALL_BGM_VOL = 0.7f;
    GlobalVolumes::ALL_SFX_VOL = 1.f;
    Unpack(c.text);
    EXPECT_FLOAT_EQ(GlobalVolumes::ALL_BGM_VOL, c.bgm) << c.text;
    EXPECT_FLOAT_EQ(GlobalVolumes::ALL_SFX_VOL, c.sfx) << c.text;
    EXPECT_EQ(DB::GAME_LANGUAGE, "CHINESE") << c.text;  // no LANGUAGE entry
  }

  // The field and the text both say VSYNC_ON_HALF, yet VSYNC_OFF_60 comes out, so neither the old
  // value nor the stored entry decides.
  S()._curr_gfx_setting = SaveFile::GFX_SETTING::VSYNC_ON_HALF;
  // FLASHING and CAM count by being there: NO and an empty value both switch their flag on. The
  // empty entry and the unknown key must not stop the entries after them from being read.
  Unpack("GFX:VSYNC_ON_HALF;FLASHING:NO;CAM:;;UNKNOWN:1;LANGUAGE:ENGLISH;MOVEDISPLAY:x;INTERACTION:1;");
  EXPECT_EQ(S()._curr_gfx_setting, SaveFile::GFX_SETTING::VSYNC_OFF_60);
  EXPECT_TRUE(S().flashing_disabled);
  EXPECT_TRUE(S().smoothcam_enabled);
  EXPECT_EQ(DB::GAME_LANGUAGE, "ENGLISH");
  EXPECT_EQ(S().moveButtonDisplayType, 0);  // a malformed number is ignored
  EXPECT_EQ(S().longPressInteractionType, 1);
}

TEST_F(SettingsAlbumTest, WrittenSettingsReadBack) {
  DB::GAME_LANGUAGE = "JAPANESE";
  GlobalVolumes::ALL_BGM_VOL = 0.5f;
  GlobalVolumes::ALL_SFX_VOL = 0.125f;
  S().eulaAgreement = true;
  S().SetMoveButtonDisplay(2);
  S().SetSmoothCam(true);
  S().SettingsSave();
  const std::string text = EnvelopeText("settings_save.dat");
  // Entries come in a fixed order with three decimals for the volumes, and no FLASHING entry is
  // written while flashing is allowed.
  EXPECT_EQ(text,
            "LANGUAGE:JAPANESE;BGM:0.500;SFX:0.125;GFX:VSYNC_OFF_60;CAM:SMOOTHED;EULA:AGREE;MOVEDISPLAY:2;"
            "INTERACTION:0;");

  S().eulaAgreement = false;
  S().SetMoveButtonDisplay(0);
  S().SetSmoothCam(false);
  DB::GAME_LANGUAGE = "CHINESE";
  S().UnpackSettings();
  EXPECT_TRUE(S().eulaAgreement);
  EXPECT_EQ(S().moveButtonDisplayType, 2);
  EXPECT_TRUE(S().smoothcam_enabled);
  EXPECT_FALSE(S().flashing_disabled);
  EXPECT_EQ(DB::GAME_LANGUAGE, "JAPANESE");
  EXPECT_FLOAT_EQ(GlobalVolumes::ALL_SFX_VOL, 0.125f);
}

// An empty LANGUAGE value is read like no entry, so the language played is the one the next start
// reads back (the writer leaves an empty language out).
TEST_F(SettingsAlbumTest, AnEmptyLanguageCountsAsNone) {
  for (const char* text : {"LANGUAGE:;BGM:0.500;", "LANGUAGE;BGM:0.500;", "BGM:0.500;"}) {
    DB::GAME_LANGUAGE = "ENGLISH";
    Unpack(text);
    EXPECT_EQ(DB::GAME_LANGUAGE, "CHINESE") << text;
    S().SettingsSave();
    S().UnpackSettings();
    EXPECT_EQ(DB::GAME_LANGUAGE, "CHINESE") << text;
  }
  DB::GAME_LANGUAGE = "";
  S().SettingsSave();
  EXPECT_EQ(EnvelopeText("settings_save.dat").find("LANGUAGE"), std::string::npos);
  S().UnpackSettings();
  EXPECT_EQ(DB::GAME_LANGUAGE, "CHINESE");
}

TEST_F(SettingsAlbumTest, AlbumTextHoldsFourHundredStatesAndFollowsThePhotos) {
  g_photos = {0, 5, 150, 399};
  // AlbumSave reconciles the states with the photos: 0 with a photo becomes 1, 2 with a photo
  // stays 2, and 2 without one drops to 0.
  SaveFile::albumStatus.fill(0);
  SaveFile::albumStatus[5] = 2;    // locked, photo there
  SaveFile::albumStatus[7] = 2;    // locked, photo deleted
  SaveFile::albumStatus[150] = 0;  // new photo
  S().AlbumSave();
  const std::string text = EnvelopeText("album_save.dat");
  EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 399);
  EXPECT_NE(text.back(), ';');
  const std::vector<std::string_view> v = SaveFile::_SplitSaveText(text, ';', 0);
  ASSERT_EQ(v.size(), 400u);
  EXPECT_EQ(v[0], "1");
  EXPECT_EQ(v[5], "2");
  EXPECT_EQ(v[7], "0");
  EXPECT_EQ(v[150], "1");
  EXPECT_EQ(v[399], "1");

  SaveFile::albumStatus.fill(9);
  g_photos.erase(399);
  S().UnpackAlbumSave();
  EXPECT_EQ(SaveFile::albumStatus[5], 2);
  EXPECT_EQ(SaveFile::albumStatus[150], 1);
  EXPECT_EQ(SaveFile::albumStatus[399], 0);  // the photo went away meanwhile
  EXPECT_EQ(SaveFile::albumStatus[1], 0);

  SaveFile::save_file_index = 1;
  // The position is the save index times 100 plus the slot, here 1 * 100 + 50 = 150, and the call
  // stores the text without a separate AlbumSave.
  S().UpdateAlbumState(50, 2);  // position 150
  EXPECT_EQ(SaveFile::_SplitSaveText(EnvelopeText("album_save.dat"), ';', 0)[150], "2");
}

TEST_F(SettingsAlbumTest, OddAlbumTextsFallBackToNoPhoto) {
  // The first four positions have a photo, so a 0 there comes from the text: x and -4 are not
  // valid states. The last piece is a number of 2000 digits, which must not make the unpack throw.
  g_photos = {0, 1, 2, 3};
  WriteEnvelopeFile("album_save.dat", "1;x;-4;2;" + std::string(2000, '1'));
  S().UnpackAlbumSave();
  EXPECT_EQ(SaveFile::albumStatus[0], 1);
  EXPECT_EQ(SaveFile::albumStatus[1], 0);
  EXPECT_EQ(SaveFile::albumStatus[2], 0);
  EXPECT_EQ(SaveFile::albumStatus[3], 2);

  Files().Delete("album_save.dat");
  S().UnpackAlbumSave();  // missing: created empty, all states 0
  EXPECT_EQ(EnvelopeText("album_save.dat"), "");
  EXPECT_EQ(SaveFile::albumStatus[3], 0);
  EXPECT_THAT(eng::Log::Recent().back().message, ::testing::HasSubstr("JUV_ALBUM : No AlbumSaveFile exist."));
}

}  // namespace
}  // namespace qmtest
