// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "klondike/game.h"

namespace dealwise::klondike {

enum class Verdict : std::uint8_t {
    Won,       // a winning line was found; its moves replay from the deal
    Lost,      // every position reachable from the deal was searched (with draw one, if draw three)
    Undecided, // the time or position limit came first
};

// The limits of one deal's search, and the switches of the solver's rules.
// Each rule (what it says, why it loses no win, what it saves) is one
// section of docs/solver.md, under the name that solver_rules.h gives it;
// that table drives the switches below wherever they are set by name (the
// study's rechecks, the benchmark's flags, the tests' on/off comparisons).
// A rule's `...After` is the number of positions a deal takes before the
// rule starts: most deals are decided before it would pay.
struct SolveLimits {
    double seconds = 10.0;       // wall-clock time for one deal
    std::uint64_t positions = 0; // positions expanded at most; 0: no limit
    // The transposition table holds 4 << tableBits positions of 16 bytes:
    // 256 MiB a thread by default, enough for ten seconds of search
    // (tableBitsFor sizes it for other limits).
    unsigned tableBits = 22;

    // "pruning": moves that can never be needed are not generated.
    bool pruning = true;
    // "up-or-used": a card that fits its foundation, on top of a pile on a
    // face-up card, goes up or is used where it lies.
    bool upOrUsed = true;
    std::uint64_t upOrUsedAfter = 65536;
    // "paired-plays": a card put on the tableau only to be built on comes
    // with the move that uses it; a pile moved off whole, with its king.
    bool pairedPlays = true;
    std::uint64_t pairedPlaysAfter = 65536;
    // "stuck-cards": a position in which some card can never move again is
    // lost. Its answers are kept by tableau in 1 << stuckAnswerBits places
    // (0: every position proved afresh, to check the kept answers against).
    bool stuckCards = true;
    std::uint64_t stuckCardsAfter = 4096;
    unsigned stuckAnswerBits = 16;
    // "bottom-kings": the stuck-card proof counts a king at the bottom of
    // its pile as holding the pile.
    bool bottomKings = true;
    // "waste-cover": a position met again with no talon card within reach
    // that the positions entered under its key lacked is not searched again.
    bool wasteCover = true;
    // "twins": a position lost whatever line led to it marks its twins
    // lost (a run on the other card of its colour and rank).
    bool twins = true;
    std::uint64_t twinsAfter = 4096;
    // "wanted-cards": with three cards turned at a time, a position met
    // again whose new talon cards could be played nowhere its tableau moves
    // lead is lost.
    bool wantedCards = true;
    // "other-draw": the deal is searched with the other draw too, by turns,
    // kept to `otherDrawShare` of the positions: a win turning three cards
    // is a win turning one, a loss turning one a loss turning three.
    // Without restarts, the own search goes first to `otherDrawAfter`.
    bool otherDraw = true;
    std::uint64_t otherDrawAfter = 65536;
    double otherDrawShare = 0.2;
    // "restarts": the search goes in rounds of `restartAfter` positions,
    // growing `restartGrowth` times each round, keeping what each searched
    // to the end; every other round tries its first `shuffleDepth` plies in
    // an order of its own.
    bool restarts = true;
    std::uint64_t restartAfter = std::uint64_t{1} << 18;
    double restartGrowth = 2.0;
    int shuffleDepth = 30;
};

struct Solution {
    Verdict verdict = Verdict::Undecided;
    std::vector<Move> moves;     // when won: replays from the deal, turns of the stock included
    std::uint64_t positions = 0; // positions expanded
    double seconds = 0.0;
    int searchedDraw = 0; // the draw whose search reached the verdict: the deal's own, or the other
};

// The table for a search within `limits`, one of `threads` at once on a
// machine with `memory` bytes (0: not known): room for half as many
// positions again as the search can take (a lost position's twins take an
// entry of their own), at about a million positions a second, from 16 MiB
// to 1 GiB, and no more of the machine than a quarter shared among the
// threads (where the memory is not known, no more than the default). A
// larger table is not free: every look-up lands on a random page, and the
// more pages the likelier the address cache misses, so a search of ten
// seconds takes about a twelfth longer a position in 1 GiB than in 256 MiB;
// but a deal that takes tens of millions of positions searches nearly
// twice as many in 256 MiB, its positions given way and searched again.
inline constexpr unsigned kSmallestTableBits = 18;
inline constexpr unsigned kLargestTableBits = 24;
[[nodiscard]] unsigned tableBitsFor(const SolveLimits& limits, std::uint64_t memory, unsigned threads) noexcept;
// This machine's memory in bytes; 0 where it cannot be told.
[[nodiscard]] std::uint64_t machineMemory() noexcept;

// Decides whether the deal can be won by a player who sees every card, with
// the rules of Game: draw one or three, unlimited passes, cards back from the
// foundations.
//
// Depth-first, every move made and taken back in one position. The stock
// and the waste are one list, the talon, and turning is folded into the
// moves: any talon card that turning alone brings to the top of the waste
// can be played, and the waste left behind is recorded. Positions entered
// are kept in a transposition table under a key in which the piles are
// sorted and the waste is left out, so transpositions and positions that
// differ by the order of their piles meet; a position is not searched again
// when the positions entered under its key had every talon card it can turn
// up within reach. With pruning,
// a card that nothing could ever need on the tableau goes to its foundation
// at once and is never brought back; a card that fits its foundation, on a
// face-up card at the top of its pile, goes up or is used where it lies;
// part of a run moves only to let the card beneath it go up; a king tries
// one empty pile, and a king already at the bottom of its pile stays. A
// run can move to the other card of the colour and rank it lies on, when
// that one is free, and back: so once a position is lost whatever line led
// to it, such twins of it are not searched. With three cards turned at a
// time, a position met again with talon cards within reach that its key's
// lost positions never reached is lost when none of those cards could be
// played anywhere the tableau moves from it lead. None of these loses a win.
//
// The table has a fixed size (4 << tableBits positions of 16 bytes); when a
// bucket is full, the position whose search took the least work gives way.
[[nodiscard]] Solution solve(const Deck& deck, int draw, const SolveLimits& limits = {});
// The same from a position of a game under way: a won line replays from it.
[[nodiscard]] Solution solve(const Game& start, const SolveLimits& limits = {});

} // namespace dealwise::klondike
