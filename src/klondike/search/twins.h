// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "klondike/solver_table.h"
#include "subtree.h"
#include "waste_cover.h"

namespace dealwise::klondike::search {

// "twins" (docs/solver.md): a run on a face-up card can move to the other
// card of that colour and rank when that one is free, and back, so the two
// positions are one (solver::Position::twinsKeyHash). A position lost
// whatever line led to it marks its twins lost, and a child whose twins are
// lost is not searched: its twins' tableau moves lead where its own do, one
// move on. Finding a position's twins costs a third of what the rest of it
// does, and most deals are decided long before it pays, so the rule starts
// once a deal has taken some positions.
class Twins {
public:
    Twins(const SolveLimits& limits, solver::Table& table, const WasteCover& cover) noexcept
        : after_(limits.twins ? limits.twinsAfter : kNever), table_(table), cover_(cover) {}

    // Finds where the twins of the position just reached, `child`, are
    // kept, if it has any, and starts bringing them into the cache.
    void find(const solver::Position& position, std::uint64_t positions, Entry& child) const noexcept {
        if (positions < after_) {
            return;
        }
        const solver::KeyHash twins = position.twinsKeyHash(child.hasTwin);
        if (child.hasTwin) {
            // The twins' entries are kept apart from the positions' own.
            child.twins = table_.hashesOf(twins, cover_.extraOf(child.reach) | kMark);
            table_.prefetch(child.twins);
        }
    }

    // Whether the child's twins are lost; `wanted` their wanted cards then.
    [[nodiscard]] bool lost(const Entry& child, Reach& wanted) const noexcept {
        return child.hasTwin && table_.holds(child.twins, child.reach, wanted) == solver::Table::Held::Lost;
    }

    void prefetch(const Entry& entry) const noexcept {
        if (entry.hasTwin) {
            table_.prefetch(entry.twins); // entered when the search ends lost, as most do
        }
    }

    // A lost position's class is lost: its twins need no search, and the
    // tableau moves from any of them lead where the position's do.
    void learnLost(const Entry& entry, Reach wanted) const noexcept {
        if (entry.hasTwin) {
            learnLost(entry.twins, entry.reach, wanted);
        }
    }
    void learnLost(const Hashes& twins, Reach reach, Reach wanted) const noexcept {
        solver::Table::Held held = solver::Table::Held::No;
        const std::int64_t slot = table_.enter(twins, reach, held);
        if (held == solver::Table::Held::No) {
            table_.leave(slot, 1, false, wanted);
        }
    }

private:
    // Marks the keys of the twins' entries (the other draw's and the waste
    // cover's switch have the bits above it).
    static constexpr std::uint32_t kMark = 1U << 29;

    std::uint64_t after_;
    solver::Table& table_;
    const WasteCover& cover_;
};

} // namespace dealwise::klondike::search
