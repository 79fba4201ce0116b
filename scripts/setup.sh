#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the two programs, the sample
# project and what installing needs.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
# With -DDRAVENFOLD_TESTS=ON among the cmake arguments it also installs the packages of
# packages-test.txt and builds everything: the tests, and the benchmarks unless
# -DDRAVENFOLD_BENCH=OFF; DRAVENFOLD_BUILD_TARGET then names a smaller target to build instead
# (sanitizer_tests: the sanitizer set alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

lists=("$root/scripts/packages.txt")
target=programs
for arg in "$@"; do
  if [ "$arg" = -DDRAVENFOLD_TESTS=ON ]; then
    lists+=("$root/scripts/packages-test.txt")
    target=${DRAVENFOLD_BUILD_TARGET:-all}
  fi
done

missing=()
while read -r pkg; do
  case "$pkg" in ''|'#'*) continue ;; esac
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < <(cat "${lists[@]}")

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # A dpkg run cut off part-way (a machine stopped during an install) leaves packages half set up,
  # and apt-get refuses to install anything until dpkg has finished them; with nothing pending
  # this does nothing.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" dpkg --configure -a
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build" --target "$target"
