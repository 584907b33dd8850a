#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nemlo on its program folder
# build/Nemlo, which holds the shipped food catalogue and lists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${NEMLO_BUILD_DIR:-$root/build}/Nemlo/nemlo" "$@"
