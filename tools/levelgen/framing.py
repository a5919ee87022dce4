"""Camera framing: place a level's camera so that the whole arena is in view
at the reference screen, and measure how tall a figure stands on it."""
import math

SCREEN_W, SCREEN_H = 540, 960
FIELD_OF_VIEW = 48.0  # degrees, vertical: what the level controller sets on a 540 x 960 screen
FIGURE_HEIGHT = 1.85  # world units, feet to the top of the cap, as measured on screen
MIN_FIGURE_SHARE = 0.10  # of the screen's height


def _basis(pitch, yaw):
    p, y = math.radians(pitch), math.radians(yaw)
    forward = (math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p))
    right = (math.cos(y), 0.0, -math.sin(y))
    up = (forward[1] * right[2] - forward[2] * right[1],
          forward[2] * right[0] - forward[0] * right[2],
          forward[0] * right[1] - forward[1] * right[0])
    return forward, right, up


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Camera:
    def __init__(self, position, pitch, yaw=0.0):
        self.position = position
        self.pitch = pitch
        self.yaw = yaw
        self.forward, self.right, self.up = _basis(pitch, yaw)
        self.tan_v = math.tan(math.radians(FIELD_OF_VIEW) / 2)
        self.tan_h = self.tan_v * SCREEN_W / SCREEN_H

    def screen(self, point):
        """The point's place on the reference screen in pixels (origin at the
        bottom left, y up), or None when it lies behind the camera."""
        d = tuple(point[i] - self.position[i] for i in range(3))
        depth = _dot(d, self.forward)
        if depth <= 1e-6:
            return None
        x = _dot(d, self.right) / (depth * self.tan_h)
        y = _dot(d, self.up) / (depth * self.tan_v)
        return ((x + 1) / 2 * SCREEN_W, (y + 1) / 2 * SCREEN_H)

    def figure_pixels(self, x, z, ground=0.0):
        """How many pixels tall a figure standing at (x, z) appears."""
        feet = self.screen((x, ground, z))
        head = self.screen((x, ground + FIGURE_HEIGHT, z))
        if feet is None or head is None:
            return 0.0
        return head[1] - feet[1]


# Shares of the screen kept free (left, right, top, bottom): the top keeps
# room for the level caption and the coins, the bottom for the weapon icons.
MARGIN = (0.0, 0.0, 0.135, 0.10)


def frame(points, pitch, yaw=0.0, margin=MARGIN):
    """The nearest camera at this pitch and yaw that keeps every point on the
    screen, inside margins given as shares of the screen (left, right, top,
    bottom; see MARGIN).
    The camera looks at the middle of the points' ground extent."""
    left, right, top, bottom = margin
    xs = [p[0] for p in points]
    zs = [p[2] for p in points]
    target = ((min(xs) + max(xs)) / 2, 0.0, (min(zs) + max(zs)) / 2)

    def fits(camera):
        for p in points:
            s = camera.screen(p)
            if s is None:
                return False
            if not (left * SCREEN_W <= s[0] <= (1 - right) * SCREEN_W):
                return False
            if not (bottom * SCREEN_H <= s[1] <= (1 - top) * SCREEN_H):
                return False
        return True

    forward, _, up = _basis(pitch, yaw)

    def camera_at(distance, shift):
        # `shift` slides the view along the camera's up axis so that the
        # free space above and below the points comes out even.
        pos = tuple(target[i] - forward[i] * distance + up[i] * shift for i in range(3))
        return Camera(pos, pitch, yaw)

    best = None
    for step in range(-40, 41):
        shift = step * 0.1
        lo, hi = 2.0, 80.0
        if not fits(camera_at(hi, shift)):
            continue
        for _ in range(50):
            mid = (lo + hi) / 2
            if fits(camera_at(mid, shift)):
                hi = mid
            else:
                lo = mid
        if best is None or hi < best[0] - 1e-6:
            best = (hi, shift)
    if best is None:
        raise ValueError("no camera at pitch %s frames these points" % pitch)
    distance = best[0]
    # Of the shifts that fit at that distance, take the one that leaves as
    # much room above the points as below them.
    def balance(shift):
        ys = [camera_at(distance, shift).screen(p)[1] for p in points]
        return abs((min(ys) - bottom * SCREEN_H) - ((1 - top) * SCREEN_H - max(ys)))
    shifts = [step * 0.02 for step in range(-200, 201) if fits(camera_at(distance * 1.0001, step * 0.02))]
    return camera_at(distance * 1.0001, min(shifts, key=balance) if shifts else best[1])
