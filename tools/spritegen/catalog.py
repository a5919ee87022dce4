"""Every sprite of the game: its file name, its size in pixels (for a
750 x 1334 reference screen) and the function that draws it."""
from collections import namedtuple

from spritegen import buttons, faces, hints, panels, rewards, weapons
from spritegen.paint import rgb
from spritegen.style import GREEN, ORANGE

Sprite = namedtuple("Sprite", "name width height draw")

SPRITES = [
    # The throw queue on the main screen.
    Sprite("WeaponSickle", 96, 96, weapons.draw_sickle),
    Sprite("WeaponPoison", 96, 96, weapons.draw_poison),
    Sprite("WeaponRocket", 96, 96, weapons.draw_rocket),
    Sprite("WeaponSickleNext", 96, 96, weapons.draw_next_marker(weapons.sickle_silhouette)),
    Sprite("WeaponPoisonNext", 96, 96, weapons.draw_next_marker(weapons.poison_silhouette)),
    Sprite("WeaponRocketNext", 96, 96, weapons.draw_next_marker(weapons.rocket_silhouette)),
    # Main screen: hint, tap marker, level caption, restart.
    Sprite("Hand", 120, 120, hints.draw_hand),
    Sprite("TapMarker", 96, 96, hints.draw_tap_marker),
    Sprite("HintPicture1", 240, 240, hints.draw_drag_hint),
    Sprite("HintPicture11", 320, 160, hints.draw_slide_hint),
    Sprite("LevelBadge", 280, 80, panels.draw_level_badge),
    Sprite("ButtonRestart", 96, 96, buttons.draw_restart),
    # Win and fail panels.
    Sprite("PanelBackground", 640, 800, panels.draw_panel_background),
    Sprite("Coin", 64, 64, rewards.draw_coin),
    Sprite("StarEmpty", 120, 120, rewards.draw_star_empty),
    Sprite("StarLit", 120, 120, rewards.draw_star_lit),
    # Weapon-unlock bars: levels 1-10 lead to the flask, 11-20 to the rocket.
    Sprite("BarEmpty1", 400, 144, panels.draw_bar_empty(rgb("#233248"), rgb("#3A4D69"), weapons.draw_poison)),
    Sprite("BarFill1", 400, 48, panels.draw_bar_fill(GREEN)),
    Sprite("BarEmpty2", 400, 144, panels.draw_bar_empty(rgb("#3A2346"), rgb("#5A3A6B"), weapons.draw_rocket)),
    Sprite("BarFill2", 400, 48, panels.draw_bar_fill(ORANGE)),
    Sprite("Face", 200, 200, faces.draw_cheer),
    Sprite("SmileFace", 200, 200, faces.draw_smile),
    Sprite("CryFace", 200, 200, faces.draw_cry),
    Sprite("ButtonGreen", 240, 96, buttons.draw_button_green),
    Sprite("ButtonOrange", 240, 96, buttons.draw_button_orange),
    # Settings fold-out.
    Sprite("SettingsGear", 96, 96, buttons.draw_gear_button),
    Sprite("VibrationOn", 96, 96, buttons.draw_vibration(True)),
    Sprite("VibrationOff", 96, 96, buttons.draw_vibration(False)),
    Sprite("OffMark", 96, 96, buttons.draw_off_mark),
    Sprite("MusicOn", 96, 96, buttons.draw_music(True)),
    Sprite("MusicOff", 96, 96, buttons.draw_music(False)),
    # Plain rectangles, health bars and the enemies' emotes.
    Sprite("White", 4, 4, panels.draw_white),
    Sprite("HealthBarBack", 128, 20, panels.draw_health_back),
    Sprite("HealthBarFill", 128, 20, panels.draw_health_fill),
    Sprite("EmoteAngry", 96, 96, faces.draw_emote_angry),
    Sprite("EmoteLaugh", 96, 96, faces.draw_emote_laugh),
    Sprite("EmoteDead", 96, 96, faces.draw_emote_dead),
]
