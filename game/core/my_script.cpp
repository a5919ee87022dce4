/*
 * Initializes the analytics client directly when no tracking request is available, and otherwise
 * from the request's callback.
 */
#include "game/core/my_script.h"

#include "engine/assets/field_codecs.h"

namespace game {

void MyScript::Describe(engine::ComponentType<MyScript>& /*type*/) {}

void MyScript::Start() {
  engine::AnalyticsClient& analytics = engine::AnalyticsClient::Current();
  if (analytics.IsTrackingRequestAvailable()) {
    // The callback tests this Ref first, so an answer arriving after the component is gone calls
    // nothing.
    engine::Ref<MyScript> self = this;
    analytics.RequestTrackingAuthorization([self](engine::TrackingAuthorization outcome) {
      if (self) self->OnTrackingAuthorization(outcome);
    });
    return;
  }
  analytics.Initialize();
}

void MyScript::OnTrackingAuthorization(engine::TrackingAuthorization /*outcome*/) {
  engine::AnalyticsClient::Current().Initialize();
}

}  // namespace game
