/*
 * Checks how GameManager raises its start, pass and fail events and keeps the isEnd flag, and how
 * the shared instance is registered. The fixture hooks an EventLog to the three actions; each
 * handler notes the flag as it stands during the call, so one list shows both the order of events
 * and the moment the flag changed. The last test works on a world of its own and follows
 * Instance() as managers come and go.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace game {
namespace {

struct EventLog {
  GameManager* manager = nullptr;
  std::vector<std::string> seen;
  void OnStart() { seen.push_back(manager->isEnd ? "start:ended" : "start:playing"); }
  void OnPass() { seen.push_back(manager->isEnd ? "pass:ended" : "pass:playing"); }
  void OnFail() { seen.push_back(manager->isEnd ? "fail:ended" : "fail:playing"); }
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = world.CreateNode("GameManager")->AddComponent<GameManager>();
    log.manager = manager;
    manager->startAction.Add(&log, &EventLog::OnStart);
    manager->passAction.Add(&log, &EventLog::OnPass);
    manager->failAction.Add(&log, &EventLog::OnFail);
  }
  engine::World world;
  GameManager* manager = nullptr;
  EventLog log;
};

TEST_F(GameManagerTest, EndIsSetBeforeTheFirstHandlerRuns) {
  manager->GameStart();
  manager->GamePass();
  manager->GameStart();
  manager->GameFail();
  EXPECT_EQ(log.seen, (std::vector<std::string>{"start:playing", "pass:ended", "start:playing", "fail:ended"}));
}

// The pass sets isEnd, so the first fail is dropped. GameStart clears the flag, the next fail gets
// through and sets it again, and the last one is dropped: five calls leave three entries.
TEST_F(GameManagerTest, FailAfterTheLevelEndedIsDropped) {
  manager->GamePass();
  manager->GameFail();
  manager->GameStart();
  manager->GameFail();
  manager->GameFail();
  EXPECT_EQ(log.seen, (std::vector<std::string>{"pass:ended", "start:playing", "fail:ended"}));
}

TEST_F(GameManagerTest, RaisingWithNoHandlersOnlyChangesTheFlag) {
  GameManager bare;
  bare.GameFail();
  EXPECT_TRUE(bare.isEnd);
  bare.GameStart();
  EXPECT_FALSE(bare.isEnd);
}

TEST(BaseManager, FirstCreatedWinsAndADestroyedOneIsReplaced) {
  engine::World world;
  auto* first = world.CreateNode("a")->AddComponent<GameManager>();
  auto* second = world.CreateNode("b")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), first);
  world.Destroy(&first->GetNode());
  // Lets the destruction finish before Instance() is read.
  world.Tick(0.1f);
  // The second was created while the first held the place, and nothing registers it afterwards. A
  // manager created once the place is empty takes it.
  EXPECT_EQ(GameManager::Instance(), nullptr);  // the second stays unregistered
  auto* third = world.CreateNode("c")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), third);
  EXPECT_NE(second, nullptr);
}

}  // namespace
}  // namespace game
