// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "klondike/deal.h"
#include "klondike/solver.h"

namespace dealwise::klondike {
namespace {

// A verdict the solver reached once, kept so that no later solver
// contradicts it.
struct KeptVerdict {
    int draw = 3;
    std::uint64_t deal = 0;
    char verdict = '.'; // W won, L lost, . undecided
};

std::vector<KeptVerdict> keptVerdicts() {
    std::vector<KeptVerdict> kept;
    std::ifstream file(DEALWISE_DEAL_VERDICTS);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int draw = 0;
        std::uint64_t first = 0;
        std::string verdicts;
        fields >> draw >> first >> verdicts;
        for (std::size_t at = 0; at < verdicts.size(); ++at) {
            kept.push_back({draw, first + at, verdicts[at]});
        }
    }
    return kept;
}

// Every fifth deal is searched to ten thousand positions, which decides
// most of them; DEALWISE_VERDICTS_ALL=1 searches every deal for ten seconds,
// as the kept verdicts were reached (about an hour in a release build).
TEST(SolverKeptVerdicts, NoVerdictContradictsOne) {
    const std::vector<KeptVerdict> kept = keptVerdicts();
    ASSERT_EQ(kept.size(), 20'000U) << DEALWISE_DEAL_VERDICTS;
    const bool all = std::getenv("DEALWISE_VERDICTS_ALL") != nullptr;
    SolveLimits limits;
    limits.seconds = all ? 10.0 : 600.0;
    limits.positions = all ? 0 : 10000;
    limits.tableBits = all ? tableBitsFor(limits, machineMemory(), 1) : 18;
    int decidedBoth = 0;
    int keptUndecidedNowDecided = 0;
    for (const KeptVerdict& verdict : kept) {
        if (!all && verdict.deal % 5 != 0) {
            continue;
        }
        const Verdict now = solve(dealNumber(verdict.deal), verdict.draw, limits).verdict;
        if (now == Verdict::Undecided) {
            continue;
        }
        if (verdict.verdict == '.') {
            ++keptUndecidedNowDecided;
            continue;
        }
        ++decidedBoth;
        EXPECT_EQ(now == Verdict::Won ? 'W' : 'L', verdict.verdict)
            << "draw " << verdict.draw << ", deal " << verdict.deal;
    }
    // Most deals are decided in a few thousand positions: the check checked.
    EXPECT_GT(decidedBoth, all ? 19'000 : 3'200);
    RecordProperty("decided_both", decidedBoth);
    RecordProperty("kept_undecided_now_decided", keptUndecidedNowDecided);
}

} // namespace
} // namespace dealwise::klondike
