// SPDX-License-Identifier: MIT
#include "stuck_cards.h"

#include <algorithm>

namespace dealwise::klondike::search {

StuckCards::StuckCards(const SolveLimits& limits, Answers& answers) noexcept
    : after_(limits.stuckCards ? limits.stuckCardsAfter : kNever), bottomKings_(limits.bottomKings),
      answerBits_(std::min(limits.stuckAnswerBits, 24U)), answers_(answers) {}

bool StuckCards::provesLost(const solver::Position& position, std::uint64_t positions,
                            const std::vector<solver::Step>& path) {
    // A card going up from the talon changes nothing the proof looks at, so
    // it cannot make a position stuck.
    const bool tryProof = path.empty() ? after_ != kNever
                                       : positions >= after_ && path.back().kind != solver::StepKind::TalonToFoundation;
    return tryProof && hasStuckCard(position, positions);
}

// The proof looks at the tableau alone (every card off it counts the same,
// in the talon or up), and a deal's positions meet the same tableau with a
// few talons each; so its answers are kept by the tableau, in a small table
// of their own, begun once the deal is past its first positions (most
// deals never get there).
bool StuckCards::hasStuckCard(const solver::Position& position, std::uint64_t positions) {
    if (positions < after_ || answerBits_ == 0) {
        return position.hasStuckCard(bottomKings_); // the deal itself
    }
    const std::uint64_t hash = position.tableauHash();
    if (answers_.empty()) {
        answers_.resize(std::size_t{1} << answerBits_);
    }
    std::uint64_t& answer = answers_[hash & (answers_.size() - 1)];
    if ((answer | 1U) == (hash | 1U)) {
        return (answer & 1U) != 0;
    }
    const bool stuck = position.hasStuckCard(bottomKings_);
    answer = (hash & ~std::uint64_t{1}) | std::uint64_t{stuck};
    return stuck;
}

} // namespace dealwise::klondike::search
