// The kinds of tween the system makes: each builds a driver for its target
// and hands it to Add.
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/path_driver.h"
#include "engine/tween/rotation_driver.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_driver.h"

namespace engine {
namespace {

// The nodes below are reached through raw pointers: a tween on a node is
// dropped before it runs once the node is destroyed.
RotationAccess WorldRotation(Node& node) {
  // The lambdas outlive this call, so they capture a copy of the pointer and not the local
  // reference. Getter and setter must use the same space, or the start read would not match the
  // values written.
  Node* n = &node;
  return {[n] { return n->Rotation(); }, [n](const Quat& q) { n->SetRotation(q); }};
}

RotationAccess LocalRotation(Node& node) {
  Node* n = &node;
  return {[n] { return n->LocalRotation(); }, [n](const Quat& q) { n->SetLocalRotation(q); }};
}

PositionAccess WorldPosition(Node& node) {
  Node* n = &node;
  return {[n] { return n->Position(); }, [n](const Vec3& p) { n->SetPosition(p); }};
}

PositionAccess LocalPosition(Node& node) {
  Node* n = &node;
  return {[n] { return n->LocalPosition(); }, [n](const Vec3& p) { n->SetLocalPosition(p); }};
}

std::unique_ptr<TweenDriver> MoveDriver(PositionAccess access, const Vec3& target) {
  // Nothing is read from the node yet. The accessors are only handed over, since a driver takes
  // its start value in Begin, after the delay.
  return std::make_unique<ValueDriver<Vec3>>(std::move(access.get), std::move(access.set), target);
}

// Adds an Euler rotation (degrees) a frame's share at a time, about the
// world axes or the node's own.
std::unique_ptr<TweenDriver> AxisAddDriver(Node& node, const Vec3& eulerDegrees, bool worldAxes) {
  Node* n = &node;
  if (worldAxes) {
    return std::make_unique<AdditiveDriver>(eulerDegrees, [n](const Vec3& step) {
      // The step is multiplied on the left, which turns about the world axes whatever way the node
      // faces. Normalizing each time keeps rounding errors from building up, because every result
      // is the input of the next step.
      n->SetRotation(glm::normalize(QuatFromEuler(step) * n->Rotation()));
    });
  }
  return std::make_unique<AdditiveDriver>(eulerDegrees, [n](const Vec3& step) {
    // Multiplied on the right, the same step turns about the node's own axes as they stand after
    // the steps before it.
    n->SetLocalRotation(glm::normalize(n->LocalRotation() * QuatFromEuler(step)));
  });
}

std::unique_ptr<TweenDriver> EulerDriver(Node& node, RotationAccess access, const Vec3& eulerDegrees,
                                         RotateMode mode) {
  switch (mode) {
    // The two add modes leave `access` unused and go to the node directly, so Rotate and
    // LocalRotate do the same thing in these modes: WorldAxisAdd writes the world rotation even
    // when asked for through LocalRotate.
    case RotateMode::WorldAxisAdd: return AxisAddDriver(node, eulerDegrees, true);
    case RotateMode::LocalAxisAdd: return AxisAddDriver(node, eulerDegrees, false);
    case RotateMode::Fast:
    case RotateMode::FastBeyond360: break;
  }
  // Only Fast and FastBeyond360 get here, the two modes this RotationDriver constructor takes.
  return std::make_unique<RotationDriver>(std::move(access), eulerDegrees, mode);
}

// A tween of a value it cannot read or write would pretend to work.
bool CanTween(bool hasGetter, bool hasSetter) {
  if (hasGetter && hasSetter) return true;
  // When both are empty the message names the getter.
  Log::Warning(std::string("tween: To needs a getter and a setter, but the ") + (hasGetter ? "setter" : "getter") +
               " is empty; no tween made");
  return false;
}

}  // namespace

Tween TweenSystem::Move(Node& node, const Vec3& worldTarget, float seconds) {
  return AddOnNode(node, MoveDriver(WorldPosition(node), worldTarget), seconds, "Move");
}

Tween TweenSystem::LocalMove(Node& node, const Vec3& localTarget, float seconds) {
  return AddOnNode(node, MoveDriver(LocalPosition(node), localTarget), seconds, "LocalMove");
}

Tween TweenSystem::LocalMoveY(Node& node, float localY, float seconds) {
  Node* n = &node;
  auto driver = std::make_unique<ValueDriver<float>>(
      [n] { return n->LocalPosition().y; },
      [n](const float& y) {
        // The whole position is read again on each write, so x and z keep whatever other code or
        // tweens gave them since the last frame; only y is replaced.
        Vec3 position = n->LocalPosition();
        position.y = y;
        n->SetLocalPosition(position);
      },
      localY);
  return AddOnNode(node, std::move(driver), seconds, "LocalMoveY");
}

Tween TweenSystem::Rotate(Node& node, const Vec3& eulerDegrees, float seconds, RotateMode mode) {
  return AddOnNode(node, EulerDriver(node, WorldRotation(node), eulerDegrees, mode), seconds, "Rotate");
}

Tween TweenSystem::LocalRotate(Node& node, const Vec3& eulerDegrees, float seconds, RotateMode mode) {
  return AddOnNode(node, EulerDriver(node, LocalRotation(node), eulerDegrees, mode), seconds, "LocalRotate");
}

Tween TweenSystem::Rotate(Node& node, const Quat& target, float seconds) {
  // A quaternion cannot hold more than one turn, so this overload has no RotateMode and takes the
  // shortest way.
  return AddOnNode(node, std::make_unique<RotationDriver>(WorldRotation(node), target), seconds, "Rotate");
}

Tween TweenSystem::LocalRotate(Node& node, const Quat& target, float seconds) {
  return AddOnNode(node, std::make_unique<RotationDriver>(LocalRotation(node), target), seconds, "LocalRotate");
}

Tween TweenSystem::Scale(Node& node, const Vec3& localScale, float seconds) {
  Node* n = &node;
  auto driver = std::make_unique<ValueDriver<Vec3>>([n] { return n->LocalScale(); },
                                                    [n](const Vec3& s) { n->SetLocalScale(s); }, localScale);
  return AddOnNode(node, std::move(driver), seconds, "Scale");
}

Tween TweenSystem::BlendableLocalMoveBy(Node& node, const Vec3& delta, float seconds) {
  Node* n = &node;
  // Each step is added to the position the node has at that moment, not to a remembered start.
  // Several of these tweens can therefore run on one node together, and their changes add up:
  // deltas of (1, 0, 0) and (0, 2, 0) move it by (1, 2, 0).
  auto driver = std::make_unique<AdditiveDriver>(
      delta, [n](const Vec3& step) { n->SetLocalPosition(n->LocalPosition() + step); });
  return AddOnNode(node, std::move(driver), seconds, "BlendableLocalMoveBy");
}

Tween TweenSystem::Path(Node& node, std::vector<Vec3> worldPoints, float seconds, PathType type,
                        PathMode /*mode: Full3D, the only one*/, int resolution) {
  return AddPath(node, std::move(worldPoints), seconds, type, resolution, false);
}

Tween TweenSystem::LocalPath(Node& node, std::vector<Vec3> localPoints, float seconds, PathType type,
                             PathMode /*mode: Full3D, the only one*/, int resolution) {
  return AddPath(node, std::move(localPoints), seconds, type, resolution, true);
}

Tween TweenSystem::AddPath(Node& node, std::vector<Vec3> points, float seconds, PathType type, int resolution,
                           bool local) {
  // The name is built up front because both warnings below use it.
  const std::string what = std::string(local ? "LocalPath" : "Path") + " of node '" + node.Name() + "'";
  // An empty list is only warned about; the tween is still made and returned, so the caller gets a
  // handle as usual.
  if (points.empty()) Log::Warning("tween: " + what + " has no points; the node stays where it is");
  if (resolution < 1) {
    Log::Warning("tween: " + what + ": resolution " + std::to_string(resolution) +
                 " is below 1 sample per segment; using 1");
    resolution = 1;
  }
  // Position and rotation accessors are picked as a pair because PathDriver needs both in the
  // space of the points. `points` is moved in both arms, but only the chosen arm runs.
  auto driver = local ? std::make_unique<PathDriver>(LocalPosition(node), LocalRotation(node), std::move(points),
                                                     type, resolution)
                      : std::make_unique<PathDriver>(WorldPosition(node), WorldRotation(node), std::move(points),
                                                     type, resolution);
  return AddOnNode(node, std::move(driver), seconds, local ? "LocalPath" : "Path");
}

Tween TweenSystem::Value(float from, float to, float seconds, std::function<void(float)> setter) {
  // The start is a given number, so no getter is needed. An empty setter is allowed here, unlike
  // in To: calling an empty std::function throws, so the check skips it and the tween still serves
  // as a timer with callbacks.
  auto driver = std::make_unique<ValueDriver<float>>(from, [setter = std::move(setter)](const float& v) {
    if (setter) setter(v);
  }, to);
  return Add(std::move(driver), seconds, "Value");
}

Tween TweenSystem::Int(int from, int to, float seconds, std::function<void(int)> setter) {
  auto driver = std::make_unique<ValueDriver<float>>(
      static_cast<float>(from),
      [setter = std::move(setter)](const float& v) {
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3. A plain cast would cut towards zero and, when counting up from 0, show each number
        // late.
        if (setter) setter(static_cast<int>(std::lround(v)));
      },
      static_cast<float>(to));
  return Add(std::move(driver), seconds, "Int");
}

Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float target,
                      float seconds) {
  // A default Tween has no state, so the caller can go on chaining settings on it and they do
  // nothing.
  if (!CanTween(static_cast<bool>(getter), static_cast<bool>(setter))) return Tween();
  // The setter is called without a check because CanTween has already turned an empty one away.
  auto driver = std::make_unique<ValueDriver<float>>(
      std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, target);
  return Add(std::move(driver), seconds, "To");
}

Tween TweenSystem::To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& target,
                      float seconds) {
  if (!CanTween(static_cast<bool>(getter), static_cast<bool>(setter))) return Tween();
  return Add(std::make_unique<ValueDriver<Vec3>>(std::move(getter), std::move(setter), target), seconds, "To");
}

Tween TweenSystem::To(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& target,
                      float seconds) {
  if (!CanTween(static_cast<bool>(getter), static_cast<bool>(setter))) return Tween();
  // Move, Scale and this overload differ only in value type and accessors; the same ValueDriver
  // template does the work.
  return Add(std::make_unique<ValueDriver<Vec4>>(std::move(getter), std::move(setter), target), seconds, "To");
}

}  // namespace engine
