// Room lighting, light objects, camera configurations, level art, music and script packs.
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "effects/light_engine.h"
#include "effects/light_unit_logic.h"
#include "engine/core/numtext.h"
#include "engine/render/light.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"
#include "level/parallax_scroller.h"

namespace {

eng::Color Hex(const std::string& s) { return GL::C_HexToColor(s, 255); }

}  // namespace

// Settings are gathered in locals and applied after the loop, so a 'ql' condition that fails or an
// unknown key leaves the room's lighting as it was. Without a 'type' attribute the defaults are
// applied: unlit, white sun, black ambient light, intensity 0 and power 17.
void LevelBuildLogic::_HandleLighting(eng::XmlReader& reader) {
  // Set before the settings are read, so it holds even when the object is then dropped by its
  // condition.
  _processed_lighting_tmx_obj = true;
  level::Lighting mode = level::Lighting::UNLIT;
  eng::Color sun = eng::Color::White(), ambient = eng::Color::Black();
  float intensity = 0, power = 17;
  bool no_add = false;
  if (std::optional<std::string> type = reader.GetAttribute("type")) {
    constexpr std::string_view kKind = "lighting";
    for (const qm::Setting& s : qm::SplitSettings(*type)) {
      const std::string& k = s.key;
      if (k == "shader") {
        if (s.Value(kKind) == "unlit")
          mode = level::Lighting::UNLIT;
        else if (s.Value(kKind) == "diffuse")
          mode = level::Lighting::DIFFUSE;
      } else if (k == "color") {
        sun = Hex(s.Value(kKind));
      } else if (k == "ambient_light") {
        ambient = Hex(s.Value(kKind));
      } else if (k == "intensity") {
        intensity = s.Number(kKind);
      } else if (k == "no_additional_lights" || k == "no_add_lights") {
        // The key alone switches this on; its value is not read.
        no_add = true;
      } else if (k == "gales_light_power") {
        power = s.Number(kKind);
      } else if (k == "ql") {
        // Leaves at once: settings after a failed condition are not even looked at, and nothing is
        // applied.
        if (!_QL(s.Value(kKind))) return;
      } else {
        throw LevelDataError("Unrecognized attribute while parsing 'lighting' object. Culprit: " + k);
      }
    }
  }
  no_additional_lights = no_add;
  // Worked out after the loop so that the order of the keys does not matter: with additional
  // lights off the maximum is 0 whatever 'gales_light_power' gave.
  gales_max_light_intensity = no_add ? 0.f : power;
  level::SendPlayerLightMax(gales_max_light_intensity);
  level::SetLighting(ambient, sun, mode, intensity, true);
  _ApplyForcedLightRule();
}

// One parser for three kinds of light: bulb, bulb2, and the spotlight when neither flag is set;
// is_bulb wins if both are. The kinds differ in their defaults, in the light requested and in how
// it is turned. The light is requested only after all settings are read, so a failed condition or
// malformed data takes none from the light engine.
void LevelBuildLogic::_CreateLightObject(eng::XmlReader& reader, bool is_bulb, bool is_bulb2) {
  using B = LightUnitLogic::LIGHT_OBJ_BEHAVIOR;
  using C = LightUnitLogic::COLOR_BEHAVIOR;
  eng::Color color = eng::Color::White();
  float intensity = is_bulb ? 1.5f : is_bulb2 ? 15.f : 2.5f;
  float range = is_bulb ? 8.f : is_bulb2 ? 10.f : 20.f;
  float spot_angle = is_bulb2 ? 70.f : 90.f;
  float aim = 270.f;
  float z = is_bulb ? -2.f : is_bulb2 ? -8.f : -0.3f;
  B behavior = B::STATIC;
  // Entries that no behavior fills are handed on as 0: 'rotate' alone reads two numbers and passes
  // 0 for the other two.
  float numbers[4] = {0, 0, 0, 0};
  C color_behavior = C::STATIC;
  eng::Color from = eng::Color::White(), to = eng::Color::White();
  float time1 = 0, time2 = 0;
  std::optional<std::string> follow;
  float follow_x = 0, follow_y = 0;
  std::string name;
  const std::string kind_word = is_bulb ? "bulb" : "spot";
  const std::string_view kind = is_bulb ? "bulb" : is_bulb2 ? "bulb2" : "spotlight";
  if (std::optional<std::string> type = reader.GetAttribute("type")) {
    for (const qm::Setting& s : qm::SplitSettings(*type)) {
      const std::string& k = s.key;
      if (k == "color") {
        color = Hex(s.Value(kind));
      } else if (k == "intensity") {
        intensity = s.Number(kind);
      } else if (k == "range") {
        range = s.Number(kind);
      } else if (k == "spot_angle" || k == "diameter") {
        // Two names for one value, so the later one given wins. A bulb takes the setting without
        // using it.
        spot_angle = s.Number(kind);
      } else if (k == "angle") {
        // Used for the plain spotlight only; bulb2 has a fixed rotation.
        aim = s.Number(kind);
      } else if (k == "z") {
        z = s.Number(kind);
      } else if (k == "behavior") {
        qm::SettingList p(s, kind);
        const std::string& m = p.Text(0);
        size_t count = 0;
        bool optional_fourth = false;
        if (m == "static") {
          behavior = B::STATIC;
          count = 0;
        } else if (m == "pulsate_range") {
          behavior = B::PULSATE_RANGE;
          count = 3;
        } else if (m == "pulsate_intensity") {
          behavior = B::PULSATE_INTENSITY;
          count = 3;
        } else if (m == "erratic") {
          behavior = B::ERRATIC;
          count = 3;
        } else if (m == "rotate") {
          behavior = B::ROTATE;
          count = 2;
        } else if (m == "rotate_back_forth") {
          behavior = B::ROTATE_BACK_FORTH;
          count = 3;
          optional_fourth = true;
        } else if (m == "sine_range") {
          behavior = B::SINE_RANGE;
          count = 4;
        } else if (m == "sine_rotate") {
          behavior = B::SINE_ROTATE;
          count = 4;
        } else
          throw LevelDataError("Malformed Light Object. Check the 'behavior' attribute");
        // The list's size includes the mode word, so a size above 4 means that a fourth number was
        // given. 'rotate_back_forth' with three numbers has size 4 and keeps count 3; with four
        // numbers it has size 5 and count becomes 4.
        if (optional_fourth && p.size() > 4) count = 4;
        // Item 0 is the mode word, so the numbers start at item 1. No mode asks for more than 4,
        // which is the length of the array filled below.
        p.Need(count, 1, "numbers");
        for (size_t i = 0; i < count; ++i) numbers[i] = p.Number(i + 1);
      } else if (k == "color_behavior") {
        qm::SettingList p(s, kind);
        const std::string& m = p.Text(0);
        if (m == "static") {
          color_behavior = C::STATIC;
        } else if (m == "backforth" || m == "random" || m == "binary") {
          color_behavior = m == "backforth" ? C::BACK_N_FORTH : m == "random" ? C::RANDOM : C::BINARY;
          p.Need(3, 1);
          from = Hex(p.Text(1));
          to = Hex(p.Text(2));
          // Cleared explicitly because a 'sine' entry earlier in the same text could have set it.
          // These three modes have one time and pass it as the second; 'sine' passes two.
          time1 = 0;
          time2 = p.Number(3);
        } else if (m == "sine") {
          color_behavior = C::SINE;
          p.Need(4, 1);
          from = Hex(p.Text(1));
          to = Hex(p.Text(2));
          time1 = p.Number(3);
          time2 = p.Number(4);
        } else {
          throw LevelDataError("Malformed Light Object. Check the 'color_behavior' attribute");
        }
      } else if (k == "follow_target") {
        qm::SettingList p(s, kind);
        follow = p.Text(0);
        // Both offsets are optional: a missing one keeps its 0, and y can only be given after x.
        if (p.size() > 1) follow_x = p.Number(1);
        if (p.size() > 2) follow_y = p.Number(2);
      } else if (k == "name") {
        name = s.Value(kind);
      } else if (k == "ql") {
        if (!_QL(s.Value(kind))) return;
      } else {
        throw LevelDataError("Unrecognized property inside '" + kind_word + "light' object!!");
      }
    }
  }
  // Checked after parsing, so malformed settings still throw when there is no light engine. The
  // object's name is then not registered either.
  if (!QM2::light_eng) return;
  eng::Vec3 centre = _GetTransformPosition(reader, z);
  // A bulb2 is requested as a spotlight; only its defaults and its rotation set it apart.
  eng::Light2D* light = is_bulb ? QM2::light_eng->RequestBulbLight(color, range, intensity)
                                : QM2::light_eng->RequestSpotLight(color, range, spot_angle, intensity);
  light->transform().SetPosition(centre);
  // A bulb2 ignores the 'angle' setting. A spotlight has its aim shifted by 180 for the x angle,
  // so the default 270 becomes 90. A bulb is not turned here.
  if (is_bulb2)
    light->transform().SetEulerAngles({0, 0, 90});
  else if (!is_bulb)
    light->transform().SetEulerAngles({aim - 180.f, 270.f, 0});
  if (LightUnitLogic* unit = light->GetComponent<LightUnitLogic>()) {
    // Switched off before it is reconfigured. All three setters run even when the object gave no
    // such settings, so static behavior, white colors and no target are set outright rather than
    // left to what the unit held.
    unit->SetEnabled(false);
    unit->SetLightBehavior(behavior, numbers[0], numbers[1], numbers[2], numbers[3]);
    unit->SetColorBehavior(color_behavior, from, to, time1, time2);
    unit->SetFollowTarget(follow, follow_x, follow_y);
  }
  if (!name.empty()) _RegisterName(name, &light->transform());
}

// Turns a pixel rectangle of the level file, whose y grows downwards, into world limits in tiles,
// whose y grows upwards, and chooses the zoom allowance.
void LevelBuildLogic::_HandleCamConfig(eng::XmlReader& reader) {
  // The area's pixel numbers are tile cells the game's integers hold (as a collision box's).
  auto cell = [&](const char* attribute) {
    const std::string text = reader.Attribute(attribute);
    const float v = eng::ParseFloat(text);
    // The negated comparison also refuses NaN, which a plain "too large" test would let through.
    // The limit keeps the cell number below 536870912 in size for tiles of 16 pixels.
    if (!(std::fabs(v) < 16.f * 536870912.f))
      throw LevelDataError("Value was either too large or too small for a tile cell: \"" + text +
                           "\"; attribute '" + attribute + "' of 'config'");
    return v;
  };
  float x = cell("x");
  float y = cell("y");
  float width = cell("width");
  float height = cell("height");
  float h = height / _TILE_LENGTH;
  int id = 0, follow = 0;
  float zoom_allowance = -1, no_zoom = -1;
  if (std::optional<std::string> type = reader.GetAttribute("type")) {
    constexpr std::string_view kKind = "config";
    for (const qm::Setting& s : qm::SplitSettings(*type)) {
      const std::string& k = s.key;
      if (k == "id") {
        id = s.Integer(kKind);
      } else if (k == "zoom_allowance" || k == "no_zoom") {
        // A zoom level of the camera (0 to 3), or -1: not given.
        const float v = s.Number(kKind);
        // Negated for the same reason as above: NaN fails the range test. Fractions within the
        // range are accepted.
        if (!(v >= -1.f && v <= 3.f))
          throw LevelDataError("'" + k +
                               "' of 'config' must be a zoom level from -1 to 3. Culprit: " + s.Value(kKind));
        (k == "no_zoom" ? no_zoom : zoom_allowance) = v;
      } else if (k == "follow") {
        const std::string& v = s.Value(kKind);
        // A word other than these three counts as 0, without an error.
        follow = v == "point" ? 1 : v == "horizontal" ? 2 : v == "vertical" ? 3 : 0;
      } else {
        throw LevelDataError("Camera 'config' object encountered an unrecognized property: " + k);
      }
    }
  }
  // Compares with a small tolerance. A -1 written in the level file therefore means the same as
  // leaving the setting out.
  auto not_given = [](float v) { return std::fabs(v + 1.f) < 0.0001f; };
  // An explicit 'zoom_allowance' wins, then 'no_zoom', then the area's height in tiles: 12 gives
  // 0, 15 gives 1 and 20 gives 2. The extra 0.1 keeps a height a hair over 12 or 16 in the lower
  // step.
  if (not_given(zoom_allowance)) {
    if (!not_given(no_zoom))
      zoom_allowance = no_zoom;
    else
      zoom_allowance = h <= 12.1f ? 0.f : h <= 16.1f ? 1.f : 2.f;
  }
  // The limits go in as left, right, bottom, top. With 16-pixel tiles, y 32 and height 192 give a
  // top of MAP_ORIGIN_Y - 2 and a bottom 12 tiles lower, at MAP_ORIGIN_Y - 14.
  level::SetOuterboxLimits(id, no_zoom, width / _TILE_LENGTH, h, zoom_allowance,
                           x / _TILE_LENGTH + MAP_ORIGIN_X, (x + width) / _TILE_LENGTH + MAP_ORIGIN_X,
                           MAP_ORIGIN_Y - y / _TILE_LENGTH - h, MAP_ORIGIN_Y - y / _TILE_LENGTH, follow);
}

// Each property describes one parallax layer, in file order. When the condition fails the
// properties are still read to the end, so the reader moves on as usual and an unknown layer
// setting still throws, but no scroller is touched. Unknown keys in the 'type' text are ignored.
void LevelBuildLogic::_HandleLevelArt(eng::XmlReader& reader) {
  constexpr std::string_view kKind = "level_art";
  bool applies = true;
  int scale = 0;
  if (std::optional<std::string> type = reader.GetAttribute("type")) {
    for (const qm::Setting& s : qm::SplitSettings(*type)) {
      if (s.key == "ql")
        applies = _QL(s.Value(kKind));
      else if (s.key == "scale")
        scale = s.Integer(kKind);
    }
  }
  // The loop below stops at a node named _PROPERTIES, opening or closing alike, so the reader has
  // to be past the opening one before it starts.
  reader.Read();
  reader.Read();
  int layer = 0, back_order = 0, front_order = 0;
  while (reader.Read()) {
    if (reader.Name() == _PROPERTIES) break;
    if (!reader.IsElement("property")) continue;
    std::string prop = reader.Attribute(_NAME);
    std::string graphic;
    float scroll_x = ParallaxScroller::LOCK_SCROLL_X, scroll_y = ParallaxScroller::LOCK_SCROLL_Y;
    float auto_x = 0, auto_y = 0, add_x = 0, add_y = 0, tile_x = 1, tile_y = 1, frames = 1, frame_time = 0.1f;
    bool auto_tile = true, start_off = false;
    for (const qm::Setting& s : qm::SplitSettings(reader.Attribute(_VALUE))) {
      const std::string& k = s.key;
      if (k == "graphic")
        graphic = s.Value(kKind);
      else if (k == "scroll_x")
        scroll_x = s.Number(kKind);
      else if (k == "scroll_y")
        scroll_y = s.Number(kKind);
      else if (k == "auto_scroll_x")
        auto_x = s.Number(kKind);
      else if (k == "auto_scroll_y")
        auto_y = s.Number(kKind);
      else if (k == "add_x")
        add_x = s.Number(kKind);
      else if (k == "add_y")
        add_y = s.Number(kKind);
      else if (k == "tile_x") {
        // Giving either tile count turns automatic tiling off for both axes; the count not given
        // stays 1.
        tile_x = s.Number(kKind);
        auto_tile = false;
      } else if (k == "tile_y") {
        tile_y = s.Number(kKind);
        auto_tile = false;
      } else if (k == "anim") {
        qm::SettingList p(s, kKind);
        // This list has no mode word, so its numbers start at item 0: the frames, then the frame
        // time.
        p.Need(2, 0, "numbers");
        frames = p.Number(0);
        frame_time = p.Number(1);
      } else if (k == "start_off")
        start_off = true;
      else
        throw LevelDataError("Unrecognized attribute requested of Parallax Scroller: " + k);
    }
    if (applies) {
      if (static_cast<size_t>(layer) >= parallax_scrollers.size())
        throw std::out_of_range("'level_art' has more layers than the room's " +
                                std::to_string(parallax_scrollers.size()) +
                                " parallax layers. Culprit: " + prop);
      ParallaxScroller* p = parallax_scrollers[static_cast<size_t>(layer)];
      // A prefix test: a name starting with "bg" goes to the back group, any other to the front.
      bool back = prop.rfind("bg", 0) == 0;
      // A reference, so that the step of 5 below advances the counter of the chosen group only.
      // Properties bg1, fg1, bg2 get the orders 0, 0 and 5.
      int& order = back ? back_order : front_order;
      p->SetSortLayerAndOrder(back ? level::SortLayerBackParallax() : level::SortLayerFrontParallax(), order);
      order += 5;
      p->LoadNewArt(graphic, auto_tile, tile_x, tile_y, add_x, add_y, scroll_x, scroll_y, auto_x, auto_y,
                    frames, frame_time, scale);
      if (start_off) p->EnableLayer(false);
    }
    ++layer;
  }
  // Scrollers beyond the layers listed are put back to sorting layer 0, order 0; after three
  // properties that is index 3 onwards. The second bound covers a room with fewer scrollers than
  // kParallaxLayers.
  if (applies)
    for (int k = layer; k < kParallaxLayers && static_cast<size_t>(k) < parallax_scrollers.size(); ++k)
      parallax_scrollers[static_cast<size_t>(k)]->SetSortLayerAndOrder(0, 0);
}

// The first property that applies decides the music, so an unconditional one belongs after the
// conditional ones. Later properties are passed over, but the loop still runs on to bring the
// reader to the end of the list.
void LevelBuildLogic::_HandleMusic(eng::XmlReader& reader) {
  reader.Read();
  reader.Read();
  std::optional<std::string> chosen;
  while (reader.Read()) {
    if (reader.Name() == _PROPERTIES) break;
    if (!reader.IsElement("property") || chosen) continue;
    std::string value = reader.Attribute(_VALUE);
    if (value.rfind("ql", 0) == 0) {
      size_t semi = value.find(';');
      // The condition starts at index 3, after "ql" and one separator, and runs up to the ';'. For
      // "ql=2;song" it is "2", and "song" is what gets chosen.
      std::string condition = value.substr(3, semi == std::string::npos ? std::string::npos : semi - 3);
      if (_QL(condition)) chosen = semi == std::string::npos ? std::string() : value.substr(semi + 1);
    } else {
      chosen = value;
    }
  }
  // When no property applied, the call is left out altogether.
  if (chosen) level::PlayMusic(*chosen);
}

// Stores each property's value as the instructions of one script pack. A slot named twice keeps
// the later value, and slots not named are left alone.
void LevelBuildLogic::__Process_GIS_PACK(eng::XmlReader& reader) {
  reader.Read();
  reader.Read();
  while (reader.Read()) {
    if (reader.Name() == _PROPERTIES) break;
    if (!reader.IsElement("property")) continue;
    std::string prop = reader.Attribute(_NAME);
    // The slot is the number before the first '-': "2-intro" gives 2. Without a '-' the whole name
    // has to be the number.
    int slot = eng::ParseInt(prop.substr(0, prop.find('-')));
    if (slot < 0 || slot >= kScriptPacks)
      throw std::out_of_range("'GIS_PACK' names script pack " + std::to_string(slot) +
                              "; the packs are 0 to " + std::to_string(kScriptPacks - 1) +
                              ". Culprit: " + prop);
    _GIS_PAK_instruction_map[static_cast<size_t>(slot)] = reader.Attribute(_VALUE);
  }
}

// ---------------------------------------------------------------------------------------------
// Cutscene backdrops of script lines

namespace {

// Shared lookup for starting and ending a cutscene. It refuses a negative index, one past the end
// and an empty entry, so both callers can use the reference without a check; the command's name
// goes into the error text.
ParallaxScroller& CutsceneScroller(const std::vector<ParallaxScroller*>& scrollers, int index,
                                   std::string_view command) {
  if (index < 0 || static_cast<size_t>(index) >= scrollers.size() || !scrollers[static_cast<size_t>(index)])
    throw std::out_of_range(std::string(command) + ": the room has no parallax layer " +
                            std::to_string(index) + ". Culprit: " + std::to_string(index));
  return *scrollers[static_cast<size_t>(index)];
}

}  // namespace

void LevelBuildLogic::LoadCutsceneOnScroller(int scroller_index,
                                             const std::vector<std::string>& command_args) {
  CutsceneScroller(parallax_scrollers, scroller_index, "CUTSCENE_START").LoadCutscene(command_args);
}

void LevelBuildLogic::EndCutsceneOnScroller(int scroller_index) {
  CutsceneScroller(parallax_scrollers, scroller_index, "CUTSCENE_END").EndCutscene();
}
