#!/usr/bin/env bash
# Pictures of every page and dialog under Xvfb, at the starting size and at
# 150 % and 200 % scaling, at the smallest size, and with a larger font (13
# points), into shots/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target torval-screenshots torval_data
# shoot SCALE OUTDIR [WIDTHxHEIGHT] [POINTS]
shoot() {
  local scale=$1
  shift
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2000x1400x24" ./build/torval-screenshots build/Data "$@"
}
for scale in 1 1.5 2; do
  shoot "$scale" "$out/scale-$scale"
done
shoot 1 "$out/size-640x480" 640x480
shoot 1 "$out/font-13" 792x599 13
echo "Bilder in $out/"
