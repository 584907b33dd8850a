#!/usr/bin/env bash
# Starts the program under Xvfb on a fresh folder, then starts it a second time
# on the same folder: the second start must say that the program is already
# running (spoken, and in a message box when it cannot be heard), end, and
# touch no file. Every wait is bounded.
set -euo pipefail
program=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
folder=$(mktemp -d)
first=
second=
xvfb=
cleanup() {
  set +e
  # Every process ends within a bounded wait; one that does not is killed.
  for p in $second $first $xvfb; do
    kill "$p" 2>/dev/null || continue
    for _ in $(seq 1 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$folder" "$folder.display"
}
trap cleanup EXIT
mkdir "$folder/Ico"
# The lists every program folder ships with (a missing one is reported in a message box).
for list in Glycemic.txt Exw.txt rmr-table.txt; do
  if [[ -f "$(dirname "$program")/$list" ]]; then cp "$(dirname "$program")/$list" "$folder/"; fi
done

# Xvfb picks a free display itself (two tests started at once never share one).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder.display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [[ -s "$folder.display" ]] && break; sleep 0.1; done
[[ -s "$folder.display" ]] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$folder.display")"
unset QT_QPA_PLATFORM
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$program" --folder "$folder" >/dev/null 2>&1 &
first=$!
for _ in $(seq 1 100); do
  [[ -f "$folder/Nemlo.ini" ]] && break
  sleep 0.1
done
[[ -f "$folder/Nemlo.ini" ]] || { echo "the first instance did not start"; exit 1; }
sleep 1
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
# A first start on a folder without a day record opens the weigh-in; close it.
for _ in $(seq 1 50); do
  w=$(xdotool search --onlyvisible --name '起床時刻' 2>/dev/null | head -n 1 || true)
  [[ -n $w ]] && { xdotool windowfocus --sync "$w" 2>/dev/null || true; xdotool key Escape 2>/dev/null || true; break; }
  sleep 0.1
done
sleep 0.5
before=$(cd "$folder" && find . -printf '%p %s %T@\n' | sort)

start=$(date +%s)
"$program" --folder "$folder" >/dev/null 2>&1 &
second=$!
shown=no
for _ in $(seq 1 300); do
  kill -0 "$second" 2>/dev/null || break
  box=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -n 1 || true)
  if [[ -n $box ]]; then
    shown=yes
    sleep 0.3
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --window "$box" Return 2>/dev/null || true
  fi
  sleep 0.1
done
if kill -0 "$second" 2>/dev/null; then echo "the second start did not end"; exit 1; fi
rc=0
wait "$second" || rc=$?
second=
after=$(cd "$folder" && find . -printf '%p %s %T@\n' | sort)
[[ $rc -eq 0 ]] || { echo "second start exited with $rc"; exit 1; }
[[ "$before" == "$after" ]] || { echo "the second start touched files:"; diff <(echo "$before") <(echo "$after"); exit 1; }
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
echo "second start refused in $(( $(date +%s) - start )) s (message box: $shown); no file touched"
