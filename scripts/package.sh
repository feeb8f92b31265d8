#!/usr/bin/env bash
# Builds the Debian package torval_<version>_<arch>.deb into dist-out/ (or the
# folder given) and checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-dist-out}"
bash scripts/install-deps.sh
build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVAL_BUILD_TESTS=OFF -DTORVAL_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p "$out"
deb=$(ls -t "$build"/torval_*.deb | head -1)
cp "$deb" "$out/"
echo "Paket: $out/$(basename "$deb")"
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$out/$(basename "$deb")" || true
fi
