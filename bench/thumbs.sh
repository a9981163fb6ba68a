#!/usr/bin/env bash
# Times thumb pages of one folder of pictures: kivra-cli thumbs (the built-in
# "Default" profile: 7 x 5 thumbnails of 136 x 122 on 1024 x 768 JPEG pages,
# file names below) against ImageMagick's montage doing the same, and against
# libvips on both cores (vipsthumbnail in two processes, then vips arrayjoin
# per page; no file names drawn). Prints kivra-cli's peak memory too.
#   bench/thumbs.sh FOLDER [BUILD_DIR] [RUNS]   (default build, 3 runs)
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="${1:?usage: bench/thumbs.sh FOLDER [BUILD_DIR] [RUNS]}"
build="${2:-$here/../build}"
runs="${3:-3}"
cli="$(cd "$build" && pwd)/src/cli/kivra-cli"
[ -x "$cli" ] || { echo "thumbs.sh: no kivra-cli in $build (build it first)" >&2; exit 2; }
command -v montage > /dev/null || { echo "thumbs.sh: montage (imagemagick) is missing" >&2; exit 2; }
command -v vipsthumbnail > /dev/null ||
  { echo "thumbs.sh: vipsthumbnail (libvips-tools) is missing" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The same pictures, in the same order, for both.
mapfile -t files < <(find -L "$folder" -maxdepth 1 -type f \
  \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' -o -iname '*.tif' -o -iname '*.tiff' \
     -o -iname '*.bmp' -o -iname '*.gif' \) | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { echo "thumbs.sh: no pictures in $folder" >&2; exit 2; }
quoted=$(printf '%q ' "${files[@]}")
megapixels=$(identify -format '%w %h\n' "${files[@]}" 2>/dev/null |
  awk '{ s += $1 * $2 } END { printf "%.1f", s / NR / 1e6 }')
echo "thumbs.sh: ${#files[@]} pictures, ${megapixels} megapixels on average, $runs runs each"

# A private settings folder, so kivra-cli uses its built-in default profile.
kivra="XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen $cli thumbs -o $work/kivra/sheet \
$quoted > /dev/null 2>&1"
# montage keeps every decoded picture in memory until it tiles them; the
# decoder's size hint keeps that within ImageMagick's default resource policy.
# The montage is then centred on a 1024 x 768 page.
montage="montage -define jpeg:size=272x244 -label '%f' $quoted -tile 7x5 \
-geometry 136x122+3+3 -background black -fill white -pointsize 11 miff:- 2> /dev/null | \
convert - -gravity center -background black -extent 1024x768 -quality 70 \
$work/montage/sheet-%02d.jpg"
# libvips: thumbnails on both cores, then each page of 35 joined, centred and
# saved, two pages at a time.
half=$(( (${#files[@]} + 1) / 2 ))
for i in "${!files[@]}"; do
  name=$(basename "${files[i]}")
  printf '%s ' "$work/vips/t/${name%.*}.v"
  if [ $(( (i + 1) % 35 )) -eq 0 ]; then echo; fi
done | awk 'NF { sub(/ +$/, ""); printf "%02d %s\n", NR, $0 }' > "$work/vips-pages.txt"
cat > "$work/vips-page.sh" << PAGE
#!/usr/bin/env bash
n=\$1; shift
vips arrayjoin "\$*" $work/vips/p\$n.v --across 7 --shim 3 --hspacing 136 --vspacing 122 \\
  --halign centre --valign centre
vips gravity $work/vips/p\$n.v "$work/vips/sheet-\$n.jpg[Q=70]" centre 1024 768
rm $work/vips/p\$n.v
PAGE
chmod +x "$work/vips-page.sh"
vips="printf '%s\\0' $quoted | xargs -0 -n $half -P 2 vipsthumbnail --size 136x122 \
-o '$work/vips/t/%s.v' && xargs -P 2 -L 1 $work/vips-page.sh < $work/vips-pages.txt"
prepare_kivra="rm -rf $work/kivra && mkdir -p $work/kivra"
prepare_montage="rm -rf $work/montage && mkdir -p $work/montage"
prepare_vips="rm -rf $work/vips && mkdir -p $work/vips/t"

if command -v hyperfine > /dev/null; then
  hyperfine --shell bash --style basic --runs "$runs" --export-json "$work/times.json" \
    --prepare "$prepare_kivra" --prepare "$prepare_montage" --prepare "$prepare_vips" \
    -n kivra-cli "$kivra" -n montage "$montage" -n libvips "$vips" > /dev/null
  read -r kivra_s montage_s kivra_cpu montage_cpu vips_s vips_cpu < <(python3 -c '
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
k, m, v = r["kivra-cli"], r["montage"], r["libvips"]
print(k["mean"], m["mean"], k["user"] + k["system"], m["user"] + m["system"],
      v["mean"], v["user"] + v["system"])' "$work/times.json")
else
  timed() {  # mean wall-clock seconds of a command over the runs
    local total=0 t
    for _ in $(seq "$runs"); do
      bash -c "$2"
      t=$( { /usr/bin/time -f %e bash -c "$1" > /dev/null; } 2>&1 | tail -1)
      total=$(awk -v a="$total" -v b="$t" 'BEGIN { print a + b }')
    done
    awk -v a="$total" -v n="$runs" 'BEGIN { print a / n }'
  }
  kivra_s=$(timed "$kivra" "$prepare_kivra")
  montage_s=$(timed "$montage" "$prepare_montage")
  vips_s=$(timed "$vips" "$prepare_vips")
  kivra_cpu=0 montage_cpu=0 vips_cpu=0
fi

pages=$(ls "$work/kivra" | wc -l)
montage_pages=$(ls "$work/montage" | wc -l)
vips_pages=$(find "$work/vips" -maxdepth 1 -name 'sheet-*' | wc -l)
bash -c "$prepare_kivra"
peak_kb=$( { /usr/bin/time -f %M bash -c "$kivra" > /dev/null; } 2>&1 | tail -1)
awk -v k="$kivra_s" -v m="$montage_s" -v v="$vips_s" -v p="$pages" -v q="$montage_pages" \
  -v r="$vips_pages" -v kc="$kivra_cpu" -v mc="$montage_cpu" -v vc="$vips_cpu" \
  -v n="${#files[@]}" -v peak="$peak_kb" 'BEGIN {
  printf "kivra-cli thumbs: %8.2f s  (%d pages, %.1f ms per picture)", k, p, 1000 * k / n
  if (kc > 0) printf ", %.2f s CPU", kc
  printf "\nmontage:          %8.2f s  (%d pages, %.1f ms per picture)", m, q, 1000 * m / n
  if (mc > 0) printf ", %.2f s CPU", mc
  printf "\nlibvips:          %8.2f s  (%d pages, %.1f ms per picture)", v, r, 1000 * v / n
  if (vc > 0) printf ", %.2f s CPU", vc
  printf "\nratio kivra-cli / montage: %.2f", k / m
  if (kc > 0 && mc > 0) printf " (CPU %.2f)", kc / mc
  printf "\nratio kivra-cli / libvips: %.2f", k / v
  if (kc > 0 && vc > 0) printf " (CPU %.2f)", kc / vc
  printf "\npeak memory of kivra-cli thumbs: %d MB\n", peak / 1024
}'
