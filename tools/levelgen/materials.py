"""Materials the levels use beside the shared ones: grounds that tell the
places apart, the vanishing pieces, the charges of exploding buttons, the
scarves some enemies wear, the weights hung on ropes and
the cranes they hang from."""

MATERIALS = {
    "GroundGrass": {"color": "#9CC27A", "smoothness": 0.15},
    "GroundSand": {"color": "#E2C48E", "smoothness": 0.15},
    "GroundStone": {"color": "#A9A9B2", "smoothness": 0.25},
    "GroundTiles": {"color": "#C9B9D6", "smoothness": 0.35},
    "GroundWood": {"color": "#C49A6C", "smoothness": 0.25},
    "Vanish": {"color": "#6FE0C8AA", "emission": [0.05, 0.2, 0.16], "smoothness": 0.6},
    "ButtonVanish": {"color": "#2FD6B0", "emission": [0.05, 0.25, 0.2], "smoothness": 0.5},
    "Charge": {"color": "#E8452E", "emission": [0.25, 0.04, 0.02], "smoothness": 0.3},
    "Scarf": {"color": "#FFD84A", "smoothness": 0.2},
    "Weight": {"color": "#2E323B", "metallic": 0.5, "smoothness": 0.45},
    "Crane": {"color": "#4A3A2C", "smoothness": 0.3},
    "WeightTop": {"color": "#8A919E", "metallic": 0.5, "smoothness": 0.5},
}
