// SPDX-License-Identifier: MIT
#pragma once

#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "subtree.h"

namespace dealwise::klondike::search {

// "wanted-cards" (docs/solver.md): with three cards turned at a time, a
// position met again with talon cards within reach that its key's lost
// positions never reached can be won only by playing one of those new
// cards somewhere the tableau moves from it lead, since a play of a card
// reached before leads where a lost position's play of it led. So the
// search gathers the talon cards that could be played anywhere it went on
// the tableau, the table keeps them with a lost position, and a position
// met again whose new cards are none of them is lost unsearched
// (solver::Table). With one card turned at a time every talon card is
// always within reach, and with no waste cover no position is met again
// with new ones.
class WantedCards {
public:
    WantedCards(const SolveLimits& limits, int draw) noexcept
        : on_(limits.wantedCards && limits.wasteCover && draw == 3) {}

    // `cards`, which a move could play here from the talon, join the wanted
    // cards of the search that has just ended here.
    void add(Subtree& searched, CardSet cards) const noexcept {
        if (on_) {
            searched.wantedCards |= cards;
        } else {
            searched.wanted = kNotKnown;
        }
    }

    // The wanted cards by talon index. Those of the positions searched are
    // kept as cards until then: finding a card's index costs more than the
    // rest.
    [[nodiscard]] static Reach byTalonIndex(const Subtree& searched, const solver::Position& position) noexcept {
        return searched.wanted == kNotKnown ? kNotKnown
                                            : searched.wanted | position.talonIndicesOf(searched.wantedCards);
    }

private:
    bool on_;
};

} // namespace dealwise::klondike::search
