#!/usr/bin/env bash
# A new user's first day with the real program under a real X server (Xvfb),
# on a fresh program folder, at a fixed moment (faketime: 2024-05-10 08:00):
# the weigh-in opens by itself on the first start; a wake-up time (07:30), a
# weight and a body fat are entered; three foods are tapped; Space books them;
# the program is closed and started again. The day file must hold the values,
# the foods and the bookings, and the weigh-in must not open a second time.
# Every wait is bounded.
set -euo pipefail
program=$(readlink -f "$1")
for tool in Xvfb xdotool faketime iconv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
folder=$work/Nemlo
prog=
xvfb=
cleanup() {
  set +e
  [[ -n $prog ]] && kill "$prog" 2>/dev/null && wait "$prog" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [[ -f $work/out.txt ]] && tail -5 "$work/out.txt"; exit 1; }

# A fresh program folder: the shipped data beside the program, no user files.
mkdir "$folder"
cp -r "$(dirname "$program")"/. "$folder"/
rm -rf "$folder/data" "$folder/Nemlo.ini" "$folder/log.txt" "$folder/$(basename "$program")"

# Xvfb picks a free display itself (two tests started at once never share one).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start"

start() {
  FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@2024-05-10 08:00:00" \
    "$program" --folder "$folder" >"$work/out.txt" 2>&1 &
  prog=$!
}
# The id of the first visible window whose title matches, waiting up to
# $2 tenths of a second (60 s unless given); nothing when there is none by then.
window() {
  local id
  for _ in $(seq 1 "${2:-600}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$prog" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Waits up to 60 s for the program to end.
ended() {
  for _ in $(seq 1 600); do kill -0 "$prog" 2>/dev/null || { wait "$prog" || true; prog=; return 0; }; sleep 0.1; done
  return 1
}
keys() { xdotool key --delay 40 "$@"; }
# With NEMLO_TEST_PICTURES naming a folder, the screen is kept there (needs ImageMagick's import).
shot() { [[ -n ${NEMLO_TEST_PICTURES:-} ]] && command -v import >/dev/null && import -window root "$NEMLO_TEST_PICTURES/$1.png"; true; }
# A click at (x, y) inside the main window.
click() { xdotool mousemove "$((wx + $1))" "$((wy + $2))" sleep 0.2 click 1 sleep 0.5; }

# ---- The first start: the weigh-in opens by itself.
start
wakeup=$(window '起床時刻') || fail "the weigh-in did not open on the first start"
xdotool windowfocus --sync "$wakeup" 2>/dev/null || true
sleep 0.5
shot first-day-weigh-in
keys shift+Tab                                   # to the time box (08:00)
for _ in $(seq 1 30); do keys Down; done         # 07:30
keys Tab ctrl+a
xdotool type --delay 40 "63.5"
keys Return ctrl+a
xdotool type --delay 40 "24.5"
keys Return
for _ in $(seq 1 100); do [[ -z $(xdotool search --onlyvisible --name '起床時刻' 2>/dev/null) ]] && break; sleep 0.1; done
[[ -z $(xdotool search --onlyvisible --name '起床時刻' 2>/dev/null) ]] || fail "the weigh-in did not close after Enter"

main=$(window '^2024/05/10$') || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/w/')"
wx=$wX
wy=$wY
# Three foods of the group shown at first (外食): palette cells 0, 2 and 4
# (cells are 37.4 px apart; the first one's centre is at (208, 389)).
for cell in 0 2 4; do click $((208 + 374 * cell / 10)) 389; done
keys space                                        # eaten now: booked at 08:00
sleep 1
shot first-day-main
keys alt+x                                        # 終了(&X)
ended || fail "the program did not end after 終了"

day=$folder/data/20240510.txt
[[ -f $day ]] || fail "no day file after the first day"
text=$(iconv -f CP932 -t UTF-8 "$day" | tr -d '\r')
head=$(head -n 1 <<<"$text")
IFS=, read -r -a fields <<<"$head"
[[ ${fields[1]} == 63.5 ]] || fail "weight: ${fields[1]}"
[[ ${fields[13]} == 07:30 ]] || fail "wake-up time: ${fields[13]}"
[[ ${fields[20]} == 24.5 ]] || fail "body fat: ${fields[20]}"
foods=$(sed -n '/^\[Meal\]$/,$p' <<<"$text" | tail -n +2 | head -n 16 | grep -c -v '^,' || true)
[[ $foods == 3 ]] || fail "breakfast holds $foods foods, not 3"
points=$(sed -n '/^\[Analyzer\]$/,/^\[/p' <<<"$text" | grep -c '^24/05/10' || true)
[[ $points -ge 2 ]] || fail "the timeline holds $points points: the wake-up and the breakfast expected"
before=$(md5sum "$day")

# ---- The second start the same day: no weigh-in, the day as it was.
start
main=$(window '^2024/05/10$') || fail "no main window on the second start"
if window '起床時刻' 30 >/dev/null; then fail "the weigh-in opened a second time the same day"; fi
xdotool windowfocus --sync "$main" 2>/dev/null || true
keys alt+x
ended || fail "the program did not end after 終了 on the second start"
[[ $(md5sum "$day") == "$before" ]] || fail "the day file changed on the second start"
echo "first day recorded: weight ${fields[1]} kg, wake-up ${fields[13]}, $foods foods, $points points"
