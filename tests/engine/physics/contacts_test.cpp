#include <gtest/gtest.h>

#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

using ContactsTest = PhysicsFixture;

TEST_F(ContactsTest, ATouchGivesOneBeginToBothSidesUntilTheyPart) {
  Node* ground = Ground();
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 2.0f, 0.0f));
  Listen(ground, "ground");
  Listen(&ball->GetNode(), "ball");
  Steps(150);  // falls, bounces to rest, lies still
  EXPECT_EQ(events, (std::vector<std::string>{"ground hit Ball", "ball hit Ground"}));

  ball->GetNode().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
  ball->SetVelocity(Vec3(0.0f));
  Steps(150);
  EXPECT_EQ(CountEvents("ground hit Ball"), 2);
  EXPECT_EQ(CountEvents("ball hit Ground"), 2);
}

// Records where the ball is when the contact arrives.
class PositionAtContact : public Component {
 public:
  explicit PositionAtContact(Node* watched) : watched_(watched) {}
  void OnCollisionEnter(const Collision& collision) override {
    heightAtContact = watched_->Position().y;
    other = collision;
  }
  float heightAtContact = 0.0f;
  Collision other;

 private:
  Node* watched_;
};

TEST_F(ContactsTest, ContactArrivesAfterTheStepWithPointsNormalsAndVelocity) {
  Ground();
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 1.2f, 0.0f));
  auto* probe = ball->GetNode().AddComponent<PositionAtContact>(&ball->GetNode());
  float heightAfterStep = 0.0f;
  for (int i = 0; i < 100 && !probe->other.collider; ++i) {
    Steps(1);
    heightAfterStep = ball->GetNode().Position().y;
  }
  ASSERT_TRUE(probe->other.collider);
  EXPECT_EQ(probe->heightAtContact, heightAfterStep);  // written back before delivery
  EXPECT_EQ(probe->other.node->Name(), "Ground");
  EXPECT_FALSE(probe->other.rigidbody);
  ASSERT_FALSE(probe->other.contacts.empty());
  EXPECT_NEAR(probe->other.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(probe->other.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_GT(probe->other.relativeVelocity.y, 1.0f);  // the ground comes up at the falling ball
}

TEST_F(ContactsTest, ColliderOnChildOfBodyTellsBothNodesOnceAndNamesTheBodyNode) {
  Node* ground = Ground();
  Node* bodyNode = MakeNode("Body", Vec3(0.0f, 2.0f, 0.0f));
  bodyNode->AddComponent<Rigidbody>();
  Node* part = MakeNode("Part", Vec3(0.0f, 2.0f, 0.0f), bodyNode);
  AddSphere(part, 0.5f);
  Listen(ground, "ground");
  Listen(bodyNode, "body");
  Listen(part, "part");
  Steps(100);
  EXPECT_EQ(events, (std::vector<std::string>{"ground hit Body", "part hit Ground", "body hit Ground"}));
}

TEST_F(ContactsTest, TriggerReportsEnterAndExitToBothSidesWithoutPushing) {
  Node* zone = MakeNode("Zone", Vec3(0.0f, 0.0f, 0.0f));
  AddBox(zone, Vec3(2.0f))->isTrigger = true;
  Listen(zone, "zone");
  Node* mover = MakeNode("Mover", Vec3(-3.0f, 0.0f, 0.0f));
  AddSphere(mover, 0.25f);
  mover->AddComponent<Rigidbody>()->isKinematic = true;
  Listen(mover, "mover");
  for (int i = 0; i < 60; ++i) {
    mover->SetPosition(mover->Position() + Vec3(0.1f, 0.0f, 0.0f));
    Steps(1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"zone enter Mover", "mover enter Zone", "zone exit Mover",
                                              "mover exit Zone"}));

  // A falling body drops straight through a trigger.
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
  Steps(60);
  EXPECT_LT(ball->GetNode().Position().y, -3.0f);
  EXPECT_EQ(CountEvents("zone enter Ball"), 1);
  EXPECT_EQ(CountEvents("zone exit Ball"), 1);
}

// A sensor (a trigger on a child of a body) carried by a kinematic body
// passes through a static wall unreported but meets a static zone; carried
// by a dynamic body it meets the wall, until its body turns kinematic.
TEST_F(ContactsTest, TriggerCarriedByAKinematicBodyMeetsNoStaticCollider) {
  Node* wall = MakeNode("Wall", Vec3(0.0f));
  AddBox(wall, Vec3(1.0f, 4.0f, 4.0f));
  Listen(wall, "wall");
  Node* zone = MakeNode("Zone", Vec3(0.0f, 0.0f, 6.0f));
  AddBox(zone, Vec3(4.0f, 4.0f, 1.0f))->isTrigger = true;
  Listen(zone, "zone");
  Node* carrier = MakeNode("Carrier", Vec3(-3.0f, 0.0f, 0.0f));
  auto* body = carrier->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  Node* sensor = MakeNode("Sensor", carrier->Position(), carrier);
  AddSphere(sensor, 0.25f)->isTrigger = true;
  Listen(sensor, "sensor");
  for (int i = 0; i < 60; ++i) {
    carrier->SetPosition(carrier->Position() + Vec3(0.1f, 0.0f, 0.0f));
    Steps(1);
  }
  EXPECT_TRUE(events.empty());

  carrier->SetPosition(Vec3(0.0f, 0.0f, 4.0f));
  for (int i = 0; i < 40; ++i) {
    carrier->SetPosition(carrier->Position() + Vec3(0.0f, 0.0f, 0.1f));
    Steps(1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"zone enter Sensor", "sensor enter Zone", "zone exit Sensor",
                                              "sensor exit Zone"}));

  events.clear();
  carrier->SetPosition(Vec3(0.0f));
  body->isKinematic = false;
  Steps(2);
  EXPECT_EQ(events, (std::vector<std::string>{"wall enter Sensor", "sensor enter Wall"}));
  body->isKinematic = true;
  Steps(2);
  EXPECT_EQ(CountEvents("wall exit Sensor"), 1);
  EXPECT_EQ(CountEvents("sensor exit Wall"), 1);
}

// Held in place, a dynamic body meets what a kinematic body meets: not the
// ground it sinks into nor another held body, but a free dynamic body;
// let go, it meets them all again.
TEST_F(ContactsTest, BodyHeldInPlaceMeetsOnlyFreeDynamicBodies) {
  Listen(Ground(), "ground");
  const auto ballAt = [&](const std::string& name, const Vec3& at, bool held) {
    Rigidbody* ball = Ball(name, at);
    ball->useGravity = false;
    ball->heldInPlace = held;
    return ball;
  };
  Rigidbody* held = ballAt("Held", Vec3(0.0f, 0.3f, 0.0f), true);
  ballAt("Other", Vec3(0.8f, 0.3f, 0.0f), true);
  Listen(&held->GetNode(), "held");
  Steps(5);
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(held->GetNode().Position().y, 0.3f, 1e-4f);

  ballAt("Loose", Vec3(-0.8f, 0.3f, 0.0f), false);
  Steps(2);
  EXPECT_EQ(CountEvents("held hit Loose"), 1);

  held->heldInPlace = false;
  Steps(2);
  EXPECT_EQ(CountEvents("held hit Ground"), 1);
  EXPECT_EQ(CountEvents("held hit Other"), 1);
}

TEST_F(ContactsTest, DisabledColliderIsOutOfTheWorldUntilEnabledAgain) {
  Node* ground = Ground();
  auto* groundBox = ground->GetComponent<BoxCollider>();
  groundBox->SetEnabled(false);
  Listen(ground, "ground");
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f, 5.0f, 0.0f), -kUp, 10.0f));
  EXPECT_TRUE(physics.OverlapSphere(Vec3(0.0f), 1.0f).empty());
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
  Steps(50);
  EXPECT_LT(ball->GetNode().Position().y, -1.0f);
  EXPECT_TRUE(events.empty());

  groundBox->SetEnabled(true);
  const auto hit = physics.Raycast(Vec3(0.0f, 5.0f, 0.0f), -kUp, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), groundBox);
}

// Destroys its own node and switches off the collider it touched.
class Wrecker : public Component {
 public:
  explicit Wrecker(int* calls) : calls_(calls) {}
  void OnCollisionEnter(const Collision& collision) override {
    collision.collider->SetEnabled(false);
    GetWorld().Destroy(&GetNode());
    ++*calls_;
  }

 private:
  int* calls_;
};

TEST_F(ContactsTest, HandlerMayDestroyAndDisableWhatItTouches) {
  Node* ground = Ground();
  Listen(ground, "ground");
  Rigidbody* first = Ball("First", Vec3(-2.0f, 0.6f, 0.0f));
  Rigidbody* second = Ball("Second", Vec3(2.0f, 0.6f, 0.0f));
  int calls = 0;
  first->GetNode().AddComponent<Wrecker>(&calls);
  Ref<Node> firstNode = &first->GetNode();
  Steps(15);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(firstNode);
  EXPECT_EQ(CountEvents("ground hit First"), 1);
  // The ground's collider is off now: the other ball falls through.
  Steps(50);
  EXPECT_LT(second->GetNode().Position().y, -1.0f);
}

}  // namespace
}  // namespace engine::testing_physics
