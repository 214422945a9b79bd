#pragma once
// A chunked tile map: six layers of 128 rows, up to 512 columns. Each cell holds a tile number
// (24 bits) and flip-x, flip-y and rotate-90 flags. Cell (x, y) is centred at local (x, y) of the
// map's object; y counts up from the bottom row.
//
// Each layer draws through a render group, a child object "Layer <k>" of the map's object. The
// group's children are the layer's chunks: objects "Chunk <c>" covering columns 32c .. 32c + 31 of
// all 128 rows, each with a MeshRenderer and a TileChunk holding the chunk's quads. A layer has at
// most 16 chunks. Chunk objects are made when a build first finds tiles in their columns and are
// kept (emptied) afterwards, so a group's children only ever grow.
//
// Edits mark chunks dirty; Build() rebuilds the dirty ones. The tile set (tile size, columns) comes
// from RenderSystem::GetTileSet (data/engine/tiles.json).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class MeshRenderer;
struct TileSet;

enum TileFlag : uint8_t {
  kTileFlipX = 1,
  kTileFlipY = 2,
  kTileRotate90 = 4,
};

// One drawn tile of a chunk.
struct TileQuad {
  int tile = 0;
  int x = 0, y = 0;  // cell
  uint8_t flags = 0;
  bool flipX() const { return flags & kTileFlipX; }
  bool flipY() const { return flags & kTileFlipY; }
  bool rotate90() const { return flags & kTileRotate90; }
  constexpr bool operator==(const TileQuad&) const = default;
};

class TileChunk : public Component {
 public:
  int layer() const { return layer_; }
  int index() const { return index_; }
  // The chunk's tiles at its last build, by column then row (listed when first asked for).
  const std::vector<TileQuad>& quads() const;
  int buildCount() const { return builds_; }
  MeshRenderer* meshRenderer() const;
  std::string TypeName() const override { return "TileChunk"; }

 private:
  friend class TileMap;
  int layer_ = 0, index_ = 0;
  // The cells at the last build, by column then row: the mesh is drawn from them, and the tile list
  // is made from them only for those who read it.
  std::vector<uint32_t> cells_;
  int first_column_ = 0;
  mutable std::vector<TileQuad> quads_;
  mutable bool quads_listed_ = true;
  int builds_ = 0;
};

class TileMap : public Component {
 public:
  static constexpr int kLayers = 6;
  static constexpr int kHeight = 128;
  static constexpr int kChunkWidth = 32;
  static constexpr int kMaxChunksPerLayer = 16;
  static constexpr int kMaxWidth = kChunkWidth * kMaxChunksPerLayer;  // 512
  static constexpr int kMaxTile = (1 << 24) - 2;

  // The tile set drawn from ("" = the first of the table).
  void SetTileSet(std::string_view name);
  const std::string& tileSetName() const { return tile_set_; }

  int width() const { return width_; }
  int height() const { return kHeight; }
  // Columns in use, 1..512 (more throws std::out_of_range). Cells right of the new width are cleared.
  void SetWidth(int columns);

  // Cells outside the map or on layers outside 0..5 are ignored (reads answer empty). A tile number
  // outside 0..kMaxTile throws std::out_of_range; -1 clears the cell.
  void SetTile(int x, int y, int layer, int tile);
  int GetTile(int x, int y, int layer) const;  // -1 when empty
  void SetTileFlags(int x, int y, int layer, uint8_t flags);
  // SetTile and SetTileFlags in one.
  void SetTile(int x, int y, int layer, int tile, uint8_t flags);
  // The same for a room's load, which sets each cell once: the cell's chunk is marked for its next
  // build without a look at what the cell held.
  void PutTile(int x, int y, int layer, int tile, uint8_t flags);
  uint8_t GetTileFlags(int x, int y, int layer) const;
  bool IsEmpty(int x, int y, int layer) const { return GetTile(x, y, layer) < 0; }
  void ClearTile(int x, int y, int layer);
  // Empties every cell with x0 <= x <= x1 and y0 <= y <= y1 (corners in any order).
  void ClearRect(int x0, int y0, int x1, int y1, int layer);
  void ClearLayer(int layer);
  void ClearAll();
  int TileCount(int layer) const;

  // ---- drawing ----
  Transform* RenderGroup(int layer);
  // Sorting given to the layer's chunks now and to chunks made later.
  void SetLayerSorting(int layer, int sorting_layer_id, int sorting_order);
  bool IsDirty() const;
  bool IsChunkDirty(int layer, int chunk) const;
  // Rebuilds the dirty chunks (making chunk objects where tiles appeared).
  void Build();
  // Marks everything dirty and builds.
  void ForceBuild();
  TileChunk* Chunk(int layer, int chunk) const;
  int ChunkCount(int layer) const;
  int buildCount() const { return builds_; }

  void Awake() override;
  std::string TypeName() const override { return "TileMap"; }

 private:
  friend class TileChunk;                             // lists its tiles from its copy of the cells
  static constexpr uint32_t kTileMask = 0x00FFFFFFu;  // tile number + 1; 0 = empty
  static constexpr int kFlagShift = 24;
  static constexpr uint32_t kFlagMask = 0x7u << kFlagShift;
  uint32_t* Cell(int x, int y, int layer) {
    if (layer < 0 || layer >= kLayers || x < 0 || x >= width_ || y < 0 || y >= kHeight) return nullptr;
    return &cells_[(static_cast<size_t>(layer) * kMaxWidth + static_cast<size_t>(x)) * kHeight +
                   static_cast<size_t>(y)];
  }
  // A column's 128 cells, bottom row first (x within the map, layer 0..5).
  uint32_t* Column(int x, int layer) {
    return &cells_[(static_cast<size_t>(layer) * kMaxWidth + static_cast<size_t>(x)) * kHeight];
  }
  const uint32_t* Column(int x, int layer) const { return const_cast<TileMap*>(this)->Column(x, layer); }
  const uint32_t* Cell(int x, int y, int layer) const {
    return const_cast<TileMap*>(this)->Cell(x, y, layer);
  }
  [[noreturn]] static void ThrowBadTile(int tile);
  // A cell's value: the tile number + 1 (0 for -1, empty) and the flags; numbers outside -1..kMaxTile
  // throw.
  static uint32_t CellValue(int tile, uint8_t flags);
  void MarkDirty(int x, int layer) {
    dirty_[static_cast<size_t>(layer)] |= static_cast<uint16_t>(1u << (x / kChunkWidth));
  }
  void EnsureGroups();
  TileChunk* MakeChunk(int layer, int chunk);
  bool ChunkHasTiles(int layer, int chunk) const;
  // Texture corners of the tile set's tiles, worked out once per build.
  struct TileUVs {
    Vec2 min, max;
  };
  void BuildChunk(TileChunk& c, const TileSet& ts, const std::vector<TileUVs>& uvs);

  std::string tile_set_;
  int width_ = kMaxWidth;
  // By layer, then column, then row: a chunk's cells lie together, in the order its quads are drawn.
  std::vector<uint32_t> cells_ =
      std::vector<uint32_t>(static_cast<size_t>(kLayers * kHeight * kMaxWidth), 0u);
  std::array<uint16_t, kLayers> dirty_{};
  std::array<Handle, kLayers> groups_{};
  std::array<std::array<Ref<TileChunk>, kMaxChunksPerLayer>, kLayers> chunks_{};
  std::array<int, kLayers> sort_layer_{};
  std::array<int, kLayers> sort_order_{};
  int builds_ = 0;
};

// Inline: a room's load sets every cell of every layer through it.
inline uint32_t TileMap::CellValue(int tile, uint8_t flags) {
  if (tile < -1 || tile > kMaxTile) ThrowBadTile(tile);
  return (tile < 0 ? 0u : static_cast<uint32_t>(tile + 1)) |
         ((static_cast<uint32_t>(flags) & 0x7u) << kFlagShift);
}

inline void TileMap::SetTile(int x, int y, int layer, int tile, uint8_t flags) {
  const uint32_t v = CellValue(tile, flags);
  uint32_t* c = Cell(x, y, layer);
  if (!c || v == *c) return;
  *c = v;
  MarkDirty(x, layer);
}

inline void TileMap::PutTile(int x, int y, int layer, int tile, uint8_t flags) {
  const uint32_t v = CellValue(tile, flags);
  uint32_t* c = Cell(x, y, layer);
  if (!c) return;
  *c = v;
  MarkDirty(x, layer);
}

}  // namespace eng
