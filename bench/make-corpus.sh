#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark corpus: at least 300 JPEG photographs of 2 to 24
# megapixels, landscape and portrait, cut and scaled from the photographs in
# Debian's wallpaper packages.
#   bench/make-corpus.sh [OUTPUT_FOLDER] [COUNT]   (default bench/corpus, 300)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/corpus}"
count="${2:-300}"

packages=(plasma-workspace-wallpapers mate-backgrounds imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Source photographs: the largest picture of each wallpaper, at least 2 megapixels.
mapfile -t sources < <(
  find /usr/share/wallpapers /usr/share/backgrounds -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) \
    -size +200k -print0 |
    xargs -0 identify -format '%w %h %d/%f\n' 2>/dev/null |
    awk '$1 * $2 >= 2000000 { print $1 * $2, $3 }' |
    # one picture per wallpaper folder (folders hold the same photo in several sizes)
    awk '{ dir = $2; sub(/\/contents\/images.*$/, "", dir); sub(/\/[^\/]*$/, "", dir);
           key = ($2 ~ /contents\/images/) ? dir : $2;
           if (!(key in best) || $1 > size[key]) { best[key] = $2; size[key] = $1 } }
         END { for (k in best) print best[k] }' | sort)
if [ ${#sources[@]} -eq 0 ]; then
  echo "make-corpus: no photographs found in the wallpaper packages" >&2
  exit 1
fi
echo "make-corpus: ${#sources[@]} source photographs, making $count pictures in $out"
mkdir -p "$out"

megapixels=(2 3 4 6 8 10 12 16 20 24)
make_one() {
  local i="$1" src="$2" mp="$3"
  local dest; dest=$(printf '%s/photo-%03d.jpg' "$out" "$i")
  [ -s "$dest" ] && return 0
  read -r w h < <(identify -format '%w %h\n' "$src[0]")
  # Every third picture is portrait: cut a 2:3 strip; the rest keep 3:2 or the source's aspect.
  local cw ch
  if (( i % 3 == 2 )); then ch=$h; cw=$(( h * 2 / 3 )); (( cw > w )) && { cw=$w; ch=$(( w * 3 / 2 )); }
  else cw=$w; ch=$h; fi
  local x=$(( (w - cw) * (i % 5) / 4 )) y=$(( (h - ch) * (i % 4) / 3 ))
  # Target size from the megapixel class, never more than twice the cut.
  local target=$(( mp * 1000000 ))
  local tw; tw=$(awk -v t="$target" -v a="$cw" -v b="$ch" 'BEGIN { w = sqrt(t * a / b); if (w > 2 * a) w = 2 * a; printf "%d", w }')
  convert "$src[0]" -crop "${cw}x${ch}+${x}+${y}" +repage -resize "${tw}x" -strip \
    -quality $(( 85 + i % 10 )) -sampling-factor 2x2 "$dest"
}
export -f make_one
export out

for (( i = 0; i < count; i++ )); do
  printf '%d\t%s\t%s\n' "$i" "${sources[i % ${#sources[@]}]}" "${megapixels[(i / ${#sources[@]} + i) % ${#megapixels[@]}]}"
done | xargs -P "$(nproc)" -L 1 -d '\n' bash -c 'IFS=$'"'"'\t'"'"' read -r i s m <<< "$0"; make_one "$i" "$s" "$m"'

n=$(find "$out" -name 'photo-*.jpg' | wc -l)
echo "make-corpus: $n pictures in $out"
