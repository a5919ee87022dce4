/*
 * Binds the game's component classes to the names by which content files refer to them, and ties
 * two animation event names to methods. RegisterAllComponents calls it after the engine's own
 * registrations, while GameContent is being built and before its library exists, so the names are
 * in place before a template can be loaded. It keeps no state of its own: everything goes into the
 * registry passed in or into the animation event table.
 */
#include "game/core/game_components.h"

#include "engine/anim/animation_events.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/aiming/weapon_control.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/characters/face_camera.h"
#include "game/characters/girl_behaviour.h"
#include "game/core/game_manager.h"
#include "game/devtools/jt.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/my_script.h"
#include "game/effects/impact_feel.h"
#include "game/effects/particle_manager.h"
#include "game/projectiles/bones_behavior.h"
#include "game/projectiles/button_controller.h"
#include "game/projectiles/electricity_behaviour.h"
#include "game/projectiles/move.h"
#include "game/projectiles/move_box_controller.h"
#include "game/projectiles/multiply_behavior.h"
#include "game/projectiles/ob_controller.h"
#include "game/projectiles/rope_controller.h"
#include "game/audio/audio_btn_ui.h"
#include "game/audio/audio_manager.h"
#include "game/audio/bgm_manager.h"
#include "game/audio/music_player.h"
#include "game/audio/setting.h"
#include "game/audio/sfx_manager.h"
#include "game/audio/vibrator_btn_ui.h"
#include "game/ui/button_sounds.h"
#include "game/ui/coin_fly/coin_tween.h"
#include "game/ui/coin_wallet.h"
#include "game/ui/coin_fly/coin_tween_panel.h"
#include "game/ui/fail.h"
#include "game/ui/level_caption_ui.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_framework/ui_manager.h"
#include "game/ui/restart_btn_ui.h"
#include "game/ui/tap_to_start.h"
#include "game/ui/tween_drivers/vosk_tween_anchor_pos_driver.h"
#include "game/ui/tween_drivers/vosk_tween_color_driver.h"
#include "game/ui/tween_drivers/vosk_tween_position_driver.h"
#include "game/ui/tween_drivers/vosk_tween_rotation_driver.h"
#include "game/ui/tween_drivers/vosk_tween_scale_driver.h"
#include "game/ui/win.h"

namespace game {

// A new component type needs its header included above and a line here. The class and the string
// are independent: a class can be renamed freely while its string stays, but a changed string no
// longer answers to content that uses the old name.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LevelController>("LevelController");
  registry.Register<MyScript>("MyScript");
  registry.Register<ParticleManager>("ParticleManager");
  registry.Register<ImpactFeel>("ImpactFeel");
  // No header above bears this type's name; it comes in through one named after something else.
  registry.Register<ShakeOnSpawn>("ShakeOnSpawn");
  registry.Register<SickleManager>("SickleManager");
  registry.Register<PeopleController>("PeopleController");
  // Binds the event to a method of this one class, apart from the Register call that makes the
  // type known to content. The string has to match the event name in the animation clips, whatever
  // the method is called.
  engine::AnimationEvents::Add<PeopleController>("IsOver", &PeopleController::IsOver);
  // Lower case at the front, as with girlBehaviour, jt and setting below. The string is the name
  // content has to use, so changing its case to match the neighbours would change that name too.
  registry.Register<weaponControl>("weaponControl");
  registry.Register<Move>("Move");
  registry.Register<ButtonController>("ButtonController");
  registry.Register<OBController>("OBController");
  registry.Register<ElectricityBehaviour>("ElectricityBehaviour");
  registry.Register<MoveBoxController>("MoveBoxController");
  registry.Register<MultiplyBehavior>("MultiplyBehavior");
  registry.Register<BonesBehavior>("BonesBehavior");
  registry.Register<RopeController>("RopeController");
  registry.Register<EnemyController>("EnemyController");
  registry.Register<FaceCamera>("FaceCamera");
  // An electrocuted enemy dies at the end of its "die" clip, by this event.
  engine::AnimationEvents::Add<EnemyController>("Dead", &EnemyController::Dead);
  registry.Register<EnemyManager>("EnemyManager");
  registry.Register<girlBehaviour>("girlBehaviour");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<SFXManager>("SFXManager");
  registry.Register<BGMManager>("BGMManager");
  registry.Register<MusicPlayer>("MusicPlayer");
  registry.Register<jt>("jt");
  registry.Register<UIManager>("UIManager");
  registry.Register<ButtonSounds>("ButtonSounds");
  // This type and the next also come in through a header with another name.
  registry.Register<UIPanelIgnoreComponent>("UIPanelIgnoreComponent");
  registry.Register<UIPanelScriptNameSet>("UIPanelScriptNameSet");
  registry.Register<MainPanel>("MainPanel");
  registry.Register<Win>("Win");
  registry.Register<Fail>("Fail");
  registry.Register<TapToStart>("TapToStart");
  registry.Register<RestartBtnUI>("RestartBtnUI");
  registry.Register<LevelCaptionUI>("LevelCaptionUI");
  registry.Register<setting>("setting");
  registry.Register<AudioBtnUI>("AudioBtnUI");
  registry.Register<VibratorBtnUI>("VibratorBtnUI");
  registry.Register<CoinTweenPanel>("CoinTweenPanel");
  registry.Register<CoinTween>("CoinTween");
  registry.Register<CoinWallet>("CoinWallet");
  // The five tween drivers are separate classes with a header each, so each needs a line of its
  // own.
  registry.Register<VoskTweenAnchorPosDriver>("VoskTweenAnchorPosDriver");
  registry.Register<VoskTweenColorDriver>("VoskTweenColorDriver");
  registry.Register<VoskTweenScaleDriver>("VoskTweenScaleDriver");
  registry.Register<VoskTweenPositionDriver>("VoskTweenPositionDriver");
  registry.Register<VoskTweenRotationDriver>("VoskTweenRotationDriver");
}

}  // namespace game
