/*
 * Checks the order, removal and lifetime rules of multicast callbacks by having handlers write to
 * a list or counter and comparing the result after Invoke. Handlers are either an object with a
 * member function or a lambda.
 */
#include "engine/core/callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// Listeners share one list, so it shows the order of calls across objects.
struct Listener {
  std::vector<std::string>* calls;
  std::string id;
  void OnA() { calls->push_back(id + ".a"); }
  void OnB() { calls->push_back(id + ".b"); }
};

TEST(Multicast, CallsHandlersInOrderAndRemovesTheMostRecentMatch) {
  std::vector<std::string> calls;
  Listener x{&calls, "x"};
  Listener y{&calls, "y"};
  Action action;
  action.Add(&x, &Listener::OnA);
  action.Add(&y, &Listener::OnA);
  action.Add(&x, &Listener::OnA);
  action.Add(&x, &Listener::OnB);
  // Drops the third entry, not the first; otherwise the result would be y.a, x.a, x.b.
  action.Remove(&x, &Listener::OnA);
  action.Remove(&y, &Listener::OnB);  // no such entry: nothing happens
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.a", "y.a", "x.b"}));
}

TEST(Multicast, ChangesDuringAnInvocationTakeEffectForTheNextOne) {
  std::vector<std::string> calls;
  Action action;
  Listener late{&calls, "late"};
  struct SelfRemover {
    Action* action;
    Listener* late;
    std::vector<std::string>* calls;
    void Fire() {
      calls->push_back("remover");
      // The list changes while it is being invoked: the first Invoke records only "remover", the
      // second only "late.a".
      action->Remove(this, &SelfRemover::Fire);
      action->Add(late, &Listener::OnA);
    }
  } remover{&action, &late, &calls};
  action.Add(&remover, &SelfRemover::Fire);
  action.Invoke();
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "late.a"}));
}

TEST(Multicast, SkipsHandlersWhoseObjectTheWorldDeleted) {
  struct Counter : Component {
    int count = 0;
    void Hit() { ++count; }
  };
  World world;
  Node* node = world.CreateNode("n");
  auto* counter = node->AddComponent<Counter>();
  Action action;
  action.Add(counter, &Counter::Hit);
  action.Invoke();
  EXPECT_EQ(counter->count, 1);
  world.Destroy(node);
  // Destroy only marks the node; this tick deletes it and its counter.
  world.Tick(0.1f);
  action.Invoke();  // must not touch freed memory
  SUCCEED();
}

TEST(Multicast, PassesArguments) {
  Multicast<bool> onSwitch;
  std::vector<bool> seen;
  onSwitch.Add([&seen](bool on) { seen.push_back(on); });
  onSwitch.Invoke(true);
  onSwitch.Invoke(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
