#!/usr/bin/env bash
# Renews the pictures of the main pages that the README's "Erste Schritte"
# shows (docs/bilder/), from the real program under Xvfb at its starting size.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target torval-screenshots torval_data
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
xvfb-run -a -s "-screen 0 1600x1200x24" ./build/torval-screenshots build/Data "$shots" >/dev/null 2>&1
mkdir -p docs/bilder
cp "$shots/1-TabSheet1.png" docs/bilder/einzelanalyse.png
cp "$shots/4-TabSheet4.png" docs/bilder/energiebedarf.png
cp "$shots/5-AnalyseSheet.png" docs/bilder/tagesanalyse.png
cp "$shots/6-RezepteSheet.png" docs/bilder/rezepte.png
cp "$shots/editor-RichMainForm.png" docs/bilder/textverarbeitung.png
echo "Bilder in docs/bilder/ erneuert."
