#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UBSan) into
# build-fuzz/ and runs each for the given number of minutes, one after the
# other, at the lowest priority.
#
#   scripts/fuzz.sh MINUTES [TARGET...]     all targets when none is named
#   (a target is named with or without its "_fuzz"; 0 minutes replays the
#   corpora only)
#
# Each target starts from its seed corpus (tests/...) and keeps what it learns
# in build-fuzz/corpus/TARGET, so a later run goes on from there. A crash or a
# broken property stops the target; libFuzzer writes the input to
# build-fuzz/findings/TARGET/. Fix the reader, then copy the input into the
# seed corpus, where the replay test keeps it fixed. A summary line per
# target (executions, corpus size, finding or none) goes to
# build-fuzz/fuzz-summary.txt.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NEMLO_FUZZ_BUILD_DIR:-$root/build-fuzz}
minutes=${1:?"usage: $0 MINUTES [TARGET...]"}
shift
# Minutes may have decimals; 0 only replays the corpora.
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
limit=(-max_total_time="$seconds")
[ "$seconds" -gt 0 ] || limit=(-runs=0)

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNEMLO_FUZZ=ON -DNEMLO_BUILD_UI=OFF -DNEMLO_BUILD_BENCH=OFF -DNEMLO_BUILD_TESTS=OFF >/dev/null || exit 1

declare -A binary corpus dictionary
order=()
while read -r name file seeds dict; do
  [ -n "$name" ] || continue
  binary[$name]=$file
  corpus[$name]=$seeds
  dictionary[$name]=${dict:-}
  order+=("$name")
done < "$build/fuzz-targets.txt"

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${order[@]}")
for i in "${!targets[@]}"; do
  [ -n "${binary[${targets[$i]}]:-}" ] || targets[$i]=${targets[$i]}_fuzz
done
for t in "${targets[@]}"; do
  [ -n "${binary[$t]:-}" ] || { echo "no fuzz target $t (known: ${order[*]})"; exit 1; }
done
nice -n 19 cmake --build "$build" -j 2 --target "${targets[@]}" >/dev/null || exit 1

# The targets write scratch files, and the program's writes fsync: on a
# memory file system that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  log="$build/fuzz-$t.log"
  dict=()
  [ -n "${dictionary[$t]}" ] && dict=("-dict=${dictionary[$t]}")
  echo "fuzzing $t for $minutes min"
  nice -n 19 "${binary[$t]}" "$work" "${corpus[$t]}" "${dict[@]}" "${limit[@]}" \
    -artifact_prefix="$findings/" -print_final_stats=1 > "$log" 2>&1
  rc=$?
  execs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  units=$(find "$work" -type f | wc -l)
  if [ $rc -eq 0 ]; then
    result="no finding"
  else
    result="FINDING: $(ls -t "$findings" | head -1) ($(grep -m1 -E 'ERROR|property broken|runtime error' "$log"))"
    status=1
  fi
  line="$(date -u +%FT%TZ) $t ${minutes}min executions=${execs:-?} corpus=$units $result"
  echo "$line" | tee -a "$build/fuzz-summary.txt"
done
exit $status
