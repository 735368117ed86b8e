// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>

#include "klondike/solver_table.h"

// What the search and its rules pass to each other: a position as the table
// knows it, and what the search of a position and all it led to came to.
namespace dealwise::klondike::search {

using Hashes = solver::Table::Hashes;
using Reach = solver::Table::Reach;

// Lines of play longer than this are cut short (and the verdict can then no
// longer be lost): a deal is won in a few hundred moves, and the cap keeps
// the recursion well inside a thread's stack.
inline constexpr int kMaxDepth = 3000;
// No position on the line of play: a search that met none is a loss
// whatever line led to it.
inline constexpr int kOffLine = kMaxDepth + 1;
// Wanted cards not known: every talon card counts as wanted.
inline constexpr Reach kNotKnown = solver::Table::kAllReach;
inline constexpr std::int64_t kNoOpen = std::numeric_limits<std::int64_t>::max();

enum class Outcome : std::uint8_t { Win, NoWin, Stop };

// What the search of a position and all it led to came to: its outcome
// and, when it found no win, what the position's loss waits on and what it
// learnt of the talon cards wanted.
struct Subtree {
    Outcome outcome = Outcome::NoWin;
    int low = kOffLine; // the highest position on the line of play that the search met
    // The talon cards that could be played anywhere the search went on the
    // tableau, by talon index (kNotKnown: not known), and as cards for the
    // positions searched, which are turned into indices once.
    Reach wanted = 0;
    CardSet wantedCards = 0;
    // The first waiting position whose search's wanted cards its own take in, or kNoOpen.
    std::int64_t openMet = kNoOpen;
};
inline constexpr Subtree kWin{Outcome::Win};
inline constexpr Subtree kStop{Outcome::Stop};
// A line cut short at the greatest depth: nothing known of it.
inline constexpr Subtree kCutShort{Outcome::NoWin, 0, kNotKnown};

// A position as the table knows it.
struct Entry {
    Hashes hashes;
    Reach reach = 0;
    bool waitsForUse = false; // the move to it is made only with the next
    bool hasTwin = false;
    Hashes twins; // the key of its class, when it has a twin
};

// A rule that starts late, never.
inline constexpr std::uint64_t kNever = ~std::uint64_t{0};

} // namespace dealwise::klondike::search
