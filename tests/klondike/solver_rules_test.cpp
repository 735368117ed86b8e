// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "klondike/deal.h"
#include "klondike/game.h"
#include "klondike/solver.h"
#include "klondike/solver_position.h"
#include "klondike/solver_rules.h"
#include "random_play.h"

namespace dealwise::klondike {

// A rule by its name, in the tests' messages.
void PrintTo(const SolverRule& rule, std::ostream* out) { *out << rule.name; }

namespace {

using testing::randomPositions;
using testing::solverWalks;

// A set-up of the solver's rules, with one rule switched on or off.
using Rule = std::function<void(SolveLimits&, bool on)>;

// A rule of the table, from the first position; the other draw soon and
// for long, and the rounds often, so that the checks below test them.
Rule named(std::string_view name) {
    const SolverRule* rule = findSolverRule(name);
    EXPECT_NE(rule, nullptr) << name;
    return [rule](SolveLimits& limits, bool on) {
        if (rule == nullptr) {
            return;
        }
        limits.*rule->on = on;
        if (rule->after != nullptr) {
            limits.*rule->after = 0;
        }
        if (const SolverRule* needed = findSolverRule(rule->needs); needed != nullptr) {
            limits.*needed->on = true;
            if (needed->after != nullptr) {
                limits.*needed->after = 0;
            }
        }
        limits.otherDrawAfter = 300;
        limits.otherDrawShare = 0.6;
        limits.restartAfter = 40;
        limits.restartGrowth = 1.3;
        limits.shuffleDepth = 60;
    };
}

// A rule with others switched on from the first position too.
Rule along(const Rule& rule, std::initializer_list<std::string_view> others) {
    std::vector<Rule> setUps;
    for (const std::string_view other : others) {
        setUps.push_back(named(other));
    }
    return [rule, setUps](SolveLimits& limits, bool on) {
        for (const Rule& setUp : setUps) {
            setUp(limits, true);
        }
        rule(limits, on);
    };
}

// A rule with every move the rules allow: runs go back and forth, and the
// search meets the line of play most.
Rule unpruned(const Rule& rule) {
    return [rule](SolveLimits& limits, bool on) {
        rule(limits, on);
        limits.pruning = false;
    };
}

// Each rule alone, the others as they are by default: the other draw and the
// rounds off, the rules that start late not started within these searches.
SolveLimits withRule(const Rule& rule, bool on, std::uint64_t positions) {
    SolveLimits limits;
    limits.seconds = 600;
    limits.positions = positions;
    limits.tableBits = 16;
    limits.otherDraw = false;
    limits.restarts = false;
    rule(limits, on);
    return limits;
}

void expectWins(const Game& start, const Solution& solution) {
    Game end = start;
    for (const Move& move : solution.moves) {
        ASSERT_TRUE(end.isLegal(move));
        end.apply(move);
    }
    EXPECT_TRUE(end.isWon());
}

// Wherever searches with and without the rule both finish, on positions
// from random play and from the solver's own moves in both draws, the rule
// changes no verdict; what it calls lost, a search without it never wins.
void expectNoVerdictChangesOnPositions(const Rule& rule) {
    int compared = 0;
    int lostWithRule = 0;
    for (const int draw : {3, 1}) {
        std::vector<Game> positions = randomPositions(draw, 40, 120);
        const std::vector<Game> walks = solverWalks(draw, 60, 120);
        positions.insert(positions.end(), walks.begin(), walks.end());
        for (std::size_t index = 0; index < positions.size(); index += 9) {
            const Game& game = positions[index];
            const Solution with = solve(game, withRule(rule, true, 3000));
            const Solution without = solve(game, withRule(rule, false, 3000));
            if (with.verdict == Verdict::Lost) {
                ++lostWithRule;
                EXPECT_NE(without.verdict, Verdict::Won) << solver::Position(game).describe();
            }
            if (with.verdict != Verdict::Undecided && without.verdict != Verdict::Undecided) {
                EXPECT_EQ(with.verdict, without.verdict) << solver::Position(game).describe();
                ++compared;
            }
            if (with.verdict == Verdict::Won) {
                expectWins(game, with);
            }
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(lostWithRule, 300);
}

// Whole deals, both draws: the same verdict with and without the rule, and
// fewer positions to the losses with it.
void expectNoVerdictChangesOnDeals(const Rule& rule, bool savesOnLosses) {
    int compared = 0;
    std::uint64_t lostPositionsWith = 0;
    std::uint64_t lostPositionsWithout = 0;
    for (const int draw : {3, 1}) {
        for (std::uint64_t deal = 1; deal <= 60; ++deal) {
            const Deck deck = dealNumber(deal);
            const Solution with = solve(deck, draw, withRule(rule, true, 20'000));
            const Solution without = solve(deck, draw, withRule(rule, false, 20'000));
            if (with.verdict != Verdict::Undecided && without.verdict != Verdict::Undecided) {
                EXPECT_EQ(with.verdict, without.verdict) << "draw " << draw << ", deal " << deal;
                ++compared;
                if (with.verdict == Verdict::Lost) {
                    lostPositionsWith += with.positions;
                    lostPositionsWithout += without.positions;
                }
            }
        }
    }
    EXPECT_GT(compared, 80); // without pruning, a sixth of the deals take more than these searches
    EXPECT_GT(lostPositionsWith, 0U);
    if (savesOnLosses) {
        EXPECT_LT(lostPositionsWith, lostPositionsWithout);
    }
}

// Every rule of the table, alone and with every move the rules allow, and
// the rules that meet most often together.
class SolverRules : public ::testing::TestWithParam<SolverRule> {};

TEST_P(SolverRules, ChangeNoVerdictOnPositionsFromPlay) {
    const Rule rule = named(GetParam().name);
    expectNoVerdictChangesOnPositions(rule);
    // Every move the rules allow comes back to the line of play most, where
    // a rule that calls positions lost must wait on what it met there.
    if (GetParam().effect == RuleEffect::CallsLost) {
        expectNoVerdictChangesOnPositions(unpruned(rule));
    }
}

// Whole deals: the rules that leave out moves or call positions lost take
// fewer positions to the losses. (The other draw and the rounds change the
// order of the search, which may cost a loss more; no king at the bottom of
// its pile holds a stuck card in the losses of these deals.)
TEST_P(SolverRules, ChangeNoVerdictOnDeals) {
    const bool savesOnLosses =
        (GetParam().effect == RuleEffect::LeavesOutMoves || GetParam().effect == RuleEffect::CallsLost) &&
        GetParam().name != "bottom-kings";
    expectNoVerdictChangesOnDeals(named(GetParam().name), savesOnLosses);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, SolverRules, ::testing::ValuesIn(solverRules().begin(), solverRules().end()),
                         [](const ::testing::TestParamInfo<SolverRule>& info) {
                             std::string name;
                             for (const char letter : info.param.name) {
                                 name += letter == '-' ? '_' : letter;
                             }
                             return name;
                         });

// Cards brought down from the foundations and paired with their uses, so
// that cards go up and come back down on the line of play.
TEST(SolverRulesTogether, UpOrUsedWithPairedPlays) {
    const Rule rule = along(named("up-or-used"), {"paired-plays"});
    expectNoVerdictChangesOnPositions(rule);
    expectNoVerdictChangesOnDeals(rule, true);
}

// Positions settled and their twins entered late, where the wanted cards
// wait on what a position met on the line.
TEST(SolverRulesTogether, TwinsAndWantedCardsWithPairedPlays) {
    const Rule twins = along(named("twins"), {"up-or-used", "paired-plays"});
    expectNoVerdictChangesOnPositions(twins);
    expectNoVerdictChangesOnDeals(twins, true);
    const Rule wanted = along(named("wanted-cards"), {"twins", "up-or-used", "paired-plays"});
    expectNoVerdictChangesOnPositions(wanted);
    expectNoVerdictChangesOnDeals(wanted, true);
}

// Both draws searched by turns, round for round, each keeping what it
// searched to the end in the one table.
TEST(SolverRulesTogether, OtherDrawByTurns) {
    expectNoVerdictChangesOnPositions(along(named("other-draw"), {"restarts"}));
}

// Every rule is in the table once, under a name of its own, with a switch of
// its own; without rules every switch is off, and with the large searches'
// rules only those the table keeps.
TEST(SolverRuleTable, NamesEachRuleOnceAndSwitchesItOff) {
    std::set<std::string_view> names;
    std::vector<bool SolveLimits::*> switches;
    for (const SolverRule& rule : solverRules()) {
        EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
        EXPECT_EQ(std::count(switches.begin(), switches.end(), rule.on), 0) << rule.name;
        switches.push_back(rule.on);
        EXPECT_EQ(findSolverRule(rule.name), &rule);
        EXPECT_TRUE(SolveLimits{}.*rule.on) << rule.name << " is on by default";
        EXPECT_FALSE(withoutRules(SolveLimits{}).*rule.on) << rule.name;
        EXPECT_EQ(withLargeSearchRulesOnly(SolveLimits{}).*rule.on, rule.keptForLargeSearches) << rule.name;
        EXPECT_TRUE(rule.needs.empty() || findSolverRule(rule.needs) != nullptr) << rule.name;
        if (rule.after != nullptr) {
            EXPECT_EQ(withRulesFromTheStart(SolveLimits{}).*rule.after, 0U) << rule.name;
        }
    }
    EXPECT_EQ(findSolverRule("either-parent"), nullptr);
}

} // namespace
} // namespace dealwise::klondike
