// Callback identity, event raising while subscribers change, and connections.

#include <functional>
#include <optional>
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

TEST(EventRaiseTest, LeavingTakesTheLiveSubscriberNotAGoneOneAtItsAddress) {
  struct Hearer : Object {
    int heard = 0;
    void Hear() { ++heard; }
  };
  // One slot, so the newcomer is made exactly where the gone subscriber was.
  std::optional<Hearer> slot;
  Event<> event;
  slot.emplace();
  const Action gone = Action::Bind(&*slot, &Hearer::Hear);
  event.Subscribe(gone);  // never left: it goes with its object
  slot.reset();
  slot.emplace();
  const Action newcomer = Action::Bind(&*slot, &Hearer::Hear);
  EXPECT_FALSE(gone == newcomer);
  event.Subscribe(newcomer);
  event.Unsubscribe(newcomer);
  event.Raise();
  EXPECT_EQ(slot->heard, 0);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(ConnectionTest, EachConnectionEndsItsOwnSubscriptionOnly) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  Event<int> event;
  const auto hearA = Callback<void(int)>::Bind(&a, &Listener::Hear);
  Connection first = event.Subscribe(hearA);
  Connection later;
  {
    // The same callback twice: the scoped one takes away only the second, though both compare equal.
    ScopedConnection second = event.Subscribe(hearA);
    ScopedConnection kept = event.Subscribe(Callback<void(int)>::Bind(&b, &Listener::Hear));
    later = kept.Release();
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "b1"}));
  }
  log.clear();
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"})) << "a released connection stays";

  // Disconnected during a raise, a later subscriber is not called in that raise.
  log.clear();
  Connection last;
  event.Subscribe([&last](int) { last.Disconnect(); });
  last = event.Subscribe([&log](int value) { log.push_back("last" + std::to_string(value)); });
  event.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3"}));
  EXPECT_FALSE(last.Connected());
  EXPECT_TRUE(later.Connected());

  first.Disconnect();
  first.Disconnect();  // twice is harmless
  EXPECT_FALSE(first.Connected());
  EXPECT_FALSE(Connection().Connected());
  EXPECT_FALSE(event.Subscribe(nullptr).Connected()) << "an empty callback is not subscribed";
}

TEST(ConnectionTest, OutlivesItsEvent) {
  int heard = 0;
  Connection plain;
  ScopedConnection scoped;
  {
    Event<> event;
    plain = event.Subscribe([&heard] { ++heard; });
    scoped = event.Subscribe([&heard] { ++heard; });
    event.Raise();
    EXPECT_TRUE(plain.Connected());
  }
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(plain.Connected());
  EXPECT_FALSE(scoped.Connected());
  plain.Disconnect();
  scoped.Disconnect();  // and again from its destructor: the sanitizer run catches a stray access
}

TEST_F(EventTest, SubscriberWhoseComponentIsGoneIsDropped) {
  struct Counter : Component {
    int heard = 0;
    void Hear() { ++heard; }
  };
  Counter& counter = scene.CreateObject("C").AddComponent<Counter>();
  Event<> event;
  Connection connection = event.Subscribe(Action::Bind(&counter, &Counter::Hear));
  EXPECT_FALSE(Action::Bind(&counter, &Counter::Hear).Expired());
  EXPECT_FALSE(Action([] {}).Expired()) << "a plain function has no target to lose";
  event.Raise();
  EXPECT_EQ(counter.heard, 1);
  counter.Owner().Destroy();
  Frame();
  EXPECT_FALSE(event.HasSubscribers());
  EXPECT_FALSE(connection.Connected());
  event.Raise();
  connection.Disconnect();
}

TEST(EventDrainTest, CallsNewcomersInFurtherRoundsAndKeepsNoOne) {
  std::vector<std::string> log;
  Event<> event;
  event.Subscribe([&] {
    log.push_back("first");
    event.Subscribe([&log] { log.push_back("newcomer"); });
  });
  event.Subscribe([&log] { log.push_back("second"); });
  event.Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "newcomer"}));
  EXPECT_FALSE(event.HasSubscribers());

  int rounds = 0;
  std::function<void()> again = [&] {
    ++rounds;
    event.Subscribe(again);
  };
  event.Subscribe(again);
  event.Drain();  // one that always subscribes again is stopped after a bounded number of rounds
  EXPECT_GT(rounds, 1);
  EXPECT_LT(rounds, 100);
}

}  // namespace
}  // namespace engine
