#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its dependencies,
# unpacks it into a scratch root (dpkg-deb -x), validates the installed desktop
# files, and starts the installed program offscreen with a fresh home: its
# records folder must be the user's data folder, seeded from the installed
# shipped data, and the installed tree must stay untouched.
#   deb_install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1
source=$2
app_id=$3
scratch=$(mktemp -d)
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then kill -- -"$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# --- the package ---------------------------------------------------------------
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1) \
  || { tail -20 "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/pkg/nemlo_*.deb)
[[ -f "${debs[0]}" ]] || fail "no nemlo_*.deb in $(ls "$scratch/pkg")"
deb=${debs[0]}
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1))"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6widgets6 libqt6gui6 libqt6core6 open-jtalk open-jtalk-mecab-naist-jdic fonts-ipafont-gothic \
            alsa-utils xdg-utils; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need"
done
[[ $(dpkg-deb -f "$deb" Package) == nemlo ]] || fail "package name"

# --- the installed tree ----------------------------------------------------------
root=$scratch/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for f in bin/nemlo share/nemlo/Glycemic.txt share/nemlo/Exw.txt share/nemlo/help.mht \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml; do
  [[ -s "$usr/$f" ]] || fail "missing /usr/$f"
done
[[ -x "$usr/bin/nemlo" ]] || fail "/usr/bin/nemlo is not executable"
icons=$(find "$usr/share/nemlo/Ico" -name '*.ico' | wc -l)
(( icons > 700 )) || fail "only $icons food icons installed"
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [[ -s "$png" ]] || fail "missing icon ${size}x$size"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon ${size}x$size: $(file -b "$png")"
done
if [[ -d "$source/ship/voice" ]]; then
  ls "$usr"/share/nemlo/voice/*.htsvoice >/dev/null || fail "the shipped voice is not installed"
fi
desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# --- the installed program on a fresh home --------------------------------------
home=$scratch/home
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$home/.config
mkdir -p "$home" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
records=$XDG_DATA_HOME/Nemlo
QT_QPA_PLATFORM=offscreen setsid "$usr/bin/nemlo" >"$scratch/program.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  [[ -f "$records/Nemlo.ini" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
[[ -f "$records/Nemlo.ini" ]] || { cat "$scratch/program.log"; fail "the installed program made no $records/Nemlo.ini"; }
sleep 1
kill -0 "$pid" 2>/dev/null || { cat "$scratch/program.log"; fail "the installed program ended"; }
[[ -d "$records/data" ]] || fail "no data folder in $records"
cmp "$usr/share/nemlo/Glycemic.txt" "$records/Glycemic.txt" || fail "Glycemic.txt was not seeded"
seeded=$(find "$records/Ico" -name '*.ico' | wc -l)
[[ $seeded -eq $icons ]] || fail "$seeded of $icons food icons seeded"
[[ ! -e "$records/voice" ]] || fail "the voice was copied into the records folder"
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[[ "$before" == "$after" ]] || { diff <(echo "$before") <(echo "$after") | head; fail "the installed tree changed"; }
echo "installed program started; records in \$XDG_DATA_HOME/Nemlo with $seeded food icons seeded"
