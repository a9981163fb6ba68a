#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a web gallery of one folder of JPEG photographs with the built-in
# "Default" web profile (copies converted to JPEG, a 100-pixel thumbnail of
# each, slideshow and index pages, a ZIP archive of the copies), and shows
# where the time goes: the gallery's steps done one by one with kivra's own
# code (bench/kivra-steps.cpp) beside the same steps done by libvips
# (bench/vips-steps.c), both on every core; for the archive also Info-ZIP's
# zip -9 and pigz -9 over the job's copies. kivra-cli runs again with the
# archive off, and with plain copies, to show what the job adds around them.
# Every command runs on the same CORES (taskset); the steps with as many threads.
#   bench/gallery.sh FOLDER [BUILD_DIR] [RUNS] [CORES]   (default: build, 3 runs, all cores)
# BASELINE=OTHER_BUILD_DIR adds that build's kivra-cli, e.g. the program before a change.
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args gallery.sh "$@"
bench_install hyperfine imagemagick libvips-dev pkg-config gcc g++ libfreeimage-dev zlib1g-dev zip \
  pigz

bench_workdir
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
steps=$(bench_tool "$build" kivra-steps)

gallery() { echo "$env $pin $1 gallery -p $2 -o $work/$3 $quoted > /dev/null 2>&1"; }  # CLI PROFILE FOLDER
rows=()
gallery_rows() {  # LABEL CLI FOLDER_PREFIX
  rows+=("$1" "$(bench_out "$3default")" "$(gallery "$2" Default "$3default")"
    "$1, no ZIP" "$(bench_out "$3nozip")" "$(gallery "$2" NoZip "$3nozip")"
    "$1, plain copies" "$(bench_out "$3plain")" "$(gallery "$2" PlainCopies "$3plain")")
}
gallery_rows "kivra-cli gallery" "$cli" ""
labels=("kivra-cli gallery")
if [ -n "${BASELINE:-}" ]; then
  labels+=("kivra-cli gallery, $(basename "$BASELINE")")
  gallery_rows "${labels[1]}" "$(bench_cli "$BASELINE")" baseline-
fi
copies="find $work/default/images -type f ! -name 'th_*' -print0 | LC_ALL=C sort -z"
rows+=("zip -9 of the copies" "rm -f $work/copies.zip"
  "$copies | $pin xargs -0 zip -9 -q -j $work/copies.zip"
  "pigz -9 of the copies" ":" "$copies | $pin xargs -0 pigz -9 -p $cores -c > /dev/null")
bench_time "$work/times.json" "$runs" "${rows[@]}"

images=$(find "$work/default/images" -type f ! -name 'th_*' | wc -l)
[ "$images" -eq "$count" ] || echo "warning: the gallery holds $images of $count copies" >&2
echo "peak memory of kivra-cli gallery:" \
  "$(( $(bench_peak_kb "$(bench_out default) && $(gallery "$cli" Default default)") / 1024 )) MB"
bench_table "$work/times.json" "$count" "kivra-cli gallery"

for threads in "$cores" 1; do
  $pin "$work/vips-steps" "$threads" "${pictures[@]}" > "$work/vips$threads.txt"
  $pin "$steps" "$threads" "${pictures[@]}" > "$work/kivra$threads.txt"
done
python3 - "$work" "$count" "$cores" "${labels[@]}" << 'PY'
import json, sys
work, count, cores, labels = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
times = {r["command"]: r["mean"] for r in json.load(open(f"{work}/times.json"))["results"]}
def steps(name):
    return {line.rsplit(" ", 1)[0]: float(line.rsplit(" ", 1)[1]) for line in open(f"{work}/{name}.txt")}
vips, vips1, kivra, kivra1 = steps(f"vips{cores}"), steps("vips1"), steps(f"kivra{cores}"), steps("kivra1")
ms = lambda name: 1000 * times[name] / count
# The best of the anchors for each step: libvips may make its thumbnail from
# the decoded picture or straight from the file; the archive may be made by
# zlib alone, zip -9 or pigz -9.
best = {
    "decode": vips["decode"],
    "encode": vips["encode"],
    "thumbnail": min(vips["thumbnail"], vips["shrink-on-load thumbnail"]),
    "deflate": min(vips["deflate"], ms("zip -9 of the copies"), ms("pigz -9 of the copies")),
}
print(f"\nwhere the time goes, ms per picture on {cores} cores"
      " (bench/kivra-steps.cpp, bench/vips-steps.c)")
print(f"{'step':<12} {'kivra':>8} {'best anchor':>12} {'x best':>7} {'kivra 1 core':>13}"
      f" {'libvips 1 core':>15}")
for step, anchor in best.items():
    single = vips1[step]
    if step == "thumbnail":
        single = min(single, vips1["shrink-on-load thumbnail"])
    print(f"{step:<12} {kivra[step]:8.1f} {anchor:12.1f} {kivra[step] / anchor:7.2f}"
          f" {kivra1[step]:13.1f} {single:15.1f}")
kivra_sum, best_sum = sum(kivra.values()), sum(best.values())
print(f"{'all steps':<12} {kivra_sum:8.1f} {best_sum:12.1f} {kivra_sum / best_sum:7.2f}")
print("thumbnail: kivra averages the decoded copy down for it; libvips's best is its shrink-on-load thumbnail.")
for label in labels:
    total, nozip, plain = ms(label), ms(label + ", no ZIP"), ms(label + ", plain copies")
    print(f"\n{label}, ms per picture: whole job {total:.1f} (x {total / best_sum:.2f} the"
          f" anchors' steps); the archive in the job (run - no-ZIP run) {total - nozip:.1f}"
          f" (x {(total - nozip) / best['deflate']:.2f} the best deflate); plain copies without"
          f" ZIP {plain:.1f}")
print("targets: no step above 2.00 x best anchor; whole job at most 0.75 x the anchors' steps")
PY
