// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "klondike/game.h"
#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "klondike/solver_table.h"
#include "search_rules.h"

namespace dealwise::klondike::search {

using Clock = std::chrono::steady_clock;

// What one round of the search is given besides its rules.
struct RoundSettings {
    // Counted on from the rounds of the same deal before this one, which
    // left what they finished in the table.
    std::uint64_t positionsBefore = 0;
    std::uint64_t positionLimit = 0; // counting those before; 0: none
    Clock::time_point deadline;
    // In the first `shuffleDepth` plies the moves are tried in an order
    // drawn from `seed`.
    int shuffleDepth = 0;
    std::uint64_t seed = 0;
};

// What a round came to.
struct RoundResult {
    Verdict verdict = Verdict::Undecided;
    std::vector<solver::Step> path; // the winning line, when won
    std::uint64_t positions = 0;    // expanded in this round
    // Some line was cut short at the greatest depth: the table then holds
    // positions whose search did not end, and no verdict can be lost.
    bool cutShort = false;
};

// Depth-first from `start`, every move made and taken back in one position;
// a position the table holds is not searched again, and `rules` say what
// else is not.
[[nodiscard]] RoundResult searchRound(const Game& start, const RoundSettings& settings, solver::Table& table,
                                      SearchRules& rules);

} // namespace dealwise::klondike::search
