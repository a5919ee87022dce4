/*
 * Assembles what the game runs on, in two stages. GameContent fills its registry with engine and
 * game component types, then builds the library over that registry and adds the asset kinds.
 * AddEngineSystems takes a world and such a library, and draws the fixed step and the physics
 * setup from the library's project settings.
 */
#include "game/core/game_setup.h"

#include <memory>

#include "engine/anim/register_anim.h"
#include "engine/assets/content.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_components.h"
#include "engine/platform/screen_capture.h"
#include "engine/ragdoll/register_ragdoll_components.h"
#include "engine/render/material.h"
#include "engine/render/register_render_components.h"
#include "engine/rope/register_rope_components.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_input_system.h"
#include "game/core/game_components.h"

namespace game {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterRopeComponents(registry);
  engine::RegisterRagdollComponents(registry);
  RegisterGameComponents(registry);
}

void RegisterAssetKinds(engine::ContentLibrary& library, engine::WavSamples sounds) {
  engine::RegisterMaterialAssetKind(library);
  engine::RegisterAnimAssetKinds(library);
  engine::RegisterAudioAssetKinds(library, sounds);
  engine::RegisterUiAssetKinds(library);
}

void AddEngineSystems(engine::World& world, engine::ContentLibrary& library) {
  const engine::ProjectSettings& settings = library.Settings();
  world.GetTime().fixedDeltaTime = settings.fixedTimestep;
  // Called for its effect on the world alone, as UiInput is below; the system it returns is not
  // needed here.
  engine::Tweens(world);
  engine::PhysicsWorld::Install(world).ApplySettings(settings);
  world.AddSystem(std::make_unique<engine::AudioSystem>(world));
  engine::UiInput(world);
  world.AddSystem(std::make_unique<engine::ScreenCapture>());
}

GameContent::GameContent(std::vector<std::string> roots, engine::WavSamples sounds) {
  RegisterAllComponents(registry_);
  // Made in the body rather than in an initializer list, because the registry has to be filled
  // first. As registry_ is declared before library_, the library is also destroyed before the
  // registry it was given.
  library_ = std::make_unique<engine::ContentLibrary>(std::move(roots), registry_);
  RegisterAssetKinds(*library_, sounds);
}

}  // namespace game
