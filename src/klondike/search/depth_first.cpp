// SPDX-License-Identifier: MIT
#include "depth_first.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

namespace dealwise::klondike::search {

namespace {

using solver::Position;
using solver::Step;
using solver::StepKind;

constexpr std::uint64_t kClockEvery = 1024;

// Depth-first, every move made and taken back in one position; a position
// entered before, by whatever order of piles, is not searched again.
class Search {
public:
    using Settings = RoundSettings;

    Search(const Game& start, const Settings& settings, solver::Table& table, SearchRules& rules)
        : position_(start), settings_(settings), table_(table), rules_(rules), random_(settings.seed | 1),
          positions_(settings.positionsBefore) {
        path_.reserve(512);
        moves_.reserve(8192);
    }

    Verdict run() {
        switch (visit(0, rules_.entryOf(position_)).outcome) {
        case Outcome::Win:
            return Verdict::Won;
        case Outcome::NoWin:
            return cutShort_ ? Verdict::Undecided : Verdict::Lost;
        case Outcome::Stop:
            break;
        }
        return Verdict::Undecided;
    }

    [[nodiscard]] const std::vector<Step>& path() const noexcept { return path_; }
    [[nodiscard]] std::uint64_t positions() const noexcept { return positions_ - settings_.positionsBefore; }
    // Whether some line was cut short at the greatest depth: the table then
    // holds positions whose search did not end, and no verdict can be lost.
    [[nodiscard]] bool cutShort() const noexcept { return cutShort_; }

private:
    using Held = solver::Table::Held;
    using Reach = solver::Table::Reach;
    struct LinePosition {
        solver::Table::Hashes hashes;
        solver::Table::Reach reach = 0;
    };
    // A position whose search ended without a win, but was cut where it met
    // positions on the line above it: its loss waits on theirs.
    struct Waiting {
        std::int64_t slot;
        solver::Table::Hashes hashes;
        solver::Table::Hashes twins;
        solver::Table::Reach reach;
        int low; // the highest line position it met
        bool hasTwin;
        std::uint8_t talonCards;
        std::int64_t before; // the one waiting before it under the same key, or kNone
    };
    static constexpr std::int64_t kNone = -1;
    // Beyond this many, a position left open stays so: the loss of what
    // meets it then waits on the whole line, which is never wrong.
    static constexpr std::size_t kMostWaiting = std::size_t{1} << 20;

    Subtree visit(int depth, const Entry& entry) {
        if (position_.foundationCards() == kCardCount) {
            return kWin;
        }
        if (position_.faceDownCards() == 0 && position_.talonCards() == 0) {
            const std::size_t played = path_.size();
            if (position_.finishFromTableau(path_)) {
                return kWin;
            }
            for (; path_.size() > played; path_.pop_back()) {
                position_.undo(path_.back());
            }
        }
        if (outOfTime()) {
            return kStop;
        }
        if (depth >= kMaxDepth) {
            cutShort_ = true;
            return kCutShort;
        }
        Held held = Held::No;
        Reach wanted = kNotKnown;
        const std::int64_t slot = table_.enter(entry.hashes, entry.reach, held, wanted);
        if (held != Held::No) {
            Subtree met{Outcome::NoWin, lowOf(held, entry.hashes)};
            met.wanted = wantedOf(held, wanted, entry.hashes, met.openMet);
            return met;
        }
        if (slot == solver::Table::kNoSlot) {
            const int onLine = lineDepthOf(entry.hashes, entry.reach);
            if (onLine != kOffLine) {
                return Subtree{Outcome::NoWin, onLine};
            }
        }
        if (rules_.provesLost(position_, positions_, path_)) {
            // Lost whatever the talon: no card of it is wanted.
            table_.leave(slot, 1, false, 0);
            rules_.learnLost(entry, 0);
            return Subtree{};
        }
        rules_.searching(entry);
        const std::uint64_t before = positions_++;
        const std::size_t begin = moves_.size();
        rules_.generate(position_, positions_, moves_);
        if (depth < settings_.shuffleDepth) {
            shuffle(begin);
        }
        setLine(depth, {entry.hashes, entry.reach});
        const std::size_t waitingBefore = waiting_.size();
        Subtree searched = searchMoves(depth, begin);
        setLine(depth, {});
        if (searched.outcome == Outcome::NoWin) {
            rules_.addWanted(searched, position_.talonCardsWanted());
            if (searched.low >= depth) {
                // Whatever it met on the line was itself or below it: lost.
                // Its wanted cards are known when every position the
                // tableau moves from it lead to was searched in its search,
                // or before by a search that ended lost.
                const Reach known = searched.openMet >= std::int64_t(waitingBefore)
                                        ? SearchRules::wantedOf(searched, position_)
                                        : kNotKnown;
                table_.leave(slot, positions_ - before, false, known);
                rules_.learnLost(entry, known);
                settleFrom(waitingBefore, known);
                searched.low = kOffLine;
            } else {
                table_.leave(slot, positions_ - before, true);
                wait(slot, entry, searched.low);
            }
        } else if (searched.outcome == Outcome::Stop) {
            table_.forget(slot);
        }
        return searched;
    }

    // A card just put on the tableau that is of use only to what is built
    // on it: the next move must use it. Any other next move would do as well
    // before the card came down (that only covers a card, and takes the top
    // off a foundation or, with one card turned at a time, a card out of the
    // talon, where every card is always within reach), and the card would
    // come down as well after that move, up to the move that uses it; a
    // card never used could stay where it was. So the two moves are one, and
    // the position between them, reached no other way, is not kept.
    // Likewise a pile moved off whole onto a card: the run is the same run
    // on either pile, and the card is only covered, so any next move but a
    // king into the empty pile could be made first, to the same position
    // once the pile follows (a run taken from under the card takes the pile
    // along; the pile can follow it there). An empty pile that no king ever
    // takes is worth no more than the pile left standing.
    [[gnu::noinline]] Subtree visitUses(int depth, const Step& placed) {
        if (outOfTime()) {
            return kStop;
        }
        if (depth >= kMaxDepth) {
            cutShort_ = true;
            return kCutShort;
        }
        setLine(depth, {});
        const std::size_t begin = moves_.size();
        position_.generateUses(placed, moves_);
        Subtree searched = searchMoves(depth, begin);
        // What this position could play from the talon and the one before
        // it could not: a card on the card placed, or a king into the pile
        // left empty. The one before adds its own where its search ends.
        rules_.addWanted(searched, placed.kind == StepKind::TableauToTableau ? kCardsStartingEmptyPile
                                                                             : kCardsBuildingOn[placed.card]);
        return searched;
    }

    // Searches the moves from `begin` on, then drops them.
    Subtree searchMoves(int depth, std::size_t begin) {
        const std::size_t end = moves_.size();
        findChildren(begin, end);
        Subtree all;
        for (std::size_t next = begin; next < end; ++next) {
            Step step = moves_[next];
            // Kept by depth, not on the stack: a line of play may be
            // thousands of moves long.
            Entry& child = entryAt(depth + 1);
            child = childEntries_[next];
            // What a play from the talon leads to has a talon of its own:
            // its wanted cards are not this one's.
            const bool onTableau = step.kind != StepKind::TalonToFoundation && step.kind != StepKind::TalonToTableau;
            // A child the table holds is not searched (see visit): no need
            // to make the move to find that out.
            if (!child.waitsForUse) {
                Reach childWanted = kNotKnown;
                const Held held = table_.holds(child.hashes, child.reach, childWanted);
                if (held != Held::No) {
                    all.low = std::min(all.low, lowOf(held, child.hashes));
                    all.wanted |= onTableau ? wantedOf(held, childWanted, child.hashes, all.openMet) : 0;
                    continue;
                }
            }
            // Nor one whose twins are lost: its twins' tableau moves lead
            // where its own do, one move on.
            if (!child.waitsForUse) {
                Reach skippedWanted = kNotKnown;
                if (rules_.skipsChild(child, skippedWanted)) {
                    all.wanted |= onTableau ? skippedWanted : 0;
                    continue;
                }
            }
            position_.apply(step);
            path_.push_back(step);
            const Subtree searched = child.waitsForUse ? visitUses(depth + 1, step) : visit(depth + 1, child);
            if (searched.outcome == Outcome::Win) {
                return searched;
            }
            all.low = std::min(all.low, searched.low);
            if (onTableau) {
                all.wanted |= searched.wanted;
                all.wantedCards |= searched.wantedCards;
                all.openMet = std::min(all.openMet, searched.openMet);
            }
            path_.pop_back();
            position_.undo(step);
            if (searched.outcome == Outcome::Stop) {
                moves_.resize(begin);
                return kStop;
            }
        }
        moves_.resize(begin);
        return all;
    }

    // What a position the table holds adds to the wanted cards: a position
    // on the line of play, nothing, since its search goes on and adds its
    // own where it ends; an open one without wanted cards kept from a
    // search that ended lost, what its last search added where it ended,
    // which counts only for a search that began before it (`openMet`, the
    // first waiting position that search must have begun before).
    [[nodiscard]] Reach wantedOf(Held held, Reach kept, const solver::Table::Hashes& hashes,
                                 std::int64_t& openMet) const {
        if (held == Held::OnLine) {
            return 0;
        }
        if (held == Held::Open && kept == kNotKnown) {
            const auto latest = latestWaiting_.find(hashes.check);
            openMet = std::min(openMet, latest == latestWaiting_.end() ? std::int64_t{-1} : latest->second);
            return 0;
        }
        return kept;
    }

    // Where the moves from `begin` to `end` lead. Every child's bucket is
    // asked for before the first is searched, so that their trips to memory
    // overlap. Out of line, to keep the frames of a long line of play small.
    [[gnu::noinline]] void findChildren(std::size_t begin, std::size_t end) {
        childEntries_.resize(end);
        for (std::size_t next = begin; next < end; ++next) {
            Step step = moves_[next];
            Entry& child = childEntries_[next];
            if (waitsForUse(step)) {
                child = {};
                child.waitsForUse = true;
                continue;
            }
            position_.apply(step);
            child = rules_.childEntryOf(position_, positions_);
            position_.undo(step);
        }
    }

    // The highest position on the line that a position the table holds
    // waits on: none for a loss; for a position on the line, itself; for an
    // open one, what it waited on (all of the line, when no longer known).
    [[gnu::noinline]] int lowOf(Held held, const solver::Table::Hashes& hashes) const noexcept {
        switch (held) {
        case Held::No:
        case Held::Lost:
            return kOffLine;
        case Held::OnLine: {
            const int depth = lineDepthOf(hashes, 0);
            return depth == kOffLine ? 0 : depth;
        }
        case Held::Open:
            break;
        }
        const auto latest = latestWaiting_.find(hashes.check);
        if (latest == latestWaiting_.end()) {
            return 0;
        }
        int low = kOffLine;
        for (std::int64_t at = latest->second; at != kNone; at = waiting_[std::size_t(at)].before) {
            low = std::min(low, waiting_[std::size_t(at)].low);
        }
        return low;
    }

    // A deque, so that growing it leaves the entries of the line above where they are.
    [[gnu::noinline]] Entry& entryAt(int depth) {
        while (entries_.size() <= std::size_t(depth)) {
            entries_.emplace_back();
        }
        return entries_[std::size_t(depth)];
    }

    void setLine(int depth, const LinePosition& position) {
        if (line_.size() <= std::size_t(depth)) {
            line_.resize(std::size_t(depth) + 1);
        }
        line_[std::size_t(depth)] = position;
    }

    // The depth of the first position on the line of play under `hashes`
    // with all of `reach` within reach, or kOffLine. The table pins the
    // line's positions, but a bucket all pinned has no room for one more:
    // then the line itself is asked too, so that no line comes round to a
    // position it holds and plays on until it is cut short at the greatest
    // depth. (The line below the position asking is cleared.)
    [[nodiscard]] int lineDepthOf(const solver::Table::Hashes& hashes, solver::Table::Reach reach) const noexcept {
        for (std::size_t depth = 0; depth < line_.size(); ++depth) {
            const LinePosition& onLine = line_[depth];
            if (onLine.hashes.check == hashes.check && onLine.hashes.bucket == hashes.bucket &&
                (reach & ~onLine.reach) == 0) {
                return int(depth);
            }
        }
        return kOffLine;
    }

    // A position left open by its search, `low` what it met on the line.
    [[gnu::noinline]] void wait(std::int64_t slot, const Entry& entry, int low) {
        if (slot == solver::Table::kNoSlot || waiting_.size() >= kMostWaiting) {
            return;
        }
        std::int64_t& latest = latestWaiting_.try_emplace(entry.hashes.check, kNone).first->second;
        waiting_.push_back({slot, entry.hashes, entry.twins, entry.reach, low, entry.hasTwin,
                            std::uint8_t(position_.talonCards()), latest});
        latest = std::int64_t(waiting_.size()) - 1;
    }

    // A position searched to the end whose search met nothing on the line
    // above it has ended, and so have the open ones it met on the way: they
    // are lost, whatever line leads to them, unless the same key waits on
    // the line above too. Those with its talon were reached from it by
    // moves on the tableau alone, and their searches were part of its
    // search, so its wanted cards are theirs too; a line never comes back
    // to a talon it has played from, so the others were settled with
    // their own talon's.
    [[gnu::noinline]] void settleFrom(std::size_t first, Reach known) {
        for (std::size_t at = waiting_.size(); at-- > first;) {
            const Waiting& waiting = waiting_[at];
            const Reach wanted = waiting.talonCards == position_.talonCards() ? known : kNotKnown;
            if (waiting.before == kNone) {
                table_.settle(waiting.slot, waiting.hashes, wanted);
                latestWaiting_.erase(waiting.hashes.check);
            } else {
                latestWaiting_[waiting.hashes.check] = waiting.before;
            }
            if (waiting.hasTwin) {
                rules_.learnLost(waiting.twins, waiting.reach, wanted);
            }
        }
        waiting_.resize(first);
    }

    [[nodiscard]] bool waitsForUse(const Step& step) const noexcept {
        return rules_.waitsForUse(position_, step, positions_);
    }

    [[gnu::noinline]] void shuffle(std::size_t begin) noexcept {
        for (std::size_t end = moves_.size(); end - begin > 1; --end) {
            random_ ^= random_ << 13;
            random_ ^= random_ >> 7;
            random_ ^= random_ << 17;
            std::swap(moves_[end - 1], moves_[begin + random_ % (end - begin)]);
        }
    }

    [[gnu::noinline]] bool outOfTime() {
        if (settings_.positionLimit != 0 && positions_ >= settings_.positionLimit) {
            return true;
        }
        if (positions_ % kClockEvery == 0 && positions_ != lastClockCheck_) {
            lastClockCheck_ = positions_;
            stopped_ = stopped_ || Clock::now() >= settings_.deadline;
        }
        return stopped_;
    }

    Position position_;
    Settings settings_;
    solver::Table& table_;
    SearchRules& rules_;
    std::uint64_t random_;
    std::vector<Step> path_;
    std::vector<Step> moves_;         // the moves of every position on the line, one block after another
    std::vector<Entry> childEntries_; // where each of those moves leads, in the table
    std::deque<Entry> entries_;       // where the moves on the line of play lead, by depth
    std::vector<LinePosition> line_;  // the positions on the line of play, by depth
    std::vector<Waiting> waiting_;
    std::unordered_map<std::uint64_t, std::int64_t> latestWaiting_; // by the key's check
    std::uint64_t positions_ = 0;
    std::uint64_t lastClockCheck_ = ~std::uint64_t{0};
    bool stopped_ = false;
    bool cutShort_ = false;
};

} // namespace

RoundResult searchRound(const Game& start, const RoundSettings& settings, solver::Table& table, SearchRules& rules) {
    Search search(start, settings, table, rules);
    RoundResult result;
    result.verdict = search.run();
    result.positions = search.positions();
    result.cutShort = search.cutShort();
    if (result.verdict == Verdict::Won) {
        result.path = search.path();
    }
    return result;
}

} // namespace dealwise::klondike::search
