// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "klondike/solver.h"

namespace dealwise::klondike {

// What a rule can do to a search, and so what a search that checks it must
// do without.
enum class RuleEffect : std::uint8_t {
    LeavesOutMoves, // fewer moves are tried from a position
    CallsLost,      // a position is called lost before all it leads to is searched
    OtherSearch,    // the deal is decided by a search with the other draw
    Orders,         // only the order and the split of the search change
};

// One of the solver's rules: the one name it goes by (its section in
// docs/solver.md, its benchmark flag --no-NAME, its on/off test), its
// switch in SolveLimits and where it starts.
struct SolverRule {
    std::string_view name;
    RuleEffect effect;
    bool SolveLimits::*on;
    // The positions a deal takes before the rule starts; nullptr: it is on
    // from the first position.
    std::uint64_t SolveLimits::*after;
    // Without it a search of tens of millions of positions seldom ends: it
    // stays on where large losses are searched again with the others off.
    bool keptForLargeSearches;
    std::string_view needs; // the rule it works within, if any: off, this one is idle
    std::string_view says;  // what it says, in one line
};

// Every rule of the solver's, in the order docs/solver.md gives them.
[[nodiscard]] std::span<const SolverRule> solverRules() noexcept;
// The rule of that name, or nullptr.
[[nodiscard]] const SolverRule* findSolverRule(std::string_view name) noexcept;

// `limits` with every rule off: the search tries every legal move and calls
// a position lost only once all it leads to is searched (the table still
// skips a position met again with exactly the same cards within reach).
// What every lost verdict is checked against.
[[nodiscard]] SolveLimits withoutRules(SolveLimits limits) noexcept;
// `limits` with every rule off but those a large search cannot end without.
[[nodiscard]] SolveLimits withLargeSearchRulesOnly(SolveLimits limits) noexcept;
// `limits` with every rule that is on starting from the first position.
[[nodiscard]] SolveLimits withRulesFromTheStart(SolveLimits limits) noexcept;

} // namespace dealwise::klondike
