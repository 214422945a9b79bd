#pragma once
// The world map's place-name banners ("LevelNameDisplay", found by QM2::Initialize): one banner per
// name, so that a name shared by several doors is written once, at the door nearest the player.
// The banners live for the whole run: opening a level hides them all, and the next room build shows
// again those whose names occur there.
//
// Kept whole in this header: the level builder's door handler calls it while it builds a room.
#include <map>
#include <string>
#include <string_view>

#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/pool.h"
#include "ui/map_name_logic.h"

class LevelNameLogic : public eng::Component, public ILevelNameLogic {
 public:
  LevelNameLogic* AsLevelNameLogic() override { return this; }

  // The banner template (an object carrying a MapNameLogic), copied once per name; without a
  // registered template of that name a plain banner is made.
  std::string _mapName = "LevelNameBanner";
  // Name -> its banner object; grows with every new name and is never cleared.
  std::map<std::string, eng::Object*, std::less<>> MapNameObjDic;

  // Shows a place name at a door (world units). "？？？" shows nothing. A new name gets its own
  // banner (shown as a map name, font size 12); a known one is shown again (keeping the alpha it
  // reached) and moves to the new place when that is nearer the player than where it stands.
  void ShowMapName(const std::string& levelName, eng::Vec2 transPos) {
    if (levelName == "？？？") return;
    const eng::Vec3 at{transPos.x, transPos.y, 0.f};
    auto it = MapNameObjDic.find(levelName);
    if (it == MapNameObjDic.end()) {
      eng::Engine& e = eng::engine();
      eng::Object* banner =
          e.templates().Has(_mapName) ? e.templates().Instantiate(_mapName) : e.CreateObject(_mapName);
      MapNameLogic* name = banner->GetComponent<MapNameLogic>();
      if (!name) name = banner->AddComponent<MapNameLogic>();
      name->ShowName(levelName, at, true);
      MapNameObjDic.emplace(levelName, banner);
      return;
    }
    eng::Object* banner = it->second;
    banner->SetActive(true);
    eng::Transform* player = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
    if (!player) return;
    const eng::Vec2 p = player->position().xy();
    const eng::Vec2 here = banner->transform().position().xy();
    if ((here - p).Length() > (transPos - p).Length()) banner->transform().SetPosition(at);
  }
  // The door handler's form: the door's x and y.
  void ShowMapName(const std::string& levelName, float x, float y) override {
    ShowMapName(levelName, eng::Vec2{x, y});
  }
  // Hides every banner.
  void HideAllMapName() override {
    for (auto& [name, banner] : MapNameObjDic) banner->SetActive(false);
  }
  // The banner of a name (none when never shown).
  MapNameLogic* Banner(std::string_view levelName) const {
    auto it = MapNameObjDic.find(levelName);
    return it == MapNameObjDic.end() ? nullptr : it->second->GetComponent<MapNameLogic>();
  }
};
