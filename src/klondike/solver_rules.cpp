// SPDX-License-Identifier: MIT
#include "klondike/solver_rules.h"

#include <algorithm>
#include <array>

namespace dealwise::klondike {

namespace {

// Each entry binds a rule's name to its on/off switch in SolveLimits, the member pointer `on`, and
// in five of the ten entries also to a numeric member `after`; `after` is null in the rest. The
// functions below read only `name`, `on`, `after` and `keptForLargeSearches`. The `needs` field
// names another entry by its name string, and nothing here checks it.
constexpr std::array kRules{
    SolverRule{.name = "pruning",
               .effect = RuleEffect::LeavesOutMoves,
               .on = &SolveLimits::pruning,
               .after = nullptr,
               .keptForLargeSearches = true,
               .needs = "",
               .says = "moves that can never be needed are not generated"},
    SolverRule{
        .name = "up-or-used",
        .effect = RuleEffect::LeavesOutMoves,
        .on = &SolveLimits::upOrUsed,
        .after = &SolveLimits::upOrUsedAfter,
        .keptForLargeSearches = false,
        .needs = "pruning",
        .says =
            "a card that fits its foundation, on top of a pile on a face-up card, goes up or is used where it lies"},
    SolverRule{.name = "paired-plays",
               .effect = RuleEffect::LeavesOutMoves,
               .on = &SolveLimits::pairedPlays,
               .after = &SolveLimits::pairedPlaysAfter,
               .keptForLargeSearches = true,
               .needs = "pruning",
               .says = "a card put on the tableau only to be built on comes with the move that uses it"},
    SolverRule{.name = "stuck-cards",
               .effect = RuleEffect::CallsLost,
               .on = &SolveLimits::stuckCards,
               .after = &SolveLimits::stuckCardsAfter,
               .keptForLargeSearches = true,
               .needs = "",
               .says = "a position in which some card can never move again is lost"},
    SolverRule{.name = "bottom-kings",
               .effect = RuleEffect::CallsLost,
               .on = &SolveLimits::bottomKings,
               .after = nullptr,
               .keptForLargeSearches = false,
               .needs = "stuck-cards",
               .says = "a king at the bottom of its pile holds the pile, in the stuck-card proof"},
    SolverRule{.name = "waste-cover",
               .effect = RuleEffect::CallsLost,
               .on = &SolveLimits::wasteCover,
               .after = nullptr,
               .keptForLargeSearches = true,
               .needs = "",
               .says =
                   "a position met again with no talon card within reach that its key lacked is not searched again"},
    SolverRule{.name = "twins",
               .effect = RuleEffect::CallsLost,
               .on = &SolveLimits::twins,
               .after = &SolveLimits::twinsAfter,
               .keptForLargeSearches = false,
               .needs = "",
               .says = "a position lost whatever line led to it marks its twins lost"},
    SolverRule{.name = "wanted-cards",
               .effect = RuleEffect::CallsLost,
               .on = &SolveLimits::wantedCards,
               .after = nullptr,
               .keptForLargeSearches = false,
               .needs = "waste-cover",
               .says =
                   "a position met again whose new talon cards could be played nowhere its tableau moves lead is lost"},
    SolverRule{.name = "other-draw",
               .effect = RuleEffect::OtherSearch,
               .on = &SolveLimits::otherDraw,
               .after = &SolveLimits::otherDrawAfter,
               .keptForLargeSearches = false,
               .needs = "",
               .says = "a win turning three cards is a win turning one; a loss turning one, a loss turning three"},
    SolverRule{.name = "restarts",
               .effect = RuleEffect::Orders,
               .on = &SolveLimits::restarts,
               .after = nullptr,
               .keptForLargeSearches = false,
               .needs = "",
               .says = "the search goes in growing rounds, every other one in an order of its own"},
};

} // namespace

// The span covers the whole static array, so it stays valid for the life of the program and lists
// the rules in table order.
std::span<const SolverRule> solverRules() noexcept { return kRules; }

const SolverRule* findSolverRule(std::string_view name) noexcept {
    // This is a linear scan that compares names exactly. Names in the table are distinct, so at
    // most one entry can match.
    const auto found =
        std::find_if(kRules.begin(), kRules.end(), [&](const SolverRule& rule) { return rule.name == name; });
    // An unknown name gives nullptr. Otherwise the pointer points into the static table and never
    // dangles.
    return found == kRules.end() ? nullptr : &*found;
}

// The limits are taken by value and only the rule switches change. The position, time and `after`
// fields come back as given.
SolveLimits withoutRules(SolveLimits limits) noexcept {
    for (const SolverRule& rule : kRules) {
        // This writes through the pointer to member. For example, limits with pruning and twins on
        // come back with all ten switches off.
        limits.*rule.on = false;
    }
    return limits;
}

// A rule keeps its switch only if it was already on and is marked for large searches.
SolveLimits withLargeSearchRulesOnly(SolveLimits limits) noexcept {
    for (const SolverRule& rule : kRules) {
        // This line never turns a rule on. For example, up-or-used on becomes off, paired-plays on
        // stays on, and bottom-kings off stays off.
        limits.*rule.on = limits.*rule.on && rule.keptForLargeSearches;
    }
    return limits;
}

// This zeroes the `after` member of each rule that has one: up-or-used, paired-plays, stuck-cards,
// twins and other-draw. It leaves every on/off switch as given, so a rule that is off stays off.
SolveLimits withRulesFromTheStart(SolveLimits limits) noexcept {
    for (const SolverRule& rule : kRules) {
        // The null test is needed because applying a null pointer to member is undefined
        // behaviour. Five entries have no `after` field.
        if (rule.after != nullptr) {
            limits.*rule.after = 0;
        }
    }
    return limits;
}

} // namespace dealwise::klondike
