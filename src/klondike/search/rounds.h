// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "depth_first.h"
#include "klondike/game.h"
#include "klondike/solver.h"
#include "klondike/solver_table.h"
#include "search_rules.h"
#include "stuck_cards.h"

namespace dealwise::klondike::search {

// What the search of a deal came to.
struct Searched {
    Verdict verdict = Verdict::Undecided;
    std::vector<solver::Step> path; // the winning line, when won
    std::uint64_t positions = 0;
    int draw = 0;
};

// The search of one deal with one draw, in rounds as SolveLimits::restarts
// says: each round begins again from the deal, skipping what the table
// holds. A round stopped leaves in the table only the positions it searched
// to the end (Table::forget). A position searched to the end without a win
// was cut off from any win but through positions on the line of play of the
// time, which the table no longer holds, and which the deal reaches through
// such positions only; so the next round, skipping what the table holds,
// still reaches every win, and its loss is a loss. Without restarts a round
// goes on to the limit it is given, and the next takes up the same search
// from the deal.
class Rounds {
public:
    // `tableMark` keeps this search's positions apart from the other
    // draw's in the one table.
    Rounds(const Game& start, const SolveLimits& limits, solver::Table& table,
           search::StuckCards::Answers& stuckAnswers, std::uint32_t tableMark)
        : start_(start), limits_(limits), table_(table), rules_(limits, start.draw(), tableMark, table, stuckAnswers),
          budget_(std::max<std::uint64_t>(1, limits.restartAfter)) {
        searched_.draw = start.draw();
    }

    // One round, to `positionLimit` positions of this search in all (0:
    // none) and `deadline`.
    void next(std::uint64_t positionLimit, Clock::time_point deadline) {
        settings_.deadline = deadline;
        settings_.positionsBefore = searched_.positions;
        settings_.positionLimit = positionLimit;
        if (limits_.restarts) {
            const std::uint64_t roundLimit = searched_.positions + budget_;
            settings_.positionLimit = positionLimit == 0 ? roundLimit : std::min(positionLimit, roundLimit);
            settings_.seed = round_;
            settings_.shuffleDepth = round_ % 2 == 1 ? limits_.shuffleDepth : 0;
            // Growing by at least a position a round, so that rounds that
            // find nothing to do never spin to the deadline.
            budget_ = std::max(budget_ + 1, static_cast<std::uint64_t>(double(budget_) * limits_.restartGrowth));
            ++round_;
        }
        RoundResult round = searchRound(start_, settings_, table_, rules_);
        searched_.verdict = round.verdict;
        searched_.positions += round.positions;
        cutShort_ = cutShort_ || round.cutShort;
        if (searched_.verdict == Verdict::Won) {
            searched_.path = std::move(round.path);
        } else if (searched_.verdict == Verdict::Lost && cutShort_) {
            searched_.verdict = Verdict::Undecided; // a round before may have left a line cut short in the table
            ended_ = true;
        } else if (round.cutShort) {
            ended_ = true;
        }
    }

    // Rounds to `positionLimit` and `deadline`, or to a verdict.
    void run(std::uint64_t positionLimit, Clock::time_point deadline) {
        do {
            next(positionLimit, deadline);
        } while (!over(positionLimit, deadline));
    }

    // Decided, or with nothing left to search within the limits.
    [[nodiscard]] bool over(std::uint64_t positionLimit, Clock::time_point deadline) const {
        return decided() || ended_ || Clock::now() >= deadline ||
               (positionLimit != 0 && searched_.positions >= positionLimit);
    }
    [[nodiscard]] bool decided() const noexcept { return searched_.verdict != Verdict::Undecided; }
    [[nodiscard]] bool ended() const noexcept { return ended_; }
    [[nodiscard]] const Searched& searched() const noexcept { return searched_; }

private:
    Game start_;
    const SolveLimits& limits_;
    solver::Table& table_;
    SearchRules rules_;
    RoundSettings settings_;
    Searched searched_;
    std::uint64_t budget_;
    std::uint64_t round_ = 0;
    bool cutShort_ = false;
    bool ended_ = false; // a line was cut short, and no later round can be lost
};

} // namespace dealwise::klondike::search
