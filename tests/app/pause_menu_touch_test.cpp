// Touch input of the pause menu's grid and the album page in the HUD demo room: taps, long
// presses, the click lock after a page change, scrolling, the album's photos 0 and 5, and the
// network mask that takes the taps meant for the grid behind it.
#include <filesystem>
#include <string>

#include "core/db.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "engine/physics/box_collider3d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/touch_button.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"
#include "port/screen_shot_file_manager.h"
#include "tests/app/pause_menu_fixture.h"
#include "ui/menu/item_sprite_logic.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

class GridTouchTest : public PauseMenuTest {
 protected:
  void TearDown() override {
    SaveFile::SetSaveFileIndex(0);
    PauseMenuTest::TearDown();
  }
  ItemSpriteLogic& Sprite(int grid_index) {
    return *Grid()._item_sprites.at(static_cast<size_t>(grid_index));
  }
  eng::Vec2 ScreenOf(ItemSpriteLogic& s) {
    return QM2::gui_camera->WorldToScreenPoint(s.transform().position()).xy();
  }
  // A finger down on the picture for `hold` seconds, then up.
  void Touch(ItemSpriteLogic& s, float hold = 0.f) {
    const eng::Vec2 at = ScreenOf(s);
    Dev().TouchBegin(0, at);
    Frames(1);
    if (hold > 0) Seconds(hold);
    Dev().TouchEnd(0, at);
    Frames(1);
  }
  // The album fixture (photos 0 and 5) copied into save slot `slot`'s photo folder.
  void InstallPhotos(int slot) {
    const fs::path album = fs::path(E().files().root()) / "ScreenShot";
    const fs::path photos = album / ("slot_" + std::to_string(slot));
    const fs::path thumbs = album / "thumbs" / ("slot_" + std::to_string(slot));
    fs::create_directories(photos);
    fs::create_directories(thumbs);
    for (const char* f : {"screenShot_0.png", "thumbs_0.png", "screenShot_5.png", "thumbs_5.png"})
      fs::copy_file(fs::path(QM_SOURCE_DIR) / "tests/app/fixtures/album" / f,
                    (f[0] == 's' ? photos : thumbs) / f, fs::copy_options::overwrite_existing);
  }
  void ToPage(MT page) {
    const int target = static_cast<int>(
        std::find(Menu()._menu_array.begin(), Menu()._menu_array.end(), page) - Menu()._menu_array.begin());
    for (int i = 0; i < 5 && Menu()._menu_array_index != target; ++i) {
      Press(Menu()._menu_array_index < target ? Key::LeftControl : Key::Q);
      Seconds(0.4f);
    }
    ASSERT_EQ(Menu().CurrentMenuType(), page);
  }
  int AlbumState(int n) {
    return SaveFile::albumStatus[static_cast<size_t>(n + 100 * SaveFile::SaveFileIndex())];
  }
};

TEST_F(GridTouchTest, ASecondTapOnTheSamePictureClosesItsList) {
  OpenMenu();
  ASSERT_TRUE(Sprite(1).isActive);
  Touch(Sprite(1));
  EXPECT_EQ(Grid()._cursor_index, 1);
  EXPECT_FALSE(List().IsActive());  // the confirm follows 0.1 s after the tap
  Seconds(0.15f);
  EXPECT_TRUE(List().IsActive());
  Seconds(0.2f);
  Touch(Sprite(1));
  EXPECT_FALSE(List().IsActive());
  Seconds(0.2f);
  EXPECT_FALSE(Grid().ClickLock());
}

TEST_F(GridTouchTest, TheNetworkMaskTakesTheTapsMeantForTheGridBehindIt) {
  OpenMenu();
  ASSERT_NE(Mgr7151::Instance(), nullptr);
  ::ViewMgr& views = *Mgr7151::Instance()->ViewMgr;
  // a tap while the mask is up moves nothing and opens nothing
  views.OpenView(EnumViewName::MaskPanel);
  ASSERT_TRUE(views.SomeViewOpen());
  Touch(Sprite(1));
  Seconds(0.3f);
  EXPECT_EQ(Grid()._cursor_index, 0);
  EXPECT_FALSE(List().IsActive());
  // a press made before the mask came ends without its confirm
  views.CloseView(EnumViewName::MaskPanel);
  const eng::Vec2 at = ScreenOf(Sprite(1));
  Dev().TouchBegin(0, at);
  Frames(1);
  EXPECT_EQ(Grid()._cursor_index, 1);  // the press itself moved the cursor
  views.OpenView(EnumViewName::MaskPanel);
  Dev().TouchEnd(0, at);
  Frames(1);
  Seconds(0.3f);
  EXPECT_FALSE(List().IsActive());
  EXPECT_FALSE(Sprite(1).clickBtn->isPressed());
  // with the mask gone the same tap confirms
  views.CloseView(EnumViewName::MaskPanel);
  Touch(Sprite(1));
  Seconds(0.3f);
  EXPECT_TRUE(List().IsActive());
}

TEST_F(GridTouchTest, ALongPressOnTheToolsPageConfirmsNothing) {
  OpenMenu();
  Touch(Sprite(1), 1.2f);
  Seconds(0.3f);
  EXPECT_EQ(Grid()._cursor_index, 1);
  EXPECT_FALSE(List().IsActive());
  EXPECT_EQ(Grid().dragState, ItemGridLogic::DragState::None);  // the drag never starts
}

TEST_F(GridTouchTest, TapsRightAfterAPageChangeMoveNothing) {
  InstallPhotos(0);
  OpenMenu();
  ToPage(MT::Q1_STATUS);
  Press(Key::LeftControl);  // to the album
  Frames(8);                // its set-up locks clicks for 0.3 s
  ASSERT_EQ(Grid().current_menu_type, MT::Q1_ALBUM);
  Touch(Sprite(5));
  EXPECT_EQ(Grid()._cursor_index, 0);
  Seconds(0.4f);
  // later a press held for any time on another page confirms: the photo's list opens
  Touch(Sprite(5), 1.5f);
  EXPECT_EQ(Grid()._cursor_index, 5);
  Seconds(0.3f);
  EXPECT_TRUE(List().IsActive());
}

// The touch surfaces over the panes: a finger dragged up over one pane scrolls that pane only.
TEST_F(GridTouchTest, AFingerDraggedOverAPaneScrollsIt) {
  OpenMenu();
  Grid().leftPanel_maxLimitY = Grid().rightPanel_maxLimitY = 10.f;
  const eng::Vec3 menu = QM2::menu->transform().position();
  auto drag = [&](eng::Vec2 local) {
    const eng::Vec2 at = QM2::gui_camera->WorldToScreenPoint(menu + eng::Vec3{local.x, local.y, 10}).xy();
    Dev().TouchBegin(0, at);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      Dev().TouchMove(0, at + eng::Vec2{0, 8.f * static_cast<float>(i)});
      Frames(1);
    }
    Dev().TouchEnd(0, at + eng::Vec2{0, 80});
    Frames(1);
  };
  drag({-4.65f, -4.f});
  EXPECT_GT(Grid()._ideal_left_pane_pos.y, 2.6f);
  EXPECT_FLOAT_EQ(Grid()._ideal_right_pane_pos.y, 2.6f);
  const float left = Grid()._ideal_left_pane_pos.y;
  drag({0.35f, -4.f});
  EXPECT_GT(Grid()._ideal_right_pane_pos.y, 2.6f);
  EXPECT_FLOAT_EQ(Grid()._ideal_left_pane_pos.y, left);
}

TEST_F(GridTouchTest, DraggingAPaneStopsAtItsLimits) {
  OpenMenu();
  const float limit = Grid().leftPanel_maxLimitY;
  for (int i = 0; i < 100; ++i) Grid().ToolsItemScroll(true, {0, 40});
  EXPECT_FLOAT_EQ(Grid()._ideal_left_pane_pos.y, limit);
  for (int i = 0; i < 100; ++i) Grid().ToolsItemScroll(true, {0, -40});
  EXPECT_FLOAT_EQ(Grid()._ideal_left_pane_pos.y, 2.6f);
  // one step is the clamped delta times 0.08
  Grid()._ideal_left_pane_pos.y = 2.6f;
  Grid().leftPanel_maxLimitY = 10.f;
  Grid().ToolsItemScroll(true, {3, 40});
  EXPECT_NEAR(Grid()._ideal_left_pane_pos.y, 3.0f, 1e-5f);
}

TEST_F(GridTouchTest, TheAlbumShowsPhotosZeroAndFiveOnly) {
  InstallPhotos(0);
  OpenMenu();
  ToPage(MT::Q1_ALBUM);
  ScreenShotFileManager& store = *ScreenShotFileManager::Instance();
  const auto& empty = QM2::sprite_lib->mobile_additional.at(0);
  for (int n = 0; n < 100; ++n) {
    ItemSpriteLogic& s = Sprite(n);
    const bool photo = n == 0 || n == 5;
    EXPECT_EQ(s.isActive, photo) << n;
    EXPECT_EQ(s.rayCollider->enabled(), photo) << n;
    EXPECT_FLOAT_EQ(s.transform().localScale().x, photo ? 2.f : 4.f) << n;
    if (photo)
      EXPECT_EQ(s.spriteRenderer->sprite(), store.GetSpriteFromPNG(n)) << n;
    else
      EXPECT_EQ(s.spriteRenderer->sprite(), empty) << n;
  }
  EXPECT_EQ(Sprite(0).rayCollider->size(), (eng::Vec3{1.2f, 0.7f, 1}));
  // an empty position ignores taps, but the d-pad visits it
  Touch(Sprite(1));
  Seconds(0.3f);
  EXPECT_EQ(Grid()._cursor_index, 0);
  Grid().MoveCursor(DIRECTION::RIGHT, true);
  EXPECT_EQ(Grid()._cursor_index, 1);
}

TEST_F(GridTouchTest, ALockedPhotoStaysAndAnUnlockedOneIsDeletedAtOnce) {
  InstallPhotos(0);
  OpenMenu();
  ToPage(MT::Q1_ALBUM);
  Save().UpdateAlbumState(5, 2);
  List().HandleConfirlmPressedInAlbum({0, 0, 0}, 5);
  ASSERT_TRUE(List().IsActive());
  EXPECT_EQ(List().selectItemIndex, 5);
  EXPECT_EQ(List()._commands_to_display[1], DB::_Translate("UNLOCK"));
  EXPECT_NE(List()._GetSubCmdDisplayString().find("<#436286><link=\"2\">"), std::string::npos);
  // delete on the locked photo: sound 122, nothing else
  List()._command_selected_index = 2;
  qmtest::ClearSfxPlays();
  List().TIDAL_ExecuteSubCommand();
  EXPECT_EQ(MenuSounds(), std::vector<int>{122});
  EXPECT_TRUE(List().IsActive());
  EXPECT_TRUE(ScreenShotFileManager::Instance()->FileExistInSlot(5));
  // unlocked, its lock icon goes; delete empties the position without a new layout
  List()._command_selected_index = 1;
  List().TIDAL_ExecuteSubCommand();
  EXPECT_EQ(AlbumState(5), 1);
  EXPECT_FALSE(Sprite(5).lockIcon->enabled());
  EXPECT_EQ(List()._commands_to_display[1], DB::_Translate("LOCK"));
  List()._command_selected_index = 2;
  List().TIDAL_ExecuteSubCommand();
  EXPECT_FALSE(List().IsActive());
  EXPECT_FALSE(ScreenShotFileManager::Instance()->FileExistInSlot(5));
  EXPECT_FALSE(Sprite(5).isActive);
  EXPECT_FLOAT_EQ(Sprite(5).transform().localScale().x, 4.f);
  EXPECT_EQ(Sprite(5).spriteRenderer->sprite(), QM2::sprite_lib->mobile_additional.at(0));
  EXPECT_EQ(AlbumState(5), 0);
}

TEST_F(GridTouchTest, InSlotTwoAPhotosLockIsEntry200PlusItsNumber) {
  SaveFile::SetSaveFileIndex(2);
  InstallPhotos(2);
  OpenMenu();
  ToPage(MT::Q1_ALBUM);
  EXPECT_TRUE(Sprite(5).isActive);
  const int slot0 = SaveFile::albumStatus[5];
  List().HandleConfirlmPressedInAlbum({0, 0, 0}, 5);
  ASSERT_TRUE(List().IsActive());
  List()._command_selected_index = 1;  // LOCK
  List().TIDAL_ExecuteSubCommand();
  EXPECT_EQ(SaveFile::albumStatus[205], 2);
  EXPECT_EQ(SaveFile::albumStatus[5], slot0);
  EXPECT_TRUE(Sprite(5).lockIcon->enabled());
}

}  // namespace
}  // namespace apptest
