/*
 * Checks that water and ground are painted with the current location's colours, first when they
 * start and again when the location changes. The fixture installs a config of two locations before
 * any object exists; the tests then add objects, run a frame and read the colours from the
 * materials. The materials are held by shared pointer, so one can still be read after its object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/low_poly_water.h"
#include "engine/render/mesh_renderer.h"
#include "game/army/effects/ground.h"
#include "game/army/effects/water.h"
#include "game/model/game_config.h"
#include "game/model/locations_controller.h"

namespace {

using engine::Color;
using engine::render::LowPolyWater;
using engine::render::Material;
using engine::render::MeshRenderer;
using org::vandrel::corvath::LocationsController;

// Sums such as 0.5 + 0.05 are not exact in floats, hence the tolerance.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Two locations; the run starts in the first.
class LocationColorsTest : public engine::testing::EngineFixture {
 protected:
  LocationColorsTest() {
    auto data = std::make_shared<GameConfigData>();
    data->Locations = {LocationConfig{.WaterColor = {0.5f, 0.6f, 0.7f, 1}, .GroundColor = {0.1f, 0.2f, 0.3f, 1}},
                       LocationConfig{.WaterColor = {0.2f, 0.3f, 0.9f, 1}, .GroundColor = {0.6f, 0.4f, 0.2f, 0.5f}}};
    GameConfig::SetData(data);
  }

  std::shared_ptr<Material> AddGround(const char* name = "Ground") {
    auto material = std::make_shared<Material>();
    engine::GameObject& object = scene.CreateObject(name);
    // No mesh is needed, as only the material is looked at.
    object.AddComponent<MeshRenderer>(nullptr, material);
    object.AddComponent<Ground>();
    return material;
  }
  std::shared_ptr<Material> AddWater() {
    engine::GameObject& object = scene.CreateObject("Water");
    std::shared_ptr<Material> material = object.AddComponent<LowPolyWater>().SharedMaterial();
    object.AddComponent<Water>();
    return material;
  }
};

TEST_F(LocationColorsTest, WaterAndGroundTakeTheLocationPlusTheAddedColour) {
  std::shared_ptr<Material> water = AddWater();
  std::shared_ptr<Material> ground = AddGround();
  Frame();  // they read the location when they start
  // The added colour contributes 0.05 to each of red, green and blue and 1 to the alpha; the alpha
  // of 2 shows that the sum is not clamped.
  ExpectColor(water->GetColor("_DeepColor"), {0.55f, 0.65f, 0.75f, 2});
  ExpectColor(water->GetColor("_Color"), {0.35f, 0.45f, 0.55f, 1});
  ExpectColor(ground->GetColor("_Color"), {0.15f, 0.25f, 0.35f, 2});
}

TEST_F(LocationColorsTest, ALocationChangeRecoloursBothAtOnceButNotWhatWasDestroyed) {
  std::shared_ptr<Material> water = AddWater();
  std::shared_ptr<Material> ground = AddGround();
  std::shared_ptr<Material> gone = AddGround("Gone");
  scene.FindRoot("Gone")->Destroy();
  Frame();

  LocationsController::Instance().NextLocation();
  // No frame runs after NextLocation, so the repainting must happen within that call.
  ExpectColor(water->GetColor("_DeepColor"), {0.25f, 0.35f, 0.95f, 2});
  ExpectColor(water->GetColor("_Color"), {0.05f, 0.15f, 0.75f, 1});
  ExpectColor(ground->GetColor("_Color"), {0.65f, 0.45f, 0.25f, 1.5f});
  // Still the first location's {0.1, 0.2, 0.3} plus the added colour: it was painted once, and the
  // change did not reach it.
  ExpectColor(gone->GetColor("_Color"), {0.15f, 0.25f, 0.35f, 2});
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
