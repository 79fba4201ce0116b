#!/usr/bin/env bash
# Plays the exported sample in a bare Debian 12 root: debootstrap's minbase from the mirror apt
# uses here, plus the Debian packages of the base-list libraries the exported game needs (those
# it links that the bundle does not carry, and the X11, GL and ALSA libraries SDL opens at run
# time), and nothing else: no font, no sound server, nothing of the build. The game is unpacked
# into the root's /opt, started by its play.sh as an ordinary user on an Xvfb of this script's
# own, and played by real key events (XTest, through xdotool) from the title through the
# formation and the world map onto the first stage's map; then once more with Mesa's drivers
# taken out of the root, to the title. Everything lives in one temporary folder, removed at the
# end with its mounts; two pictures go to BUILD-FOLDER/test_output/bare_root_*.png.
#
#   sudo scripts/bare-root-check.sh [BUILD-FOLDER]     (default: build)
#
# BARE_ROOT=FOLDER keeps the root made in FOLDER (made there when it does not exist), so that a
# second run skips the download; the game's folder and the player are made anew each run.
#
# Needs root (debootstrap, chroot, mounts), the network to the Debian mirror, and the packages
# debootstrap, xvfb, xdotool and imagemagick. Takes some minutes, mostly the download.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root_dir/build}" && pwd)
editor=$build/editor/dravenfold-editor
sample=$build/sample
# The Game's window class (xdotool does not match its Japanese title).
window_class=org.dravenfold.Game
step_wait=1
# The share of the window's pixels that must change for a key to count as having changed the scene.
changed_share=30

say() { printf 'bare-root: %s\n' "$*"; }
fail() { printf 'bare-root: FAILED: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || fail "run as root (debootstrap, chroot and mounts need it)"
for tool in debootstrap Xvfb xdotool import compare tar readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install debootstrap xvfb xdotool imagemagick binutils)"
done
[ -x "$editor" ] && [ -d "$sample" ] || fail "no built Editor and sample in $build (cmake --build $build --target dravenfold-editor sample_project)"

# The Debian mirror apt already uses: the first source of the release's main suite.
mirror=$(
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    awk '$1 == "deb" && !found { for (i = 2; i <= NF; ++i) if ($i ~ /^https?:/ && !found) { print $i; found = 1 } }'
)
if [ -z "$mirror" ]; then
  mirror=$({ cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | awk '/^URIs:/ && $2 !~ /security/ && !found { print $2; found = 1 }')
fi
[ -n "$mirror" ] || fail "no Debian mirror found in /etc/apt/sources.list or sources.list.d"

work=$(mktemp -d /tmp/dravenfold-bare-root.XXXXXX)
root=${BARE_ROOT:-$work/root}
xvfb_pid=
game_pid=
cleanup() {
  # The game closes before its X server goes.
  if [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  for mount in "$root/tmp/.X11-unix" "$root/dev" "$root/proc"; do
    mountpoint -q "$mount" 2>/dev/null && umount -l "$mount"
  done
  if grep -q -e " $work/" -e " $root/" /proc/mounts; then
    say "mounts left under $root; not removed"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

say "exporting the sample with $editor"
mkdir -p "$work/project"
cp -a "$sample/." "$work/project/"
rm -rf "$work/project/user_data"
QT_QPA_PLATFORM=offscreen "$editor" --export-game "$work/out" "$work/project" >"$work/export.txt" 2>"$work/export-err.txt" ||
  fail "the export failed: $(cat "$work/export-err.txt")"
bundle=$(sed -n 1p "$work/export.txt")
archive=$(sed -n 2p "$work/export.txt")
game=$(basename "$bundle")
say "exported $game: $(du -sh "$archive" | cut -f1) archive"

# The base-list libraries the bundle needs: every NEEDED entry of its programs and libraries
# that it does not carry, found on this machine and named by their Debian packages.
needed=$(
  find "$bundle" -type f \( -name dravenfold-game -o -name '*.so*' \) -print0 |
    xargs -0 readelf -d 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u
)
# The Game names the libraries it opens at run time in its string resource 900.
runtime=$(LC_ALL=C grep -aoP '\x01DFSTR\x02900\x02[^\x00]*' "$bundle/dravenfold-game" | cut -d $'\x02' -f3)
[ -n "$runtime" ] || fail "the exported game names no run-time libraries"
sonames=()
for soname in $needed $runtime; do
  [ -e "$bundle/lib/$soname" ] || sonames+=("$soname")
done
# SDL opens these by name at run time on an X11 desktop (video, GL, input, sound).
sonames+=(libX11.so.6 libXext.so.6 libXcursor.so.1 libXi.so.6 libXrandr.so.2 libXss.so.1 libXfixes.so.3
  libXrender.so.1 libGL.so.1 libEGL.so.1 libasound.so.2)
packages=()
for soname in "${sonames[@]}"; do
  file=$(ldconfig -p | awk -v name="$soname" '$1 == name && /x86-64/ && !found { print $NF; found = 1 }')
  [ -n "$file" ] || fail "$soname is needed but not found on this machine"
  package=$(dpkg -S "$(readlink -f "$file")" 2>/dev/null | sed -n 's/:.*//;1p') || true
  [ -n "$package" ] || package=$(dpkg -S "$file" 2>/dev/null | sed -n 's/:.*//;1p') || true
  [ -n "$package" ] || fail "no Debian package holds $file"
  packages+=("$package")
done
packages=$(printf '%s\n' "${packages[@]}" | sort -u | grep -v '^libc6$' | paste -sd, -)
say "mirror $mirror; packages beside minbase: $packages"

if [ -d "$root/usr" ]; then
  say "the root in $root is used again"
else
  say "debootstrap --variant=minbase bookworm (the log: $work/debootstrap.log while it runs)"
  start=$(date +%s)
  debootstrap --variant=minbase --include="$packages" bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -n 5 "$work/debootstrap.log")"
  say "root made in $(($(date +%s) - start)) s: $(du -sh "$root" | cut -f1)"
fi
# fontconfig's configuration package brings a font: the root keeps no font but the game's own.
if [ -n "$(ls -A "$root/usr/share/fonts" 2>/dev/null)" ]; then
  say "fonts taken out of the root: $(cd "$root/usr/share/fonts" && find . -type f -name '*.tt[fc]' | wc -l) files"
  rm -rf "${root:?}/usr/share/fonts/"*
fi
for path in usr/bin/pulseaudio usr/bin/pipewire; do
  [ -e "$root/$path" ] && fail "the root holds $path"
done

rm -rf "${root:?}/opt/$game" "$root/home/player"
mkdir -p "$root/opt"
tar -xzf "$archive" -C "$root/opt"
chroot "$root" userdel player 2>/dev/null || true
chroot "$root" useradd --create-home --uid 4321 player
player=/opt/$game
# Every library the bundled game needs resolves inside the bundle or in the root.
missing=$(chroot "$root" env LD_LIBRARY_PATH="$player/lib" /lib64/ld-linux-x86-64.so.2 --list "$player/dravenfold-game" |
  grep 'not found' || true)
[ -z "$missing" ] || fail "libraries not found in the root: $missing"
for library in "$root$player"/lib/*.so*; do
  missing=$(chroot "$root" env LD_LIBRARY_PATH="$player/lib" /lib64/ld-linux-x86-64.so.2 --list "${library#"$root"}" 2>/dev/null |
    grep 'not found' || true)
  [ -z "$missing" ] || fail "$(basename "$library") needs what the root lacks: $missing"
done
say "every library of $player resolves in the bundle or the root"

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
# A free display of this script's own; its socket is shown inside the root.
display=
for number in $(seq 90 99); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then display=$number; break; fi
done
[ -n "$display" ] || fail "no free display from :90 to :99"
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.txt")"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
export DISPLAY=":$display"

# Starts the game as the player, with nothing of this machine's environment but the display.
start_game() {
  chroot --userspec=4321:4321 "$root" env -i HOME=/home/player USER=player PATH=/usr/bin:/bin DISPLAY=":$display" \
    LANG=C.UTF-8 "$@" "$player/play.sh" >"$work/game.txt" 2>&1 &
  game_pid=$!
}
# The game's window, once it is shown (empty when it is not within 30 s or the game ended).
find_window() {
  for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || return 0
    window=$(xdotool search --onlyvisible --class "$window_class" 2>/dev/null | sed -n 1p)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.2
  done
}
shot() { import -silent -window "$1" "$2"; }
# The share (percent) of pixels that differ between two pictures of the window.
differs() {
  local total pixels
  pixels=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  total=$(identify -format '%[fx:w*h]' "$1")
  echo $((${pixels%%.*} * 100 / total))
}
# Waits until the window's picture stands still (two pictures alike half a second apart).
wait_drawn() {
  for _ in $(seq 40); do
    shot "$1" "$work/a.png"; sleep 0.5; shot "$1" "$work/b.png"
    [ "$(differs "$work/a.png" "$work/b.png")" = 0 ] && return 0
  done
  return 1
}
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
# Presses a key and waits until most of the window's picture is another than before.
key_changes_scene() {
  local window=$1 name=$2 key=$3
  shot "$window" "$work/before.png"
  key "$key"
  for _ in $(seq 60); do
    sleep 0.25
    shot "$window" "$work/after.png"
    if [ "$(differs "$work/before.png" "$work/after.png")" -gt "$changed_share" ]; then say "$name: shown"; return 0; fi
  done
  fail "$name: the screen stayed after $key ($(cat "$work/game.txt"))"
}

say "starting $player/play.sh as the player on :$display"
start_game
window=$(find_window)
[ -n "$window" ] || fail "no window of the game: $(cat "$work/game.txt")"
wait_drawn "$window" || fail "the title never stood still"
say "title: shown"
# Without a window manager the keyboard goes where the pointer is.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.5
key_changes_scene "$window" formation z
wait_drawn "$window" || true
key_changes_scene "$window" "world map" x
sleep "$step_wait"
for step in Up Up Up Up Right Right; do key "$step"; sleep "$step_wait"; done
key Up
key_changes_scene "$window" "first stage" z
sleep 3
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on the stage map: $(cat "$work/game.txt")"
pictures=$build/test_output
mkdir -p "$pictures"
shot "$window" "$pictures/bare_root_first_stage.png"
report=$root/home/player/.local/share/$game/Report_Game.txt
[ -f "$report" ] || fail "no report in the player's folder"
# chroot, env and play.sh each exec the next: the process started is the game's.
game_maps=$(cat "/proc/$game_pid/maps")
grep -q "$player/lib/libSDL2" <<<"$game_maps" || fail "SDL2 is not mapped from the bundle"
grep -q -e "$build" -e "$root_dir" <<<"$game_maps" && fail "the game maps files of the build"
say "the game runs on the first stage's map; its report has $(iconv -f CP932 -t UTF-8 "$report" | grep -c .) lines"
iconv -f CP932 -t UTF-8 "$report" | grep -i -e 'fail' -e 'cannot' -e 'error' | sed 's/^/bare-root: report: /' || true
iconv -f CP932 -t UTF-8 "$report" | grep -q 'cannot be opened' && fail "a library the game opens is missing from the root"
say "the player's folder holds: $(ls "$(dirname "$report")" | paste -sd' ' -); the game's folder: $(ls "$root$player" | paste -sd' ' -)"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

say "again without Mesa's drivers (the root's dri folder hidden)"
dri=$root/usr/lib/x86_64-linux-gnu/dri
mv "$dri" "$dri.hidden"
start_game
window=$(find_window)
status=running
kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid" && status=0 || status=$?; }
mv "$dri.hidden" "$dri"
[ -n "$window" ] || fail "no window without Mesa's drivers (exit status $status): $(cat "$work/game.txt")"
wait_drawn "$window" || fail "the title never stood still without Mesa's drivers"
shot "$window" "$pictures/bare_root_title_without_mesa.png"
say "title without Mesa's drivers: shown; report: $(iconv -f CP932 -t UTF-8 "$report" | grep '^window:' || echo 'no window line')"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=
say "passed"
