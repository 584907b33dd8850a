#!/usr/bin/env bash
# Starts the real program on a folder whose settings file cannot be read (every
# read() of "Nemlo.ini" fails with EIO), lets it run its start and the back-load,
# closes it as a logout would, and checks that the settings file is byte for
# byte as it was and that the failures were reported in the log. Also checks
# that the temporary file of a killed save is gone after the start.
set -euo pipefail
program=$1
preload=$2
folder=$(mktemp -d)
pid=
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
mkdir -p "$folder/Ico" "$folder/data"
# The lists every program folder ships with (a missing one is reported in a message box).
for list in Glycemic.txt Exw.txt rmr-table.txt; do
  if [[ -f "$(dirname "$program")/$list" ]]; then cp "$(dirname "$program")/$list" "$folder/"; fi
done
{
  printf '[A]\r\n[Sys]\r\n'
  printf 'Profile=172,64,40,1,60,,1,0,1,\r\nGrp=9\r\nDragIcon=1\r\n'
  for i in $(seq 1 37); do printf 'Key%s=value %s\r\n' "$i" "$i"; done
  printf '[Win]\r\nMain=1200,900,12660,9600\r\n'
} > "$folder/Nemlo.ini"
cp "$folder/Nemlo.ini" "$folder/expected.ini"
printf 'partial' > "$folder/data/.20240105.txt.tmp-Ab12Cd"

# (A sanitizer build wants its runtime first; the preload comes before it.)
ASAN_OPTIONS=verify_asan_link_order=0 QT_QPA_PLATFORM=offscreen LD_PRELOAD="$preload" NEMLO_FAIL_READ=Nemlo.ini \
  "$program" --folder "$folder" >"$folder/out.txt" 2>&1 &
pid=$!
# The start is over once the back-load has logged a refused settings write.
for _ in $(seq 1 300); do
  grep -qs . "$folder/log.txt" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -qs . "$folder/log.txt" || { echo "no failure was logged"; cat "$folder/out.txt"; exit 1; }
sleep 0.5
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "the program did not close on SIGTERM"; exit 1; fi
wait "$pid" || true
pid=

cmp "$folder/expected.ini" "$folder/Nemlo.ini" || { echo "Nemlo.ini was changed:"; od -c "$folder/Nemlo.ini" | head; exit 1; }
log=$(iconv -f CP932 -t UTF-8 "$folder/log.txt")
grep -q "設定を保存できません" <<<"$log" || { echo "the refused write was not reported:"; echo "$log"; exit 1; }
grep -q "Input/output error" <<<"$log" || { echo "the log does not say what failed:"; echo "$log"; exit 1; }
[[ ! -e "$folder/data/.20240105.txt.tmp-Ab12Cd" ]] || { echo "the stale temporary file is still there"; exit 1; }
ls -a "$folder" | grep -q '\.tmp-' && { echo "a temporary file was left in the program folder"; exit 1; }
echo "Nemlo.ini unchanged; $(grep -c . <<<"$log") failure(s) logged"
