# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the scripts in bench/ (sourced, not run): their arguments and work
# folder, installing the anchor tools, listing the pictures, timing with
# hyperfine and printing each time with its ratio to kivra-cli.

# bench_args SCRIPT "$@": sets folder, build, runs, cores, pin and cli from the
# arguments FOLDER [BUILD_DIR] [RUNS] [CORES] (default: the build folder beside
# bench/, 3 runs, every core this shell may use). pin runs a command on the
# first CORES of those cores (taskset), so that kivra-cli and the anchors get
# the same ones.
bench_args() {
  local script="$1"
  shift
  folder="${1:?usage: bench/$script FOLDER [BUILD_DIR] [RUNS] [CORES]}"
  build="${2:-$(dirname "${BASH_SOURCE[0]}")/../build}"
  runs="${3:-3}"
  cores="${4:-$(nproc)}"
  pin=$(bench_pin "$cores")
  cli=$(bench_cli "$build")
}

# bench_pin CORES: "taskset -c LIST" for the first CORES cores of this shell.
bench_pin() {
  local list
  list=$(python3 -c 'import os, sys
allowed = sorted(os.sched_getaffinity(0))
n = int(sys.argv[1])
if not 1 <= n <= len(allowed):
    sys.exit(f"bench: {n} cores asked for, {len(allowed)} to be had")
print(",".join(map(str, allowed[:n])))' "$1") || exit 2
  echo "taskset -c $list"
}

# bench_split COUNT PROCESSES: how many files each of PROCESSES processes takes.
bench_split() { echo $(( ($1 + $2 - 1) / $2 )); }

# bench_workdir: sets work to a temporary folder removed when the script ends.
bench_workdir() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
}

# bench_out NAME: a command that empties the output folder NAME in work.
bench_out() { echo "rm -rf $work/$1 && mkdir -p $work/$1"; }

# Installs the Debian packages that are missing.
bench_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" > /dev/null
}

# Fills the array `pictures` with the JPEG files of a folder, in name order,
# and prints how many there are and their average size.
bench_pictures() {
  mapfile -t pictures < <(find -L "$1" -maxdepth 1 -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) |
    LC_ALL=C sort)
  [ ${#pictures[@]} -gt 0 ] || { echo "no JPEG pictures in $1" >&2; exit 2; }
  local megapixels
  megapixels=$(identify -ping -format '%w %h\n' "${pictures[@]}" 2> /dev/null |
    awk '{ s += $1 * $2 } END { printf "%.1f", s / NR / 1e6 }')
  echo "${#pictures[@]} pictures, ${megapixels} megapixels on average"
}

# bench_tool BUILD_DIR NAME: builds one measuring program of bench/ in a build
# folder, with the program's code as that build compiles it, and prints its path.
bench_tool() {
  cmake --build "$1" --target "$2" > /dev/null || { echo "cannot build $2 in $1" >&2; exit 2; }
  echo "$(cd "$1" && pwd)/bench/$2"
}

# The kivra-cli of a build folder.
bench_cli() {
  local cli
  cli="$(cd "$1" 2> /dev/null && pwd)/src/cli/kivra-cli"
  [ -x "$cli" ] || { echo "no kivra-cli in $1 (build it first)" >&2; exit 2; }
  echo "$cli"
}

# bench_machine: one line about the machine the figures come from.
bench_machine() {
  local cpu
  cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
  echo "machine: $cpu, $(nproc --all) cores (${cores:-$(nproc)} used: ${pin:-all})," \
    "$(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)," \
    "load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
}

# bench_time JSON RUNS NAME PREPARE COMMAND [NAME PREPARE COMMAND ...]
# Times every command with hyperfine; PREPARE runs before each run of its command.
bench_time() {
  local json="$1" runs="$2"
  shift 2
  local names=() prepares=() commands=()
  while [ $# -ge 3 ]; do
    names+=(-n "$1")
    prepares+=(--prepare "$2")
    commands+=("$3")
    shift 3
  done
  # hyperfine pairs the n-th prepare and the n-th name with the n-th command.
  hyperfine --shell bash --style basic --runs "$runs" --export-json "$json" \
    "${prepares[@]}" "${names[@]}" "${commands[@]}" > /dev/null
}

# bench_table JSON PICTURES REFERENCE: each command's mean time, time per
# picture and how many times longer it takes than the reference.
bench_table() {
  python3 - "$@" << 'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
count, reference = int(sys.argv[2]), sys.argv[3]
base = next(r["mean"] for r in results if r["command"] == reference)
print(f"{'command':<34} {'total s':>9} {'± s':>6} {'ms/picture':>11} {'CPU s':>7} {'x ' + reference:>16}")
for r in results:
    cpu = r["user"] + r["system"]
    print(f"{r['command']:<34} {r['mean']:9.2f} {r['stddev'] or 0:6.2f} "
          f"{1000 * r['mean'] / count:11.1f} {cpu:7.2f} {r['mean'] / base:16.2f}")
PY
}

# bench_mean JSON NAME: the mean seconds of one command.
bench_mean() {
  python3 -c 'import json, sys
print(next(r["mean"] for r in json.load(open(sys.argv[1]))["results"] if r["command"] == sys.argv[2]))' "$1" "$2"
}

# bench_peak_kb COMMAND: peak resident memory of one run, in kB.
bench_peak_kb() {
  /usr/bin/time -f '%M' bash -c "$1" 2>&1 > /dev/null | tail -1
}

# bench_vips_sheets PROCESSES FOLDER: the command that makes the thumb pages of
# the pictures with libvips in folder FOLDER of work: thumbnails by PROCESSES
# vipsthumbnail processes, then each page of 35 joined, centred and saved,
# PROCESSES pages at a time. Needs pictures, quoted and work.
bench_vips_sheets() {
  local processes="$1" out="$work/$2" i name
  for i in "${!pictures[@]}"; do
    name=$(basename "${pictures[i]}")
    printf '%s ' "$out/t/${name%.*}.v"
    if [ $(( (i + 1) % 35 )) -eq 0 ]; then echo; fi
  done | awk 'NF { sub(/ +$/, ""); printf "%02d %s\n", NR, $0 }' > "$out-pages.txt"
  cat > "$out-page.sh" << PAGE
#!/usr/bin/env bash
n=\$1; shift
vips arrayjoin "\$*" $out/p\$n.v --across 7 --shim 3 --hspacing 136 --vspacing 122 \\
  --halign centre --valign centre
vips gravity $out/p\$n.v "$out/sheet-\$n.jpg[Q=70]" centre 1024 768
rm $out/p\$n.v
PAGE
  chmod +x "$out-page.sh"
  echo "printf '%s\\0' $quoted | $pin xargs -0 -n $(bench_split ${#pictures[@]} "$processes") \
-P $processes vipsthumbnail --size 136x122 -o '$out/t/%s.v' && $pin xargs -P $processes -L 1 \
$out-page.sh < $out-pages.txt"
}
