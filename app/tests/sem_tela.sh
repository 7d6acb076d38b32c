#!/usr/bin/env bash
# The station started without a display says that it needs one and ends with status 1
# (no abort, no core dump).
set -u
nerp=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
saida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM NERP_HOME="$home" "$nerp" 2>&1)
codigo=$?
echo "$saida"
[ "$codigo" -eq 1 ] || { echo "status $codigo, not 1"; exit 1; }
grep -q "precisa de uma tela" <<<"$saida" || { echo "no word of the display"; exit 1; }
