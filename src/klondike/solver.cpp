// SPDX-License-Identifier: MIT
#include "klondike/solver.h"

#include <algorithm>
#include <chrono>

#include "klondike/solver_position.h"
#include "klondike/solver_table.h"
#include "search/rounds.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace dealwise::klondike {
namespace {

using Clock = std::chrono::steady_clock;
using search::Rounds;
using search::Searched;
using solver::Step;

} // namespace

unsigned tableBitsFor(const SolveLimits& limits, std::uint64_t memory, unsigned threads) noexcept {
    constexpr double kPositionsASecond = 1e6;
    constexpr double kEntriesAPosition = 1.5;
    const double positions = limits.positions != 0 ? double(limits.positions) : limits.seconds * kPositionsASecond;
    const double entries = positions * kEntriesAPosition;
    unsigned bits = kSmallestTableBits;
    while (bits < kLargestTableBits && double(std::uint64_t{4} << bits) < entries) {
        ++bits;
    }
    unsigned most = SolveLimits{}.tableBits; // where the memory is not known
    if (memory != 0) {
        // A table of `bits` takes 64 << bits bytes: four positions of 16 bytes a bucket.
        const std::uint64_t share = memory / 4 / std::max(1U, threads);
        for (most = kLargestTableBits; most > kSmallestTableBits && (std::uint64_t{64} << most) > share;) {
            --most;
        }
    }
    return std::min(bits, most);
}

std::uint64_t machineMemory() noexcept {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGE_SIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
#else
    return 0;
#endif
}

Solution solve(const Deck& deck, int draw, const SolveLimits& limits) { return solve(Game(deck, draw), limits); }

// Every line of play that turns three cards at a time is one that turns one
// at a time: one card at a time, turning stops at every card that three at a
// time would stop at, with the same cards in the stock and the waste. So a
// deal won with draw three is won with draw one, and a deal lost with draw
// one is lost with draw three; and the two searches often differ by orders
// of magnitude on the same deal. So the deal's own search and the other
// draw's go by turns, in rounds, the other kept to `otherDrawShare` of the
// positions, until one of them decides the deal; each keeps what it
// searched to the end in the one table, under keys of its own, and takes
// up its search about where it stopped.
Solution solve(const Game& start, const SolveLimits& limits) {
    // One table a thread, kept from deal to deal: clearing tens of megabytes
    // would cost more than most deals take to solve. Its first filling, on a
    // thread's first deal, is not on that deal's clock.
    thread_local solver::Table table;
    table.reset(limits.tableBits);
    const auto started = Clock::now();
    const auto deadline =
        started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.seconds));
    search::StuckCards::Answers stuckAnswers; // the proof looks at the tableau alone, the same with either draw
    Rounds own(start, limits, table, stuckAnswers, 0);
    // The other draw's keys carry a bit of their own (the waste cover's
    // switch has the top one).
    constexpr std::uint32_t kOtherDrawMark = 1U << 30;
    Rounds other(start.withDraw(start.draw() == 1 ? 3 : 1), limits, table, stuckAnswers, kOtherDrawMark);

    Solution solution;
    const auto finish = [&](const Searched& searched) {
        solution.verdict = searched.verdict;
        solution.positions = own.searched().positions + other.searched().positions;
        solution.searchedDraw = searched.draw;
        // A line won with the other draw replays as it stands: every card
        // it plays from the talon, turning one at a time reaches too.
        Game game = start;
        for (const Step& step : searched.path) {
            if (!solver::playStep(game, step, solution.moves)) {
                break; // a fault of the solver's: the replay check fails on the line cut short
            }
        }
        solution.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        return solution;
    };
    // A search's limit in its own positions: `share` (0: none), within
    // what both searches together have left.
    const auto limitFor = [&](const Rounds& rounds, std::uint64_t share) -> std::uint64_t {
        if (limits.positions == 0) {
            return share;
        }
        const std::uint64_t both = own.searched().positions + other.searched().positions;
        const std::uint64_t left = limits.positions - std::min(limits.positions, both);
        const std::uint64_t cap = rounds.searched().positions + left;
        return share == 0 ? cap : std::min(cap, share);
    };
    if (!limits.otherDraw) {
        own.run(limitFor(own, 0), deadline);
        return finish(own.searched());
    }

    const Verdict carriesOver = start.draw() == 1 ? Verdict::Won : Verdict::Lost;
    const double share = std::clamp(limits.otherDrawShare, 0.0, 0.99);
    const double otherPerOwn = share / (1.0 - share);
    // Without rounds, the deal's own search goes first to `otherDrawAfter`
    // positions, the other draw's to its share, and the own on to the end.
    std::uint64_t ownLimit = limits.restarts ? 0 : std::max<std::uint64_t>(1, limits.otherDrawAfter);
    for (;;) {
        own.next(limitFor(own, ownLimit), deadline);
        if (own.over(limitFor(own, 0), deadline)) {
            return finish(own.searched());
        }
        ownLimit = 0;
        if (!other.decided() && !other.ended()) {
            const auto otherShare = static_cast<std::uint64_t>(double(own.searched().positions) * otherPerOwn);
            if (otherShare > other.searched().positions) {
                other.next(limitFor(other, otherShare), deadline);
                if (other.searched().verdict == carriesOver) {
                    return finish(other.searched());
                }
            }
        }
    }
}

} // namespace dealwise::klondike
