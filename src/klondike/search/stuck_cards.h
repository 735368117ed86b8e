// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "subtree.h"

namespace dealwise::klondike::search {

// "stuck-cards" and "bottom-kings" (docs/solver.md): a position in which
// some card on the tableau can never move again is lost, whatever is
// played (solver::Position::hasStuckCard); a king at the bottom of its pile
// holds the pile, since into an empty pile it takes the pile along. The
// proof costs about a tenth of what expanding a position does, so it starts
// once a deal has taken some positions, but for the deal itself: some are
// lost before a card is played.
class StuckCards {
public:
    // A tableau's hash, its last bit whether the proof found a stuck card;
    // kept from round to round of one deal, like the table.
    using Answers = std::vector<std::uint64_t>;

    StuckCards(const SolveLimits& limits, Answers& answers) noexcept;

    // Whether the position reached by `path` (empty: the deal) is lost
    // for a stuck card. Asked after the table, so that a position met again
    // is not proved again.
    [[nodiscard]] bool provesLost(const solver::Position& position, std::uint64_t positions,
                                  const std::vector<solver::Step>& path);

private:
    [[nodiscard]] bool hasStuckCard(const solver::Position& position, std::uint64_t positions);

    std::uint64_t after_;
    bool bottomKings_;
    unsigned answerBits_;
    Answers& answers_;
};

} // namespace dealwise::klondike::search
