// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "subtree.h"

namespace dealwise::klondike::search {

// The rules that leave out moves (docs/solver.md): "pruning", moves that can
// never be needed are not generated; "up-or-used", a card that fits its
// foundation, on top of a pile on a face-up card, goes up or is used where
// it lies; "paired-plays", a card put on the tableau only to be built on
// comes with the move that uses it, and a pile moved off whole with the king
// that takes its place (solver::Position::generate, generateUses). The last
// two make many a quick win take a few more moves, so they start once a
// deal has taken some positions, when a loss grows likelier.
class MoveRules {
public:
    explicit MoveRules(const SolveLimits& limits) noexcept
        : pruning_(!limits.pruning   ? solver::Pruning::None
                   : limits.upOrUsed ? solver::Pruning::UpOrUsed
                                     : solver::Pruning::Exact),
          upOrUsedAfter_(limits.upOrUsedAfter),
          pairedPlaysAfter_(limits.pruning && limits.pairedPlays ? limits.pairedPlaysAfter : kNever) {}

    void generate(const solver::Position& position, std::uint64_t positions, std::vector<solver::Step>& out) const {
        const bool early = pruning_ == solver::Pruning::UpOrUsed && positions < upOrUsedAfter_;
        position.generate(out, early ? solver::Pruning::Exact : pruning_);
    }

    // Whether `step` is made only together with the move that uses it.
    [[nodiscard]] bool waitsForUse(const solver::Position& position, const solver::Step& step,
                                   std::uint64_t positions) const noexcept {
        return positions >= pairedPlaysAfter_ && position.waitsForUse(step);
    }

private:
    solver::Pruning pruning_;
    std::uint64_t upOrUsedAfter_;
    std::uint64_t pairedPlaysAfter_;
};

} // namespace dealwise::klondike::search
