// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "klondike/solver_table.h"
#include "move_rules.h"
#include "stuck_cards.h"
#include "subtree.h"
#include "twins.h"
#include "wanted_cards.h"
#include "waste_cover.h"

namespace dealwise::klondike::search {

// The rules of one search, each set up from its switches in SolveLimits,
// asked by the search through the few questions below: which moves to try,
// whether a position is lost before it is searched, whether a child need
// not be searched, and what a finished subtree teaches. Each rule, its
// argument and what it saves: docs/solver.md. (The other draw and the
// rounds split the search itself: see solve.)
class SearchRules {
public:
    SearchRules(const SolveLimits& limits, int draw, std::uint32_t tableMark, solver::Table& table,
                StuckCards::Answers& stuckAnswers) noexcept
        : moves_(limits), stuck_(limits, stuckAnswers), cover_(limits, tableMark), twins_(limits, table, cover_),
          wanted_(limits, draw), table_(table) {}
    SearchRules(const SearchRules&) = delete;
    SearchRules& operator=(const SearchRules&) = delete;

    // The moves worth trying from `position`, appended to `out`.
    void generate(const solver::Position& position, std::uint64_t positions, std::vector<solver::Step>& out) const {
        moves_.generate(position, positions, out);
    }
    // Whether `step` is made only together with the move that uses it.
    [[nodiscard]] bool waitsForUse(const solver::Position& position, const solver::Step& step,
                                   std::uint64_t positions) const noexcept {
        return moves_.waitsForUse(position, step, positions);
    }

    // The table's entry of `position`.
    [[nodiscard]] Entry entryOf(const solver::Position& position) const noexcept {
        Entry entry;
        entry.reach = position.reachableTalon();
        entry.hashes = table_.hashesOf(position.keyHash(), cover_.extraOf(entry.reach));
        return entry;
    }
    // The same of a child, reached after `positions`, and where its class
    // is kept; their buckets are brought into the cache.
    [[nodiscard]] Entry childEntryOf(const solver::Position& position, std::uint64_t positions) const noexcept {
        Entry entry = entryOf(position);
        table_.prefetch(entry.hashes);
        twins_.find(position, positions, entry);
        return entry;
    }

    // Whether the position, not yet searched, is lost whatever the talon.
    [[nodiscard]] bool provesLost(const solver::Position& position, std::uint64_t positions,
                                  const std::vector<solver::Step>& path) {
        return stuck_.provesLost(position, positions, path);
    }
    // Whether a child the table does not hold need not be searched, being
    // lost; `wanted` its wanted cards then.
    [[nodiscard]] bool skipsChild(const Entry& child, Reach& wanted) const noexcept {
        return twins_.lost(child, wanted);
    }
    // The position is about to be searched.
    void searching(const Entry& entry) const noexcept { twins_.prefetch(entry); }

    // What a move could play from the talon joins what the subtree wanted.
    void addWanted(Subtree& searched, CardSet cards) const noexcept { wanted_.add(searched, cards); }
    // The wanted cards of a lost subtree, by talon index.
    [[nodiscard]] static Reach wantedOf(const Subtree& searched, const solver::Position& position) noexcept {
        return WantedCards::byTalonIndex(searched, position);
    }
    // A position is lost whatever line led to it, `wanted` its wanted cards.
    void learnLost(const Entry& entry, Reach wanted) const noexcept { twins_.learnLost(entry, wanted); }
    void learnLost(const Hashes& twins, Reach reach, Reach wanted) const noexcept {
        twins_.learnLost(twins, reach, wanted);
    }

private:
    MoveRules moves_;
    StuckCards stuck_;
    WasteCover cover_;
    Twins twins_;
    WantedCards wanted_;
    solver::Table& table_;
};

} // namespace dealwise::klondike::search
