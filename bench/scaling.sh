#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How the jobs scale with the cores: kivra-cli resize (longest side 1024, JPEG
# quality 80), thumbs (built-in "Default" profile) and gallery (built-in
# "Default" web profile) on 1, 2, 4, 8 and all cores of this shell (taskset),
# each beside its anchor on as many cores: vipsthumbnail in as many processes,
# the libvips contact sheet split over as many processes, and the gallery's
# steps done by libvips on as many threads (bench/vips-steps.c) with the best
# of zip -9 and pigz -9 for the archive. Prints wall time, CPU time (user +
# system), speed-up over one core and peak memory (the largest process's, from
# /usr/bin/time) of each, the load average before each run, and kivra-cli's
# peak memory with 16 helpers (-j 16).
#   bench/scaling.sh FOLDER [BUILD_DIR] [RUNS] [CORES...]   (default: build, 1 run,
#                                                            1 2 4 8 and all)
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args scaling.sh "${@:1:3}"
shift $(( $# < 3 ? $# : 3 ))
all=$(nproc)
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 2 4 8 "$all")
bench_install libvips-tools libvips-dev pkg-config gcc zip pigz imagemagick

bench_workdir
cores=$all pin="" bench_machine
bench_pictures "$folder"
quoted=$(printf '%q ' "${pictures[@]}")
count=${#pictures[@]}
env="XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen"
# shellcheck disable=SC2046  # pkg-config gives several words
gcc -O2 -o "$work/vips-steps" "$here/vips-steps.c" $(pkg-config --cflags --libs vips) -lz -lpthread

results="$work/results.tsv"
# measure WORKLOAD PROGRAM CORES PREPARE COMMAND: RUNS runs, each after PREPARE;
# one row per run.
measure() {
  local workload=$1 program=$2 n=$3 prepare=$4 command=$5 run load times
  for ((run = 0; run < runs; run++)); do
    bash -c "$prepare"
    load=$(cut -d' ' -f1 /proc/loadavg)
    times=$(/usr/bin/time -f '%e %U %S %M' bash -c "$command" 2>&1 > /dev/null | tail -1)
    printf '%s\t%s\t%s\t%s\t%s\n' "$workload" "$program" "$n" "$times" "$load" >> "$results"
  done
}

for n in "${counts[@]}"; do
  pin=$(bench_pin "$n")
  echo "$n cores: $pin, load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%H:%M:%S UTC')" >&2
  measure resize kivra-cli "$n" "$(bench_out resize)" \
    "$env $pin $cli resize --longest 1024 -f jpg -q 80 -o $work/resize $quoted"
  measure resize "vipsthumbnail, N processes" "$n" "$(bench_out vipsthumbnail)" \
    "printf '%s\\0' $quoted | $pin xargs -0 -n $(bench_split "$count" "$n") -P $n \
vipsthumbnail --size 1024 -o '$work/vipsthumbnail/%s.jpg[Q=80]'"
  measure thumbs kivra-cli "$n" "$(bench_out thumbs)" \
    "$env $pin $cli thumbs -o $work/thumbs/sheet $quoted"
  measure thumbs "libvips sheets, N processes" "$n" "$(bench_out sheets) && mkdir $work/sheets/t" \
    "$(bench_vips_sheets "$n" sheets)"
  measure gallery kivra-cli "$n" "$(bench_out gallery)" \
    "$env $pin $cli gallery -p Default -o $work/gallery $quoted"
  # The anchor: libvips's steps on N threads (ms per picture, summed wall
  # time), the archive by the best of libvips's zlib, zip -9 and pigz -9.
  load=$(cut -d' ' -f1 /proc/loadavg)
  steps=$(/usr/bin/time -f 'time %e %U %S %M' $pin "$work/vips-steps" "$n" "${pictures[@]}" 2>&1)
  copies="find $work/gallery/images -type f ! -name 'th_*' -print0 | LC_ALL=C sort -z"
  zip=$(/usr/bin/time -f '%e %U %S %M' bash -c \
    "rm -f $work/copies.zip; $copies | $pin xargs -0 zip -9 -q -j $work/copies.zip" 2>&1 | tail -1)
  pigz=$(/usr/bin/time -f '%e %U %S %M' bash -c \
    "$copies | $pin xargs -0 pigz -9 -p $n -c > /dev/null" 2>&1 | tail -1)
  python3 - "$count" "$n" "$load" "$zip" "$pigz" >> "$results" << PY
import sys
count, n, load = int(sys.argv[1]), sys.argv[2], sys.argv[3]
zip_, pigz = ([float(v) for v in a.split()] for a in sys.argv[4:6])
lines = """$steps""".splitlines()
ms = {l.rsplit(" ", 1)[0]: float(l.rsplit(" ", 1)[1]) for l in lines if not l.startswith("time ")}
wall, user, system, peak = (float(v) for v in lines[-1].split()[1:])
steps = count * (ms["decode"] + ms["encode"] + min(ms["thumbnail"], ms["shrink-on-load thumbnail"])) / 1000
deflates = [(count * ms["deflate"] / 1000, 0.0, 0.0), (zip_[0], zip_[1], zip_[2]), (pigz[0], pigz[1], pigz[2])]
deflate = min(deflates)
# CPU: the steps' share of libvips's whole run, and the chosen deflate's own.
share = steps / (count * sum(ms.values()) / 1000)
cpu_user = user * share + deflate[1]
cpu_system = system * share + deflate[2]
print(f"gallery\tlibvips steps + best deflate\t{n}\t{steps + deflate[0]:.2f} {cpu_user:.2f} {cpu_system:.2f} {int(max(peak, zip_[3], pigz[3]))}\t{load}")
PY
done

pin=""
for job in resize thumbs gallery; do
  case $job in
    resize) command="$cli resize -j 16 --longest 1024 -f jpg -q 80 -o $work/resize $quoted" ;;
    thumbs) command="$cli thumbs -j 16 -o $work/thumbs/sheet $quoted" ;;
    gallery) command="$cli gallery -j 16 -p Default -o $work/gallery $quoted" ;;
  esac
  measure "$job" "kivra-cli -j 16" "$all" "$(bench_out "$job")" "$env $command"
done

python3 - "$results" "$all" << 'PY'
import collections, statistics, sys
rows = collections.defaultdict(list)
machine_cores = int(sys.argv[2])
for line in open(sys.argv[1]):
    workload, program, n, times, load = line.rstrip("\n").split("\t")
    wall, user, system, peak = (float(v) for v in times.split())
    rows[(workload, program)].append((int(n), wall, user + system, peak / 1024, float(load)))
print(f"{'workload':<8} {'program':<30} {'cores':>5} {'wall s':>7} {'CPU s':>7} {'speed-up':>8}"
      f" {'peak MB':>8} {'load':>5}")
for (workload, program), runs in rows.items():
    by_cores = collections.defaultdict(list)
    for run in runs:
        by_cores[run[0]].append(run)
    one = statistics.median(r[1] for r in by_cores[min(by_cores)]) if 1 in by_cores else None
    for n in sorted(by_cores):
        wall = statistics.median(r[1] for r in by_cores[n])
        cpu = statistics.median(r[2] for r in by_cores[n])
        peak = max(r[3] for r in by_cores[n])
        load = statistics.median(r[4] for r in by_cores[n])
        speed = f"{one / wall:8.2f}" if one else f"{'':>8}"
        print(f"{workload:<8} {program:<30} {n:5d} {wall:7.2f} {cpu:7.2f} {speed} {peak:8.0f} {load:5.1f}")
anchors = (("resize", "vipsthumbnail, N processes"),
           ("thumbs", "libvips sheets, N processes"),
           ("gallery", "libvips steps + best deflate"))
def medians(workload, program, column):
    by_cores = collections.defaultdict(list)
    for run in rows[(workload, program)]:
        by_cores[run[0]].append(run[column])
    return {n: statistics.median(v) for n, v in by_cores.items()}
print("\nkivra-cli against its anchor on as many cores (wall; CPU in brackets):")
for workload, anchor in anchors:
    k, a = medians(workload, "kivra-cli", 1), medians(workload, anchor, 1)
    kc, ac = medians(workload, "kivra-cli", 2), medians(workload, anchor, 2)
    print(f"  {workload:<8}" + "  ".join(f"{n} cores {k[n] / a[n]:.2f} ({kc[n] / ac[n]:.2f})"
                                         for n in sorted(k) if n in a))
# The targets: wall time against the anchor on all cores and on 2 cores, and
# the peak memory with 16 helpers.
targets = {"resize": (0.6, 0.6), "thumbs": (0.6, 0.8), "gallery": (0.75, 0.75)}
print(f"\ntargets ({machine_cores} cores here)")
print(f"{'workload':<8} {'all cores':>9} {'target':>6} {'holds':>5} {'2 cores':>8} {'target':>6}"
      f" {'holds':>5} {'peak MB -j 16':>13} {'holds':>5}")
for workload, anchor in anchors:
    k, a = medians(workload, "kivra-cli", 1), medians(workload, anchor, 1)
    most = machine_cores
    cells = []
    for n, target in ((most, targets[workload][0]), (2, targets[workload][1])):
        if n in k and n in a:
            ratio = k[n] / a[n]
            cells.append(f"{ratio:>{9 if n == most else 8}.2f} {target:6.2f} {'yes' if ratio <= target else 'no':>5}")
        else:
            cells.append(f"{'-':>{9 if n == most else 8}} {target:6.2f} {'-':>5}")
    peaks = [r[3] for r in rows.get((workload, "kivra-cli -j 16"), [])]
    peak = f"{max(peaks):13.0f} {'yes' if max(peaks) <= 1536 else 'no':>5}" if peaks else f"{'-':>13} {'-':>5}"
    print(f"{workload:<8} " + " ".join(cells) + f" {peak}")
PY
