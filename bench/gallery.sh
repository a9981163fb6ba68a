#!/usr/bin/env bash
# Times a web gallery of one folder of JPEG photographs with the built-in
# "Default" web profile (copies converted to JPEG, a 100-pixel thumbnail of
# each, slideshow and index pages, a ZIP archive of the copies) and shows where
# the time goes: kivra-cli runs again with the archive off, then also with plain
# copies, and the differences are its steps. Beside each step stands the same
# work done by libvips on every core (bench/vips-steps.c), and for the archive
# Info-ZIP's zip -9 and pigz -9 over the same copies.
#   bench/gallery.sh FOLDER [BUILD_DIR] [RUNS]   (default: build, 3 runs)
# BASELINE=OTHER_BUILD_DIR adds that build's kivra-cli, e.g. the program before a change.
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
folder="${1:?usage: bench/gallery.sh FOLDER [BUILD_DIR] [RUNS]}"
build="${2:-$here/../build}"
runs="${3:-3}"
cli=$(bench_cli "$build")
bench_install hyperfine imagemagick libvips-dev pkg-config gcc zlib1g-dev zip pigz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bench_machine
bench_pictures "$folder"
quoted=$(printf '%q ' "${pictures[@]}")
count=${#pictures[@]}

# A private settings folder: the built-in profile, and two copies of it with
# the archive off and with plain copies instead of converted ones.
env="XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen"
bash -c "$env $cli profiles" > /dev/null 2>&1
python3 - "$work/config/kivra/web_profiles.xml" << 'PY'
import copy, sys, xml.etree.ElementTree as ET
path = sys.argv[1]
tree = ET.parse(path)
root = tree.getroot()
default = root.find("WebProfile[@name='Default']")
for name, changes in (("NoZip", {"CreateZip": "false"}),
                      ("PlainCopies", {"CreateZip": "false", "Convert": "false"})):
    profile = copy.deepcopy(default)
    profile.set("name", name)
    for element, value in changes.items():
        profile.find(f".//{element}").set("value", value)
    root.append(profile)
tree.write(path, encoding="utf-8", xml_declaration=True)
PY

# shellcheck disable=SC2046  # pkg-config gives several words
gcc -O2 -o "$work/vips-steps" "$here/vips-steps.c" $(pkg-config --cflags --libs vips) -lz -lpthread

out() { echo "rm -rf $work/$1 && mkdir -p $work/$1"; }
gallery() { echo "$env $1 gallery -p $2 -o $work/$3 $quoted > /dev/null 2>&1"; }  # CLI PROFILE FOLDER
rows=()
gallery_rows() {  # LABEL CLI FOLDER_PREFIX
  rows+=("$1" "$(out "$3default")" "$(gallery "$2" Default "$3default")"
    "$1, no ZIP" "$(out "$3nozip")" "$(gallery "$2" NoZip "$3nozip")"
    "$1, plain copies" "$(out "$3plain")" "$(gallery "$2" PlainCopies "$3plain")")
}
gallery_rows "kivra-cli gallery" "$cli" ""
labels=("kivra-cli gallery")
if [ -n "${BASELINE:-}" ]; then
  labels+=("kivra-cli gallery, $(basename "$BASELINE")")
  gallery_rows "${labels[1]}" "$(bench_cli "$BASELINE")" baseline-
fi
copies="find $work/default/images -type f ! -name 'th_*' -print0 | LC_ALL=C sort -z"
rows+=("zip -9 of the copies" "rm -f $work/copies.zip"
  "$copies | xargs -0 zip -9 -q -j $work/copies.zip"
  "pigz -9 of the copies" ":" "$copies | xargs -0 pigz -9 -c > /dev/null")
bench_time "$work/times.json" "$runs" "${rows[@]}"

images=$(find "$work/default/images" -type f ! -name 'th_*' | wc -l)
[ "$images" -eq "$count" ] || echo "warning: the gallery holds $images of $count copies" >&2
echo "peak memory of kivra-cli gallery:" \
  "$(( $(bench_peak_kb "$(out default) && $(gallery "$cli" Default default)") / 1024 )) MB"
bench_table "$work/times.json" "$count" "kivra-cli gallery"

cores=$(nproc)
"$work/vips-steps" "$cores" "${pictures[@]}" > "$work/vips.txt"
"$work/vips-steps" 1 "${pictures[@]}" > "$work/vips1.txt"
python3 - "$work/times.json" "$count" "$work/vips.txt" "$work/vips1.txt" "$cores" "${labels[@]}" \
  << 'PY'
import json, sys
times = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
count, cores, labels = int(sys.argv[2]), sys.argv[5], sys.argv[6:]
def steps(path):
    return {line.rsplit(" ", 1)[0]: float(line.rsplit(" ", 1)[1]) for line in open(path)}
vips, vips1 = steps(sys.argv[3]), steps(sys.argv[4])
ms = lambda name: 1000 * times[name] / count
decode_thumb = vips["decode"] + vips["thumbnail"]
deflate = min(vips["deflate"], ms("zip -9 of the copies"), ms("pigz -9 of the copies"))
for label in labels:
    total, nozip, plain = ms(label), ms(label + ", no ZIP"), ms(label + ", plain copies")
    rows = [  # step, kivra-cli, best anchor, libvips on one core
        ("decode + thumbnail (plain run)", plain, decode_thumb, vips1["decode"] + vips1["thumbnail"]),
        ("encode (no-ZIP run - plain)", nozip - plain, vips["encode"], vips1["encode"]),
        ("all but ZIP (no-ZIP run)", nozip, decode_thumb + vips["encode"],
         vips1["decode"] + vips1["thumbnail"] + vips1["encode"]),
        ("deflate (run - no-ZIP run)", total - nozip, deflate, vips1["deflate"]),
    ]
    print(f"\nwhere {label}'s time goes, ms per picture (libvips: bench/vips-steps.c)")
    print(f"{'step':<32} {'kivra-cli':>10} {'best anchor':>12} {'x best':>7} {'libvips 1 core':>15}")
    for name, kivra, best, single in rows:
        print(f"{name:<32} {kivra:10.1f} {best:12.1f} {kivra / best:7.2f} {single:15.1f}")
    print(f"{'total':<32} {total:10.1f}")
print("A plain-copy run that decodes reduced for its thumbnails moves the full-size decode into")
print("the encode row; the all-but-ZIP row holds the same work either way.")
print(f"libvips on {cores} cores: decode {vips['decode']:.1f}, encode {vips['encode']:.1f}, "
      f"thumbnail {vips['thumbnail']:.1f}, deflate {vips['deflate']:.1f}, "
      f"shrink-on-load thumbnail from the file {vips['shrink-on-load thumbnail']:.1f}")
print("target: no step above 2.00 x best anchor")
PY
