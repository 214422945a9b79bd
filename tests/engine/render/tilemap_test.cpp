#include "engine/render/tilemap.h"

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

class TileMapTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = E().CreateObject("AllTiles Render Data");
    map = root->AddComponent<TileMap>();
  }
  // The chunk renderers of a layer, found the way the level builder finds them: by walking the
  // render group's children.
  std::vector<MeshRenderer*> WalkChunks(int layer) {
    std::vector<MeshRenderer*> out;
    Transform* g = root->transform().Find("Layer " + std::to_string(layer));
    for (size_t i = 0; g && i < g->childCount(); ++i)
      out.push_back(g->GetChild(i)->object()->GetComponent<MeshRenderer>());
    return out;
  }
  Object* root = nullptr;
  TileMap* map = nullptr;
};

TEST_F(TileMapTest, CellsKeepTileNumberAndFlags) {
  map->SetTile(3, 127, 2, 1234567);
  map->SetTileFlags(3, 127, 2, kTileFlipX | kTileRotate90);
  EXPECT_EQ(map->GetTile(3, 127, 2), 1234567);
  EXPECT_EQ(map->GetTileFlags(3, 127, 2), kTileFlipX | kTileRotate90);
  // Changing the tile keeps the flags; clearing drops both.
  map->SetTile(3, 127, 2, TileMap::kMaxTile);
  EXPECT_EQ(map->GetTile(3, 127, 2), TileMap::kMaxTile);
  EXPECT_EQ(map->GetTileFlags(3, 127, 2), kTileFlipX | kTileRotate90);
  map->ClearTile(3, 127, 2);
  EXPECT_TRUE(map->IsEmpty(3, 127, 2));
  EXPECT_EQ(map->GetTileFlags(3, 127, 2), 0);
  // Tile 0 is a real tile, distinct from empty.
  map->SetTile(0, 0, 0, 0);
  EXPECT_EQ(map->GetTile(0, 0, 0), 0);

  // Outside the map or the six layers: ignored, reads empty.
  for (auto [x, y, layer] : {std::tuple{-1, 0, 0}, {0, 128, 0}, {512, 0, 0}, {0, 0, 6}, {0, 0, -1}}) {
    map->SetTile(x, y, layer, 5);
    EXPECT_EQ(map->GetTile(x, y, layer), -1);
  }
  EXPECT_THROW(map->SetTile(1, 1, 0, TileMap::kMaxTile + 1), std::out_of_range);
  EXPECT_THROW(map->SetWidth(513), std::out_of_range);
}

TEST_F(TileMapTest, ClearRectAndWidth) {
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) map->SetTile(x, y, 1, x + y);
  // A 2 x 2 area with a margin of 1 is a 4 x 4 block: 16 cells.
  map->ClearRect(5, 5, 2, 2, 1);  // corners in any order: x 2..5, y 2..5
  EXPECT_EQ(map->TileCount(1), 100 - 16);
  EXPECT_TRUE(map->IsEmpty(2, 2, 1));
  EXPECT_TRUE(map->IsEmpty(5, 5, 1));
  EXPECT_FALSE(map->IsEmpty(6, 5, 1));
  map->ClearRect(-5, -5, 200, 200, 1);  // clipped to the map
  EXPECT_EQ(map->TileCount(1), 0);

  map->SetTile(100, 3, 0, 7);
  map->SetTile(20, 3, 0, 7);
  map->SetWidth(64);  // a narrower room: cells right of it go
  EXPECT_EQ(map->GetTile(100, 3, 0), -1);
  EXPECT_EQ(map->GetTile(20, 3, 0), 7);
  map->SetWidth(512);
  EXPECT_EQ(map->GetTile(100, 3, 0), -1);
}

TEST_F(TileMapTest, BuildMakesChunksWhereTilesAreAndRebuildsOnlyDirtyOnes) {
  map->SetLayerSorting(3, E().tables().SortingLayerNameToID("fg_tiles"), 30);
  map->SetTile(0, 127, 3, 65);  // chunk 0
  map->SetTileFlags(0, 127, 3, kTileFlipY);
  map->SetTile(40, 10, 3, 2);  // chunk 1
  map->SetTile(511, 0, 3, 1);  // chunk 15
  EXPECT_TRUE(map->IsDirty());
  map->Build();
  EXPECT_FALSE(map->IsDirty());
  EXPECT_EQ(map->ChunkCount(3), 3);
  EXPECT_EQ(map->ChunkCount(0), 0);  // no tiles, no chunk objects

  std::vector<MeshRenderer*> found = WalkChunks(3);
  ASSERT_EQ(found.size(), 3u);
  for (MeshRenderer* mr : found) {
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->sortingLayerName(), "fg_tiles");
    EXPECT_EQ(mr->sortingOrder(), 30);
    EXPECT_EQ(mr->sharedMaterial()->name(), "tile_atlas_material");
  }

  TileChunk* c0 = map->Chunk(3, 0);
  ASSERT_NE(c0, nullptr);
  ASSERT_EQ(c0->quads().size(), 1u);
  EXPECT_EQ(c0->quads()[0], (TileQuad{65, 0, 127, kTileFlipY}));
  // The mesh: one unit quad centred on the cell, the tile's atlas cell as UVs (64 columns, 64 rows:
  // tile 65 is column 1 of row 1 from the top).
  const Mesh& mesh = *c0->meshRenderer()->mesh();
  ASSERT_EQ(mesh.quads.size(), 1u);
  EXPECT_EQ(mesh.quads[0].min, (Vec2{-0.5f, 126.5f}));
  EXPECT_EQ(mesh.quads[0].max, (Vec2{0.5f, 127.5f}));
  EXPECT_FLOAT_EQ(mesh.quads[0].uv_min.x, 1 / 64.f);
  EXPECT_FLOAT_EQ(mesh.quads[0].uv_max.y, 1 - 1 / 64.f);
  EXPECT_TRUE(mesh.quads[0].flip_y);
  EXPECT_FALSE(mesh.quads[0].flip_x);
  TileChunk* c1 = map->Chunk(3, 1);
  EXPECT_EQ(c1->transform().position(), (Vec3{32, 0, 0}));  // chunk 1 starts at column 32
  EXPECT_EQ(c1->quads()[0], (TileQuad{2, 40, 10, 0}));
  EXPECT_EQ(c1->meshRenderer()->bounds(), (Rect{39.5f, 9.5f, 1, 1}));

  // An edit dirties its chunk only; building again rebuilds just that one.
  int b0 = c0->buildCount(), b1 = c1->buildCount();
  map->SetTile(33, 5, 3, 9);
  EXPECT_TRUE(map->IsChunkDirty(3, 1));
  EXPECT_FALSE(map->IsChunkDirty(3, 0));
  map->SetTile(0, 127, 3, 65);  // same value: not an edit
  EXPECT_FALSE(map->IsChunkDirty(3, 0));
  EXPECT_EQ(c1->quads().size(), 1u);  // nothing changes before the build
  map->Build();
  EXPECT_EQ(c0->buildCount(), b0);
  EXPECT_EQ(c1->buildCount(), b1 + 1);
  EXPECT_EQ(c1->quads().size(), 2u);

  // Emptying a chunk keeps its object (the group's child count never drops) with no quads.
  map->ClearRect(32, 0, 63, 127, 3);
  map->Build();
  EXPECT_EQ(WalkChunks(3).size(), 3u);
  EXPECT_TRUE(c1->quads().empty());
  EXPECT_TRUE(c1->meshRenderer()->mesh()->quads.empty());
  // A new chunk appears as one more child, sorted like its layer.
  map->SetTile(100, 0, 3, 4);
  map->Build();
  EXPECT_EQ(WalkChunks(3).size(), 4u);
  EXPECT_EQ(map->Chunk(3, 3)->meshRenderer()->sortingOrder(), 30);
}

TEST_F(TileMapTest, AChunkListsItsTilesByColumnThenRowAndTileWithFlagsIsOneEdit) {
  // Set with their flags in one call, in no particular order.
  map->SetTile(34, 5, 2, 7, kTileFlipX);
  map->SetTile(33, 100, 2, 8, 0);
  map->SetTile(63, 0, 2, 9, kTileRotate90);
  map->SetTile(33, 2, 2, 10, kTileFlipY);
  map->SetTile(32, 127, 2, 11, 0);
  map->SetTile(70, 30, 2, 12, 0);  // chunk 2
  map->Build();
  const std::vector<TileQuad> want{{11, 32, 127, 0},
                                   {10, 33, 2, kTileFlipY},
                                   {8, 33, 100, 0},
                                   {7, 34, 5, kTileFlipX},
                                   {9, 63, 0, kTileRotate90}};
  EXPECT_EQ(map->Chunk(2, 1)->quads(), want);
  const Mesh& mesh = *map->Chunk(2, 1)->meshRenderer()->mesh();
  ASSERT_EQ(mesh.quads.size(), want.size());
  EXPECT_EQ(mesh.quads[4].min, (Vec2{30.5f, -0.5f}));  // column 63 is the chunk's last
  EXPECT_TRUE(mesh.quads[4].rotate90);

  // The same tile and flags again are no edit; other flags are.
  map->SetTile(34, 5, 2, 7, kTileFlipX);
  EXPECT_FALSE(map->IsDirty());
  map->SetTile(34, 5, 2, 7, 0);
  EXPECT_TRUE(map->IsChunkDirty(2, 1));
  EXPECT_EQ(map->GetTileFlags(34, 5, 2), 0);
  map->Build();
  // Clearing a rectangle dirties only the chunks where a cell was emptied.
  map->ClearRect(35, 6, 80, 127, 2);  // chunk 1 has no tile there, chunk 2 has one
  EXPECT_FALSE(map->IsChunkDirty(2, 1));
  EXPECT_TRUE(map->IsChunkDirty(2, 2));
  EXPECT_EQ(map->GetTile(34, 5, 2), 7);
  EXPECT_TRUE(map->IsEmpty(70, 30, 2));
  EXPECT_EQ(map->GetTile(63, 0, 2), 9);
}

}  // namespace
}  // namespace eng
