#!/usr/bin/env bash
# Makes the Debian package from the build's install rules (CPack), checks it with lintian,
# installs it with apt-get (which resolves its dependencies), starts the installed Editor on a
# copy of the installed sample and the installed Game on it (headless: Qt offscreen, SDL's dummy
# drivers), and removes the package again, also when a step fails. Root or sudo; run after scripts/test.sh.
# Usage: scripts/package-check.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${BUILD_DIR:-$root/build}}" && pwd)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# A dpkg run cut off part-way leaves packages half set up, and apt-get refuses to install until
# dpkg has finished them.
"${sudo_cmd[@]}" dpkg --configure -a
if dpkg-query -W -f='${Status}' dravenfold 2>/dev/null | grep -q 'install ok installed'; then
  # On a person's machine the installed package is theirs; on CI it can only be left over from a
  # check that was cut off before it removed the package again.
  if [ "${CI:-}" != true ]; then
    echo "package-check: dravenfold is installed already; this check installs and removes it itself" >&2
    exit 1
  fi
  echo "package-check: removing the dravenfold package a cut-off run left installed"
  "${sudo_cmd[@]}" apt-get remove -y dravenfold
fi

(cd "$build" && rm -f dravenfold_*.deb && cpack -G DEB)
deb=$(ls "$build"/dravenfold_*.deb)
echo "package-check: $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p'
# The C library once: the programs' own need (2.36) folded into dpkg-shlibdeps' entry.
if [ "$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | grep -c '^ *libc6 ')" -ne 1 ]; then
  echo "package-check: Depends names libc6 more than once (or not at all)" >&2
  exit 1
fi
dpkg-deb --contents "$deb" | awk '{print $6}'

# Debian's own package check: any error or warning fails; the notes (I:, P:) are printed.
command -v lintian >/dev/null || { echo "package-check: lintian is missing (scripts/packages-test.txt)" >&2; exit 1; }
started=$(date +%s.%N)
lintian --display-info --pedantic --fail-on error,warning "$deb"
echo "package-check: lintian --pedantic passed in $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s"

work=$(mktemp -d)
remove() {
  "${sudo_cmd[@]}" apt-get remove -y dravenfold >/dev/null || true
  rm -rf "$work"
}
trap remove EXIT

"${sudo_cmd[@]}" apt-get install -y "$deb"

# A person's own folders, as a desktop session gives them.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_STATE_HOME="$work/home/.local/state"
unset DISPLAY WAYLAND_DISPLAY || true

dravenfold-editor --version
dravenfold-game --version
cp -r /usr/share/dravenfold/sample "$work/project"
phases=$(QT_QPA_PLATFORM=offscreen DRAVENFOLD_FIRST_PAINT_EXIT=1 dravenfold-editor "$work/project")
grep -q first-paint <<<"$phases"
grep -q 'App : end' "$work/project/Report_Editor.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DRAVENFOLD_FIRST_FRAME_EXIT=1 dravenfold-game "$work/project"
grep -q 'App : end' "$work/project/Report_Game.txt"
echo "package-check: the installed Editor and Game started on a copy of the installed sample"

trap - EXIT
remove
if [ -e /usr/bin/dravenfold-editor ] || [ -e /usr/share/dravenfold ]; then
  echo "package-check: the package left files behind" >&2
  exit 1
fi
echo "package-check: removed again"
