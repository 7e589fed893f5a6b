// Finding components through the per-type index, and the hook lists that hold only the components
// whose class overrides the hook.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineFixture;
using Names = std::vector<std::string>;

// An interface that is not a component: finding it needs a cross cast.
class Tagged {
 public:
  // A virtual member makes the class polymorphic, which the dynamic_cast from Tagged to Component
  // in OwnerNames needs in order to compile.
  virtual ~Tagged() = default;
};
class Plain : public Component {};
class Base : public Component, public Tagged {
 public:
  void Update() override {}
};
class Derived : public Base {};
class Other : public Component, public Tagged {};

// Goes from T to Component with a dynamic_cast because T may be Tagged, which is unrelated to
// Component; the cast then crosses over through the complete object. The result is used without a
// null check, so whatever is passed in must really be a component.
template <class T>
Names OwnerNames(const std::vector<T*>& found) {
  Names names;
  for (T* component : found) names.push_back(dynamic_cast<Component*>(component)->Owner().Name());
  return names;
}

class ComponentIndexTest : public EngineFixture {
 protected:
  // Each object is named after its one component; `hidden` sits under an inactive parent, `pending`
  // is destroyed but not yet freed and `freed` is gone.
  void BuildScene() {
    scene.CreateObject("base").AddComponent<Base>();
    GameObject& inactive = scene.CreateObject("inactive");
    inactive.SetActive(false);
    inactive.CreateChild("hidden").AddComponent<Derived>();
    scene.CreateObject("other").AddComponent<Other>();
    scene.CreateObject("plain").AddComponent<Plain>();
    // Here the whole object is destroyed, and the Frame below frees it. `pending` has to come
    // after that Frame, or it would be freed as well and no query would meet a component that is
    // destroyed but still in memory.
    scene.CreateObject("freed").AddComponent<Derived>().Owner().Destroy();
    Frame();
    scene.CreateObject("pending").AddComponent<Derived>().Destroy();
  }

  // Asks one question in three ways, as a list, as a walk and as a first match, and expects the
  // same components in the same order from each. The owner names stand for the components, so an
  // object with two matches would show up twice.
  template <class T>
  void ExpectFound(bool includeInactive, const Names& expected) {
    SCOPED_TRACE(includeInactive ? "including inactive" : "active only");
    EXPECT_EQ(OwnerNames(engine.FindObjectsOfType<T>(includeInactive)), expected);
    std::vector<T*> visited;
    engine.ForEachObjectOfType<T>([&visited](T& match) { visited.push_back(&match); }, includeInactive);
    EXPECT_EQ(OwnerNames(visited), expected);
    T* first = engine.FindObjectOfType<T>(includeInactive);
    // Turns the single result into a list of one name, or an empty list for null, so that finding
    // nothing is compared the same way as finding something.
    EXPECT_EQ(first ? OwnerNames(std::vector<T*>{first}) : Names{}, expected.empty() ? Names{} : Names{expected[0]});
  }

  // Twice: once answered by the walk that makes each query, then with a newcomer that the kept
  // lists take in as it is added.
  void ExpectEveryQuery(bool withNewcomer) {
    // The newcomer is created last, so in creation order its name belongs at the end. It is a
    // Derived, which makes it match Base, Derived, Tagged and Component; the queries for Other and
    // Plain below therefore keep their fixed lists.
    auto with = [withNewcomer](Names names) {
      if (withNewcomer) names.push_back("newcomer");
      return names;
    };
    ExpectFound<Base>(false, with({"base"}));
    // `hidden` is a Derived and so also a Base, but its parent is inactive: it shows up only when
    // inactive ones are included. `pending` and `freed` are expected in neither form.
    ExpectFound<Base>(true, with({"base", "hidden"}));
    ExpectFound<Derived>(true, with({"hidden"}));
    ExpectFound<Tagged>(false, with({"base", "other"}));
    ExpectFound<Other>(false, {"other"});
    ExpectFound<Component>(false, with({"base", "other", "plain"}));
    ExpectFound<Plain>(true, {"plain"});
  }
};

TEST_F(ComponentIndexTest, FindsWhatAWalkInCreationOrderWould) {
  BuildScene();
  ExpectEveryQuery(false);
  // By now each query has been asked once. The newcomer must reach the answers already kept for
  // them, including those asked for by base class or by interface.
  scene.CreateObject("newcomer").AddComponent<Derived>();
  ExpectEveryQuery(true);
  Frame();  // frees `pending` and closes the gaps
  ExpectEveryQuery(true);
}

TEST_F(ComponentIndexTest, GetComponentTakesBasesAndInterfacesInOrder) {
  GameObject& object = scene.CreateObject("multi");
  object.AddComponent<Plain>();
  Derived& derived = object.AddComponent<Derived>();
  Other& other = object.AddComponent<Other>();
  Base& base = object.AddComponent<Base>();

  // The object also carries an exact Base, but Derived was added before it and is a Base too: the
  // order of adding decides, not the closeness of the type.
  EXPECT_EQ(object.GetComponent<Base>(), &derived);
  EXPECT_EQ(object.GetComponent<Other>(), &other);
  EXPECT_EQ(object.GetComponents<Tagged>(), (std::vector<Tagged*>{&derived, &other, &base}));
  EXPECT_EQ(object.GetComponents<Base>(), (std::vector<Base*>{&derived, &base}));
  EXPECT_EQ(scene.CreateObject("empty").GetComponent<Base>(), nullptr);

  // A destroyed component is passed over straight away, so the lookup moves on to the next match
  // before any Frame has freed it.
  derived.Destroy();
  EXPECT_EQ(object.GetComponent<Base>(), &base);
  Frame();
  EXPECT_EQ(object.GetComponents<Tagged>(), (std::vector<Tagged*>{&other, &base}));
}

TEST_F(ComponentIndexTest, ChangesDuringAPassShowAtOnce) {
  // During Update the first one destroys the second and adds a third: finding sees both changes
  // at once, and a walk passes over the destroyed one and does not visit the newcomer.
  class Changer : public Base {
   public:
    void Update() override {
      // All three objects run this same Update, so the name check keeps the changes to a single
      // call. Without it `third` and later frames would destroy and add more.
      if (Owner().Name() != "first") return;
      // Index 1 is `second`, since the list comes in creation order.
      GetEngine().FindObjectsOfType<Changer>()[1]->Destroy();
      Owner().GetScene().CreateObject("added").AddComponent<Changer>();
      found = OwnerNames(GetEngine().FindObjectsOfType<Changer>());
    }
    Names found;
  };
  Changer& first = scene.CreateObject("first").AddComponent<Changer>();
  scene.CreateObject("second").AddComponent<Changer>();
  scene.CreateObject("third").AddComponent<Changer>();
  Frame();
  EXPECT_EQ(first.found, (Names{"first", "third", "added"}));

  Names visited;
  engine.ForEachObjectOfType<Changer>([&](Changer& changer) {
    visited.push_back(changer.Owner().Name());
    if (changer.Owner().Name() == "first") {
      // The Frame above left `first`, `third` and `added`, so index 1 is now `third`. It is
      // switched off before the walk gets to it and is passed over, while `late`, created in
      // mid-walk, has to wait for a later walk.
      engine.FindObjectsOfType<Changer>()[1]->Owner().SetActive(false);
      scene.CreateObject("late").AddComponent<Changer>();
    }
  });
  EXPECT_EQ(visited, (Names{"first", "added"}));

  // A visit that returns false ends the walk there.
  visited.clear();
  // The active ones are now `first`, `added` and `late`. Returning false at `added` is what keeps
  // `late` out of the result; the visitors above return nothing and so run to the end.
  engine.ForEachObjectOfType<Changer>([&](Changer& changer) {
    visited.push_back(changer.Owner().Name());
    return changer.Owner().Name() != "added";
  });
  EXPECT_EQ(visited, (Names{"first", "added"}));
}

// Writes entries such as "b.FixedUpdate" into a journal it only refers to, so the journal must
// outlive the component. Sharing one journal between components puts their calls into a single
// sequence.
class Journaling : public Component {
 public:
  explicit Journaling(Names& journal) : journal(journal) {}
  void Note(const char* hook) { journal.push_back(Owner().Name() + "." + hook); }
  Names& journal;
};
class Updates : public Journaling {
 public:
  using Journaling::Journaling;
  void Update() override { Note("Update"); }
};
// Declares no Update of its own, yet must count as overriding it, because the one it inherits from
// Updates has to be called.
class InheritsUpdate : public Updates {
 public:
  using Updates::Updates;
};
class Quiet : public Journaling {
 public:
  using Journaling::Journaling;
};
class LateAndFixed : public Journaling {
 public:
  using Journaling::Journaling;
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
};
// The override is private, so it cannot be named from outside the class, but it still has to be
// noticed and called like a public one.
class PrivateUpdate : public Journaling {
 public:
  using Journaling::Journaling;

 private:
  void Update() override { Note("Update"); }
};

TEST(ComponentTypeTest, KnowsWhichHooksAClassOverrides) {
  struct Row {
    const char* name;
    ComponentType type;
    bool updates, lateUpdates, fixedUpdates;
  };
  const Row rows[] = {
      {"none", ComponentType::Of<Quiet>(), false, false, false},
      {"own", ComponentType::Of<Updates>(), true, false, false},
      {"inherited", ComponentType::Of<InheritsUpdate>(), true, false, false},
      {"two", ComponentType::Of<LateAndFixed>(), false, true, true},
      {"private", ComponentType::Of<PrivateUpdate>(), true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.type.updates, row.updates);
    EXPECT_EQ(row.type.lateUpdates, row.lateUpdates);
    EXPECT_EQ(row.type.fixedUpdates, row.fixedUpdates);
  }
  // Both classes have the same hook flags, but the key must still tell them apart: it goes with
  // the class, not with the set of hooks.
  EXPECT_NE(ComponentType::Of<Updates>().key, ComponentType::Of<InheritsUpdate>().key);
}

TEST(ComponentIndexListsTest, ListsKeepCreationOrderAndLeaveGapsUntilCompacted) {
  Names journal;
  ComponentIndex index;
  const ComponentIndex::QueryId updaters = index.QueryFor<Updates>();  // made before its components
  std::vector<std::unique_ptr<Component>> owned;
  // T is deduced from the pointer that `new` yields, so the index gets the type of the concrete
  // class. Passing a Component pointer instead would describe the base class and lose its
  // overrides. `owned` keeps the object alive while the index refers to it.
  auto add = [&]<class T>(T* component) {
    owned.emplace_back(component);
    index.Add(*component, ComponentType::Of<T>());
    return component;
  };
  Component* quiet = add(new Quiet(journal));
  Component* updates = add(new Updates(journal));
  Component* lateAndFixed = add(new LateAndFixed(journal));
  Component* privateUpdate = add(new PrivateUpdate(journal));
  Component* inherits = add(new InheritsUpdate(journal));
  const ComponentIndex::QueryId journaling = index.QueryFor<Journaling>();  // made after them
  // Only the index entry goes; the component itself stays in `owned`. Its place in each list
  // becomes null, so the positions of the later entries do not shift.
  index.Remove(*updates);
  using List = std::vector<Component*>;
  auto listed = [](const CreationList& list) {
    List components;
    for (std::size_t i = 0; i < list.Size(); ++i) components.push_back(list.At(i));
    return components;
  };
  EXPECT_EQ(listed(index.Overriding(FrameHook::UPDATE)), (List{nullptr, privateUpdate, inherits}));
  // PrivateUpdate overrides the same hook but does not derive from Updates, so it is in the hook
  // list above and not in this one. InheritsUpdate is in both.
  EXPECT_EQ(listed(index.Matching(updaters)), (List{nullptr, inherits}));
  EXPECT_EQ(listed(index.Matching(journaling)), (List{quiet, nullptr, lateAndFixed, privateUpdate, inherits}));
  // Closes the gaps and keeps the order: the update list goes from three places, the first of them
  // null, to two.
  index.Compact();
  EXPECT_EQ(listed(index.Overriding(FrameHook::UPDATE)), (List{privateUpdate, inherits}));
  EXPECT_EQ(listed(index.Overriding(FrameHook::LATE_UPDATE)), (List{lateAndFixed}));
  EXPECT_EQ(listed(index.Overriding(FrameHook::FIXED_UPDATE)), (List{lateAndFixed}));
  EXPECT_EQ(listed(index.Matching(journaling)), (List{quiet, lateAndFixed, privateUpdate, inherits}));
}

class HookPassTest : public EngineFixture {
 protected:
  // The components refer to `journal`, a member of this class, which is destroyed before the base
  // destructor runs. Ending the engine here, while the journal still exists, keeps its components
  // from outliving what they refer to.
  ~HookPassTest() override { owned.reset(); }
  Names journal;
};

TEST_F(HookPassTest, EachPassCallsItsOverridersInCreationOrder) {
  scene.CreateObject("a").AddComponent<Updates>(journal);
  scene.CreateObject("quiet").AddComponent<Quiet>(journal);
  scene.CreateObject("b").AddComponent<LateAndFixed>(journal);
  scene.CreateObject("c").AddComponent<PrivateUpdate>(journal);
  scene.CreateObject("d").AddComponent<InheritsUpdate>(journal);
  // 0.02 seconds is enough for exactly one fixed step; the default frame of 1/60 second is shorter
  // and would leave "b.FixedUpdate" out. The passes run one after another, fixed, normal, then
  // late, each in creation order.
  Frame(0.02f);
  EXPECT_EQ(journal, (Names{"b.FixedUpdate", "a.Update", "c.Update", "d.Update", "b.LateUpdate"}));
}

}  // namespace
}  // namespace engine
