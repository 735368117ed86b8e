// SPDX-License-Identifier: MIT
// Solves the deals named on the command line, one line each: deal, verdict,
// positions expanded, seconds, and "(other draw)" when the search with the
// other draw decided. Every win is replayed; one whose line does not win is
// printed as such and fails the run. The solver's rules can be switched off one by
// one, so that one build shows what each rule does to the positions a deal
// takes (bench/solver_compare.sh). The table is sized for the limits as the
// study sizes it, unless --table-bits says otherwise: to compare with a
// build from before that, give --table-bits 22.
//
//   dealwise_solve_deals [--draw D] [--seconds S] [--positions P] [--table-bits B]
//                        [--no-rules] [--no-RULE] [--RULE-after N] [--list-rules]
//                        [--other-draw-share S] [--restart-after N] [--restart-growth G]
//                        [--shuffle-depth D] [--stuck-answer-bits B]
//                        DEAL... | FIRST-LAST...
//
// RULE is a rule's name in klondike/solver_rules.h (docs/solver.md): pruning,
// up-or-used, paired-plays, stuck-cards, bottom-kings, waste-cover, twins,
// wanted-cards, other-draw, restarts (--list-rules prints them, a line each,
// with what each says).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "klondike/deal.h"
#include "klondike/solver.h"
#include "klondike/solver_rules.h"

namespace {

// The rule named by `arg` between `prefix` and `suffix`, or nullptr.
const dealwise::klondike::SolverRule* ruleFlag(std::string_view arg, std::string_view prefix, std::string_view suffix) {
    if (!arg.starts_with(prefix) || !arg.ends_with(suffix) || arg.size() < prefix.size() + suffix.size()) {
        return nullptr;
    }
    return dealwise::klondike::findSolverRule(arg.substr(prefix.size(), arg.size() - prefix.size() - suffix.size()));
}

} // namespace

int main(int argc, char** argv) {
    using namespace dealwise::klondike;
    SolveLimits limits;
    int draw = 3;
    std::vector<std::uint64_t> deals;
    bool tableBitsGiven = false; // else sized for the limits, as the study does
    for (int at = 1; at < argc; ++at) {
        const std::string arg = argv[at];
        const bool hasValue = at + 1 < argc;
        if (arg == "--draw" && hasValue) {
            draw = std::atoi(argv[++at]);
        } else if (arg == "--seconds" && hasValue) {
            limits.seconds = std::atof(argv[++at]);
        } else if (arg == "--positions" && hasValue) {
            limits.positions = std::strtoull(argv[++at], nullptr, 10);
        } else if (arg == "--table-bits" && hasValue) {
            limits.tableBits = unsigned(std::atoi(argv[++at]));
            tableBitsGiven = true;
        } else if (arg == "--list-rules") {
            for (const SolverRule& rule : solverRules()) {
                std::printf("%.*s\t%.*s\n", int(rule.name.size()), rule.name.data(), int(rule.says.size()),
                            rule.says.data());
            }
            return 0;
        } else if (arg == "--no-rules") {
            limits = withoutRules(limits);
        } else if (const SolverRule* rule = ruleFlag(arg, "--no-", ""); rule != nullptr) {
            limits.*rule->on = false;
        } else if (const SolverRule* rule = ruleFlag(arg, "--", "-after"); rule != nullptr && rule->after && hasValue) {
            limits.*rule->after = std::strtoull(argv[++at], nullptr, 10);
        } else if (arg == "--other-draw-share" && hasValue) {
            limits.otherDrawShare = std::atof(argv[++at]);
        } else if (arg == "--restart-after" && hasValue) {
            limits.restartAfter = std::strtoull(argv[++at], nullptr, 10);
        } else if (arg == "--restart-growth" && hasValue) {
            limits.restartGrowth = std::atof(argv[++at]);
        } else if (arg == "--shuffle-depth" && hasValue) {
            limits.shuffleDepth = std::atoi(argv[++at]);
        } else if (arg == "--stuck-answer-bits" && hasValue) {
            limits.stuckAnswerBits = unsigned(std::atoi(argv[++at]));
        } else if (const auto dash = arg.find('-'); dash != std::string::npos && dash > 0) {
            const std::uint64_t first = std::strtoull(arg.c_str(), nullptr, 10);
            const std::uint64_t last = std::strtoull(arg.c_str() + dash + 1, nullptr, 10);
            for (std::uint64_t deal = first; deal <= last; ++deal) {
                deals.push_back(deal);
            }
        } else if (!arg.empty() && arg[0] != '-') {
            deals.push_back(std::strtoull(arg.c_str(), nullptr, 10));
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (!tableBitsGiven) {
        limits.tableBits = tableBitsFor(limits, machineMemory(), 1);
    }
    int faults = 0;
    for (const std::uint64_t deal : deals) {
        const Deck deck = dealNumber(deal);
        const Solution solution = solve(deck, draw, limits);
        // A win counts only when its line replays to four full foundations.
        Game end(deck, draw);
        const bool replayed =
            solution.verdict == Verdict::Won && replay(deck, draw, solution.moves, &end) && end.isWon();
        faults += solution.verdict == Verdict::Won && !replayed ? 1 : 0;
        const char* verdict = solution.verdict == Verdict::Won    ? (replayed ? "won" : "won-but-the-line-fails")
                              : solution.verdict == Verdict::Lost ? "lost"
                                                                  : "undecided";
        std::printf("%llu %s %llu %.4f%s\n", static_cast<unsigned long long>(deal), verdict,
                    static_cast<unsigned long long>(solution.positions), solution.seconds,
                    solution.searchedDraw == draw ? "" : " (other draw)");
        std::fflush(stdout);
    }
    return faults == 0 ? 0 : 1;
}
