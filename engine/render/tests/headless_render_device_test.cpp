// The headless device's record of buffers and draws, the per-engine device slot, the unit cube.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/graphics.h"
#include "engine/render/headless_render_device.h"
#include "engine/render/mesh.h"

namespace engine::render {
namespace {

using testing::EngineFixture;

// Each test gets a newly built device of its own, apart from the one the engine holds behind
// Graphics, so the buffer counts below start at zero and no other test can shift them.
class HeadlessDeviceTest : public EngineFixture {
 protected:
  HeadlessRenderDevice device;
};

TEST_F(HeadlessDeviceTest, KeepsBufferContentsUntilReleased) {
  // Two entries of 16 bytes make 32 bytes, which read back as 8 floats.
  BufferId buffer = device.CreateBuffer({.count = 2, .stride = 16});
  ASSERT_TRUE(buffer);
  EXPECT_EQ(device.Read<float>(buffer), std::vector<float>(8, 0.0f));  // unwritten bytes read as zero

  const std::array<float, 4> entry = {1, 2, 3, 0.5f};
  // A write shorter than the buffer is accepted and starts at the front: 4 floats fill the first
  // 16 bytes and the other 16 stay zero.
  EXPECT_TRUE(device.SetData(buffer, std::span<const float>(entry)));
  EXPECT_EQ(device.Read<float>(buffer), (std::vector<float>{1, 2, 3, 0.5f, 0, 0, 0, 0}));
  // The counter goes up once per completed write, whichever way it is made: SetData brings it to
  // 1, the BeginWrite and EndWrite pair to 2, SetDataAt to 3.
  EXPECT_EQ(device.FindBuffer(buffer)->uploads, 1);

  // Filled in place.
  std::span<float> place = device.BeginWrite<float>(buffer, 8);
  ASSERT_EQ(place.size(), 8u);
  for (std::size_t n = 0; n < 8; ++n) place[n] = static_cast<float>(n);
  device.EndWrite(buffer);
  EXPECT_EQ(device.Read<float>(buffer), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(device.FindBuffer(buffer)->uploads, 2);

  // Patched in part: the rest stays.
  const std::array<float, 2> patch = {9, 9};
  // The offset counts elements of the span's type, not bytes: 5 means the sixth float, so floats 5
  // and 6 become 9 while 4 and 7 keep their values.
  EXPECT_TRUE(device.SetDataAt(buffer, 5, std::span<const float>(patch)));
  EXPECT_EQ(device.Read<float>(buffer), (std::vector<float>{0, 1, 2, 3, 4, 9, 9, 7}));
  EXPECT_EQ(device.FindBuffer(buffer)->uploads, 3);

  device.ReleaseBuffer(buffer);
  device.ReleaseBuffer(buffer);  // a second release is ignored
  EXPECT_EQ(device.FindBuffer(buffer), nullptr);
  EXPECT_EQ(device.LiveBufferCount(), 0u);
  // Two release calls were made for one buffer, and only the one that freed something counts.
  EXPECT_EQ(device.ReleasedBufferCount(), 1);

  // A new buffer may reuse released storage but never shows what was in it.
  BufferId next = device.CreateBuffer({.count = 2, .stride = 16});
  // The new buffer must not get the old id, or a holder of the released id would silently reach
  // someone else's data.
  EXPECT_NE(next, buffer);
  EXPECT_EQ(device.Read<float>(next), std::vector<float>(8, 0.0f));
  // Nor when a partial write lands past what was written: the gap reads as zero too.
  EXPECT_TRUE(device.SetDataAt(next, 6, std::span<const float>(patch)));
  EXPECT_EQ(device.Read<float>(next), (std::vector<float>{0, 0, 0, 0, 0, 0, 9, 9}));
  // This is a running total: the release above lowers the live count but not this one.
  EXPECT_EQ(device.CreatedBufferCount(), 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(HeadlessDeviceTest, RefusesWhatCannotBeHeldAndSaysSo) {
  EXPECT_FALSE(device.CreateBuffer({.count = 0, .stride = 16}));
  // 2^30 entries of 16 bytes are 2^34 bytes, which would wrap to 0 in 32-bit arithmetic, so the
  // size has to be worked out in a wider type before it is judged.
  EXPECT_FALSE(device.CreateBuffer({.count = 1u << 30, .stride = 16}));
  BufferId small = device.CreateBuffer({.count = 1, .stride = 4});
  const std::array<std::uint32_t, 2> tooMuch = {7, 8};
  EXPECT_FALSE(device.SetData(small, std::span<const std::uint32_t>(tooMuch)));
  // A refused write changes nothing: even the 7, which would have fitted, is not stored.
  EXPECT_EQ(device.Read<std::uint32_t>(small), std::vector<std::uint32_t>{0});
  EXPECT_FALSE(device.SetData(BufferId{999}, std::span<const std::uint32_t>(tooMuch)));
  // A refused BeginWrite answers with an empty span, so a caller must check the size before
  // filling it.
  EXPECT_TRUE(device.BeginWrite<std::uint32_t>(small, 2).empty());
  device.EndWrite(small);  // nothing was begun
  // The buffer holds one element, so offset 1 is already the end and even a single value runs
  // over.
  EXPECT_FALSE(device.SetDataAt(small, 1, std::span<const std::uint32_t>(tooMuch).first(1)));
  // The offset in bytes is SIZE_MAX - 3, and adding the 4 bytes to write wraps round to 0. A check
  // that simply compared offset plus length with the buffer size would let this through.
  EXPECT_FALSE(device.SetDataAt(small, SIZE_MAX / 4, std::span<const std::uint32_t>(tooMuch).first(1)));
  EXPECT_FALSE(device.SetDataAt(BufferId{999}, 0, std::span<const std::uint32_t>(tooMuch).first(1)));
  EXPECT_EQ(device.Read<std::uint32_t>(small), std::vector<std::uint32_t>{0});
  // Nine calls above misuse the device, the EndWrite with nothing begun among them, and each is
  // expected to leave one error.
  EXPECT_EQ(errors.size(), 9u);
}

// Draws from Update; the engine presents after the late pass.
class Drawing : public Component {
 public:
  explicit Drawing(IndirectDraw draw) : _draw(std::move(draw)) {}
  // The same draw is submitted on every update. It names its argument buffer by id, so what the
  // buffer holds can change between frames without touching this component.
  void Update() override { Graphics::Device().DrawMeshInstancedIndirect(_draw); }

 private:
  IndirectDraw _draw;
};

TEST_F(HeadlessDeviceTest, RecordsEachFrameWithTheArgumentsOfTheMomentAndTheSharedMaterial) {
  // Both names lead to the engine's own device, not to the fixture's `device`: the test writes
  // through the general interface and reads the record through the headless one.
  RenderDevice& shared = Graphics::Device();
  HeadlessRenderDevice* headless = Graphics::Headless();
  ASSERT_NE(headless, nullptr);
  BufferId args = shared.CreateBuffer({.kind = BufferKind::INDIRECT_ARGUMENTS, .count = 1, .stride = INDIRECT_ARGS_STRIDE});
  const IndirectArgs first{.indexCountPerInstance = 36, .instanceCount = 488};
  shared.SetData(args, std::span<const IndirectArgs>(&first, 1));
  auto material = std::make_shared<Material>("Instanced");
  // No buffer with id 41 is made here; the test only compares which material object the record
  // holds.
  material->SetBuffer("positionBuffer", BufferId{41});
  auto mesh = Mesh::UnitCube();
  scene.CreateObject("Drawer").AddComponent<Drawing>(
      IndirectDraw{.mesh = mesh, .material = material, .argsBuffer = args, .bounds = {{}, {100, 100, 100}}});

  // One frame runs Drawing::Update and then presents, which turns the pending draws into the last
  // frame's record and leaves the pending list empty.
  Frame();
  ASSERT_EQ(headless->LastFrameDraws().size(), 1u);
  const auto& draw = headless->LastFrameDraws()[0];
  EXPECT_EQ(draw.args, first);
  EXPECT_EQ(draw.draw.material, material);  // shared, not copied
  EXPECT_EQ(draw.draw.bounds.size, (Vector3{100, 100, 100}));
  EXPECT_TRUE(headless->PendingDraws().empty());

  // Changes after a frame show in the next frame's record only.
  const IndirectArgs second{.indexCountPerInstance = 36, .instanceCount = 3};
  // The record must hold a copy of the arguments taken for its own frame: the first frame shows
  // 488 instances, and only the frame after this write shows 3.
  shared.SetData(args, std::span<const IndirectArgs>(&second, 1));
  Frame();
  ASSERT_EQ(headless->LastFrameDraws().size(), 1u);
  EXPECT_EQ(headless->LastFrameDraws()[0].args, second);

  shared.ReleaseBuffer(args);
  Frame();
  // Drawing still submits with the released id. The draw stays in the record, but with no
  // arguments, since there was no buffer to read them from.
  EXPECT_EQ(headless->LastFrameDraws()[0].args, std::nullopt);
}

TEST(GraphicsSlot, EachEngineHasItsOwnDeviceAndABackendMayReplaceIt) {
  auto folder = testing::FreshTempFolder();
  {
    Engine engine({.dataFolder = folder});
    // The buffer is left unreleased on purpose: the second engine must still start with none,
    // which shows that the device goes with its engine.
    Graphics::Device().CreateBuffer({.count = 1, .stride = 4});
    EXPECT_EQ(Graphics::Headless()->LiveBufferCount(), 1u);
  }
  {
    Engine engine({.dataFolder = folder});
    EXPECT_EQ(Graphics::Headless()->LiveBufferCount(), 0u);

    auto replacement = std::make_unique<HeadlessRenderDevice>();
    // The plain pointer is taken before the move, because afterwards the unique_ptr is empty and
    // Graphics owns the device.
    HeadlessRenderDevice* expected = replacement.get();
    Graphics::SetDevice(std::move(replacement));
    EXPECT_EQ(&Graphics::Device(), expected);
    // A single step must present exactly once, and on the replacement rather than on the device
    // the engine began with.
    engine.Step(1.0f / 60);
    EXPECT_EQ(expected->PresentedFrames(), 1);
  }
  // Both engines have left their scopes by now, so neither is still using the folder when it is
  // removed.
  std::filesystem::remove_all(folder);
}

TEST(UnitCube, TwelveOutwardTrianglesOfOneSubMesh) {
  auto cube = Mesh::UnitCube();
  ASSERT_EQ(cube->SubMeshCount(), 1);
  EXPECT_EQ(cube->GetIndexCount(0), 36u);
  EXPECT_EQ(cube->GetIndexStart(0), 0u);
  EXPECT_EQ(cube->GetBaseVertex(0), 0);
  EXPECT_EQ(cube->GetIndexCount(1), 0u);  // no such sub-mesh
  const auto& p = cube->Positions();
  const auto& index = cube->Indices();
  ASSERT_EQ(index.size(), 36u);
  for (std::size_t t = 0; t < index.size(); t += 3) {
    // The assertion ends the test before an index out of range could be used to read a position.
    ASSERT_LT(std::max({index[t], index[t + 1], index[t + 2]}), p.size());
    Vector3 a = p[index[t]], b = p[index[t + 1]], c = p[index[t + 2]];
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // a + b + c is three times the triangle's centre, and the cube is centred on the origin, so an
    // outward normal has a positive dot product with it. On the +x face the sum has x = 1.5, and a
    // normal along -x would give a negative result.
    EXPECT_GT(Vector3::Dot(normal, a + b + c), 0.0f) << "triangle " << t / 3 << " faces inwards";
    // The largest coordinate by magnitude being 0.5 puts each corner on the surface of a cube with
    // side 1.
    for (Vector3 corner : {a, b, c}) EXPECT_FLOAT_EQ(std::max({std::fabs(corner.x), std::fabs(corner.y), std::fabs(corner.z)}), 0.5f);
  }
}

}  // namespace
}  // namespace engine::render
