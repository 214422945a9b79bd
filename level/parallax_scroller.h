#pragma once
// One parallax layer: a textured quad in front of the camera whose texture scrolls against the
// camera's movement, drifts on its own or steps through animation frames stacked in the texture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class MeshRenderer;
class Material;
}  // namespace eng

class ParallaxScroller : public eng::Component {
 public:
  float scroll_speed_x = 0, scroll_speed_y = 0;
  float add_x = 0, add_y = 0;
  float auto_scroll_x = 0, auto_scroll_y = 0;
  float _auto_scroll_x_total = 0, _auto_scroll_y_total = 0;
  eng::MeshRenderer* _mesh_render = nullptr;
  eng::Vec2 _offset{};
  eng::Vec2 _tiling{};
  eng::Transform* _anchor_point = nullptr;
  float _wait_time = 0;
  bool _animated = false;
  float _animate_offset = 1;
  float _animated_speed = 0.1f;
  int _scale_profile = 0;
  static inline float LOCK_SCROLL_X = 0.02381f;
  static inline float LOCK_SCROLL_Y = 0.04234f;
  float _cutscene_start_add_x = 0, _cutscene_start_add_y = 0, _cutscene_end_add_x = 0, _cutscene_end_add_y = 0;
  static constexpr const char* MainTex = "_MainTex";

  void Awake() override;
  void LateUpdate() override;

  // Sets the quad's sorting layer and order and hides it.
  void SetSortLayerAndOrder(int sort_layer_id, int sort_number);
  void EnableLayer(bool enabled);
  bool IsShown() const;
  void LoadNewArt(std::string_view art_name, bool auto_tile, float tile_x, float tile_y, float add_x_, float add_y_,
                  float scroll_x, float scroll_y, float auto_scroll_x_, float auto_scroll_y_, float frames,
                  float seconds_per_frame, int scale_profile);
  // The script's art command: argument 2 is the art name, arguments from 3 on are "key$value".
  void LoadCutscene(const std::vector<std::string>& args);
  void EndCutscene();
  void SetAutoSpeedX(float v) { auto_scroll_x = v; }
  void SetAutoSpeedY(float v) { auto_scroll_y = v; }
  void SetAddY(float v) { add_y = v; }

  // The name of the art shown ("" when none).
  std::string CurrentArtName() const;

 private:
  std::shared_ptr<eng::Material> _Material() const;
  void _ApplyOffset(float total_x, float total_y, float ax, float ay);
  eng::TweenId _cutscene_tween = 0;
};
