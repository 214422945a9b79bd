/*
 * Stores tiles as packed cells and turns them into one mesh per chunk. An edit changes a cell and
 * sets its chunk's bit in dirty_; the meshes stay as they were until Build, which copies each
 * dirty chunk's cells into its TileChunk and refills the mesh from that copy. Chunk objects are
 * made during Build, under the layer's group, and take the sorting stored by SetLayerSorting.
 * TileChunk derives its list of quads from the copied cells on demand, so it shows the last build
 * and not later edits.
 */
#include "engine/render/tilemap.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace eng {

MeshRenderer* TileChunk::meshRenderer() const { return GetComponent<MeshRenderer>(); }

void TileMap::ThrowBadTile(int tile) {
  throw std::out_of_range("tile number out of range. Culprit: " + std::to_string(tile));
}

void TileMap::SetTileSet(std::string_view name) {
  // Called before anything is stored, so an unknown name leaves the old tile set in place.
  Engine::Get().Service<RenderSystem>().GetTileSet(name);  // unknown names throw here
  tile_set_ = std::string(name);
  // Texture corners are written into the meshes, so a new tile set makes all 16 chunks of each
  // layer stale, one bit per chunk.
  for (auto& d : dirty_) d = 0xFFFF;
}

void TileMap::SetWidth(int columns) {
  if (columns < 1 || columns > kMaxWidth)
    throw std::out_of_range("tile map width must be 1 to " + std::to_string(kMaxWidth) +
                            ". Culprit: " + std::to_string(columns));
  // This has to run before width_ changes, since ClearRect cuts its range to the current width.
  // Going from 512 to 100 clears columns 100 to 511 and marks those of chunks 3 to 15 that held
  // something. Otherwise old tiles would reappear when the map is widened again.
  if (columns < width_)  // what falls outside goes, cleared while still in range
    for (int layer = 0; layer < kLayers; ++layer) ClearRect(columns, 0, width_ - 1, kHeight - 1, layer);
  width_ = columns;
}

// Keeps the cell's flags when it replaces a tile, but -1 zeroes the whole cell, flags included.
// The number is checked before the position, so a bad tile throws even for a cell outside the map.
void TileMap::SetTile(int x, int y, int layer, int tile) {
  if (tile < -1 || tile > kMaxTile) ThrowBadTile(tile);
  uint32_t* c = Cell(x, y, layer);
  if (!c) return;
  // The stored number is one higher than the tile, which leaves 0 for empty. Tile 5 with flags 3
  // is 0x03000006.
  uint32_t v = tile < 0 ? 0u : ((*c & kFlagMask) | static_cast<uint32_t>(tile + 1));
  // An unchanged cell does not mark its chunk, which spares a rebuild.
  if (v == *c) return;
  *c = v;
  MarkDirty(x, layer);
}

int TileMap::GetTile(int x, int y, int layer) const {
  const uint32_t* c = Cell(x, y, layer);
  if (!c) return -1;
  return static_cast<int>(*c & kTileMask) - 1;
}

// Also works on an empty cell: the flags are stored, the cell still reads as -1, and a later
// four-argument SetTile keeps them.
void TileMap::SetTileFlags(int x, int y, int layer, uint8_t flags) {
  uint32_t* c = Cell(x, y, layer);
  if (!c) return;
  uint32_t v = (*c & ~kFlagMask) | ((static_cast<uint32_t>(flags) & 0x7u) << kFlagShift);
  if (v == *c) return;
  *c = v;
  MarkDirty(x, layer);
}

uint8_t TileMap::GetTileFlags(int x, int y, int layer) const {
  const uint32_t* c = Cell(x, y, layer);
  if (!c) return 0;
  return static_cast<uint8_t>((*c & kFlagMask) >> kFlagShift);
}

void TileMap::ClearTile(int x, int y, int layer) {
  uint32_t* c = Cell(x, y, layer);
  // Compares the whole value, so flags left on an empty cell are cleared too.
  if (!c || *c == 0) return;
  *c = 0;
  MarkDirty(x, layer);
}

void TileMap::ClearRect(int x0, int y0, int x1, int y1, int layer) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (layer < 0 || layer >= kLayers) return;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, kHeight - 1);
  if (x0 > x1 || y0 > y1) return;
  uint16_t changed = 0;  // chunks with a cell emptied
  for (int x = x0; x <= x1; ++x) {
    uint32_t* from = Column(x, layer) + y0;
    // One past the last row to clear. Rows of a column are adjacent in memory, so a plain pointer
    // range covers them.
    uint32_t* to = Column(x, layer) + y1 + 1;
    uint32_t any = 0;
    // Merging the column's cells shows whether any of them holds a tile or flags; a column of
    // zeros is skipped and does not mark its chunk.
    for (uint32_t* c = from; c != to; ++c) any |= *c;
    if (!any) continue;
    std::fill(from, to, 0u);
    // Column 70 lies in chunk 70 / 32 = 2, so bit 2 is set.
    changed |= static_cast<uint16_t>(1u << (x / kChunkWidth));
  }
  dirty_[static_cast<size_t>(layer)] |= changed;
}

void TileMap::ClearLayer(int layer) { ClearRect(0, 0, width_ - 1, kHeight - 1, layer); }

void TileMap::ClearAll() {
  for (int l = 0; l < kLayers; ++l) ClearLayer(l);
}

int TileMap::TileCount(int layer) const {
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < width_; ++x)
      if (GetTile(x, y, layer) >= 0) ++n;
  return n;
}

// ---- drawing ----

void TileMap::Awake() { EnsureGroups(); }

// Can be called repeatedly: it fills only the group slots that are still unset. RenderGroup and
// Build call it as well, so they do not depend on Awake having run first.
void TileMap::EnsureGroups() {
  Engine& e = Engine::Get();
  for (int l = 0; l < kLayers; ++l) {
    if (groups_[static_cast<size_t>(l)]) continue;
    Object* g = e.CreateObject("Layer " + std::to_string(l), &transform());
    groups_[static_cast<size_t>(l)] = g->handle();
  }
}

Transform* TileMap::RenderGroup(int layer) {
  if (layer < 0 || layer >= kLayers) return nullptr;
  EnsureGroups();
  Object* g = groups_[static_cast<size_t>(layer)].get();
  return g ? &g->transform() : nullptr;
}

void TileMap::SetLayerSorting(int layer, int sorting_layer_id, int sorting_order) {
  if (layer < 0 || layer >= kLayers) return;
  // Stored as well as applied, because MakeChunk reads these values for chunks that do not exist
  // yet.
  sort_layer_[static_cast<size_t>(layer)] = sorting_layer_id;
  sort_order_[static_cast<size_t>(layer)] = sorting_order;
  for (int c = 0; c < kMaxChunksPerLayer; ++c) {
    if (TileChunk* ch = Chunk(layer, c)) {
      if (MeshRenderer* mr = ch->meshRenderer()) {
        mr->SetSortingLayerID(sorting_layer_id);
        mr->SetSortingOrder(sorting_order);
      }
    }
  }
}

bool TileMap::IsDirty() const {
  for (uint16_t d : dirty_)
    if (d) return true;
  return false;
}

bool TileMap::IsChunkDirty(int layer, int chunk) const {
  // The range check also keeps the shift below within the 16 bits of the mask.
  if (layer < 0 || layer >= kLayers || chunk < 0 || chunk >= kMaxChunksPerLayer) return false;
  return (dirty_[static_cast<size_t>(layer)] >> chunk) & 1u;
}

// Answers null for a chunk that no build has made yet, as well as for numbers out of range.
TileChunk* TileMap::Chunk(int layer, int chunk) const {
  if (layer < 0 || layer >= kLayers || chunk < 0 || chunk >= kMaxChunksPerLayer) return nullptr;
  return chunks_[static_cast<size_t>(layer)][static_cast<size_t>(chunk)].get();
}

int TileMap::ChunkCount(int layer) const {
  int n = 0;
  for (int c = 0; c < kMaxChunksPerLayer; ++c)
    if (Chunk(layer, c)) ++n;
  return n;
}

TileChunk* TileMap::MakeChunk(int layer, int chunk) {
  Transform* group = RenderGroup(layer);
  Engine& e = Engine::Get();
  Object* o = e.CreateObject("Chunk " + std::to_string(chunk), group);
  // The chunk sits at its first column, for example x = 96 for chunk 3, so the mesh built for it
  // uses columns counted from 0.
  o->transform().SetLocalPosition(Vec3{static_cast<float>(chunk * kChunkWidth), 0, 0});
  auto* mr = o->AddComponent<MeshRenderer>();
  auto& rs = e.Service<RenderSystem>();
  const TileSet& ts = rs.GetTileSet(tile_set_);
  if (auto m = rs.GetMaterial(ts.material)) mr->SetSharedMaterial(m);
  mr->SetSortingLayerID(sort_layer_[static_cast<size_t>(layer)]);
  mr->SetSortingOrder(sort_order_[static_cast<size_t>(layer)]);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Layer " + std::to_string(layer) + " chunk " + std::to_string(chunk);
  mr->SetMesh(mesh);
  auto* tc = o->AddComponent<TileChunk>();
  tc->layer_ = layer;
  tc->index_ = chunk;
  // From now on Chunk() finds it, and later builds refill this object instead of making another.
  chunks_[static_cast<size_t>(layer)][static_cast<size_t>(chunk)] = Ref<TileChunk>(tc);
  return tc;
}

bool TileMap::ChunkHasTiles(int layer, int chunk) const {
  // The last chunk in use may be cut short. At a width of 40, chunk 1 covers columns 32 to 39, and
  // chunk 2 would start at 64, so it has no columns and answers false.
  const int x0 = chunk * kChunkWidth, x1 = std::min(x0 + kChunkWidth, width_);
  if (x0 >= x1) return false;
  const uint32_t* from = Column(x0, layer);
  const uint32_t* to = from + static_cast<size_t>(x1 - x0) * kHeight;
  // Only the tile bits count, so cells that hold nothing but flags do not cause a chunk object to
  // be made.
  return std::any_of(from, to, [](uint32_t v) { return (v & kTileMask) != 0; });
}

const std::vector<TileQuad>& TileChunk::quads() const {
  // BuildChunk resets this flag, so the list is made at most once per build. It starts out true
  // with an empty list, which is right for a chunk not yet built.
  if (!quads_listed_) {
    quads_.clear();
    const size_t columns = cells_.size() / TileMap::kHeight;
    for (size_t i = 0; i < columns; ++i)
      for (int y = 0; y < TileMap::kHeight; ++y) {
        uint32_t v = cells_[i * TileMap::kHeight + static_cast<size_t>(y)];
        if (!(v & TileMap::kTileMask)) continue;
        quads_.push_back(TileQuad{static_cast<int>(v & TileMap::kTileMask) - 1,
                                  first_column_ + static_cast<int>(i), y,
                                  static_cast<uint8_t>((v & TileMap::kFlagMask) >> TileMap::kFlagShift)});
      }
    quads_listed_ = true;
  }
  return quads_;
}

void TileMap::BuildChunk(TileChunk& c, const TileSet& ts, const std::vector<TileUVs>& uvs) {
  // The chunk's cells lie together, column after column, bottom row first: the order its quads go in.
  const int x0 = c.index_ * kChunkWidth, x1 = std::max(x0, std::min(x0 + kChunkWidth, width_));
  // Zero when the map has been narrowed past this chunk; the outer max above keeps it from going
  // negative. The copy and the mesh then become empty, which removes the old tiles from view.
  const int columns = x1 - x0;
  const uint32_t* cells = columns > 0 ? Column(x0, c.layer_) : nullptr;
  c.cells_.assign(cells, cells + static_cast<size_t>(columns) * kHeight);
  c.first_column_ = x0;
  c.quads_listed_ = false;
  ++c.builds_;
  MeshRenderer* mr = c.meshRenderer();
  // The cells are copied before this exit, so quads() is up to date even for a chunk without a
  // renderer.
  if (!mr) return;
  size_t count = 0;
  // Must use the same test as the loop below: the mesh is sized to this count, and mq is advanced
  // once per tile without a bounds check.
  for (uint32_t v : c.cells_) count += (v & kTileMask) != 0;
  std::shared_ptr<Mesh> mesh = mr->mesh() ? mr->mesh() : std::make_shared<Mesh>();
  mesh->quads.resize(count);
  MeshQuad* mq = mesh->quads.data();
  const uint32_t* v = c.cells_.data();
  for (int i = 0; i < columns; ++i) {
    const float lx = static_cast<float>(i);
    for (int y = 0; y < kHeight; ++y, ++v) {
      if (!(*v & kTileMask)) continue;
      const int tile = static_cast<int>(*v & kTileMask) - 1;
      const uint8_t flags = static_cast<uint8_t>((*v & kFlagMask) >> kFlagShift);
      const float ly = static_cast<float>(y);
      // Cells are centred on whole numbers. Map column 70 is column 6 of chunk 2, so its quad runs
      // from 5.5 to 6.5, measured from the chunk's position at 64.
      mq->min = {lx - 0.5f, ly - 0.5f};
      mq->max = {lx + 0.5f, ly + 0.5f};
      if (static_cast<size_t>(tile) < uvs.size()) {
        mq->uv_min = uvs[static_cast<size_t>(tile)].min;
        mq->uv_max = uvs[static_cast<size_t>(tile)].max;
      } else {
        ts.TileUV(tile, &mq->uv_min, &mq->uv_max);
      }
      mq->flip_x = flags & kTileFlipX;
      mq->flip_y = flags & kTileFlipY;
      mq->rotate90 = flags & kTileRotate90;
      ++mq;
    }
  }
  // The mesh object is normally the same one as before, so the raised version is what shows that
  // its quads changed.
  ++mesh->version;
  mr->SetMesh(mesh);
}

void TileMap::Build() {
  EnsureGroups();
  const TileSet& ts = Engine::Get().Service<RenderSystem>().GetTileSet(tile_set_);
  std::vector<TileUVs> uvs;
  // The table is worked out only when some chunk will use it.
  if (IsDirty()) {
    // Tiles past the table (a huge or odd tile set) are worked out one by one.
    const int64_t tiles = int64_t{std::max(1, ts.columns)} * std::max(1, ts.rows);
    // Capped at 65536 entries; the product is taken in 64 bits so that large column and row counts
    // do not overflow before the cap applies.
    uvs.resize(static_cast<size_t>(std::min<int64_t>(tiles, 1 << 16)));
    for (size_t t = 0; t < uvs.size(); ++t) ts.TileUV(static_cast<int>(t), &uvs[t].min, &uvs[t].max);
  }
  for (int l = 0; l < kLayers; ++l) {
    uint16_t d = dirty_[static_cast<size_t>(l)];
    if (!d) continue;
    for (int c = 0; c < kMaxChunksPerLayer; ++c) {
      if (!((d >> c) & 1u)) continue;
      TileChunk* ch = Chunk(l, c);
      if (!ch) {
        // A dirty chunk with no object and no tiles needs nothing. One that already has an object
        // is still rebuilt, so that its old quads go away.
        if (!ChunkHasTiles(l, c)) continue;
        ch = MakeChunk(l, c);
      }
      BuildChunk(*ch, ts, uvs);
    }
    // Cleared only after the layer's chunks are done: if building one throws, the layer stays
    // marked for the next Build.
    dirty_[static_cast<size_t>(l)] = 0;
  }
  // Counts calls that finish, including those that found nothing dirty.
  ++builds_;
}

// Refreshes every chunk that exists; marking alone does not create objects for chunks without
// tiles.
void TileMap::ForceBuild() {
  for (auto& d : dirty_) d = 0xFFFF;
  Build();
}

}  // namespace eng
