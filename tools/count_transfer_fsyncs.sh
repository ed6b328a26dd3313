#!/bin/sh
# Counts the fsync and fdatasync calls of one FILE OPEN + FILE TRANSFER of the 20 000-shell panel
# into a new model, with strace -c (a developer's tool: no test runs it). Run from the top of the
# tree after `make bench` (or give the program and the panel maker):
#
#   tools/count_transfer_fsyncs.sh [KALBRO [MAKE_PANEL]]
#
# The panel is generated into a temporary folder; strace's summary table is printed, then the
# line "fsync calls: N" (fsync and fdatasync together).
set -e
top=$(pwd)
kalbro=${1:-$top/build/bench/kalbro}
make_panel=${2:-$top/build/bench/make_panel}
for program in "$kalbro" "$make_panel"; do
    [ -x "$program" ] || { echo "not found: $program" >&2; exit 2; }
done
command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_panel" --out "$work" --name PANEL --nx 100 --ny 180 --stiffeners 4 --nh 5 --directions 4 \
    --frequencies 25 >/dev/null
cat >"$work/transfer.jnl" <<'EOF'
FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;
FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;
EXIT
EOF
cd "$work"
strace -f -c -e trace=fsync,fdatasync -o "$work/summary" \
    "$kalbro" -L /NAME=COUNT /STATUS=NEW /COMMAND-FILE=transfer.jnl >"$work/session.log" 2>&1 || {
    cat "$work/session.log" >&2
    exit 1
}
cat "$work/summary"
awk '$NF == "fsync" || $NF == "fdatasync" { n += $4 } END { print "fsync calls: " n + 0 }' "$work/summary"
