#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Weighs the viewer pages of a modern gallery: the built-in "Default" web
# profile as a modern gallery (kind 2) of one folder of JPEG photographs,
# each viewer page loaded cold in headless Chromium as a phone (390 x 844
# CSS pixels at 3x), a desktop (1920 x 1080 at 1x) and a desktop of twice the
# density see it, counting the page, its style sheet and script, the picture
# the browser picks and the next one it fetches ahead (modern-page-weight.mjs).
#   bench/modern-page-weight.sh FOLDER [BUILD_DIR]   (default: build)
# BASELINE=OTHER_BUILD_DIR weighs that build's gallery too, e.g. before a change.
# Target: at most 600 KB a viewer page on the phone, on average.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args modern-page-weight.sh "$@"
bench_install chromium imagemagick
for tool in node npm; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: run scripts/setup-deps --tests" >&2; exit 2; }
done
browser="$here/../tests/web/browser"
[ -f "$browser/node_modules/playwright-core/package.json" ] ||
  (cd "$browser" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)

bench_workdir
bench_pictures "$folder"
env=(env "XDG_CONFIG_HOME=$work/config" QT_QPA_PLATFORM=offscreen)
"${env[@]}" "$cli" profiles gallery > /dev/null
sed -i 's|<GalleryKind value="0" />|<GalleryKind value="2" />|' "$work/config/kivra/web_profiles.xml"

weigh() {  # LABEL CLI FOLDER
  local gallery="$work/$3"
  rm -rf "$gallery" && mkdir -p "$gallery"
  "${env[@]}" "$2" gallery --quiet -o "$gallery" "${pictures[@]}"
  local copies displays
  copies=$(find "$gallery/images" -type f ! -name 'th_*' ! -name 'th2x_*' ! -name 'display_*' | wc -l)
  displays=$(find "$gallery/images" -type f -name 'display_*' | wc -l)
  echo "$1: $copies copies, $displays display copies"
  node "$here/modern-page-weight.mjs" "$gallery" phone desktop desktop2x
}
weigh "$(basename "$build")" "$cli" gallery
if [ -n "${BASELINE:-}" ]; then
  weigh "$(basename "$BASELINE") (baseline)" "$(bench_cli "$BASELINE")" baseline
fi
