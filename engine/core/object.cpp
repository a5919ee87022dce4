#include "engine/core/object.h"

namespace engine {

// The life record points back here until the destructor clears it.
Object::Object() : life_(std::make_shared<ObjectLife>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
