// The photo album: capture refusals and the guide's step, the place a new photo takes (free, then
// the oldest unlocked one), the move of the single-album layout into slot 0, and the pictures'
// black bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "port/aspect_adjuster.h"
#include "port/screen_shot_capture.h"
#include "port/screen_shot_file_manager.h"
#include "port/toast_utils.h"
#include "tests/support/hub_fixture.h"

namespace qmtest {
namespace {

namespace fs = std::filesystem;

// The common sounds asked for.
class HeardSfx : public ISfxService {
 public:
  // Both overrides append to this one list, so it keeps the order of the requests but does not
  // tell a positioned sound from a global one.
  std::vector<int> played;
  int PlayCommonSfx(int slot, eng::Vec3, float, float, float, float) override {
    played.push_back(slot);
    return 0;
  }
  void PlayGlobalCommonSfx(int slot, float, float, int) override { played.push_back(slot); }
};

// The hub is handed raw addresses of the save, the save store and the sound double, so they are
// members and live as long as the test. The album and the shutter are made on first use instead,
// which lets a test lay out files, locks and screen size before either one starts.
class PhotoAlbumTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    QM2::save_data_handler = &save_store;
    QM2::services.sfx = &sfx;
    // The lock table is static and outlives the SaveFile made here, so it is cleared before and
    // after each test. A lock left behind would change the place the next test gets. In these
    // tests 1 is the mark of a new photo and 2 that of a locked one.
    SaveFile::albumStatus.fill(0);
    // Past 2, where a capture is refused, and past 3, where it moves the guide on, so the tests
    // about places and pictures meet neither.
    save->guideSeqProgress = 5;
    // 320 x 180 is exactly 16:9, so black bars come into play only in the tests that set another
    // size.
    E().screen().width = 320;
    E().screen().height = 180;
  }
  void TearDown() override {
    SaveFile::albumStatus.fill(0);
    HubTest::TearDown();
  }
  fs::path Root() { return fs::path(E().files().root()); }
  // The first call starts the album, and that start is when old files are moved and warnings
  // logged. Files a test wants found at the start must be on disk before it. A test that destroys
  // the component must also set the pointer to null, or the next call returns a dead object.
  ScreenShotFileManager& Store() {
    if (!store) store = E().CreateObject("Album")->AddComponent<ScreenShotFileManager>();
    return *store;
  }
  ScreenShotCapture& Capture() {
    if (!capture) {
      eng::Object* cam = E().CreateObject("Cam");
      camera = cam->AddComponent<eng::Camera2D>();
      // Pure red makes the view easy to tell from the bars: the red byte is 255 where the camera
      // drew and 0 in a black bar.
      camera->SetBackgroundColor({1, 0, 0, 1});
      capture = E().CreateObject("CamButton")->AddComponent<ScreenShotCapture>();
      capture->renderCam = camera;
    }
    return *capture;
  }
  // A photo pair written `age` seconds ago into slot `slot`'s place `i`.
  void PutPhoto(int slot, int i, int age) {
    // A photo counts as a pair, so the picture and its thumbnail are written together with the
    // same age. The content is not a real PNG, which is enough for tests that look only at names
    // and times.
    for (const fs::path& p : {Root() / "ScreenShot" / ("slot_" + std::to_string(slot)) /
                                  ("screenShot_" + std::to_string(i) + ".png"),
                              Root() / "ScreenShot" / "thumbs" / ("slot_" + std::to_string(slot)) /
                                  ("thumbs_" + std::to_string(i) + ".png")}) {
      fs::create_directories(p.parent_path());
      // The temporary stream closes at the end of this statement, before the time is set below. A
      // stream still open there could stamp the file with the present again.
      std::ofstream(p, std::ios::binary) << "png";
      fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    }
  }
  // Fills all 100 places, 0 to 99, leaving none free. The age comes from a plain function pointer,
  // so the lambdas passed in cannot capture anything.
  void FillSlot(int slot, int age_of_place(int)) {
    for (int i = 0; i < 100; ++i) PutPhoto(slot, i, age_of_place(i));
  }
  // A toast may still wait in the queue, be running on its timer or be in the shown list. Looking
  // in all three frees the tests from knowing how far it has got.
  static bool Toasted(const std::string& text) {
    return std::find(ToastUtils::_toastQueue.begin(), ToastUtils::_toastQueue.end(), text) !=
               ToastUtils::_toastQueue.end() ||
           ToastUtils::_dicToastTimers.count(text) > 0 ||
           std::find(ToastUtils::shown.begin(), ToastUtils::shown.end(), text) != ToastUtils::shown.end();
  }
  // EXPECT is used because ASSERT cannot return from a function that gives back a value. A missing
  // file therefore yields an empty image, and callers must assert the width before they index
  // pixels.
  eng::RgbaImage ReadPng(const std::string& rel) {
    std::optional<std::vector<uint8_t>> bytes = E().files().ReadBytes(rel);
    EXPECT_TRUE(bytes.has_value()) << rel;
    return bytes ? eng::DecodePng(*bytes) : eng::RgbaImage{};
  }
  // Four bytes a pixel, row after row: (240, 90) in a picture 480 wide starts at byte (90 * 480 +
  // 240) * 4 = 173760. There is no range check, and the pointer is good only while the image
  // lives.
  static const uint8_t* Px(const eng::RgbaImage& im, int x, int y) { return &im.rgba[(y * im.width + x) * 4]; }

  std::unique_ptr<SaveFile> save;
  SaveDataHandler save_store;
  HeardSfx sfx;
  ScreenShotFileManager* store = nullptr;
  ScreenShotCapture* capture = nullptr;
  eng::Camera2D* camera = nullptr;
};

TEST_F(PhotoAlbumTest, BeforeTheItemLessonTheButtonOnlyToastsAndWritesNothing) {
  Store();
  save->guideSeqProgress = 2;
  Capture().SaveScreenShot();
  EXPECT_TRUE(Toasted("请先完成新手教程"));
  // Comparing the whole list also proves that no second sound, such as one for a taken photo,
  // followed.
  EXPECT_EQ(sfx.played, std::vector<int>{20});
  EXPECT_FALSE(Store().FileExistInSlot(0));
  EXPECT_FALSE(fs::exists(Root() / "ScreenShot/slot_0/screenShot_0.png"));
  EXPECT_EQ(save->guideSeqProgress, 2);
}

// The guide's step does not depend on a saved file: with 100 photos all locked there is no place
// to write to, yet progress goes from 3 to 4. No flash starts for the refused photo.
TEST_F(PhotoAlbumTest, TheFirstPhotoMovesTheGuideOnEvenWhenRefused) {
  FillSlot(0, [](int) { return 100; });
  SaveFile::albumStatus.fill(2);  // every place locked: nothing may be overwritten
  Store();
  save->guideSeqProgress = 3;
  Capture().SaveScreenShot();
  EXPECT_EQ(save->guideSeqProgress, 4);
  EXPECT_FALSE(Capture().FlashRunning());
}

// Places 0 and 2 are taken, so the gap at 1 is filled before 3 is used.
TEST_F(PhotoAlbumTest, APhotoTakesTheLowestFreePlaceWithBothFiles) {
  PutPhoto(0, 0, 10);
  PutPhoto(0, 2, 10);
  Store();
  Capture().SaveScreenShot();
  EXPECT_TRUE(Store().FileExistInSlot(1));
  EXPECT_TRUE(fs::exists(Root() / "ScreenShot/slot_0/screenShot_1.png"));
  EXPECT_TRUE(fs::exists(Root() / "ScreenShot/thumbs/slot_0/thumbs_1.png"));
  EXPECT_EQ(SaveFile::albumStatus[1], 1);
  // a press during the flash is refused
  Capture().SaveScreenShot();
  // With 0, 1 and 2 taken, 3 is where a second photo would have gone, so its absence shows the
  // press was dropped.
  EXPECT_FALSE(Store().FileExistInSlot(3));
  Frames(20);  // the flash has faded
  Capture().SaveScreenShot();
  EXPECT_TRUE(Store().FileExistInSlot(3));
  // deleting frees the place; the next photo takes it
  Store().DeleteScreenShot(0);
  EXPECT_FALSE(fs::exists(Root() / "ScreenShot/slot_0/screenShot_0.png"));
  EXPECT_EQ(Store().GetEmptyFileIndex(), 0);
}

TEST_F(PhotoAlbumTest, AFullSlotOverwritesTheOldestUnlockedPhoto) {
  struct Case {
    const char* what;
    int (*age)(int);
    // Places given the mark 2 for this case; the others get 1. The expected value is the place to
    // overwrite, or -1 when the photo is refused.
    std::vector<int> locked;
    int expected;
  } cases[] = {
      {"oldest at 40", [](int i) { return i == 40 ? 500 : 100; }, {}, 40},
      {"tie of 40 and 60: the lower index", [](int i) { return i == 40 || i == 60 ? 500 : 100; }, {}, 40},
      {"oldest at 40 locked: the next oldest", [](int i) { return i == 40 ? 500 : i == 70 ? 300 : 100; }, {40}, 70},
      {"place 0 oldest, unlocked", [](int i) { return i == 0 ? 500 : 100; }, {}, 0},
      {"place 0 oldest and locked: refused", [](int i) { return i == 0 ? 500 : 100; }, {0}, -1},
  };
  // One album serves all the cases while files and locks change under it, so the choice has to
  // follow the current file times and marks, not those found at its start.
  for (const Case& c : cases) {
    SaveFile::albumStatus.fill(1);
    for (int i : c.locked) SaveFile::albumStatus[i] = 2;
    FillSlot(0, c.age);
    EXPECT_EQ(Store().GetEmptyFileIndex(), c.expected) << c.what;
  }
}

TEST_F(PhotoAlbumTest, TheSingleAlbumLayoutMovesIntoSlotZero) {
  fs::create_directories(Root() / "ScreenShot/thumbs");
  for (const char* f : {"ScreenShot/screenShot_3.png", "ScreenShot/thumbs/thumbs_3.png",
                        "ScreenShot/screenShot_7.png"})  // 7 has no thumbnail
    std::ofstream(Root() / f) << "png";
  // Makes slot 1 the current one. The call without a slot then looks in slot 1 and finds nothing,
  // while slot 0 has the photo: the move goes to slot 0 whichever save is in use.
  SaveFile::SetSaveFileIndex(1);
  EXPECT_FALSE(Store().FileExistInSlot(3));
  EXPECT_TRUE(Store().FileExistInSlot(3, 0));
  EXPECT_TRUE(fs::exists(Root() / "ScreenShot/slot_0/screenShot_3.png"));
  EXPECT_TRUE(fs::exists(Root() / "ScreenShot/thumbs/slot_0/thumbs_3.png"));
  // A picture without a thumbnail is not a whole pair, so it is neither moved nor listed.
  EXPECT_TRUE(fs::exists(Root() / "ScreenShot/screenShot_7.png"));
  EXPECT_FALSE(Store().FileExistInSlot(7, 0));
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(fs::is_directory(Root() / ("ScreenShot/thumbs/slot_" + std::to_string(n))));
  // the save model asks the store through core
  ASSERT_NE(QM2::services.screenshot_exists_at, nullptr);
  // This number runs on across the slots, 100 places each, and ignores the current slot: 3 is
  // place 3 of slot 0, and 103 is place 3 of slot 1, which is empty.
  EXPECT_TRUE(QM2::services.screenshot_exists_at(3));
  EXPECT_FALSE(QM2::services.screenshot_exists_at(103));
}

// A save folder the album cannot set up as it wants (a file where a slot's folder goes, a folder
// where a moved photo goes) is logged; the album still lists the photos it finds and asks no place
// past its index.
TEST_F(PhotoAlbumTest, AFolderTheAlbumCannotSetUpStillListsThePhotosItFinds) {
  PutPhoto(0, 4, 10);
  fs::create_directories(Root() / "ScreenShot/thumbs");
  std::ofstream(Root() / "ScreenShot/slot_2") << "not a folder";
  for (const char* f : {"ScreenShot/screenShot_5.png", "ScreenShot/thumbs/thumbs_5.png"})
    std::ofstream(Root() / f) << "png";
  // A file cannot be renamed onto a folder, and the child inside keeps this one from being removed
  // as an empty folder.
  fs::create_directories(Root() / "ScreenShot/slot_0/screenShot_5.png/inside");
  // The album is started by the next line and logs its warnings then, so the log has to be emptied
  // first.
  eng::Log::ClearRecent();
  EXPECT_TRUE(Store().FileExistInSlot(4, 0));
  EXPECT_TRUE(Store().FileExistInSlot(5, 0));  // from where it lies
  EXPECT_FALSE(Store().FileExistInSlot(0, 2));
  EXPECT_TRUE(QM2::services.screenshot_exists_at(4));
  EXPECT_FALSE(QM2::services.screenshot_exists_at(399));
  // Photos 4 and 5 do not stand in the way of place 0, the lowest free one.
  EXPECT_EQ(Store().GetEmptyFileIndex(), 0);
  EXPECT_EQ(Store().GetPhotoPath(5), "ScreenShot/screenShot_5.png");
  std::string warnings;
  for (const eng::LogEntry& e : eng::Log::Recent())
    if (e.kind == eng::LogKind::Warning) warnings += e.message + "\n";
  EXPECT_NE(warnings.find("ScreenShot/slot_2"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("ScreenShot/screenShot_5.png"), std::string::npos) << warnings;
}

// A pair of the single-album layout whose thumbnail cannot go into slot 0 keeps its photo too: both
// stay where they are, logged, the album lists them from there, and the start after the blocker is
// gone moves them.
TEST_F(PhotoAlbumTest, AnOldPairThatCannotMoveWholeStaysWholeAndListed) {
  const struct {
    const char* what;
    void (*block)(const fs::path& root);
    void (*unblock)(const fs::path& root);
  } cases[] = {
      {"a file where the slot's thumbnail folder goes",
       [](const fs::path& root) { std::ofstream(root / "ScreenShot/thumbs/slot_0") << "not a folder"; },
       [](const fs::path& root) { fs::remove(root / "ScreenShot/thumbs/slot_0"); }},
      {"a folder where the thumbnail goes",
       [](const fs::path& root) {
         fs::create_directories(root / "ScreenShot/thumbs/slot_0/thumbs_3.png/inside");
       },
       [](const fs::path& root) { fs::remove_all(root / "ScreenShot/thumbs/slot_0/thumbs_3.png"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before ends with its photo moved into slot 0, so each case begins from an empty
    // tree.
    fs::remove_all(Root() / "ScreenShot");
    fs::create_directories(Root() / "ScreenShot/thumbs");
    for (const char* f : {"ScreenShot/screenShot_3.png", "ScreenShot/thumbs/thumbs_3.png"})
      std::ofstream(Root() / f) << "png";
    c.block(Root());
    eng::Log::ClearRecent();
    EXPECT_TRUE(Store().FileExistInSlot(3, 0));
    EXPECT_TRUE(fs::exists(Root() / "ScreenShot/screenShot_3.png"));
    EXPECT_TRUE(fs::exists(Root() / "ScreenShot/thumbs/thumbs_3.png"));
    // Moving the picture alone would split the pair, so nothing of it may be left in the new
    // folder.
    EXPECT_FALSE(fs::exists(Root() / "ScreenShot/slot_0/screenShot_3.png"));
    EXPECT_EQ(Store().GetPhotoPath(3), "ScreenShot/screenShot_3.png");
    EXPECT_EQ(Store().GetThumbnailPath(3), "ScreenShot/thumbs/thumbs_3.png");
    bool logged = false;
    for (const eng::LogEntry& e : eng::Log::Recent())
      logged |= e.kind == eng::LogKind::Warning &&
                e.message.find("ScreenShot/screenShot_3.png") != std::string::npos &&
                e.message.find("stay where they are") != std::string::npos;
    EXPECT_TRUE(logged);

    // The next start, the blocker gone.
    E().Destroy(store->object());
    Frames(1);
    // With the pointer null, Store() builds a new album that looks at the disk again, which stands
    // in for a restart.
    store = nullptr;
    c.unblock(Root());
    EXPECT_TRUE(Store().FileExistInSlot(3, 0));
    EXPECT_EQ(Store().GetPhotoPath(3), "ScreenShot/slot_0/screenShot_3.png");
    EXPECT_TRUE(fs::exists(Root() / "ScreenShot/thumbs/slot_0/thumbs_3.png"));
    EXPECT_FALSE(fs::exists(Root() / "ScreenShot/screenShot_3.png"));
    E().Destroy(store->object());
    Frames(1);
    store = nullptr;
  }
}

TEST_F(PhotoAlbumTest, AWideScreenGivesThePhotoBlackPillars) {
  E().screen().width = 480;  // 24:9 against a 16:9 view of 320 x 180
  E().screen().height = 180;
  auto* adjuster = E().CreateObject("Aspect")->AddComponent<AspectAdjuster>();
  // The adjuster needs a frame to work out the view before the photo is taken.
  Frames(1);
  ASSERT_NEAR(adjuster->viewportSize.x, 320.f, 1.f);
  Store();
  Capture().SaveScreenShot();
  const eng::RgbaImage photo = ReadPng(Store().GetPhotoPath(0));
  ASSERT_EQ(photo.width, 480);
  ASSERT_EQ(photo.height, 180);
  // The view is 320 of 480 pixels wide, which leaves (480 - 320) / 2 = 80 on each side. Column 20
  // is in the left bar, 460 in the right one, which begins at 400, and 240 is the middle.
  EXPECT_EQ(Px(photo, 20, 90)[0], 0);      // left pillar
  EXPECT_EQ(Px(photo, 460, 90)[0], 0);     // right pillar
  EXPECT_EQ(Px(photo, 240, 90)[0], 255);   // the view
  const eng::RgbaImage thumb = ReadPng(Store().GetThumbnailPath(0));
  EXPECT_EQ(thumb.width, 122);
  EXPECT_EQ(thumb.height, 70);
}

TEST_F(PhotoAlbumTest, ASquareScreenGivesTheThumbnailBarsTopAndBottom) {
  E().screen().width = 240;  // 4:3 against a 16:9 view of 240 x 135
  E().screen().height = 180;
  auto* adjuster = E().CreateObject("Aspect")->AddComponent<AspectAdjuster>();
  Frames(1);
  // 240 / 180 is about 1.33, so the test stops here if the adjuster has not taken up the narrow
  // shape.
  ASSERT_LT(adjuster->aspectRatio, 1.44f);
  Store();
  Capture().SaveScreenShot();
  const eng::RgbaImage thumb = ReadPng(Store().GetThumbnailPath(0));
  ASSERT_EQ(thumb.width, 122);
  // The thumbnail has rows 0 to 69, so 1 and 68 lie just inside its edges and 35 in the middle.
  EXPECT_EQ(Px(thumb, 61, 1)[0], 0);     // top bar
  EXPECT_EQ(Px(thumb, 61, 68)[0], 0);    // bottom bar
  EXPECT_EQ(Px(thumb, 61, 35)[0], 255);  // the view
}

TEST_F(PhotoAlbumTest, AThumbnailWithoutItsPhotoIsNotShown) {
  PutPhoto(0, 4, 1);
  // Only the thumbnail is left, which must not be enough for a picture to be handed out.
  fs::remove(Root() / "ScreenShot/slot_0/screenShot_4.png");
  EXPECT_EQ(Store().GetSpriteFromPNG(4), nullptr);
  EXPECT_TRUE(Store().isDirty);
}

}  // namespace
}  // namespace qmtest
