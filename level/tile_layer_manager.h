#pragma once
// One drawn tile-map layer's render group: the chunk meshes under it get the layer's sorting layer
// and order once the room is built.
#include <array>
#include <memory>

#include "engine/core/object.h"

namespace eng {
class MeshRenderer;
class Material;
}  // namespace eng

class TileLayerManager {
 public:
  static constexpr int kMaxChunks = 16;

  // `tile_layer_transform` is the render group whose children are the layer's chunk meshes.
  TileLayerManager(eng::Transform* tile_layer_transform, bool top_tile_layer);

  void SetSortLayerAndNumber(int sort_layer, int sort_number) {
    _sort_layer = sort_layer;
    _sort_number = sort_number;
  }
  // Applies the stored sorting layer and order to the chunk renderers, finding them again when the
  // chunk count changed (always for the top tile layer, whose chunks take `top_tile_material`).
  // More chunks than kMaxChunks throw std::length_error.
  void CommitSortLayerAndNumber(const std::shared_ptr<eng::Material>& top_tile_material);

  int sort_layer() const { return _sort_layer; }
  int sort_number() const { return _sort_number; }
  int chunk_count() const { return _chunk_count; }
  bool top_tile_layer() const { return _top_tile_layer; }
  eng::Transform* tile_layer_transform() const { return _tile_layer_transform; }

 private:
  eng::Transform* _tile_layer_transform;
  std::array<eng::MeshRenderer*, kMaxChunks> _chunk_renderers{};
  int _chunk_count = 0;
  int _sort_layer = 0;
  int _sort_number = 0;
  bool _top_tile_layer;
};
