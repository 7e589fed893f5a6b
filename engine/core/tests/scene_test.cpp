// Scene loading, unloading, the active scene, surviving objects and component lookups.

#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

// Checks how scenes come and go and how objects are found and moved within them. The fixture
// registers two scenes by path, each with a builder that makes one root carrying a Marker, whose
// id tells the objects apart. Loads and unloads are requests: they return at once and take effect
// in the next Frame, so tests look at the state on both sides of it. The lookup and reparenting
// tests leave loading out and work in the fixture's own scene.
struct Marker : Component {
  int id = 0;
};
struct Other : Component {};

class SceneTest : public testing::EngineFixture {
 protected:
  // The order matters: Main is registered second and therefore has build index 1. Scenes are later
  // asked for by the bare file name, "Main" for "Scenes/Main.scene".
  SceneTest() {
    engine.Scenes().Register("Scenes/Logo.scene", [](Scene& s) { s.CreateObject("LogoRoot").AddComponent<Marker>().id = 1; });
    engine.Scenes().Register("Scenes/Main.scene", [](Scene& s) { s.CreateObject("MainRoot").AddComponent<Marker>().id = 2; });
  }
};

TEST_F(SceneTest, AsyncLoadCompletesOnTheNextFrame) {
  auto operation = engine.Scenes().LoadSceneAsync("Main");
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(operation->Progress(), 0.0f);
  EXPECT_EQ(engine.Scenes().GetSceneByName("Main"), nullptr);
  Frame();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->Progress(), 1.0f);
  Scene* main = engine.Scenes().GetSceneByName("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->BuildIndex(), 1);
  EXPECT_NE(main->FindRoot("MainRoot"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveScene(), &scene);  // additive loads leave the active scene alone
  EXPECT_TRUE(engine.Scenes().SetActiveScene(*main));
  EXPECT_EQ(engine.Scenes().ScenePathByBuildIndex(1), "Scenes/Main.scene");
  EXPECT_EQ(engine.Scenes().ScenePathByBuildIndex(5), "");
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsButNotSurvivors) {
  engine.Scenes().LoadSceneAsync("Main");
  Frame();
  Scene& main = *engine.Scenes().GetSceneByName("Main");
  GameObject& keeper = main.CreateObject("Keeper");
  // Gives the final FindObjectOfType something to find, which shows that searches still reach an
  // object after it left its scene.
  keeper.AddComponent<Other>();
  engine.Scenes().DontDestroyOnLoad(keeper.CreateChild("Deep"));  // moves the whole tree
  Handle<GameObject> mainRoot(main.FindRoot("MainRoot"));
  Handle<GameObject> keeperHandle(&keeper);

  // From the next frame on the main reference is dead, so the survivors are examined through
  // handles.
  engine.Scenes().UnloadSceneAsync("Main");
  Frame();
  EXPECT_EQ(engine.Scenes().GetSceneByName("Main"), nullptr);
  EXPECT_FALSE(mainRoot);
  ASSERT_TRUE(keeperHandle);
  EXPECT_EQ(&keeperHandle->GetScene(), &engine.Scenes().PersistentScene());
  EXPECT_NE(engine.FindObjectOfType<Other>(), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndNeverCompletes) {
  // An unknown name still yields an operation, one that stays unfinished, whereas unloading an
  // unknown scene yields null.
  auto operation = engine.Scenes().LoadSceneAsync("Nowhere");
  Frame();
  EXPECT_FALSE(operation->IsDone());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
  EXPECT_EQ(engine.Scenes().UnloadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, SingleLoadReplacesEveryScene) {
  engine.Scenes().LoadSceneAsync("Logo");
  Frame();
  // Two scenes are open by now, the fixture's own and Logo; a single load closes both, so the
  // fixture's scene reference must not be used below.
  engine.Scenes().LoadSceneAsync("Main", LoadMode::SINGLE);
  Frame();
  ASSERT_EQ(engine.Scenes().SceneCount(), 1u);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
}

TEST_F(SceneTest, FindingComponents) {
  GameObject& root = scene.CreateObject("Root");
  root.AddComponent<Marker>().id = 10;
  GameObject& hidden = root.CreateChild("Hidden");
  hidden.AddComponent<Marker>().id = 11;
  hidden.SetActive(false);
  // Leaf's own flag is on, but under Hidden it counts as inactive, so searches without the true
  // argument miss its component.
  GameObject& leaf = hidden.CreateChild("Leaf");
  leaf.AddComponent<Other>();

  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Other>(true), nullptr);
  // Nearest first: Hidden's marker 11 comes before Root's 10 once inactive objects are admitted.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(true)->id, 11);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>()->id, 10);  // inactive parents are passed over
  EXPECT_EQ(scene.FindComponents<Marker>(true).size(), 2u);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
  // Find takes a path that starts below the object it is called on, while Path begins with the
  // root's own name.
  EXPECT_EQ(root.Find("Hidden/Leaf"), &leaf);
  EXPECT_EQ(root.Find("Hidden/Nope"), nullptr);
  EXPECT_EQ(leaf.Path(), "Root/Hidden/Leaf");
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementAndRefusesCycles) {
  GameObject& a = scene.CreateObject("A");
  a.GetTransform().SetLocalPosition({10, 0, 0});
  a.GetTransform().SetLocalScale(2);
  GameObject& b = scene.CreateObject("B");
  b.GetTransform().SetLocalPosition({12, 2, 0});
  // To stay at (12, 2, 0) under a parent at (10, 0, 0) with scale 2, the local position becomes
  // (2, 2, 0) / 2 = (1, 1, 0).
  b.SetParent(&a);
  EXPECT_EQ(b.GetTransform().LocalPosition(), (Vector3{1, 1, 0}));
  EXPECT_EQ(b.GetTransform().Position(), (Vector3{12, 2, 0}));
  EXPECT_EQ(scene.RootCount(), 1u);

  // Would close a loop, as b is already a child of a; the call logs an error and leaves a as a
  // root.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(errors.size(), 1u);

  a.SetActive(false);
  EXPECT_FALSE(b.ActiveInHierarchy());
  // Its own flag was never switched off, so leaving the inactive parent is enough to make b active
  // again.
  b.SetParent(nullptr);
  EXPECT_TRUE(b.ActiveInHierarchy());
}

}  // namespace
}  // namespace engine
