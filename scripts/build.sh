#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/Nemlo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NEMLO_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
