// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "klondike/solver.h"
#include "subtree.h"

namespace dealwise::klondike::search {

// "waste-cover" (docs/solver.md): a position's key leaves out the waste,
// and a position met again with no talon card within reach that the
// positions entered under its key lacked is not searched again
// (solver::Table). Off, the cards within reach are hashed with the key, so
// that a position is met again only with exactly those.
class WasteCover {
public:
    // `tableMark` is hashed with every key, so that two searches of one
    // deal with different draws keep their positions apart in one table.
    WasteCover(const SolveLimits& limits, std::uint32_t tableMark) noexcept
        : on_(limits.wasteCover), tableMark_(tableMark) {}

    // What else is hashed with a key whose position has `reach` within reach.
    [[nodiscard]] std::uint32_t extraOf(Reach reach) const noexcept {
        return tableMark_ | (on_ ? 0 : reach | 1U << 31);
    }
    [[nodiscard]] bool on() const noexcept { return on_; }

private:
    bool on_;
    std::uint32_t tableMark_;
};

} // namespace dealwise::klondike::search
