#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the verdicts of two solved studies (dealwise-study --solve, one of
# each draw, deals from 1 on) as the fixture that the solver's tests hold
# every later solver to: one line a hundred deals, "DRAW FIRST VERDICTS",
# W won, L lost, . undecided.
#   bench/verdict_fixture.sh STUDY-DRAW3 STUDY-DRAW1 > tests/klondike/deal_verdicts.txt
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 STUDY-DRAW3 STUDY-DRAW1" >&2
    exit 2
fi
echo "# The solver's verdicts of deals 1 to N in both draws, as a build of"
echo "# $(git log -1 --format=%cs 2>/dev/null || echo today) reached them at 10 s a deal on one core: W won, L lost,"
echo "# . undecided. A later solver may decide more deals, never contradict one."
echo "# Written by bench/verdict_fixture.sh from dealwise-study --solve."
for pair in "3 $1" "1 $2"; do
    set -- $pair
    awk -F, -v draw="$1" '
        NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "winnable") column = i; next }
        {
            if ($1 != NR - 1) { print "deal " $1 " out of order" > "/dev/stderr"; exit 1 }
            line = line ($column == "1" ? "W" : $column == "0" ? "L" : ".")
            if (length(line) == 100) { print draw, NR - 100, line; line = "" }
        }
        END { if (line != "") print draw, NR - length(line), line }
    ' "$2/deals.csv"
done
