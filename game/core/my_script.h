// Starts the analytics client on the game's first frame. On iOS it first
// asks for tracking permission and starts the client whatever the answer.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/platform/analytics_client.h"

namespace game {

class MyScript : public engine::Component {
 public:
  static void Describe(engine::ComponentType<MyScript>& type);

  void Start() override;
  // The listener of the tracking request: every outcome starts the client.
  void OnTrackingAuthorization(engine::TrackingAuthorization outcome);
};

}  // namespace game
