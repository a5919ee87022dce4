/*
 * Steps hanging and falling ropes against box colliders and checks the contacts that the solver
 * reports, along with the push that keeps particles outside. A contact holds a particle index and
 * a collider index; ParticleActor leads from the first to a rope, the registry from the second to
 * its collider. The fixture's events list gathers one entry per step that had contacts. Collider
 * indices hold only while the collider is enabled, so tests save them before disabling it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/engine/rope/rope_fixture.h"

namespace engine::testing_rope {
namespace {

constexpr float kLength = 3.0f;  // world units of each rope
const Vec3 kCutterSize{0.4f, 0.4f, 1.0f};

class RopeCollisions : public RopeFixture {
 protected:
  // Two ropes hanging side by side: left at x = 0, right at x = 2.
  void HangTwoRopes() {
    left = HangRope("Left", Vec3(0.0f, 5.0f, 0.0f), kLength);
    right = HangRope("Right", Vec3(2.0f, 5.0f, 0.0f), kLength);
  }
  // Contacts carry solver-wide particle indices, so the owner is looked up through the solver.
  bool OwnedBy(const RopeContact& contact, const Rope* rope) const {
    return solver->ParticleActor(contact.particle) == rope;
  }
  // One collider usually touches several particles; the set keeps each index once.
  std::set<int> CollidersOf(const CollisionEvent& event) const {
    std::set<int> colliders;
    for (const RopeContact& contact : event.contacts) colliders.insert(contact.collider);
    return colliders;
  }

  // Null until HangTwoRopes runs, which each test using them must call first.
  Rope* left = nullptr;
  Rope* right = nullptr;
};

TEST_F(RopeCollisions, AColliderMovingThroughARopeRaisesOneEventNamingThatRopeAndCollider) {
  HangTwoRopes();
  RopeCollider* cutter = MakeCutter("Sickle", Vec3(4.0f, 3.5f, 0.0f), kCutterSize);
  // As a rope cutter does: the first event disables the collider it names.
  RopeColliderEntry named;
  solver->onCollision.Add([&named](RopeSolver& s, const std::vector<RopeContact>& contacts) {
    if (const RopeColliderEntry* entry = RopeColliderRegistry::Find(s.GetWorld())->Entry(contacts[0].collider)) {
      // Copied before the owner is disabled, because disabling takes the entry out of the
      // registry.
      named = *entry;
      entry->owner->SetEnabled(false);
    }
  });
  // Saved now, since the index becomes -1 once the handler disables the cutter.
  const int cutterIndex = cutter->Index();
  Steps(2);
  // The cutter is still 2 units from the right rope, so an event here would be a false contact.
  ASSERT_TRUE(events.empty());

  // 40 moves of 0.2 carry it from x = 4 to x = -4. It meets the right rope at x = 2 first, is
  // disabled there, and must pass the left one at x = 0 without a second event.
  for (int i = 0; i < 40; ++i) {  // 10 world units per second towards -x, through both ropes
    cutter->GetNode().SetPosition(cutter->GetNode().Position() - Vec3(0.2f, 0.0f, 0.0f));
    Steps(1);
  }

  ASSERT_EQ(events.size(), 1u);
  ASSERT_FALSE(events[0].contacts.empty());
  for (const RopeContact& contact : events[0].contacts) {
    EXPECT_TRUE(OwnedBy(contact, right)) << "particle " << contact.particle;
    EXPECT_GE(contact.particle, right->SolverParticleIndex(0));
    EXPECT_LE(contact.particle, right->SolverParticleIndex(right->ParticleCount() - 1));
    EXPECT_EQ(contact.collider, cutterIndex);
  }
  EXPECT_EQ(named.owner.Get(), cutter);
  EXPECT_EQ(named.collider.Get(), cutter->GetNode().GetComponent<BoxCollider>());
  EXPECT_EQ(cutter->TargetCollider(), nullptr) << "disabled, it is out of the registry";
}

TEST_F(RopeCollisions, ContactsOfOneStepComeInOneEvent) {
  HangTwoRopes();
  // The ropes hang from y = 5 to about y = 2, so both heights are within reach, and each cutter
  // touches a different rope.
  RopeCollider* upper = MakeCutter("Upper", Vec3(0.0f, 4.5f, 0.0f), kCutterSize);
  RopeCollider* lower = MakeCutter("Lower", Vec3(2.0f, 3.0f, 0.0f), kCutterSize);

  Steps(1);

  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(CollidersOf(events[0]), (std::set<int>{upper->Index(), lower->Index()}));
  for (const RopeContact& contact : events[0].contacts) {
    EXPECT_TRUE(OwnedBy(contact, contact.collider == upper->Index() ? left : right)) << contact.particle;
  }
}

TEST_F(RopeCollisions, ATouchingColliderRaisesOneEventEveryStepWithEachContactOnce) {
  HangTwoRopes();
  MakeCutter("Post", Vec3(0.0f, 4.0f, 0.0f), kCutterSize);
  Steps(10);

  ASSERT_EQ(events.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // Steps are counted from 1, so the first event belongs to step 1.
    EXPECT_EQ(events[static_cast<std::size_t>(i)].step, i + 1);
    std::set<int> particles;
    for (const RopeContact& contact : events[static_cast<std::size_t>(i)].contacts) {
      // insert reports false for an index already present. With a single collider, the particle
      // alone identifies a contact.
      EXPECT_TRUE(particles.insert(contact.particle).second) << "particle " << contact.particle << " twice";
    }
  }
}

TEST_F(RopeCollisions, DisablingTheRopeColliderStopsItsContacts) {
  HangTwoRopes();
  RopeCollider* post = MakeCutter("Post", Vec3(0.0f, 4.0f, 0.0f), kCutterSize);
  Steps(2);
  ASSERT_EQ(events.size(), 2u);
  const int index = post->Index();

  post->SetEnabled(false);
  // Cleared after disabling, so the list can only fill from steps taken without the collider.
  events.clear();
  Steps(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Registered(index), nullptr);
  EXPECT_EQ(post->Index(), -1);

  post->SetEnabled(true);
  Steps(1);
  ASSERT_EQ(events.size(), 1u);
  // The index is read again, since enabling may hand out a different one from before.
  EXPECT_EQ(CollidersOf(events[0]), std::set<int>{post->Index()});
}

TEST_F(RopeCollisions, DisablingTheEngineColliderAlsoStopsContacts) {
  HangTwoRopes();
  RopeCollider* post = MakeCutter("Post", Vec3(0.0f, 4.0f, 0.0f), kCutterSize);
  // The rope collider itself stays enabled; losing the box it refers to must be enough.
  post->GetNode().GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(5);
  EXPECT_TRUE(events.empty());
}

// A free rope laid across a box falls onto it: a rope collider holds it
// up; a box without one lets it fall through.
TEST_F(RopeCollisions, ParticlesArePushedOutOfRopeColliders) {
  struct Case {
    const char* name;
    bool ropeCollider;
  };
  const float top = 1.0f;  // world y of the boxes' top faces
  const Case cases[] = {{"RopeCollider", true}, {"PlainBox", false}};
  std::vector<Rope*> ropes;
  for (std::size_t i = 0; i < 2; ++i) {
    // The two setups stand 3 units apart in z while the boxes are 1 deep, so neither rope can
    // touch the other's box.
    const float z = 3.0f * static_cast<float>(i);
    Node* box = world.CreateNode(cases[i].name);
    // The box is 1 high, so its centre goes half a unit below the top face.
    box->SetPosition(Vec3(0.0f, top - 0.5f, z));
    box->AddComponent<BoxCollider>()->size = Vec3(3.0f, 1.0f, 1.0f);
    if (cases[i].ropeCollider) box->AddComponent<RopeCollider>();
    // The rope spans x from -1 to 1 over a box reaching 1.5 each way, so it can't slip off an end,
    // and it starts 0.5 above the top.
    ropes.push_back(MakeRope(std::string(cases[i].name) + "Rope", Vec3(0.0f, top + 0.5f, z),
                             {Vec3(-1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)}, 8));
  }
  Seconds(2.0f);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].name);
    for (const Vec3& p : ropes[i]->ParticlePositions()) {
      if (cases[i].ropeCollider) {
        // At rest the particle's centre is one radius above the face; 0.01 allows for a small sink
        // into it.
        EXPECT_GE(p.y, top + ropes[i]->particleRadius - 0.01f);
        EXPECT_LT(p.y, top + 0.2f) << "the rope came to lie on the box";
      } else {
        // Two units below the top face is also below the box's underside at y = 0, so the rope has
        // gone right through.
        EXPECT_LT(p.y, top - 2.0f);
      }
    }
  }
}

}  // namespace
}  // namespace engine::testing_rope
