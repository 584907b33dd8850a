#!/usr/bin/env bash
# Starts the program under Xvfb on a fresh folder, then starts it a second time
# on the same folder: the second start must end at once and touch no file.
set -euo pipefail
program=$1
folder=$(mktemp -d)
# The first instance runs in its own process group, so that it ends with its X server.
trap 'kill -- -"$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; rm -rf "$folder"' EXIT
mkdir "$folder/Ico"
unset QT_QPA_PLATFORM
setsid xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --folder "$folder" >/dev/null 2>&1 &
first=$!
for _ in $(seq 1 100); do
  [[ -f "$folder/Nemlo.ini" ]] && break
  sleep 0.1
done
[[ -f "$folder/Nemlo.ini" ]] || { echo "the first instance did not start"; exit 1; }
sleep 1
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
before=$(cd "$folder" && find . -printf '%p %s %T@\n' | sort)
start=$(date +%s)
rc=0
QT_QPA_PLATFORM=offscreen timeout 60 "$program" --folder "$folder" || rc=$?
after=$(cd "$folder" && find . -printf '%p %s %T@\n' | sort)
[[ $rc -eq 0 ]] || { echo "second start exited with $rc"; exit 1; }
[[ "$before" == "$after" ]] || { echo "the second start touched files:"; diff <(echo "$before") <(echo "$after"); exit 1; }
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
echo "second start refused in $(( $(date +%s) - start )) s; no file touched"
