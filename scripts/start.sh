#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program and its
# program folder: tests and benchmarks are built by scripts/test.sh), and
# starts Nemlo on its program folder build/Nemlo, which holds the shipped food
# catalogue, lists, voice and help.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NEMLO_BUILD_DIR:-$root/build}
started=$(date +%s)
say() { printf '==> %s\n' "$*"; }

say "Checking the Debian packages (scripts/debian-packages.txt)"
"$root/scripts/install-deps.sh"
say "Configuring the build in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
say "Building the program and its program folder (this takes a few minutes the first time)"
set +e
cmake --build "$build" --target nemlo -j "$(nproc)" 2>&1 | grep --line-buffered -v -E '^(make|gmake)(\[[0-9]+\])?: '
status=${PIPESTATUS[0]}
set -e
[[ $status -eq 0 && -x "$build/Nemlo/nemlo" ]] || { say "The build failed"; exit 1; }
say "Ready after $(( $(date +%s) - started )) s. Starting $build/Nemlo/nemlo"
exec "$build/Nemlo/nemlo" "$@"
