// Callback identity and event raising while subscribers change.

#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"

namespace engine {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void Hear(int value) { log->push_back(name + std::to_string(value)); }
  void Other(int) {}
};

TEST(CallbackTest, IdentityIsTargetAndMethod) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  using C = Callback<void(int)>;
  EXPECT_TRUE(C::Bind(&a, &Listener::Hear) == C::Bind(&a, &Listener::Hear));
  EXPECT_FALSE(C::Bind(&a, &Listener::Hear) == C::Bind(&b, &Listener::Hear));
  EXPECT_FALSE(C::Bind(&a, &Listener::Hear) == C::Bind(&a, &Listener::Other));

  C lambda = [&log](int) { log.push_back("lambda"); };
  C copy = lambda;
  C sameText = [&log](int) { log.push_back("lambda"); };
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == sameText);
  EXPECT_TRUE(C() == C(nullptr));
  C()(1);  // an empty callback does nothing
}

class EventTest : public testing::EngineFixture {};

TEST_F(EventTest, CallbackToDestroyedComponentIsSilent) {
  struct Counter : Component {
    int heard = 0;
    void Hear() { ++heard; }
  };
  Counter& counter = scene.CreateObject("C").AddComponent<Counter>();
  Action action = Action::Bind(&counter, &Counter::Hear);
  action();
  EXPECT_EQ(counter.heard, 1);
  counter.Owner().Destroy();
  Frame();
  action();  // would be a use-after-free without the weak target
}

TEST(EventRaiseTest, SubscribersChangingDuringARaise) {
  std::vector<std::string> log;
  Event<int> event;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  Listener c{&log, "c"};
  using C = Callback<void(int)>;
  const C hearA = C::Bind(&a, &Listener::Hear);
  const C hearB = C::Bind(&b, &Listener::Hear);
  const C hearC = C::Bind(&c, &Listener::Hear);

  // The first subscriber removes the second and adds a third.
  event.Subscribe([&](int) {
    log.push_back("first");
    event.Unsubscribe(hearB);
    event.Subscribe(hearC);
  });
  event.Subscribe(hearB);
  event.Subscribe(hearA);
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "a1"}));  // b removed before its turn, c waits

  log.clear();
  event.Unsubscribe(hearA);
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "c2"}));  // c is now called, and a second c waits
  EXPECT_TRUE(event.HasSubscribers());
  event.Clear();
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventRaiseTest, UnsubscribeRemovesOnlyTheEarliest) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  Event<int> event;
  auto hear = Callback<void(int)>::Bind(&a, &Listener::Hear);
  event.Subscribe(hear);
  event.Subscribe(hear);
  event.Unsubscribe(hear);
  event.Raise(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a5"}));
}

}  // namespace
}  // namespace engine
