#!/usr/bin/env bash
# A contact sheet of the shipped levels: the opening frame of each (540 x 960,
# drawn offscreen when there is no display), scaled to a third and laid out
# six across, level 1 at the top left, so a person can look them over at once.
#   scripts/levels-sheet.sh OUT.png [FIRST-LAST]      (default: 1-30)
# Needs a release build (scripts/play.sh or scripts/test.sh makes one) and
# python3 (the sheet is put together with its standard library alone).
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:?usage: scripts/levels-sheet.sh OUT.png [FIRST-LAST]}"
range="${2:-1-30}"
game=build/release/app/ricochet
[ -x "$game" ] || { echo "no $game: build it first with scripts/test.sh or scripts/play.sh" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The level's first half second, without input: the view a player opens on.
frame() {
  mkdir -p "$work/prefs-$1"
  "$game" --level "$1" --seconds 0.5 --prefs "$work/prefs-$1/prefs.json" \
    --screenshot "$work/level$1.png" >"$work/log-$1" 2>&1 || { cat "$work/log-$1" >&2; return 1; }
}
export -f frame
export game work
seq "${range%-*}" "${range#*-}" | xargs -P "$(nproc)" -I{} bash -c 'frame {}'

python3 - "$out" "$work" "${range%-*}" "${range#*-}" <<'EOF'
import struct, sys, zlib

out, work, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
ACROSS, SHRINK, GAP = 6, 3, 6

def read_png(path):
    data = open(path, 'rb').read()
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, color = struct.unpack('>IIBB', body[:10])
            channels = {2: 3, 6: 4}[color]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows

def write_png(path, width, height, rows):
    raw = b''.join(b'\0' + bytes(row) for row in rows)
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    with open(path, 'wb') as file:
        file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                   chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))

levels = list(range(first, last + 1))
tiles = {}
for level in levels:
    width, height, channels, rows = read_png(f'{work}/level{level}.png')
    w, h = width // SHRINK, height // SHRINK
    tile = []
    for y in range(h):
        line = bytearray()
        for x in range(w):
            total = [0, 0, 0]
            for dy in range(SHRINK):
                row = rows[y * SHRINK + dy]
                for dx in range(SHRINK):
                    at = (x * SHRINK + dx) * channels
                    for c in range(3): total[c] += row[at + c]
            line += bytes(t // (SHRINK * SHRINK) for t in total)
        tile.append(line)
    tiles[level] = (w, h, tile)

w, h = tiles[levels[0]][0], tiles[levels[0]][1]
down = (len(levels) + ACROSS - 1) // ACROSS
sheet_w, sheet_h = ACROSS * w + (ACROSS + 1) * GAP, down * h + (down + 1) * GAP
sheet = [bytearray(b'\x20\x20\x20' * sheet_w) for _ in range(sheet_h)]
for i, level in enumerate(levels):
    left, top = GAP + (i % ACROSS) * (w + GAP), GAP + (i // ACROSS) * (h + GAP)
    for y, line in enumerate(tiles[level][2]):
        sheet[top + y][left * 3:left * 3 + len(line)] = line
write_png(out, sheet_w, sheet_h, sheet)
print(f'{out}: levels {first} to {last}, {ACROSS} across, {sheet_w} x {sheet_h}')
EOF
