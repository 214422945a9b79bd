// The map view: the minimap and the world map, exploration and region flags, pan and pinch, the
// offset editor; the drag recorder and the drag handler.
#include "port/mini_map.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "core/i_control_adapter.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "port/play_guide_manager.h"
#include "port/virtual_controller.h"

namespace {

constexpr const char* kWhere = "MiniMap";
const eng::Color kBackdrop{0.25f, 0.25f, 0.25f, 1.f};
// A quarter opaque, so what lies behind the map shows through while offsets are edited.
const eng::Color kBackdropEditing{0.5f, 0.25f, 0.25f, 0.25f};

std::string Lower(std::string s) {
  // The parameter is an unsigned char because tolower is undefined for negative values, which the
  // bytes of non-ASCII names can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Contains(const std::string& s, std::string_view what) { return s.find(what) != std::string::npos; }

eng::RectTransform& Rect(eng::Object* o) { return eng::RectTransformOf(o); }

// A centred child rect with an image.
eng::Image* AddImage(eng::Object* parent, const char* name, eng::Vec2 size, eng::Color color) {
  eng::Object* o = eng::engine().CreateObject(name, &parent->transform());
  eng::RectTransform& rt = Rect(o);
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition({0, 0});
  auto* img = o->AddComponent<eng::Image>();
  img->SetColor(color);
  // The pictures take no touches themselves.
  img->SetRaycastTarget(false);
  return img;
}

eng::Input& In() { return eng::Engine::Get().Service<eng::Input>(); }
bool KeyDown(eng::Key k) { return In().devices().GetKeyDown(k); }
bool Key(eng::Key k) { return In().devices().GetKey(k); }

// The decoded pictures, by data path (decoded once per run).
std::map<std::string, std::shared_ptr<const eng::Sprite>>& PictureCache() {
  static std::map<std::string, std::shared_ptr<const eng::Sprite>> cache;
  return cache;
}

std::shared_ptr<const eng::Sprite> LoadSprite(const std::string& path) {
  auto& cache = PictureCache();
  // The data folder is part of the key, so the same path under another folder is decoded anew
  // instead of returning the earlier picture.
  const std::string key = eng::engine().resources().data_dir() + "|" + path;
  if (auto at = cache.find(key); at != cache.end()) return at->second;
  std::optional<std::vector<uint8_t>> bytes = eng::engine().resources().LoadBytes(path);
  // A missing file gives null and is not cached, so the next call looks again. A file that exists
  // but cannot be decoded throws below.
  if (!bytes) return nullptr;
  auto texture = std::make_shared<eng::Texture2D>(2, 2);
  if (!texture->LoadImage(*bytes)) throw std::runtime_error("The map picture " + path + " is no readable PNG");
  texture->SetName(path);
  texture->SetFilterMode(eng::FilterMode::Point);
  // Read after LoadImage, so that the sprite covers the whole decoded picture.
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 1.f);
  sprite->name = path;
  cache[key] = sprite;
  return sprite;
}

// The camera configurations a picture serves: the numbers after "(cam_id #", separated by ",";
// none without the marker.
std::vector<int> CameraIds(const std::string& name) {
  std::vector<int> ids;
  const size_t at = name.find("(cam_id #");
  if (at == std::string::npos) return ids;
  // The marker is 9 characters long. A name ending in "(cam_id #1,2)" leaves "1,2)", which splits
  // into "1" and "2)" and gives the ids 1 and 2.
  std::stringstream rest(name.substr(at + 9));
  for (std::string piece; std::getline(rest, piece, ',');) {
    std::string digits;
    for (char c : piece)
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // A piece without digits becomes -1. So does one of more than 9 digits, which keeps stoi
    // inside the range of an int.
    ids.push_back(digits.empty() || digits.size() > 9 ? -1 : std::stoi(digits));
  }
  return ids;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drag recording and the drag handler

void MapScrool::BeginDrag(eng::Vec2 position) {
  // With two or more fingers down the gesture is a pinch, which MiniMap::Update reads from the
  // touches itself, so no drag is recorded.
  if (In().devices().touchCount() >= 2) return;
  initPosition = position;
}

void MapScrool::Drag(eng::Vec2 position) {
  if (In().devices().touchCount() >= 2) return;
  // The step since the previous drag event, not since the start: positions 100, 110 and 125 give
  // steps of 10 and then 15.
  changePosition = position - initPosition;
  initPosition = position;
}

void MapScrool::EndDrag(eng::Vec2 position) {
  if (In().devices().touchCount() >= 2) return;
  initPosition = position;
  // MiniMap::Update applies changePosition every frame while a map is shown, so it has to return
  // to zero or the map would go on sliding after the release.
  changePosition = {0, 0};
}

void Dt_DragHandler::Start() {
  if (!rectTransform) rectTransform = &Rect(object());
}

void Dt_DragHandler::Drag(eng::Vec2 delta) {
  // A drag may arrive before Start has run, so the rect is looked up here when it is still null.
  if (!rectTransform) Start();
  eng::Vec2 p = rectTransform->anchoredPosition() + delta;
  if (dragBounds) {
    const eng::Rect b = dragBounds->rect();
    const eng::Vec2 size = rectTransform->size();
    // Keeps half the item's size clear of each edge: bounds from -100 to 100 and an item 60 wide
    // allow -70 to 70. The inner max keeps the upper limit from falling below the lower one, which
    // std::clamp does not allow; an item wider than the bounds is held at the lower limit.
    p.x = std::clamp(p.x, b.x + size.x / 2, std::max(b.x + size.x / 2, b.x + b.w - size.x / 2));
    p.y = std::clamp(p.y, b.y + size.y / 2, std::max(b.y + size.y / 2, b.y + b.h - size.y / 2));
  }
  rectTransform->SetAnchoredPosition(p);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void MiniMap::Awake() {
  offsets = MiniMapOffset::Load();
  // The view is built only when mapObject is not already set. _BuildView makes its own
  // tipBasePoint on the world picture; the line after this one supplies a plain one when there is
  // still none.
  if (!mapObject) _BuildView();
  if (!tipBasePoint) tipBasePoint = &eng::engine().CreateObject("TipBasePoint", &transform())->transform();
}

// Builds one canvas with two sibling views, the minimap and the world map. Both end inactive;
// MiniMapOpen and WorldMapOpen show them later. Children made later are drawn above earlier ones,
// so the order of creation matters.
void MiniMap::_BuildView() {
  eng::Engine& e = eng::engine();
  // The map's own camera: the map canvas stands in front of it and is seen through it, far from any
  // room. It draws no room sprites, so its object stays inactive as a scene camera (never the main
  // one, never drawn over it); the canvas is drawn through it all the same.
  eng::Object* camera_object = e.CreateObject("MapRenderCamera", &transform());
  camera_object->transform().SetLocalPosition({0, -100000.f, -10.f});
  MapRenderCamera = camera_object->AddComponent<eng::Camera2D>();
  MapRenderCamera->SetOrthographicSize(540.f);
  MapRenderCamera->SetCullingMask(0);
  camera_object->SetActive(false);
  _view_root = e.CreateObject("MiniMapCanvas", &transform());
  auto* canvas = _view_root->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(MapRenderCamera);
  canvas->SetPlaneDistance(10.f);
  canvas->SetSortingOrder(20000);
  auto* scaler = _view_root->AddComponent<eng::CanvasScaler>();
  scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  // Scales by width alone: the canvas is 1920 units wide on every screen and its height follows
  // the screen shape. The pan limits in Update and _PlaceWorldMarker rely on this with their 960
  // and 960 x height / width.
  scaler->SetMatchWidthOrHeight(0);

  // the minimap
  BGImage = AddImage(_view_root, "MiniMapView", {1920, 4000}, kBackdrop);
  mapObject = BGImage->object();
  mapImageIm = AddImage(mapObject, "MapImage", {1600, 900}, eng::Color::White());
  mapImage = mapImageIm->object();
  // OffsetEditOpen fades the picture and everything on it through this group.
  mapImage->AddComponent<eng::CanvasGroup>();
  // Made before the icons, so that the save, campfire and player icons stay visible above the
  // hazes.
  _map_root = e.CreateObject("Hazes", &mapImage->transform());
  Rect(_map_root).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Four icons of each kind are the limit of what UpdateAllIcon can show in one room; further save
  // points or campfires get none.
  for (int i = 0; i < 4; ++i) {
    savePos.push_back(AddImage(mapImage, "SaveIcon", {44, 44}, {0.3f, 0.85f, 1.f, 1.f})->object());
    bonfirePos.push_back(AddImage(mapImage, "CampfireIcon", {40, 40}, {1.f, 0.55f, 0.1f, 1.f})->object());
  }
  playerPos = AddImage(mapImage, "PlayerIcon", {36, 36}, {1.f, 0.9f, 0.2f, 1.f})->object();
  offSetInfoBase = AddImage(mapObject, "OffsetInfo", {700, 700}, {0, 0, 0, 0.6f});
  offSetInfoText = offSetInfoBase->object()->AddComponent<eng::RichText>();
  offSetInfoBase->object()->SetActive(false);
  mapObject->SetActive(false);

  // the world map
  eng::Image* world_bg = AddImage(_view_root, "WorldMapView", {1920, 4000}, {0.05f, 0.08f, 0.12f, 1.f});
  worldMap = world_bg->object();
  eng::Object* lens = eng::engine().CreateObject("WorldLens", &worldMap->transform());
  Rect(lens).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(lens).SetPivot({0.5f, 0.5f});
  Rect(lens).SetSizeDelta({1920, 1080});
  worldLens = &lens->transform();
  worldBase = AddImage(lens, "WorldBase", {1920, 1080}, eng::Color::White());
  worldBase->object()->AddComponent<eng::CanvasGroup>();
  // Without the picture the base keeps its 1920 x 1080 size. With it the rect takes the texture's
  // size, which _WorldSize reports from then on, so this must come before the clouds are sized.
  if (std::shared_ptr<const eng::Sprite> world = LoadSprite("WorldMapImage/world.png")) {
    worldBase->SetSprite(world);
    Rect(worldBase->object()).SetSizeDelta({static_cast<float>(world->textureWidth()),
                                            static_cast<float>(world->textureHeight())});
  }
  const eng::Vec2 world_size = _WorldSize();
  // Each cloud picture covers the whole world picture, and WorldMapOpen shows exactly one of the
  // six, so they are alternatives and not layers.
  for (int k = 0; k < 6; ++k) {
    clouds[k] = AddImage(worldBase->object(), "Cloud", world_size, eng::Color::White());
    if (auto cloud = LoadSprite("WorldMapImage/cloud_" + std::to_string(k) + ".png")) clouds[k]->SetSprite(cloud);
    clouds[k]->object()->SetActive(false);
  }
  worldPlayer = &Rect(AddImage(worldBase->object(), "WorldPlayer", {30, 30}, {1.f, 0.25f, 0.2f, 1.f})->object());
  TipBase = &Rect(worldBase->object());
  // the map-tip markers stand on the picture (in its frame, above the clouds and the marker)
  tipBasePoint = &e.CreateObject("TipBasePoint", &worldBase->object()->transform())->transform();
  Rect(tipBasePoint->object()).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(tipBasePoint->object()).SetAnchoredPosition({0, 0});
  worldOffSetInfoBase = AddImage(worldMap, "WorldOffsetInfo", {700, 700}, {0, 0, 0, 0.6f});
  worldOffSetInfoText = worldOffSetInfoBase->object()->AddComponent<eng::RichText>();
  worldOffSetInfoBase->object()->SetActive(false);
  worldMap->SetActive(false);
}

void MiniMap::Start() {
  if (QM2::services.director_control) _control = *QM2::services.director_control;
  // Hazes are made only when there are none, so a set that already exists is not doubled.
  if (hazes.empty() && mapImage) {
    eng::Object* parent = _map_root ? _map_root : mapImage;
    // The side of the square grid. kHazeCells has to be a square number, or the rows and columns
    // here would not fill the grid evenly.
    const int c = static_cast<int>(std::sqrt(static_cast<float>(kHazeCells)));
    for (int k = 0; k < kHazeCells; ++k) {
      const int col = k % c, row = k / c;
      eng::Image* haze = AddImage(parent, "Haze", {100, 100}, {0.02f, 0.02f, 0.05f, 0.82f});
      // Centres the grid on the picture with cells 100 apart. With 10 columns, column 0 stands at
      // 50 - 500 = -450 and column 9 at 900 + 50 - 500 = 450. ApplyExploration inverts this
      // formula, so the two must change together.
      Rect(haze->object()).SetAnchoredPosition({100.f * col + 50 - 50.f * c, 100.f * row + 50 - 50.f * c});
      haze->transform().SetLocalScale({1, 1, 1});
      haze->object()->SetActive(false);
      hazes.push_back(haze);
    }
  }
  // The names are kept without ".png" and emptied first, so a second Start does not list them
  // twice. _UpdateMapImage searches them for pictures that belong to certain cameras.
  mapPictures.clear();
  for (const std::string& f : eng::engine().resources().List("MinimapImage"))
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0) mapPictures.push_back(f.substr(0, f.size() - 4));
  if (on_started) on_started(this, tipBasePoint);
}

// Each reference is looked up only while it is null, so parts of the game that appear later than
// the map are picked up on a later frame. vcvc comes from _control and is therefore resolved last.
void MiniMap::_FindServices() {
  if (!playerObject && QM2::vizu_script) playerObject = QM2::vizu_script->GetTransform();
  if (!levelBuilder) levelBuilder = QM2::services.camera_control;
  if (!_control && QM2::services.director_control) _control = *QM2::services.director_control;
  if (!vcvc && _control) vcvc = _control->vc;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void MiniMap::Update() {
  _FindServices();
  const std::string level = vcvc ? vcvc->visualChanger.currentLevel : std::string();
  // Everything in this block runs once per change of room. The comparison ignores case, as the
  // offset table's lookup does.
  if (Lower(lastMapName) != Lower(level)) {
    offsetIndex = OffsetGetIndex(level);
    // kRegionEntries holds the table index of the room that opens each region; entering that room
    // marks the region visited in the save, which later selects the cloud picture. There are six
    // log lines, so the entries must not outnumber them.
    for (int region = 0; region < static_cast<int>(kRegionEntries.size()); ++region) {
      if (offsetIndex != kRegionEntries[region]) continue;
      static const char* kLines[] = {"エリア１オープン", "エリア２オープン", "エリア３オープン",
                                     "エリア４オープン", "エリア５オープン", "エリア６オープン"};
      eng::Log::Info(kLines[region], kWhere);
      if (QM2::save_file) QM2::save_file->setVisitedRegion(region, true);
    }
    isInWorldMap = _IsWorldName(level);
    const MiniMapOffset::MiniMapOffsetMember* m =
        offsetIndex >= 0 ? &offsets.members[static_cast<size_t>(offsetIndex)] : nullptr;
    // A world position of (0, 0) in the table means that none was set. Such a room keeps the
    // position of the room before it, so the world marker stays at the last known place.
    if (m && (m->worldX != 0 || m->worldY != 0)) {
      worldOffsetX = m->worldX;
      worldOffsetY = m->worldY;
    } else if (!isInWorldMap && Contains(Lower(lastMapName), "world_map")) {
      // Leaving the world map for a room without a position of its own drops the old position,
      // since it belongs to wherever the player was before travelling.
      worldOffsetX = worldOffsetY = 0;
    }
    // The player icon, and with it the cells explored, is measured on the room's own picture with
    // the room's own offset from the first frame in it, not on those of the room last opened.
    if (offsetIndex >= 0 && !isInWorldMap) {
      // Reset before the picture is chosen, because _UpdateMapImage turns it on for a room with
      // per-camera offsets and _TakeMemberOffset then reads it. The false argument keeps rooms
      // without a picture from logging a warning.
      multiCamera = false;
      _UpdateMapImage(level, false);
      _TakeMemberOffset();
    }
  }
  // Set only now, because the block above still needs the name of the room just left.
  lastMapName = level;
  // Runs with the map closed too: ApplyExploration measures the explored cells from the icon's
  // position, so the icon has to follow the player all the time.
  if (playerObject) UpdateIconPosition(playerPos, playerObject, {0, 0});
  ApplyExploration();

  // Unscaled time, because opening the map sets the time scale to 0 and scaled time would stop the
  // panning.
  const float dt = eng::time().unscaledDeltaTime;
  const eng::Vec2 step = MapScrool::current ? MapScrool::current->changePosition : eng::Vec2{0, 0};
  if (isMinimapActive_) {
    if (playerObject && levelBuilder && mapImage) {
      eng::RectTransform& rt = Rect(mapImage);
      const eng::Vec2 size = _PictureSize();
      eng::Vec2 p = rt.anchoredPosition();
      // The picture moves at most half its own size either way, so the middle of the view never
      // leaves it.
      p.x = std::clamp(p.x + step.x * scrollSpeed * dt, -size.x / 2, size.x / 2);
      p.y = std::clamp(p.y + step.y * scrollSpeed * dt, -size.y / 2, size.y / 2);
      rt.SetAnchoredPosition(p);
    }
    // Switches to the world map. The world branch is the else of this one, so the same key press
    // cannot switch straight back in this frame.
    if (KeyDown(eng::Key::Keypad5)) {
      MiniMapOpen(false);
      WorldMapOpen(true);
    }
  } else if (isWorldmapActive && worldBase) {
    // No panning during a pinch. IsSetScale is cleared only when every finger is up, so the finger
    // that remains after a pinch does not drag the map.
    const eng::Vec2 pan = IsSetScale ? eng::Vec2{0, 0} : step * (scrollSpeed * dt);
    float z = worldZoom();
    const eng::InputDevices& dev = In().devices();
    ::ViewMgr* views = Mgr7151::Instance() ? Mgr7151::Instance()->ViewMgr.get() : nullptr;
    const bool tip_open = views && views->IsViewOpen(EnumViewName::MapTipPanel);
    if (!tip_open) {
      if (dev.touchCount() == 2) {
        const eng::Touch& a = dev.GetTouch(0);
        const eng::Touch& b = dev.GetTouch(1);
        const float distance = (a.position - b.position).Length();
        if (a.phase == eng::TouchPhase::Began || b.phase == eng::TouchPhase::Began) {
          // Taken when either finger goes down and not updated while they move, so the spread
          // below is always measured from the start of the pinch.
          touchInitialDistance = distance;
        } else if (a.phase == eng::TouchPhase::Moved || b.phase == eng::TouchPhase::Moved) {
          // Each frame with movement applies the whole spread again. With a zoomSpeed of 0.1,
          // fingers gone from 200 to 250 apart lower z by 50 x 0.1 + 1 = 6. A lower z is nearer;
          // WorldMapMaxSize is the negative lower limit and 0 shows the most.
          z = std::clamp(z - ((distance - touchInitialDistance) * zoomSpeed + 1), WorldMapMaxSize, 0.f);
        }
        IsSetScale = true;
      }
      if (dev.touchCount() == 0) IsSetScale = false;
    }
    if (WillInitSize) {
      // The first frame after opening sets the starting zoom, overriding any pinch.
      // _PlaceWorldMarker computes its pan limits with the same 0.7, so the two values must stay
      // equal.
      z = WorldMapMaxSize * 0.7f;
      WillInitSize = false;
    }
    const eng::Vec2 size = _WorldSize();
    const eng::Screen& screen = eng::engine().screen();
    // How far the picture can move sideways before its edge enters the view: half its width less
    // the half width seen, 960 + 0.76666665 z. At z = -300 the half width seen is 730, so a
    // picture 3000 wide can move 770 either way. The next line does the same for the height.
    const float u = size.x / 2 - 960 - 0.76666665f * z;
    const float v = size.y / 2 - 960 * (static_cast<float>(screen.height) / static_cast<float>(screen.width)) -
                    0.56666666f * z;
    eng::RectTransform& rt = Rect(worldBase->object());
    const eng::Vec2 p = rt.anchoredPosition();
    // A picture smaller than the view gives a negative limit; the max turns it into 0, which
    // centres the picture and keeps the clamp's bounds in order.
    rt.SetAnchoredPosition({std::clamp(p.x + pan.x, -std::max(u, 0.f), std::max(u, 0.f)),
                            std::clamp(p.y + pan.y, -std::max(v, 0.f), std::max(v, 0.f))});
    _SetZoom(z);
    // Offered only in rooms: on the world map itself there is no minimap to go back to.
    if (KeyDown(eng::Key::Keypad5) && !isInWorldMap) {
      WorldMapOpen(false);
      MiniMapOpen(true);
    }
  }
}

void MiniMap::ApplyExploration() {
  // A room missing from the table has no cells: nothing is recorded, nothing asked.
  if (offsetIndex < 0 || !QM2::save_file || !playerPos) return;
  const eng::Vec2 p = Rect(playerPos).anchoredPosition();
  const int c = static_cast<int>(std::sqrt(static_cast<float>(kHazeCells)));
  // o is the centre of cell 0, the same value that Start uses to place the hazes.
  const float R = clearHazeDistance, o = 50.f - 50.f * static_cast<float>(c);
  // nearbyint rounds an exact half to the even neighbour; the cell is kept on the map before it
  // becomes an int (a marker far off the picture, or not a number, lands on the edge cell or 0)
  auto bound = [&](float v) {
    // With 10 columns o is -450. An icon at x = 120 and a distance of 150 reach from -30 to 270,
    // which gives 4.2 and 7.2, so columns 4 to 7 are marked.
    const float cell = std::nearbyint((v - o) / 100.f);
    return cell > 0 ? static_cast<int>(std::min(cell, static_cast<float>(c - 1))) : 0;
  };
  const int x0 = bound(p.x - R), x1 = bound(p.x + R), y0 = bound(p.y - R), y1 = bound(p.y + R);
  // Marks the full square of cells around the icon. Only the save is changed here; the hazes on
  // screen follow when _ShowHazes next runs.
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) QM2::save_file->setVisitedMinimap(offsetIndex, x, y, true);
}

// ---------------------------------------------------------------------------------------------
// Icons and pictures

eng::Vec2 MiniMap::_PictureSize() const { return mapImage ? Rect(mapImage).sizeDelta() : eng::Vec2{0, 0}; }
eng::Vec2 MiniMap::_WorldSize() const {
  return worldBase ? Rect(worldBase->object()).sizeDelta() : eng::Vec2{1920, 1080};
}

void MiniMap::UpdateIconPosition(eng::Object* icon, eng::Transform* target, eng::Vec2 offset) {
  if (!icon || !target) return;
  // Refreshes the room's outer bounds. Without a level builder the bounds last read stay in use.
  if (levelBuilder) levelBuilder->getOuterPosition(mapX_min, mapX_max, mapY_min, mapY_max);
  const eng::Vec3 w = target->position();
  const eng::Vec2 size = _PictureSize();
  // Maps the room's lower left corner to the picture's lower left corner, then adds the room's
  // correction in pixels. At 50 pixels per unit, a picture 1600 wide, a left bound of -10, a
  // target at 6 and an offset of 5 give -800 + 800 + 5 = 5.
  const eng::Vec2 p{-size.x / 2 + (w.x + offset.x - mapX_min) * kPixelsPerUnit + offsetX,
                    -size.y / 2 + (w.y + offset.y - mapY_min) * kPixelsPerUnit + offsetY};
  Rect(icon).SetAnchoredPosition(p);
}

namespace {

// The scene object of a placed thing reached through one of its core interfaces.
template <class Interface>
eng::Transform* PlaceOf(Interface* thing) {
  // The interfaces are not components themselves, so this casts across to the component side of
  // the object. The result is null when the object has none, and UpdateIconPosition then leaves
  // the icon where it is.
  auto* component = dynamic_cast<eng::Component*>(thing);
  return component ? &component->transform() : nullptr;
}

}  // namespace

void MiniMap::UpdateAllIcon() {
  eng::Engine& e = eng::engine();
  UpdateIconPosition(playerPos, playerObject, {0, 0});
  // All icons are hidden first and then shown one for each thing found, so none left from an
  // earlier room stays visible.
  for (eng::Object* icon : savePos) icon->SetActive(false);
  size_t next = 0;
  for (ISavePoint* point : e.FindObjectsOfType<ISavePoint>()) {
    if (next >= savePos.size()) break;
    // The save point's circle is preferred as the place to mark; its own object serves when it has
    // no circle.
    eng::Transform* at = point->CircleTransform() ? point->CircleTransform() : PlaceOf(point);
    savePos[next]->SetActive(true);
    UpdateIconPosition(savePos[next++], at, {0, 0});
  }
  for (eng::Object* icon : bonfirePos) icon->SetActive(false);
  next = 0;
  bool kindling_found = false;
  for (IAttackableObject* thing : e.FindObjectsOfType<IAttackableObject>()) {
    const AONCLogic_AONC_TYPE type = thing->getAoncType();
    if (type != AONCLogic_AONC_TYPE::KINDLING && type != AONCLogic_AONC_TYPE::KINDLING_ALREADY_BURNING) continue;
    // Noted before the limit is tested. It decides below whether the campfire characters are
    // searched at all, so a room with any kindling is never marked by both ways.
    kindling_found = true;
    if (next >= bonfirePos.size()) continue;
    bonfirePos[next]->SetActive(true);
    UpdateIconPosition(bonfirePos[next++], PlaceOf(thing), {0, 0});
  }
  if (kindling_found) return;
  // A lit campfire's kindling is gone: its character stands 0.6875 above the fire.
  for (ITalkingCharacter* character : e.FindObjectsOfType<ITalkingCharacter>()) {
    if (next >= bonfirePos.size()) break;
    if (character->GetSpeechIdsString() != "CAMPFIRE") continue;
    bonfirePos[next]->SetActive(true);
    UpdateIconPosition(bonfirePos[next++], PlaceOf(character), {0, -0.6875f});
  }
}

std::shared_ptr<const eng::Sprite> MiniMap::_LoadPicture(const std::string& name) const {
  return LoadSprite("MinimapImage/" + name + ".png");
}

void MiniMap::_GrowCameraOffsets(int cfg) {
  // Set even for a room missing from the table; _TakeMemberOffset ignores such a room because its
  // index is negative.
  multiCamera = true;
  if (offsetIndex < 0) return;
  std::vector<eng::Vec2>& list = offsets.members[static_cast<size_t>(offsetIndex)].multiCameraOffset;
  if (static_cast<int>(list.size()) >= cfg + 1) return;
  // Grows the list just enough for cfg to be a valid index and never shrinks it. Configuration 2
  // with one stored entry gives three entries, the new ones at (0, 0).
  list.resize(static_cast<size_t>(cfg + 1), {0, 0});
  eng::Log::Info("マルチカメラオフセット配列をリサイズ　→　" + std::to_string(list.size()), kWhere);
}

void MiniMap::UpdateMapImage(const std::string& levelName) { _UpdateMapImage(levelName, true); }

void MiniMap::_UpdateMapImage(const std::string& levelName, bool report) {
  // Recorded even when no picture is found, since the later offset lookups go by this name.
  mapName = levelName;
  const int cfg = levelBuilder ? levelBuilder->CurrentCameraConfig() : 0;
  // A picture named exactly like the room wins, whatever the camera. Only without one are the
  // names with camera ids searched.
  std::shared_ptr<const eng::Sprite> sprite = levelName.empty() ? nullptr : _LoadPicture(levelName);
  if (sprite && cfg > 0) _GrowCameraOffsets(cfg);
  if (!sprite && !levelName.empty()) {
    for (const std::string& name : mapPictures) {
      // The first listed name that contains the room's name and lists the current camera
      // configuration is taken.
      if (!Contains(name, levelName)) continue;
      const std::vector<int> ids = CameraIds(name);
      if (std::find(ids.begin(), ids.end(), cfg) == ids.end()) continue;
      sprite = LoadSprite("MinimapImage/" + name + ".png");
      _GrowCameraOffsets(cfg);
      break;
    }
  }
  // Without a picture the previous sprite and size stay in place.
  if (!sprite) {
    if (report) eng::Log::Warning("画像が見つかりません : " + levelName, kWhere);
    return;
  }
  if (!mapImageIm) return;
  mapImageIm->SetSprite(sprite);
  // The rect follows the picture's pixel size, and icon placement and pan limits are computed from
  // it, so positions have to be worked out after this call.
  Rect(mapImage).SetSizeDelta({static_cast<float>(sprite->textureWidth()), static_cast<float>(sprite->textureHeight())});
}

// The first entry whose name matches without regard to case, or -1 with a warning. Callers must
// test for -1 before using the result as an index.
int MiniMap::OffsetGetIndex(const std::string& baseName) {
  const std::string want = Lower(baseName);
  for (size_t i = 0; i < offsets.members.size(); ++i)
    if (Lower(offsets.members[i].mapName) == want) return static_cast<int>(i);
  eng::Log::Warning("対応オフセットが見つかりません", kWhere);
  return -1;
}

bool MiniMap::_IsWorldName(const std::string& name) const {
  const std::string l = Lower(name);
  return Contains(l, "world_map") || Contains(l, "biome_");
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void MiniMap::MapOpen() {
  QM2::_IsShowLeftTopUI(false);
  // Acts as a toggle: opens when neither view is shown and closes when either is.
  MapOpen(!isMinimapActive_ && !isWorldmapActive);
}

void MiniMap::MapOpen(bool open) {
  // Closing a map that is not shown leaves the time scale alone (the pause screen closes the map
  // after stopping time).
  if (!open && !is_open) return;
  QM2::_IsShowLeftTopUI(!open);
  if (open) {
    _FindServices();
    is_open = true;
    eng::time().timeScale = 0.f;
    // Cleared before UpdateMapImage, which sets it again when this room and camera use per-camera
    // offsets.
    multiCamera = false;
    const std::string level = vcvc ? vcvc->visualChanger.currentLevel : std::string();
    UpdateMapImage(level);
    if (vcvc) vcvc->SetControllerLayout(ControllerLayout::Map);
    if (Contains(Lower(mapName), "world_map") || Contains(Lower(level), "biome_")) {
      // The world map and the "biome_" rooms go straight to the world view. The other view is
      // closed first so that both are never shown together.
      MiniMapOpen(false);
      WorldMapOpen(true);
    } else {
      MiniMapOpen(true);
      WorldMapOpen(false);
    }
    PlayGuideManager::CheckIsNeedHideGuideMsg();
    return;
  }
  PlayGuideManager::isNeedHideGuideMsg = false;
  eng::time().timeScale = 1.f;
  // Has to be tested before the two calls below, which clear both flags.
  if ((isMinimapActive_ || isWorldmapActive) && vcvc) vcvc->RecoverPreviousLayout();
  MiniMapOpen(false);
  WorldMapOpen(false);
  is_open = false;
}

void MiniMap::MiniMapOpen(bool open) {
  if (isMinimapActive_ == open) return;
  if (open) {
    // Ends any offset editing first, so that the backdrop and transparency are back to normal when
    // the map appears.
    OffsetEditOpen(false);
    isMinimapActive_ = true;
    if (mapObject) mapObject->SetActive(true);
    // Looked up again, because _PlaceWorldMarker may have pointed the index at another room. The
    // offset is then taken before UpdateAllIcon, which places every icon with it.
    offsetIndex = OffsetGetIndex(mapName);
    _TakeMemberOffset();
    UpdateAllIcon();
    if (mapImage && playerPos) {
      const eng::Vec2 icon = Rect(playerPos).anchoredPosition(), size = _PictureSize();
      const eng::Vec3 s = mapImage->transform().localScale();
      // Moves the picture opposite to the icon, so the player stands in the middle: an icon at x =
      // 300 puts the picture at -300. The clamp is the same as the pan limit in Update.
      Rect(mapImage).SetAnchoredPosition(
          {std::clamp(-icon.x * s.x, -size.x / 2, size.x / 2), std::clamp(-icon.y * s.y, -size.y / 2, size.y / 2)});
    }
    // Explored cells are recorded before the hazes are shown, so the area around the player is
    // already clear when the map opens.
    ApplyExploration();
    _ShowHazes();
    return;
  }
  isMinimapActive_ = false;
  if (mapObject) mapObject->SetActive(false);
  for (eng::Image* haze : hazes) haze->object()->SetActive(false);
}

void MiniMap::_TakeMemberOffset() {
  if (offsetIndex < 0) return;
  const int cfg = levelBuilder ? levelBuilder->CurrentCameraConfig() : 0;
  const MiniMapOffset::MiniMapOffsetMember& m = offsets.members[static_cast<size_t>(offsetIndex)];
  // The offset of the current camera applies only when it is in use and the list reaches that far;
  // otherwise the room's single offset does. A room missing from the table leaves the current
  // offset unchanged.
  const bool per_camera = multiCamera && cfg < static_cast<int>(m.multiCameraOffset.size());
  offsetX = per_camera ? m.multiCameraOffset[static_cast<size_t>(cfg)].x : m.x;
  offsetY = per_camera ? m.multiCameraOffset[static_cast<size_t>(cfg)].y : m.y;
}

void MiniMap::_ShowHazes() {
  const int c = static_cast<int>(std::sqrt(static_cast<float>(kHazeCells)));
  for (int k = 0; k < static_cast<int>(hazes.size()); ++k) {
    // Column k % c and row k / c match the order in which Start made the hazes. Without a save or
    // a known room every haze is shown.
    const bool explored =
        offsetIndex >= 0 && QM2::save_file && QM2::save_file->getVisitedMinimap(offsetIndex, k % c, k / c);
    hazes[static_cast<size_t>(k)]->object()->SetActive(!explored);
  }
}

// The lowest z the zoom may reach, which is the nearest view. A 16:9 screen gives (1.7778 -
// 2.3333) x 300 - 300, about -467. The result must not be positive, as Update clamps z between it
// and 0; that holds for screens up to about 3.33 times as wide as high.
float MiniMap::ComputeWorldMapMaxSize(float screen_width, float screen_height) {
  return (screen_width / screen_height - 2.3333333f) / 0.9999999f * 300.f - 300.f;
}

int MiniMap::CloudForRegions(const std::array<bool, 6>& reached) {
  // The highest region reached decides, whether or not those below it were: with regions 0, 1 and
  // 4 reached the answer is 4. Region 0 needs no test, because 0 is also the answer when nothing
  // was reached.
  for (int k = 5; k >= 1; --k)
    if (reached[static_cast<size_t>(k)]) return k;
  return 0;
}

void MiniMap::OnWorldMapOpen() {
  const eng::Screen& s = eng::engine().screen();
  // Computed at each opening from the present screen shape, and before _PlaceWorldMarker, which
  // derives the opening zoom from it.
  WorldMapMaxSize = ComputeWorldMapMaxSize(static_cast<float>(s.width), static_cast<float>(s.height));
  IsSetScale = false;
  WillInitSize = true;
  ::ViewMgr* views = Mgr7151::Instance() ? Mgr7151::Instance()->ViewMgr.get() : nullptr;
  // Opening and closing the panel once makes its instance, so it exists, hidden, by the time the
  // hook and the event below run.
  if (views && !_map_tip_panel_made) {
    _map_tip_panel_made = true;
    views->OpenView(EnumViewName::MapTipPanel);
    views->CloseView(EnumViewName::MapTipPanel);
  }
  if (on_world_map_open) on_world_map_open();
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::OnWorldMapOpen);
}

void MiniMap::OnWorldMapClosed() {
  IsSetScale = false;
  if (on_world_map_close) on_world_map_close();
  if (Mgr7151::Instance() && Mgr7151::Instance()->ViewMgr)
    Mgr7151::Instance()->ViewMgr->CloseView(EnumViewName::MapTipPanel);
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::OnWorldMapClose);
}

void MiniMap::WorldMapOpen(bool open) {
  if (isWorldmapActive == open) return;
  if (!open) {
    isWorldmapActive = false;
    if (worldMap) worldMap->SetActive(false);
    OnWorldMapClosed();
    return;
  }
  // Runs before isWorldmapActive is set, so listeners of the open event still see the flag as
  // false. On closing, the flag is cleared before the event goes out.
  OnWorldMapOpen();
  OffsetEditOpen(false);
  isWorldmapActive = true;
  if (worldMap) worldMap->SetActive(true);
  // Without a save no region counts as reached and cloud 0 is shown.
  std::array<bool, 6> reached{};
  if (QM2::save_file)
    for (int k = 0; k < 6; ++k) reached[static_cast<size_t>(k)] = QM2::save_file->getVisitedRegion(k);
  const int cloud = CloudForRegions(reached);
  for (int k = 0; k < 6; ++k)
    if (clouds[static_cast<size_t>(k)]) clouds[static_cast<size_t>(k)]->object()->SetActive(k == cloud);
  _PlaceWorldMarker();
}

void MiniMap::_PlaceWorldMarker() {
  const std::string level = vcvc ? vcvc->visualChanger.currentLevel : std::string();
  const bool biome = Contains(Lower(level), "biome_");
  const std::string* battle_map = QM2::services.map_where_battle_occurred;
  // In a "biome_" room the marker belongs to the map where the battle began, so that map's table
  // entry is used instead of the current room's.
  offsetIndex = OffsetGetIndex(biome && battle_map ? *battle_map : mapName);
  if (!worldPlayer || !worldBase) return;
  const eng::Vec2 size = _WorldSize();
  // On the world map the marker follows a real position, that of the battle or else of the player,
  // scaled to pixels and counted from the picture's lower left corner.
  if (isInWorldMap) {
    _TakeMemberOffset();
    eng::Vec2 q{0, 0};
    if (biome && QM2::services.battle_position) {
      q = *QM2::services.battle_position;
    } else if (playerObject) {
      q = {playerObject->position().x, playerObject->position().y};
    }
    worldPlayer->SetAnchoredPosition(
        {q.x * worldPixelPerMeter + offsetX - size.x / 2, q.y * worldPixelPerMeter + offsetY - size.y / 2});
  } else if (worldOffsetX != 0 || worldOffsetY != 0) {
    // In an ordinary room the marker takes the position stored for it in the table. When none is
    // set it stays where it was.
    worldPlayer->SetAnchoredPosition({worldOffsetX, worldOffsetY});
  }
  // The picture opens with the marker in the middle as far as the pan limits of the opening zoom
  // allow (the world picture is larger than the screen both ways: centred, or moved up and down by
  // at most 440, the marker of most rooms would stand off screen).
  const float z0 = WorldMapMaxSize * 0.7f;
  const eng::Screen& screen = eng::engine().screen();
  const float u0 = std::max(size.x / 2 - 960 - 0.76666665f * z0, 0.f);
  const float v0 = std::max(size.y / 2 - 960 * (static_cast<float>(screen.height) / static_cast<float>(screen.width)) -
                                0.56666666f * z0,
                            0.f);
  const eng::Vec2 marker = worldPlayer->anchoredPosition();
  // Moves the picture opposite to the marker within the limits: a marker at x = 400 with a limit
  // of 250 gives -250, which leaves it 150 right of the middle before scaling.
  Rect(worldBase->object()).SetAnchoredPosition({std::clamp(-marker.x, -u0, u0), std::clamp(-marker.y, -v0, v0)});
  _SetZoom(0);
}

eng::Vec3 MiniMap::_ViewCorner(eng::Vec2 viewport) const {
  if (!MapRenderCamera || !TipBase) return {};
  // Carries a viewport point through the map camera to the screen and from there into the frame of
  // the world picture, so the result already includes the present pan and zoom.
  const eng::Vec3 world =
      MapRenderCamera->ViewportToWorldPoint({viewport.x, viewport.y, MapRenderCamera->nearClipPlane()});
  const eng::Vec3 screen = MapRenderCamera->WorldToScreenPoint(world);
  eng::Vec2 local;
  eng::RectTransform::ScreenPointToLocalPointInRectangle(*TipBase, {screen.x, screen.y}, MapRenderCamera, &local);
  return {local.x, local.y, 0};
}

float MiniMap::worldZoom() const { return worldBase ? worldBase->transform().localPosition().z : 0.f; }

void MiniMap::_SetZoom(float z) {
  if (!worldBase) return;
  eng::Transform& t = worldBase->transform();
  const eng::Vec3 p = t.localPosition();
  // The local z is where the zoom is stored; worldZoom reads it back from here. Pan in x and y is
  // left as it is.
  t.SetLocalPosition({p.x, p.y, z});
  // The map camera looks at the picture in perspective: nearer (z below 0) shows less of it.
  const float seen = std::max(960.f + 0.76666665f * z, 1.f);
  // At z = 0 the scale is 1; at z = -300 it is 960 / 730, about 1.32. The lower bound of 1 on the
  // width seen keeps the division away from zero.
  const float s = 960.f / seen;
  // The parent is scaled and not the picture, so zooming keeps the middle of the view in place and
  // pan positions stay in unscaled picture units.
  if (worldLens) worldLens->SetLocalScale({s, s, 1});
}

void MiniMap::OpenWorldMap() {
  // Must be set here, since CloseWorldMap goes through MapOpen(false), which does nothing while
  // is_open is false.
  is_open = true;
  eng::time().timeScale = 0.f;
  MiniMapOpen(false);
  WorldMapOpen(true);
}

void MiniMap::CloseWorldMap() { MapOpen(false); }

// ---------------------------------------------------------------------------------------------
// The offset editor

void MiniMap::OffsetEditOpen(bool open) {
  offsetEditing = open;
  if (offSetInfoBase) offSetInfoBase->object()->SetActive(open);
  if (worldOffSetInfoBase) worldOffSetInfoBase->object()->SetActive(open);
  if (BGImage) BGImage->SetColor(open ? kBackdropEditing : kBackdrop);
  if (mapImage)
    if (auto* g = mapImage->GetComponent<eng::CanvasGroup>()) g->SetAlpha(open ? 0.5f : 1.f);
  if (worldBase)
    if (auto* g = worldBase->object()->GetComponent<eng::CanvasGroup>()) {
      if (!open) g->SetAlpha(1.f);
      else if (isInWorldMap || !isWorldmapActive) g->SetAlpha(0.5f);
    }
  if (open) {
    // The room selector starts at the room being edited.
    moveIndex = offsetIndex;
    for (eng::Image* haze : hazes) haze->object()->SetActive(false);
  } else {
    // Restores the hazes from the save, then hides them again unless the minimap is the view being
    // shown.
    _ShowHazes();
    if (!isMinimapActive_)
      for (eng::Image* haze : hazes) haze->object()->SetActive(false);
  }
}

void MiniMap::OffsetEditModeUpdate() {
  // Selects what is edited: the room's marker position when the world map is open from a room,
  // otherwise the offset of the icons on the picture.
  const bool world = isWorldmapActive && !isInWorldMap;
  const int count = static_cast<int>(offsets.members.size());
  const int cfg = levelBuilder ? levelBuilder->CurrentCameraConfig() : 0;
  const MiniMapOffset::MiniMapOffsetMember* m =
      offsetIndex >= 0 && offsetIndex < count ? &offsets.members[static_cast<size_t>(offsetIndex)] : nullptr;
  auto xy = [&](float x, float y) {
    std::ostringstream s;
    if (world)
      s << (x == 0 && y == 0 ? std::string("ワールドXY：未設定") : "ワールドXY：(" + std::to_string(x) + "," + std::to_string(y) + ")");
    else
      s << "XY：(" << x << "," << y << ")";
    return s.str();
  };
  // The values held in the table, printed beside the live ones so that an unsaved change can be
  // seen.
  eng::Vec2 stored{0, 0};
  if (m) {
    if (world) stored = {m->worldX, m->worldY};
    else if (multiCamera && cfg < static_cast<int>(m->multiCameraOffset.size())) stored = m->multiCameraOffset[static_cast<size_t>(cfg)];
    else stored = {m->x, m->y};
  }
  std::string text = std::string(world ? "ワールド位置編集中！" : "オフセット編集中！") + "\n名前：" + mapName +
                     "\nカメラ番号：" + (multiCamera ? std::to_string(cfg) : std::string("未指定")) + "\n" +
                     (world ? xy(worldOffsetX, worldOffsetY) : xy(offsetX, offsetY)) +
                     "\n 矢印・WASDで1移動\n SHIFT押しながらで10移動\n\n現在のセーブデータ\n" + xy(stored.x, stored.y) +
                     "\n Enterでセーブ\n\n現在マップID：" + std::to_string(offsetIndex) + "/" + std::to_string(count) +
                     "\n移動マップID：" + std::to_string(moveIndex) + "/" + std::to_string(count) +
                     "\n Alt+左右・ADで選択\n Shift押しながらで10移動\n Mでマップを移動";
  if (offSetInfoText) offSetInfoText->SetText(text);
  if (worldOffSetInfoText) worldOffSetInfoText->SetText(text);

  const bool alt = Key(eng::Key::LeftAlt) || Key(eng::Key::RightAlt);
  const bool shift = Key(eng::Key::LeftShift) || Key(eng::Key::RightShift);
  if (!alt) {
    eng::Vec2 d{0, 0};
    // One step per key press, not per frame held. Shift multiplies it by 10 and Q by 100, so both
    // together give 1000.
    if (KeyDown(eng::Key::UpArrow) || KeyDown(eng::Key::W)) d.y += 1;
    if (KeyDown(eng::Key::DownArrow) || KeyDown(eng::Key::S)) d.y -= 1;
    if (KeyDown(eng::Key::LeftArrow) || KeyDown(eng::Key::A)) d.x -= 1;
    if (KeyDown(eng::Key::RightArrow) || KeyDown(eng::Key::D)) d.x += 1;
    if (shift) d = d * 10.f;
    if (Key(eng::Key::Q)) d = d * 100.f;
    if (world) {
      worldOffsetX += d.x;
      worldOffsetY += d.y;
      if ((d.x != 0 || d.y != 0) && worldPlayer) worldPlayer->SetAnchoredPosition({worldOffsetX, worldOffsetY});
    } else {
      offsetX += d.x;
      offsetY += d.y;
      if (d.x != 0 || d.y != 0) {
        UpdateAllIcon();
        _PlaceWorldMarker();
      }
    }
  } else if (count > 0) {
    int d = 0;
    if (KeyDown(eng::Key::RightArrow) || KeyDown(eng::Key::D)) d += 1;
    if (KeyDown(eng::Key::LeftArrow) || KeyDown(eng::Key::A)) d -= 1;
    if (shift) d *= 10;
    moveIndex += d;
    // Passing either end lands on the opposite end and drops the excess: of 50 rooms, 45 + 10
    // gives 0 and 3 - 10 gives 49.
    if (moveIndex > count - 1) moveIndex = 0;
    if (moveIndex < 0) moveIndex = count - 1;
  }
  if (KeyDown(eng::Key::M) && moveIndex >= 0 && moveIndex < count) {
    if (QM2::services.gis_process_instructions)
      QM2::services.gis_process_instructions("change_scene," + offsets.members[static_cast<size_t>(moveIndex)].mapName + ",0",
                                             {0, 0, 0});
    // Closing the map also restarts time, which the open map had stopped.
    MapOpen(false);
  }
  // Puts the live values into the same place that the stored values above were read from. The
  // per-camera list is lengthened first when it does not reach the current camera.
  if ((KeyDown(eng::Key::Return) || KeyDown(eng::Key::KeypadEnter)) && offsetIndex >= 0 && offsetIndex < count) {
    MiniMapOffset::MiniMapOffsetMember& member = offsets.members[static_cast<size_t>(offsetIndex)];
    if (world) {
      member.worldX = worldOffsetX;
      member.worldY = worldOffsetY;
    } else if (multiCamera) {
      if (static_cast<int>(member.multiCameraOffset.size()) <= cfg) member.multiCameraOffset.resize(static_cast<size_t>(cfg + 1));
      member.multiCameraOffset[static_cast<size_t>(cfg)] = {offsetX, offsetY};
    } else {
      member.x = offsetX;
      member.y = offsetY;
    }
  }
}
