#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times what colour management costs: thumb pages, a batch resize to a
# longest side of 1024 (JPEG, quality 80) and a web gallery (the built-in
# profile without its ZIP archive, whose deflate has nothing to do with
# colour) of one folder of JPEG photographs, as they are (no profile) and with
# an Adobe RGB profile embedded in each (the same compressed pixels: exiftool
# only adds the profile's segment), against BASELINE, a build of the program
# before colour management, which leaves the profile unread.
#   BASELINE=BUILD_BEFORE bench/colour.sh FOLDER [BUILD_DIR] [RUNS]
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args colour.sh "$@"
[ -n "${BASELINE:-}" ] || { echo "colour.sh: set BASELINE to a build before colour management" >&2; exit 2; }
bench_install hyperfine libimage-exiftool-perl
before=$(bench_cli "$BASELINE")

bench_workdir
bench_machine
bench_pictures "$folder"
count=${#pictures[@]}
mkdir -p "$work/tagged"
cp "${pictures[@]}" "$work/tagged/"
exiftool -q -overwrite_original "-icc_profile<=$here/../tests/core/data/colour/adobe-rgb.icc" \
  "$work/tagged"
untagged=$(printf '%q ' "${pictures[@]}")
tagged=$(find "$work/tagged" -type f | LC_ALL=C sort | xargs printf '%q ')

env="XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen"
bash -c "$env $cli profiles" > /dev/null 2>&1
sed -i 's|<CreateZip value="true"|<CreateZip value="false"|' "$work/config/kivra/web_profiles.xml"

job() {  # CLI JOB FILES OUT
  case "$2" in
    thumbs) echo "$env $1 thumbs -o $work/$4/sheet $3 > /dev/null 2>&1" ;;
    resize) echo "$env $1 resize --longest 1024 -f jpg -q 80 -o $work/$4 $3 > /dev/null 2>&1" ;;
    gallery) echo "$env $1 gallery -p Default -o $work/$4 $3 > /dev/null 2>&1" ;;
  esac
}
rows=()
for kind in thumbs resize gallery; do
  for set in untagged tagged; do
    files=$untagged
    [ "$set" = tagged ] && files=$tagged
    rows+=("$kind $set" "$(bench_out "$kind-$set")" "$(job "$cli" "$kind" "$files" "$kind-$set")"
      "$kind $set, before" "$(bench_out "$kind-$set-before")"
      "$(job "$before" "$kind" "$files" "$kind-$set-before")")
  done
done
bench_time "$work/times.json" "$runs" "${rows[@]}"
bench_table "$work/times.json" "$count" "thumbs untagged"
python3 - "$work/times.json" << 'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
for kind in ("thumbs", "resize", "gallery"):
    for kind_set in ("untagged", "tagged"):
        now, before = results[f"{kind} {kind_set}"], results[f"{kind} {kind_set}, before"]
        print(f"cost of colour management, {kind} {kind_set}: "
              f"{100 * (now['mean'] / before['mean'] - 1):+.1f} % of the time, "
              f"{100 * ((now['user'] + now['system']) / (before['user'] + before['system']) - 1):+.1f} % of the CPU")
PY
