#!/bin/sh
# dpkg-shlibdeps as CPack runs it, with the C library raised to 2.36 at least: the programs'
# packed relative relocations need a C library that applies them, and they name no symbol that
# dpkg-shlibdeps would see. Without -O (CPack asks for --version and --help) it answers as is.
set -eu
case " $* " in
  *" -O "*) ;;
  *) exec dpkg-shlibdeps "$@" ;;
esac
out=$(dpkg-shlibdeps "$@")
found=$(printf '%s\n' "$out" | sed -n 's/.*libc6 (>= \([^)]*\)).*/\1/p')
if [ -n "$found" ] && dpkg --compare-versions "$found" lt 2.36; then
  out=$(printf '%s\n' "$out" | sed "s/libc6 (>= $found)/libc6 (>= 2.36)/")
fi
printf '%s\n' "$out"
