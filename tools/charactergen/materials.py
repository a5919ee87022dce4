"""Materials: one colour per role, so that every piece reads at a glance."""
from common import write

MATERIALS = {
    # characters
    "Player": {"color": "#3BB86A", "smoothness": 0.3},
    "PlayerDark": {"color": "#2D4A66", "smoothness": 0.25},
    "Enemy": {"color": "#E0453A", "smoothness": 0.3},
    "EnemyDark": {"color": "#231C1E", "smoothness": 0.25},
    "EnemyLegs": {"color": "#6E2A33", "smoothness": 0.25},
    "Hostage": {"color": "#F48FC0", "smoothness": 0.35},
    "Skin": {"color": "#F6CBA5", "smoothness": 0.3},
    "Hair": {"color": "#6A4328", "smoothness": 0.2},
    "Eye": {"color": "#1E1A22", "smoothness": 0.6},
    "Shoe": {"color": "#2B2B30", "smoothness": 0.3},
    "Armor": {"color": "#4E6A8C", "metallic": 0.7, "smoothness": 0.6},
    "Gray": {"color": "#8C9096", "smoothness": 0.1},
    "Emote": {"color": "#FFD84A", "smoothness": 0.3},
    "Ghost": {"color": "#FFFFFF", "smoothness": 0.2},
    "Marker": {"color": "#6DE05A", "emission": [0.1, 0.3, 0.08], "smoothness": 0.2},
    # weapons
    "Blade": {"color": "#2A3340", "metallic": 0.4, "smoothness": 0.6},
    "Handle": {"color": "#7A4A2A", "smoothness": 0.2},
    "Metal": {"color": "#50555E", "metallic": 0.7, "smoothness": 0.5},
    "Flask": {"color": "#5FD65A", "smoothness": 0.8},
    "FlaskLiquid": {"color": "#2E9E3A", "emission": [0.05, 0.25, 0.05], "smoothness": 0.6},
    "Rocket": {"color": "#F39A2B", "smoothness": 0.5},
    "RocketTip": {"color": "#D8322A", "smoothness": 0.5},
    "Rope": {"color": "#C9A46A", "smoothness": 0.1},
    # arena
    "Floor": {"color": "#B3A78F", "smoothness": 0.2},
    "Wall": {"color": "#4F8BEA", "smoothness": 0.35},
    "Boundary": {"color": "#222834", "smoothness": 0.2},
    "Crate": {"color": "#C8935A", "smoothness": 0.2},
    "CrateDark": {"color": "#8A5A32", "smoothness": 0.2},
    # props
    "Barrel": {"color": "#D6402A", "smoothness": 0.35},
    "BarrelBand": {"color": "#3A3A40", "metallic": 0.5, "smoothness": 0.4},
    "Hazard": {"color": "#FFC928", "smoothness": 0.3},
    "Button": {"color": "#E8304F", "emission": [0.25, 0.02, 0.05], "smoothness": 0.5},
    "ButtonFrame": {"color": "#3A3F4B", "smoothness": 0.3},
    "Gate": {"color": "#8A63FF66", "emission": [0.12, 0.06, 0.3], "smoothness": 0.6},
    "GatePost": {"color": "#5B3FC4", "smoothness": 0.4},
    "GateLight": {"color": "#FFFFFF", "emission": [0.8, 0.8, 1.0], "smoothness": 0.5},
    "Electric": {"color": "#3FCBFF", "emission": [0.05, 0.25, 0.4], "smoothness": 0.7},
    "Spark": {"color": "#FFFFFF", "emission": [0.9, 1.0, 1.2], "smoothness": 0.5},
    "Obstacle": {"color": "#4A4F5C", "metallic": 0.4, "smoothness": 0.4},
    "ObstacleTop": {"color": "#666C7A", "metallic": 0.4, "smoothness": 0.4},
    "Vase": {"color": "#3E7FD1", "smoothness": 0.7},
    "VaseTrim": {"color": "#F3F1EA", "smoothness": 0.7},
}


def build():
    for name, values in MATERIALS.items():
        write("Materials/%s.json" % name, values)
