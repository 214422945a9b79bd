// The world-map markers: loading from the account record, the render, picking by touch, editing,
// the limit, delete all, closing with and without saving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/manager/mgr7151.h"
#include "port/port_services.h"
#include "port/toast_utils.h"
#include "port/mini_map.h"
#include "tests/ui/notices_fixture.h"
#include "ui/map_tip/map_tip_enter_btn.h"
#include "ui/map_tip/map_tip_panel.h"
#include "ui/map_tip/map_tip_point_obj.h"
#include "ui/ui_content.h"

namespace uitest {
namespace {

class MapTipTest : public NoticesTest {
 protected:
  void SetUp() override {
    NoticesTest::SetUp();
    store = std::make_unique<SaveDataHandler>();
    QM2::save_data_handler = store.get();
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    SaveFile::save_file_index = 0;
    SaveFile::file_0_string_data = save->_NS_CreateEmptySaveString(false);
    MapTipPanel::Register(E());
    port::RegisterPortServices();  // the port manager's alerts are toasts
    auto* mgr = E().CreateObject("Mgr7151")->AddComponent<Mgr7151>();
    mgr->ViewTemplates = {{"MapTipPanel", "MapTipPanel"}};
    mgr->FirstInit();
    mgr->MapTipIconList = {{1, nullptr}, {2, nullptr}};
    map = E().CreateObject("MiniMap")->AddComponent<MiniMap>();
    enter = E().CreateObject("EnterBtn")->AddComponent<MapTip_EnterBtn>();
    Frames(1);
  }
  void TearDown() override {
    QM2::save_file = nullptr;
    QM2::save_data_handler = nullptr;
    SaveFile::file_0_string_data.reset();
    NoticesTest::TearDown();
  }
  void Record(std::vector<MapTipPointData> points) {
    if (!save->saveParam()) save->initSaveParam();
    save->saveParam()->mapPointDataList = std::move(points);
  }
  // Opens the world map and the panel, the render done.
  MapTipPanel& OpenPanel() {
    map->OpenWorldMap();
    Frames(40);
    // The picture seen whole and centred: the map camera's view then spans (-960, -540) to
    // (960, 540) of it, so the panel and the marker layer share their units.
    map->worldBase->transform().SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(map->GetViewBottomLeftPosition().x, -960.f, 0.01f);
    EXPECT_NEAR(map->GetViewTopRightPosition().y, 540.f, 0.01f);
    Mgr7151::Instance()->ViewMgr->OpenView("MapTipPanel");
    panel = Mgr7151::Instance()->ViewMgr->GetView("MapTipPanel")->GetComponent<MapTipPanel>();
    return *panel;
  }
  // A touch at panel coordinates (the panel is 1920 x 1080 with its layer's units).
  void Touch(float px, float py) { panel->OnTouchPanelPoint({px, py}); }
  // Panel coordinates of a layer point.
  static eng::Vec2 P(float wx, float wy) { return {wx + 960.f, wy + 540.f}; }
  std::vector<MapTipPointData> Stored() {
    const std::optional<SavaParam> p = SaveFile::SavaParamFromJson(SaveFile::_SavaParamPiece(Field290()));
    return p ? p->mapPointDataList : std::vector<MapTipPointData>{};
  }
  static std::string Field290() {
    const std::string text = SaveFile::getFileStringData(0);
    size_t at = 0;
    for (int field = 0; field < 290; ++field) at = text.find(',', at) + 1;
    return text.substr(at);
  }
  std::unique_ptr<SaveDataHandler> store;
  std::unique_ptr<SaveFile> save;
  MiniMap* map = nullptr;
  MapTip_EnterBtn* enter = nullptr;
  MapTipPanel* panel = nullptr;
};

TEST_F(MapTipTest, AnAccountRecordWithoutMarkersOpensAnEmptyMapAndTheEntryButtonFollowsTheMap) {
  EXPECT_FALSE(enter->object()->activeSelf());
  OpenPanel();
  EXPECT_TRUE(panel->DataList.empty());
  ASSERT_TRUE(save->saveParam());
  EXPECT_TRUE(save->saveParam()->mapPointDataList.empty());
  EXPECT_EQ(panel->TxtLimit->text(), "标记限制:0/100");
  EXPECT_FALSE(enter->object()->activeSelf());  // the panel is open
  panel->ClosePanel();
  EXPECT_TRUE(enter->object()->activeSelf());
  map->CloseWorldMap();
  EXPECT_FALSE(enter->object()->activeSelf());
}

TEST_F(MapTipTest, TheRenderDrawsOneThenUpToFourMarkersPerFrame) {
  std::vector<MapTipPointData> points;
  for (int i = 0; i < 10; ++i) points.push_back({1 + i % 3, 10 * i, -5 * i});
  Record(points);
  map->OpenWorldMap();
  auto* p = Mgr7151::Instance()->ViewMgr->GetView("MapTipPanel")->GetComponent<MapTipPanel>();
  EXPECT_EQ(p->PointObjList.size(), 1u);  // i = 0, then a frame
  Frames(1);
  EXPECT_EQ(p->PointObjList.size(), 5u);
  Frames(5);
  ASSERT_EQ(p->PointObjList.size(), 10u);
  EXPECT_EQ(p->PointObjList[7]->AnchoredPosition(), eng::Vec2(70.f, -35.f));
  EXPECT_EQ(p->PointObjList[9]->_Data.Id, 1);  // icon 3 has no entry: drawn all the same
  map->CloseWorldMap();
  map->OpenWorldMap();  // reopened: the objects come back from the stack
  Frames(5);
  EXPECT_EQ(p->PointObjList.size(), 10u);
  EXPECT_TRUE(p->PointObjStack.empty());
}

TEST_F(MapTipTest, ATouchPicksTheFirstMarkerWithin40UnitsOnBothAxes) {
  Record({{1, 100, 100}, {2, 130, 120}, {1, -300, 0}});
  OpenPanel();
  Touch(P(100.f - 40.f, 100.f).x, P(0.f, 100.f).y);  // 40 on x: not in range
  EXPECT_FALSE(panel->IsEditorPoint);
  eng::Vec2 t = P(100.f + 39.f, 100.f + 39.f);
  Touch(t.x, t.y);  // within range of both; the earlier one is picked
  ASSERT_TRUE(panel->IsEditorPoint);
  EXPECT_EQ(panel->PickIndex, 0);
  EXPECT_FALSE(panel->PointObjList[0]->object()->activeSelf());
  EXPECT_EQ(panel->SelectData.x, 1060);
  // moving it and confirming puts it last
  Touch(P(-50.5f, 20.7f).x, P(-50.5f, 20.7f).y);
  EXPECT_EQ(panel->LocalPointObj->_Data.x, 909);  // floored
  panel->ConfirmEdit();
  ASSERT_EQ(panel->DataList.size(), 3u);
  EXPECT_EQ(panel->DataList[2], (MapTipPointData{1, -51, 20}));
  EXPECT_EQ(panel->DataList[0].Id, 2);
  EXPECT_TRUE(panel->HadChangee);
  // cancelling a picked marker deletes it
  Touch(P(-300.f, 0.f).x, P(-300.f, 0.f).y);
  ASSERT_EQ(panel->PickIndex, 1);
  panel->CancelEdit();
  EXPECT_EQ(panel->DataList.size(), 2u);
  EXPECT_EQ(panel->PointObjStack.size(), 1u);
  EXPECT_EQ(panel->TxtLimit->text(), "标记限制:2/100");
}

TEST_F(MapTipTest, AtTheLimitBothNewMarkerPathsRefuse) {
  std::vector<MapTipPointData> points(100, MapTipPointData{1, 0, 0});
  Record(points);
  OpenPanel();
  Frames(30);
  EXPECT_EQ(panel->TxtLimit->text(), "标记限制:100/100");
  panel->Btn_1->onClick.Invoke();
  panel->OpenSelect();
  panel->CreateNewPoint(2);
  EXPECT_FALSE(panel->IsEditorPoint);
  EXPECT_FALSE(panel->SelectPointPanel->activeSelf());
  // Both paths refuse with the toast; the second within its 2 s window is not shown again.
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"标记数量已达上限"}));
}

TEST_F(MapTipTest, TheMarkerChooserIsDraggedAboutThePanelWithinItsEdges) {
  OpenPanel();
  panel->OpenSelect();
  auto* drag = panel->SelectPointPanel->GetComponent<Dt_DragHandler>();
  ASSERT_NE(drag, nullptr);
  eng::RectTransform& chooser = eng::RectTransformOf(panel->SelectPointPanel);
  drag->Drag({100, 50});
  EXPECT_EQ(chooser.anchoredPosition(), (eng::Vec2{100, 50}));
  // the 600 x 200 chooser stops with its edges at the 1920 x 1080 panel's
  drag->Drag({5000, -5000});
  EXPECT_EQ(chooser.anchoredPosition(), (eng::Vec2{660, -440}));
  drag->Drag({-9000, 9000});
  EXPECT_EQ(chooser.anchoredPosition(), (eng::Vec2{-660, 440}));
}

TEST_F(MapTipTest, ANewMarkerStartsAtThePanelCentreAndIsSavedOnClose) {
  Record({{2, 5, 6}});
  OpenPanel();
  panel->CreateNewPoint(2);
  EXPECT_EQ(panel->SelectData, (MapTipPointData{2, 960, 540}));
  Touch(P(12.5f, -7.5f).x, P(12.5f, -7.5f).y);
  panel->LocalPointObj->Btn_Yes->onClick.Invoke();
  EXPECT_EQ(panel->DataList.back(), (MapTipPointData{2, 12, -8}));
  EXPECT_EQ(Stored(), (std::vector<MapTipPointData>{}));  // nothing written before the close
  panel->ClosePanel();
  EXPECT_EQ(Stored(), (std::vector<MapTipPointData>{{2, 5, 6}, {2, 12, -8}}));
  EXPECT_NE(Field290().find("\"mapPointDataList\":[{\"Id\":2,\"x\":5,\"y\":6},{\"Id\":2,\"x\":12,\"y\":-8}]"),
            std::string::npos);
}

TEST_F(MapTipTest, ClosingTheMapDropsUnsavedChangesAndDeleteAllEmptiesTheMap) {
  Record({{1, 0, 0}, {1, 200, 0}});
  OpenPanel();
  panel->OpenDeleteAll();
  panel->Btn_DeleteYes->onClick.Invoke();
  EXPECT_TRUE(panel->DataList.empty());
  EXPECT_EQ(panel->PointObjStack.size(), 2u);
  map->CloseWorldMap();  // the panel closes unsaved
  EXPECT_FALSE(panel->HadChangee);
  map->OpenWorldMap();
  Frames(3);
  EXPECT_EQ(panel->DataList.size(), 2u);
  EXPECT_EQ(save->saveParam()->mapPointDataList.size(), 2u);
}

TEST_F(MapTipTest, StoredPositionsRoundHalvesToEven) {
  EXPECT_EQ(MapTipPanel::RoundStored(2.5f), 2);
  EXPECT_EQ(MapTipPanel::RoundStored(3.5f), 4);
  EXPECT_EQ(MapTipPanel::RoundStored(-2.5f), -2);
  EXPECT_EQ(MapTipPanel::RoundStored(2.6f), 3);
}

}  // namespace
}  // namespace uitest
