// Drivers for plain values: one that moves a value from its start to a
// target, and one that adds only each frame's change, so several of them
// (and changes from outside) combine.
#pragma once

#include <functional>

#include "engine/tween/tween_driver.h"

namespace engine {

// Tweens a float, Vec3 or Vec4 from its start to a target.
template <typename T>
class ValueDriver final : public TweenDriver {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  // The start is read through `get` when the tween starts.
  ValueDriver(Getter get, Setter set, const T& target)
      : get_(std::move(get)), set_(std::move(set)), target_(target) {}
  // The start is fixed.
  ValueDriver(const T& from, Setter set, const T& target) : set_(std::move(set)), target_(target), start_(from) {}

  void Begin(bool relative) override {
    if (get_) start_ = get_();
    end_ = relative ? start_ + target_ : target_;
  }

  // Written as a weighted sum so that shares 0 and 1 give the start and the
  // target exactly.
  void Apply(float share) override { set_(start_ * (1.0f - share) + end_ * share); }

  void NextLoop(LoopType type) override {
    if (type != LoopType::Incremental) return;
    const T change = end_ - start_;
    start_ = end_;
    end_ = end_ + change;
  }

 private:
  Getter get_;
  Setter set_;
  T target_;
  T start_{};
  T end_{};
};

// Adds `change` over the tween: each frame it hands over only the part of
// the change since the last frame. Restart and Incremental loops add the
// change again; Yoyo takes it back.
class AdditiveDriver final : public TweenDriver {
 public:
  using AddStep = std::function<void(const Vec3& step)>;

  AdditiveDriver(const Vec3& change, AddStep add) : change_(change), add_(std::move(add)) {}

  void Begin(bool /*relative*/) override { applied_ = Vec3(0.0f); }

  void Apply(float share) override {
    const Vec3 value = change_ * share;
    add_(value - applied_);
    applied_ = value;
  }

  void NextLoop(LoopType type) override {
    if (type != LoopType::Yoyo) applied_ = Vec3(0.0f);
  }

 private:
  Vec3 change_;
  AddStep add_;
  Vec3 applied_{0.0f};
};

}  // namespace engine
