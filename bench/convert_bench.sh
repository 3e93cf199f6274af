#!/usr/bin/env bash
# tessel-convert against netpbm: a 2048 x 2048 GIF to PKM and back, beside `giftopnm | ppmtogif` on the
# same file, both measured in this run (best of several rounds). Usage: bench/convert_bench.sh [BUILD_DIR]
set -eu
build=${1:-build}
convert=$(realpath "$build/tessel-convert")
rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A picture of 256 colours with flat areas, gradients and noise, as pixel art at that size has.
/usr/bin/python3 - <<'PY'
import random
from PIL import Image
random.seed(7)
w = h = 2048
im = Image.new("P", (w, h))
# components PKM keeps exactly (6 bits widened as the reader does), so the round trip must give the same file
im.putpalette([((i * 37) % 64) * 4 | ((i * 37) % 64) >> 4 for i in range(768)])
px = bytearray(w * h)
for y in range(h):
    row = y * w
    for x in range(w):
        if (x // 256 + y // 256) % 3 == 0:
            v = (x // 64 + y // 64) % 256
        elif (x // 256 + y // 256) % 3 == 1:
            v = (x + y) % 256
        else:
            v = random.randrange(256)
        px[row + x] = v
im.frombytes(bytes(px))
im.save("big.gif")
PY

now() { date +%s.%N; }
best() { # command... -> the best wall time in seconds over $rounds runs
    local b=""
    for _ in $(seq "$rounds"); do
        local t0 t1 t
        t0=$(now); "$@"; t1=$(now)
        t=$(echo "$t1 - $t0" | bc -l)
        if [ -z "$b" ] || [ "$(echo "$t < $b" | bc -l)" = 1 ]; then b=$t; fi
    done
    echo "$b"
}
ours() { "$convert" big.gif big.pkm && "$convert" big.pkm back.gif; }
netpbm() { giftopnm big.gif | ppmtogif > ref.gif 2>/dev/null; }

ours_t=$(best ours)
ref_t=$(best netpbm)
cmp <(giftopnm back.gif 2>/dev/null) <(giftopnm big.gif 2>/dev/null) >/dev/null || { echo "round trip changed the picture"; exit 1; }
printf 'tessel-convert gif->pkm->gif  %.3f s\n' "$ours_t"
printf 'giftopnm | ppmtogif (netpbm)  %.3f s\n' "$ref_t"
printf 'ratio                         %.2f (goal <= 1.20)\n' "$(echo "$ours_t / $ref_t" | bc -l)"
