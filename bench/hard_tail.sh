#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The solver's hard tail: every draw-three deal of tests/klondike/hard_deals.txt
# and of docs/study/draw3-undecided140-30M.txt (the 140 deals of 1 to 10,000
# that took the longest), each searched once at SECONDS a deal on one core.
# Prints each deal's line from dealwise_solve_deals, then how many were
# decided and the CPU they took: the measure of the goal that every hard
# deal be decided within 10 s.
#
#   bench/hard_tail.sh SOLVER [SECONDS]
#   bench/hard_tail.sh build/release/bench/dealwise_solve_deals 10
#
# CORE=N picks the core (default 0).
set -euo pipefail
cd "$(dirname "$0")/.."

solver=$1
seconds=${2:-10}
core=${CORE:-0}
mapfile -t deals < <(
    {
        awk '!/^#/ && $1 == 3 { print $2 }' tests/klondike/hard_deals.txt
        awk '!/^#/ { print $1 }' docs/study/draw3-undecided140-30M.txt
    } | sort -n -u
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/time -f '%U' -o "$work/time" taskset -c "$core" "$solver" --draw 3 --seconds "$seconds" "${deals[@]}" |
    tee "$work/out"
awk -v seconds="$(cat "$work/time")" '
    $2 != "undecided" { ++decided }
    END { printf "%d of %d decided within the limit, %.0f s of CPU\n", decided, NR, seconds }
' "$work/out"
