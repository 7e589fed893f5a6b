// The order of lifecycle calls, deferred destruction and weak handles.

#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineFixture;
using Journal = std::vector<std::string>;

// Checks which hooks the engine calls, and when, by having components write them down. A Recorder
// appends its tag and the hook's name to a journal held by the fixture; a test builds objects in
// the fixture's scene, advances the engine with Frame and compares the journal with the expected
// sequence. Clearing the journal between steps separates what a call does at once from what waits
// for a frame. Where an object may be gone, tests ask a Handle, since a plain reference must not
// be used after the frame that destroys its target.
class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string tag, bool recordFixed = false)
      : _journal(journal), _tag(std::move(tag)), _recordFixed(recordFixed) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  // Off unless asked for: the number of fixed steps depends on a frame's length, so tests about
  // other hooks keep them out of their expected journals.
  void FixedUpdate() override {
    if (_recordFixed) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }

 private:
  void Note(const char* hook) { _journal.push_back(_tag + "." + hook); }
  // Not owned: the journal has to outlive the recorder, whose OnDestroy still appends to it.
  Journal& _journal;
  std::string _tag;
  bool _recordFixed;
};

class LifecycleTest : public EngineFixture {
 protected:
  // Members of this class are destroyed before those of the base, so leaving the teardown to the
  // base would have OnDisable and OnDestroy append to a journal already gone.
  ~LifecycleTest() override { owned.reset(); }  // its components write to the journal to the end
  Journal journal;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  GameObject& object = scene.CreateObject("A");
  object.AddComponent<Recorder>(journal, "a", true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

  journal.clear();
  Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  journal.clear();
  engine.SetApplicationPaused(true);
  engine.SetApplicationFocused(false);
  // Switching the object off and on calls its hooks inside SetActive and repeats neither Awake nor
  // Start, while Destroy adds nothing to the journal until the next frame.
  object.SetActive(false);
  object.SetActive(true);
  object.Destroy();
  EXPECT_EQ(journal, (Journal{"a.Pause", "a.Blur", "a.OnDisable", "a.OnEnable"}));

  journal.clear();
  Frame(0.01f);  // no fixed step yet: 0.01 s accumulated
  EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  scene.CreateObject("A").AddComponent<Recorder>(journal, "a", true);
  auto fixedSteps = [this] { return std::count(journal.begin(), journal.end(), "a.FixedUpdate"); };
  Frame(0.05f);
  EXPECT_EQ(fixedSteps(), 2);  // 0.04 of 0.05 s, 0.01 carried
  // The 0.01 s carried over and this 0.01 s make up the third step of 0.02 s.
  Frame(0.01f);
  EXPECT_EQ(fixedSteps(), 3);
  // At scale 0 the next 0.5 s, room for 25 steps, adds nothing to the accumulated time.
  engine.GetTime().SetTimeScale(0);
  Frame(0.5f);
  EXPECT_EQ(fixedSteps(), 3);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.SetActive(false);
  // The child's own flag stays on; the inactive parent alone holds back Awake, even through a
  // whole frame, until activating the parent runs the child's hooks.
  GameObject& child = parent.CreateChild("Child");
  Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_FALSE(recorder.IsActiveAndEnabled());
  Frame();
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotUpdated) {
  GameObject& object = scene.CreateObject("A");
  // Inactive first, because AddComponent on an active object runs Awake and OnEnable before
  // SetEnabled(false) could be called.
  object.SetActive(false);
  Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
  recorder.SetEnabled(false);
  object.SetActive(true);
  Frame();
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  recorder.SetEnabled(true);
  Frame();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Journal* journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      // Without this guard the second frame would spawn another B, whose Awake and OnEnable would
      // land among the hooks of the first.
      spawned = true;
      Owner().GetScene().CreateObject("B").AddComponent<Recorder>(*journal, "b");
    }
  };
  // Set once AddComponent has returned, which is early enough because the pointer is first read in
  // Update.
  scene.CreateObject("A").AddComponent<Spawner>().journal = &journal;
  Frame();
  EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (Journal{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesTurnNull) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = parent.CreateChild("Child");
  parent.AddComponent<Recorder>(journal, "p");
  Recorder& childRecorder = child.AddComponent<Recorder>(journal, "c");
  Handle<GameObject> parentHandle(&parent);
  Handle<Recorder> childHandle(&childRecorder);
  // Gets Start out of the way, so that the journal compared below holds just the frame of the
  // destruction.
  Frame();

  journal.clear();
  parent.Destroy();
  EXPECT_TRUE(parentHandle);  // still there until the frame ends
  EXPECT_TRUE(parent.IsDestroyRequested());
  Frame();
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(scene.RootCount(), 0u);
  // Still updated in the frame of the request; then disabled top-down and destroyed children first.
  EXPECT_EQ(journal, (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                              "c.OnDestroy", "p.OnDestroy"}));
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
  GameObject& object = scene.CreateObject("Flash");
  Handle<GameObject> handle(&object);
  object.Destroy(0.2f);
  for (int i = 0; i < 11; ++i) Frame(0.0175f);  // 0.1925 s
  EXPECT_TRUE(handle);
  // Twelve frames make 0.21 s, past the delay of 0.2 s.
  Frame(0.0175f);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject& object = scene.CreateObject("A");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
  Handle<Recorder> handle(&recorder);
  // Requested before the first frame, so the component goes from OnEnable to OnDisable with no
  // Start or Update between.
  recorder.Destroy();
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);  // hidden from lookups at once
  Frame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(object.ComponentCount(), 0u);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionIsReportedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  scene.CreateObject("Bad").AddComponent<Thrower>();
  scene.CreateObject("Good").AddComponent<Recorder>(journal, "g");
  // The exception must cost Good neither its Update nor its LateUpdate in this same frame.
  Frame();
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0], "boom");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "g.Update"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "g.LateUpdate"), journal.end());
}

TEST_F(LifecycleTest, TemplatesWakeAfterTheWholeTreeIsBuilt) {
  struct Needy : Component {
    bool sawSibling = false;
    int configured = 0;
    // Tells three outcomes apart: -1 if Awake did not run, 0 if it ran inside AddComponent, before
    // the field was assigned, and 7 if it waited for the builder to finish.
    int seenInAwake = -1;
    void Awake() override {
      sawSibling = Owner().Find("Child") != nullptr;
      seenInAwake = configured;
    }
  };
  // The field is set after AddComponent and the child is made last, so Awake can see both if it is
  // held back until the builder returns.
  engine.GetTemplates().Register("Thing", [](GameObject& root) {
    root.AddComponent<Needy>().configured = 7;
    root.CreateChild("Child");
  });
  GameObject* instance = engine.GetTemplates().Instantiate("Thing");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->TemplateName(), "Thing");
  EXPECT_EQ(&instance->GetScene(), &scene);
  auto* needy = instance->GetComponent<Needy>();
  EXPECT_TRUE(needy->sawSibling);
  EXPECT_EQ(needy->seenInAwake, 7);

  EXPECT_EQ(engine.GetTemplates().Instantiate("Missing"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace engine
