#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What each of the solver's rules saves: one build of dealwise_solve_deals
# solves the same deals with every rule on, then with each rule off in turn
# (its --list-rules), each deal to the same position limit, and prints a
# Markdown table: the deals decided, the positions they took in all, and the
# CPU seconds. Positions are the same on any machine; seconds are not.
#
#   bench/solver_rules_table.sh SOLVER DRAW POSITIONS DEALS...
#   bench/solver_rules_table.sh build/release/bench/dealwise_solve_deals 3 2000000 1-200 173 268 513
#
# CORE=N picks the core (default 0).
set -euo pipefail

solver=$1 draw=$2 positions=$3
shift 3
core=${CORE:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# label flags...
row() {
    local label=$1
    shift
    /usr/bin/time -f '%U' -o "$work/time" taskset -c "$core" "$solver" --draw "$draw" --positions "$positions" \
        --seconds 100000 --table-bits 22 "$@" "${deals[@]}" >"$work/out"
    awk -v label="$label" -v seconds="$(cat "$work/time")" '
        $2 == "won" { ++won; total += $3 }
        $2 == "lost" { ++lost; total += $3 }
        $2 == "undecided" { ++undecided; total += $3 }
        END { printf "| %s | %d | %d | %d | %d | %.1f |\n", label, won, lost, undecided, total, seconds }
    ' "$work/out"
}

deals=("$@")
echo "| rules | won | lost | undecided | positions | CPU s |"
echo "|---|---:|---:|---:|---:|---:|"
row "all on"
while IFS=$'\t' read -r rule _; do
    row "no $rule" "--no-$rule"
done < <("$solver" --list-rules)
row "none" --no-rules
