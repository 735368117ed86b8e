#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What one rule of the solver is worth, in one run: the same build of
# dealwise_solve_deals solves the same deals to the end with the rule and
# without it (FLAG, one of its --no-... switches), by turns on one core,
# ROUNDS times each. Prints each deal's verdict and positions both ways, the
# positions in all, the CPU seconds a round and the ratios. A verdict that
# differs (neither undecided) fails the script.
#
#   bench/solver_rule_ab.sh PROGRAM FLAG [ROUNDS] DEALS...
#   bench/solver_rule_ab.sh build/release/bench/dealwise_solve_deals --no-wanted-cards 2 19 61 385 513 926 817 625 644
#
# CORE=N picks the core (default 1); TABLE_BITS=B the table (default 22,
# 256 MiB); SECONDS_A_DEAL=S the limit a deal (default 100).
set -euo pipefail

program=$1 flag=$2
rounds=2
if [[ ${3:-} =~ ^[0-9]+$ && $# -gt 3 ]]; then
    rounds=$3
    shift
fi
shift 2
deals=("$@")
core=${CORE:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name round [flag]
run() {
    /usr/bin/time -f '%U' -o "$work/$1-$2.time" taskset -c "$core" "$program" --seconds "${SECONDS_A_DEAL:-100}" \
        --table-bits "${TABLE_BITS:-22}" ${3:+"$3"} "${deals[@]}" >"$work/$1.out"
}

for round in $(seq 1 "$rounds"); do
    run with "$round"
    run without "$round" "$flag"
done
awk -v flag="$flag" '
    FNR == NR { verdict[$1] = $2; positions[$1] = $3; next }
    {
        printf "deal %-6s with: %-9s %10s positions   %s: %-9s %10s\n", $1, verdict[$1], positions[$1], flag, $2, $3
        with += positions[$1]; without += $3
        if (verdict[$1] != $2 && verdict[$1] != "undecided" && $2 != "undecided") { bad = 1 }
    }
    END {
        printf "positions: with %d, %s %d; without / with = %.3f\n", with, flag, without, without / with
        exit bad
    }' "$work/with.out" "$work/without.out" || { echo "a verdict differs" >&2; exit 1; }
awk -v rounds="$rounds" -v flag="$flag" 'FNR == 1 { total[FILENAME ~ /\/with-/ ? "with" : "without"] += $1 }
    END { printf "CPU: with %.2f s, %s %.2f s a round; without / with = %.3f\n", total["with"] / rounds, flag,
          total["without"] / rounds, total["without"] / total["with"] }' "$work"/with-*.time "$work"/without-*.time
