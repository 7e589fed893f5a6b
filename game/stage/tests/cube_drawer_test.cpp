// The instanced drawers: what the voxel drawer uploads and draws and when, its patches against a
// fresh rebuild, its buffers over disable and enable; the load-test drawer's instance count; the
// preview block.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "engine/core/templates.h"
#include "game/stage/cube_drawer2.h"
#include "game/stage/tests/stage_fixture.h"
#include "game/stage/voxel_cube_for_icon.h"

namespace {

using engine::Vector3;
using engine::render::IndirectArgs;
using instancing::InstanceEntry;
using stage_testing::StageFixture;

class CubeDrawerTest : public StageFixture {
 protected:
  std::vector<InstanceEntry> Uploaded() const { return DrawnEntries(); }
  std::size_t DrawsLastFrame() const { return Device().LastFrameDraws().size(); }
};

TEST_F(CubeDrawerTest, ATenCubeUploadsItsShellAndDrawsItOncePerFrame) {
  VoxelCube& cube = AddCube();
  cube.Init({10, 10, 10}, 0.5f, 1000);

  const std::vector<InstanceEntry> entries = Uploaded();
  ASSERT_EQ(entries.size(), 488u);  // 1000 − 8·8·8
  // Centres step by the scale: x and z fall from 2.5 to 2.5 − 9·0.5 = −2, and the height climbs
  // from 0 to 9·0.5 = 4.5.
  EXPECT_EQ(entries.front(), (InstanceEntry{2.5f, 0, 2.5f, 0.5f}));   // cell [0, 0, 0]
  EXPECT_EQ(entries[1], (InstanceEntry{2.5f, 0, 2.0f, 0.5f}));        // then [0, 0, 1]: k runs fastest
  EXPECT_EQ(entries.back(), (InstanceEntry{-2.0f, 4.5f, -2.0f, 0.5f})); // cell [9, 9, 9]
  // The shader finds the entries only through the material, so the binding has to name the
  // drawer's current buffer.
  EXPECT_EQ(material->GetBuffer(instancing::POSITION_BUFFER), drawer->PositionBuffer());
  EXPECT_EQ(drawer->Args(), (IndirectArgs{.indexCountPerInstance = 36, .instanceCount = 488}));

  Frame();
  Frame();
  ASSERT_EQ(DrawsLastFrame(), 1u);
  const auto& draw = Device().LastFrameDraws()[0];
  EXPECT_EQ(draw.args, drawer->Args());
  EXPECT_EQ(draw.draw.subMeshIndex, 0);
  EXPECT_EQ(draw.draw.material->GetBuffer(instancing::POSITION_BUFFER), drawer->PositionBuffer());
  EXPECT_EQ(draw.draw.bounds, (engine::render::Bounds{{0, 0, 0}, {100, 100, 100}}));
}

TEST_F(CubeDrawerTest, DestroyedVoxelsLeaveTheScreenAtTheNextRebuildAndNoVisibleVoxelDrawsNothing) {
  VoxelCube& cube = AddCube();
  cube.Init({3, 3, 3}, 1, 27);
  Frame();
  cube.DamageVoxel(26, {20, 0, 0}, false);  // every visible voxel; the centre is still enclosed
  for (int frame = 2; frame < 5; ++frame) {
    Frame();
    // Until the fifth frame the drawer still holds the entries of the voxels already destroyed.
    ASSERT_EQ(Uploaded().size(), 26u) << "frame " << frame;
  }
  Frame();  // the fifth frame rebuilds: nothing is visible, so nothing is drawn
  EXPECT_FALSE(drawer->PositionBuffer());
  EXPECT_TRUE(drawer->ArgsBuffer());
  Frame();
  EXPECT_EQ(DrawsLastFrame(), 0u);
  // Only the arguments buffer is left: a rebuild that finds nothing visible releases the position
  // buffer and returns before it touches the arguments.
  EXPECT_EQ(Device().LiveBufferCount(), 1u);

  for (int frame = 7; frame <= 10; ++frame) Frame();  // the tenth uncovers the centre, then rebuilds
  // The centre voxel of a three-cube at scale 1: half the width, 1.5, less one step gives 0.5 on x
  // and z, and one step up gives height 1.
  EXPECT_EQ(Uploaded(), (std::vector<InstanceEntry>{{0.5f, 1, 0.5f, 1}}));
  Frame();  // the drawer draws before the cube's upkeep within a frame
  EXPECT_EQ(DrawsLastFrame(), 1u);
}

// Takes every call to the headless device except partial updates, which it refuses as a device
// without them does.
class WholeBufferDevice final : public engine::render::RenderDevice {
 public:
  using BufferId = engine::render::BufferId;
  BufferId CreateBuffer(const engine::render::BufferDesc& desc) override { return inner.CreateBuffer(desc); }
  void ReleaseBuffer(BufferId buffer) override { inner.ReleaseBuffer(buffer); }
  bool SetBufferData(BufferId buffer, std::span<const std::byte> bytes) override { return inner.SetBufferData(buffer, bytes); }
  std::span<std::byte> BeginWrite(BufferId buffer, std::size_t bytes) override { return inner.BeginWrite(buffer, bytes); }
  void EndWrite(BufferId buffer) override { inner.EndWrite(buffer); }
  void DrawMeshInstancedIndirect(const engine::render::IndirectDraw& draw) override { inner.DrawMeshInstancedIndirect(draw); }
  void Present() override { inner.Present(); }

  // Public, so that a test can read back the buffers and draws that went through the wrapper.
  engine::render::HeadlessRenderDevice inner;
};

// After each refresh the drawn entries are compared with a fresh walk over the grid, whether the
// drawer patched or rebuilt. The rebuild count then shows which of the two ways each case really
// took, so that a drawer that always rebuilds cannot pass as one that patches.
TEST_F(CubeDrawerTest, PatchedEntriesAreWhatAFreshRebuildWouldDrawAfterRandomDamage) {
  enum class Expect { MOSTLY_PATCHES, SOME_REBUILDS, MOSTLY_REBUILDS };
  struct Case {
    const char* name;
    Vector3Int size;
    int maxHitsPerFrame;
    float maxVoxelsPerHit;
    bool partialUpdates;
    Expect expect;
  };
  const Case cases[] = {
      {"a few voxels at a time", {24, 24, 24}, 1, 2, true, Expect::MOSTLY_PATCHES},
      {"a long thin block, nearly all of it shell", {120, 3, 5}, 1, 2, true, Expect::MOSTLY_PATCHES},
      {"hits that take large shares", {16, 16, 16}, 1, 40, true, Expect::SOME_REBUILDS},
      // Only patches that take out last entries alone need no partial update.
      {"a device without partial updates", {12, 12, 12}, 2, 3, false, Expect::MOSTLY_REBUILDS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WholeBufferDevice* whole = nullptr;
    if (!c.partialUpdates) {
      auto owned = std::make_unique<WholeBufferDevice>();
      // Graphics takes over the device, so a plain pointer is kept for reading it.
      whole = owned.get();
      engine::render::Graphics::SetDevice(std::move(owned));
    }
    // The drawn data sits in the headless device, which the wrapper only forwards to.
    const engine::render::HeadlessRenderDevice& device = whole ? whole->inner : Device();
    VoxelCube& cube = AddCube();
    cube.Init(c.size, 0.25f, static_cast<double>(c.size.x) * c.size.y * c.size.z);  // one health per voxel
    // A hit may bring the whole cube down during a frame; the handle tells before the cube is used
    // again.
    engine::Handle<VoxelCube> alive(&cube);
    engine::Random& random = engine.GetRandom();
    int refreshes = 0;
    for (int frame = 1; frame <= 400 && alive && cube.Progress() < 0.8f; ++frame) {
      for (int n = random.Range(0, c.maxHitsPerFrame + 1); n > 0; --n) {
        const float angle = random.Range(0.0f, 6.2831855f), height = random.Range(-1.0f, 4.0f);
        // Hits come from a circle of radius 10 around the vertical axis, so damage eats in from
        // all sides.
        cube.DamageVoxel(random.Range(0.2f, c.maxVoxelsPerHit), {10 * std::cos(angle), height, 10 * std::sin(angle)}, false);
      }
      Frame();
      // Between refreshes the buffer lags behind the grid on purpose, so only the frames that
      // refresh are compared.
      if (!alive || frame % VoxelCube::IGNORE_CALLS_DRAW != 0) continue;
      ++refreshes;
      std::vector<InstanceEntry> fresh;
      const VoxelGrid& grid = *cube.Grid();
      grid.ForEachVisibleVoxel([&](VoxelGrid::CellId, float x, float y, float z) { fresh.push_back({x, y, z, grid.Scale()}); });
      fresh = Sorted(fresh);
      // Patches swap and append entries, so both sides are sorted and only their contents count.
      ASSERT_EQ(Sorted(DrawnEntries(&device)), fresh) << "frame " << frame;
      ASSERT_EQ(drawer->Args().instanceCount, fresh.size()) << "frame " << frame;
    }
    // Without enough refreshes the ratios below would say little.
    ASSERT_GT(refreshes, 10);
    if (c.expect == Expect::MOSTLY_PATCHES) {
      // Fewer than a quarter: 80 refreshes allow at most 19 rebuilds, Init's included.
      EXPECT_LT(drawer->RebuildCount() * 4, refreshes);
    } else if (c.expect == Expect::SOME_REBUILDS) {
      // Init makes the first rebuild, so one more shows that a refresh fell back on it.
      EXPECT_GT(drawer->RebuildCount(), 1);
    } else {
      // More than half: 30 refreshes need at least 16 rebuilds.
      EXPECT_GT(drawer->RebuildCount() * 2, refreshes);
    }
    // The cube goes while its device is still set, since the drawer looks the device up again to
    // release its buffers. The frame lets the destruction take effect before the device is
    // replaced.
    cube.Owner().Destroy();
    Frame();
    if (whole) engine::render::Graphics::SetDevice(nullptr);
  }
  EXPECT_TRUE(errors.empty());
}

// Drives the drawer without a cube, handing it the changes directly, so that each refresh has a
// known size. Five changes at 64 each come to 320, below the 488 entries drawn at the start, so
// the share of changes never forces a rebuild and only the room can.
TEST_F(CubeDrawerTest, VoxelsShownPastTheBuffersRoomMakeItARebuild) {
  // The shell of a ten-cube drawn, then its inside shown four voxels at a time while a shell voxel
  // goes each time: the drawn entries grow past the room the buffer was made with, again and again.
  const Vector3Int size{10, 10, 10};
  auto grid = std::make_shared<VoxelGrid>(size, 1.0f, 1.0);
  // Makes the shell visible before Init, which builds from whatever is visible at that time.
  grid->RevealUnenclosed([](VoxelGrid::CellId) {});
  drawer = &scene.CreateObject("Drawer").AddComponent<CubeDrawer>(
      CubeDrawer::Settings{.instanceMesh = engine::render::Mesh::UnitCube(), .instanceMaterial = material});
  drawer->Init(grid, size);
  auto fresh = [&grid] {
    std::vector<InstanceEntry> entries;
    grid->ForEachVisibleVoxel([&](VoxelGrid::CellId, float x, float y, float z) { entries.push_back({x, y, z, 1}); });
    return Sorted(entries);
  };
  std::vector<CubeDrawer::Change> changes;
  int refreshes = 0;
  for (int n = 0; n < 8 * 8 * 8; ++n) {
    // Counts through the 8·8·8 inner cells, k fastest: n = 75 gives [2, 2, 4].
    const VoxelGrid::CellId inside = grid->Id(1 + n / 64, 1 + n / 8 % 8, 1 + n % 8);
    grid->SetVisible(inside);
    changes.push_back({.cell = inside, .shown = true});
    // Three passes in four only gather a shown voxel.
    if (changes.size() < 4) continue;
    const int q = n / 4;  // 0 … 127: the faces at i = 0 and i = 9 have 100 cells each
    // q = 113 gives [9, 1, 3], a cell of the second face.
    const VoxelGrid::CellId shell = grid->Id(q < 100 ? 0 : 9, q % 100 / 10, q % 10);
    // The grid is changed before Refresh, as a rebuild reads the grid and not the changes.
    grid->Remove(shell);
    changes.push_back({.cell = shell, .shown = false});
    drawer->Refresh(changes);
    changes.clear();
    ++refreshes;
    ASSERT_EQ(Sorted(DrawnEntries()), fresh()) << "refresh " << refreshes;
  }
  // The shell and the whole inside, less one shell voxel for each of the 128 refreshes: 872.
  EXPECT_EQ(drawer->InstanceCount(), 488u + 512 - 128);
  // Init leaves room for 488 + 61 + 64 = 613 entries. Each refresh adds three, so the 42nd finds
  // no room and rebuilds with 614 + 76 + 64 = 754, and the 89th runs past that: three rebuilds
  // with Init's.
  EXPECT_GT(drawer->RebuildCount(), 2);
  EXPECT_LT(drawer->RebuildCount() * 10, refreshes);
  EXPECT_TRUE(errors.empty());  // no write went past the buffer
}

TEST_F(CubeDrawerTest, WithoutAMeshTheDrawRunsWithZeroCounts) {
  VoxelCube& cube = AddCube(/*withMesh=*/false);
  cube.Init({2, 2, 2}, 1, 8);
  Frame();
  ASSERT_EQ(DrawsLastFrame(), 1u);
  // Without a mesh the arguments are all zero, yet the drawer still issues its draw, since it
  // checks only the grid and the buffers.
  EXPECT_EQ(Device().LastFrameDraws()[0].args, IndirectArgs{});
  // In a two-cube every voxel is on the outside, so all eight are uploaded, mesh or not.
  EXPECT_EQ(Uploaded().size(), 8u);
}

TEST_F(CubeDrawerTest, DisablingReleasesBothBuffersAndTheNextRebuildMakesThemAgain) {
  VoxelCube& cube = AddCube();
  cube.Init({2, 2, 2}, 1, 8);
  Frame();  // frame 1 of the rebuild cadence
  drawer->SetEnabled(false);
  EXPECT_FALSE(drawer->PositionBuffer());
  EXPECT_FALSE(drawer->ArgsBuffer());
  EXPECT_EQ(Device().LiveBufferCount(), 0u);

  // Enabling builds nothing by itself: the drawer stays without buffers until the cube's next
  // refresh, on the fifth frame, finds none and rebuilds.
  drawer->SetEnabled(true);
  for (int frame = 2; frame < 5; ++frame) {
    Frame();
    ASSERT_EQ(DrawsLastFrame(), 0u) << "frame " << frame;
  }
  Frame();
  EXPECT_TRUE(drawer->PositionBuffer());
  EXPECT_TRUE(drawer->ArgsBuffer());
  // The drawer draws before the cube refreshes it, so the new buffers are first drawn a frame
  // later.
  Frame();
  EXPECT_EQ(DrawsLastFrame(), 1u);

  // Going with the cube's object frees them too.
  cube.Owner().Destroy();
  Frame();
  EXPECT_EQ(Device().LiveBufferCount(), 0u);
}

class CubeDrawer2Test : public StageFixture {
 protected:
  CubeDrawer2& Add(int instanceCount) {
    return scene.CreateObject("LoadTest").AddComponent<CubeDrawer2>(
        CubeDrawer2::Settings{.instanceCount = instanceCount, .instanceMesh = engine::render::Mesh::UnitCube(), .instanceMaterial = material});
  }
  // Holds an arrow key until the smoothed axis reads `value` (−1…1), or lets go for 0.
  void HoldAxis(float value) {
    engine::Input& input = engine.GetInput();
    // Both keys are set on each call, so changing direction or passing 0 also lets go of the key
    // held before.
    input.SetKey(engine::Key::RIGHT, value > 0);
    input.SetKey(engine::Key::LEFT, value < 0);
    const float current = input.GetAxisHorizontal();
    // Steps for just as long as the axis needs to cover the distance at its sensitivity, so it
    // lands on the value.
    input.StepAxes(std::abs(value - current) / engine::Input::AXIS_SENSITIVITY);
  }
};

TEST_F(CubeDrawer2Test, TheAxisMovesTheInstanceCountWhichTheNextFrameBuildsARingOf) {
  CubeDrawer2& load = Add(1000);
  HoldAxis(1);
  Frame();
  EXPECT_EQ(load.InstanceCount(), 41000);
  // The first frame builds 1000 before the axis adds 40000 to the wanted count.
  EXPECT_EQ(Device().Read<InstanceEntry>(load.PositionBuffer()).size(), 1000u);
  // At rest the axis leaves the count alone, so the next frame builds just the 41000.
  HoldAxis(0);
  Frame();
  EXPECT_EQ(load.InstanceCount(), 41000);
  const auto entries = Device().Read<InstanceEntry>(load.PositionBuffer());
  ASSERT_EQ(entries.size(), 41000u);
  // A cube has 6 faces of 2 triangles with 3 indices each, hence 36.
  EXPECT_EQ(load.Args(), (IndirectArgs{.indexCountPerInstance = 36, .instanceCount = 41000}));
  for (const InstanceEntry& e : entries) {
    // The distance from the vertical axis gives back the radius picked for the entry; the bounds
    // leave 0.001 for float rounding.
    const float distance = std::sqrt(e.x * e.x + e.z * e.z);
    ASSERT_TRUE(distance > 1.999f && distance < 20.001f && e.y >= -2 && e.y <= 2 && e.scale >= 0.15f && e.scale <= 0.4f)
        << e.x << " " << e.y << " " << e.z << " " << e.scale;
  }
  EXPECT_EQ(Device().LastFrameDraws().size(), 1u);
}

TEST_F(CubeDrawer2Test, TheInstanceCountStaysWithinOneAndFiveMillion) {
  struct Case {
    int start;
    float axis;
    int expected;
  };
  // 50 − 40000 stops at 1, 50 + 0.25·40000 = 10050 is within range, and 4990000 + 40000 stops at
  // 5000000.
  for (const Case& c : {Case{50, -1, 1}, Case{50, 0.25f, 10050}, Case{4990000, 1, 5000000}}) {
    SCOPED_TRACE(::testing::Message() << "axis " << c.axis);
    CubeDrawer2& load = Add(c.start);
    // Builds the starting count with the axis at rest, so only the second frame moves it.
    Frame();
    HoldAxis(c.axis);
    // The count moves after the frame's rebuild check, so a clamped count is never built here.
    Frame();
    EXPECT_EQ(load.InstanceCount(), c.expected);
    HoldAxis(0);
    load.Owner().Destroy();
  }
}

// The clamp runs while the buffers are built and is written back to the settings, so the getter
// and the draw both show 0.
TEST_F(CubeDrawer2Test, TheSubMeshIndexIsClampedToTheMesh) {
  CubeDrawer2& load = Add(5);
  load.SetSubMeshIndex(3);
  Frame();
  EXPECT_EQ(load.SubMeshIndex(), 0);
  EXPECT_EQ(Device().LastFrameDraws().at(0).draw.subMeshIndex, 0);
}

TEST_F(StageFixture, AnIconBlockIsOneCentredUnitCubePerCell) {
  // The template adds nothing to its objects, as only their number and places are checked.
  engine.GetTemplates().Register("Cube", [](engine::GameObject&) {});
  engine::GameObject& icon = scene.CreateObject("Icon");
  icon.AddComponent<VoxelCubeForIcon>(VoxelCubeForIcon::Settings{.size = {2, 1, 3}, .cubeTemplate = "Cube"});
  Frame();
  std::set<std::tuple<float, float, float>> placed;
  for (std::size_t n = 0; n < icon.ChildCount(); ++n) {
    Vector3 p = icon.Child(n).GetTransform().LocalPosition();
    placed.insert({p.x, p.y, p.z});
  }
  // Counted apart from the set, which would hide two cubes in one place.
  EXPECT_EQ(icon.ChildCount(), 6u);
  // Cells are centred on the origin: two along x sit at ±0.5, one along y at 0, three along z at
  // −1, 0 and 1.
  EXPECT_EQ(placed, (std::set<std::tuple<float, float, float>>{
                        {-0.5f, 0, -1}, {-0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, -1}, {0.5f, 0, 0}, {0.5f, 0, 1}}));
}

}  // namespace
