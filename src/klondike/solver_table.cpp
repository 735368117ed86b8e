// SPDX-License-Identifier: MIT
#include "klondike/solver_table.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace dealwise::klondike::solver {

namespace {

// A stamp is the generation above the open bit and four bits of work, in 16 bits.
static_assert(Table::kGenerations <= (std::uint32_t{1} << 11));
constexpr std::uint32_t kOpen = 16;
constexpr std::uint32_t kWork = 15;

std::uint64_t mix(std::uint64_t h, std::uint64_t word, std::uint64_t multiplier) noexcept {
    h = (h ^ word) * multiplier;
    return h ^ (h >> 29);
}

} // namespace

void Table::FreeBlock::operator()(void* block) const noexcept { std::free(block); }

// Every probe of the table lands on a random bucket: in 4 KiB pages nearly
// every one would also miss the address cache, so the block is asked for in
// 2 MiB pages where the system offers them. A zero stamp is no generation's,
// so zeroed memory is an empty table; it is written through once here, so
// that the system's cost of handing out the pages is paid up front and not
// on the clock of the first deals.
void Table::allocate(std::size_t buckets) {
    static_assert(std::is_trivially_copyable_v<Bucket> && sizeof(Bucket) == 64,
                  "zeroed memory is an empty bucket, one cache line");
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t bytes = buckets * sizeof(Bucket);
    block_.reset(std::calloc(bytes + kHugePage, 1));
    if (!block_) {
        throw std::bad_alloc();
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block_.get());
    const std::uintptr_t aligned = (address + kHugePage - 1) / kHugePage * kHugePage;
    void* start = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(start, bytes, MADV_HUGEPAGE);
#endif
    std::memset(start, 0, bytes);
    buckets_ = static_cast<Bucket*>(start);
}

void Table::reset(unsigned bits) {
    if (bits != bits_ || buckets_ == nullptr) {
        bits_ = bits;
        mask_ = (std::size_t{1} << bits) - 1;
        allocate(mask_ + 1);
        generation_ = 0;
    }
    if (++generation_ == kGenerations) {
        std::fill_n(buckets_, mask_ + 1, Bucket{});
        generation_ = 1;
    }
}

Table::Hashes Table::hashesOf(const KeyHash& key, std::uint32_t extra) const noexcept {
    std::uint64_t h1 = mix(0x9E3779B97F4A7C15ULL, key[0], 0xBF58476D1CE4E5B9ULL);
    std::uint64_t h2 = mix(0xD6E8FEB86659FD93ULL, key[1], 0x94D049BB133111EBULL);
    if (extra != 0) {
        h1 = mix(h1, extra, 0xBF58476D1CE4E5B9ULL);
        h2 = mix(h2, extra, 0x94D049BB133111EBULL);
    }
    h1 *= 0xFF51AFD7ED558CCDULL;
    return {h1, ((h2 & 0xFFFFFFFFU) ^ (h2 >> 40)) & mask_};
}

void Table::prefetch(const Hashes& key) const noexcept { __builtin_prefetch(&buckets_[key.bucket]); }

Table::Held Table::heldBy(const Entry& entry, Reach reach) noexcept {
    const std::uint32_t stamp = entry.stamp();
    if (!reachedAlready(entry, reach)) {
        // New cards within reach that no tableau move from the key could
        // ever play: lost as the key is.
        const bool lost = (stamp & kWork) != kPinned && (stamp & kOpen) == 0;
        return lost && (reach & ~entry.reach() & entry.wanted()) == 0 ? Held::Lost : Held::No;
    }
    if ((stamp & kWork) == kPinned) {
        return Held::OnLine;
    }
    return (stamp & kOpen) != 0 ? Held::Open : Held::Lost;
}

Table::Held Table::holds(const Hashes& key, Reach reach, Reach& wanted) const noexcept {
    for (const Entry& entry : buckets_[key.bucket].entries) {
        if (isOf(entry, key)) {
            wanted = entry.wanted();
            return heldBy(entry, reach);
        }
    }
    return Held::No;
}

std::int64_t Table::enter(const Hashes& key, Reach reach, Held& held, Reach& wanted) noexcept {
    Bucket& bucket = buckets_[key.bucket];
    const auto slotOf = [&](std::size_t way) {
        return static_cast<std::int64_t>(std::size_t(&bucket - buckets_) * kWays + way);
    };

    // The slot to give up: a stale one first, else the least work; never a pinned one.
    std::int64_t victim = kNoSlot;
    std::uint32_t victimCost = kPinned + 1;
    for (std::size_t way = 0; way < kWays; ++way) {
        Entry& entry = bucket.entries[way];
        const std::uint32_t stamp = entry.stamp();
        const bool current = (stamp >> 5) == generation_;
        if (isOf(entry, key)) {
            held = heldBy(entry, reach);
            wanted = entry.wanted();
            // A position lost by the wanted cards is lost with its reach:
            // the next such finds it among the cards reached.
            entry.data |= reach & kAllReach;
            if (held != Held::No) {
                return slotOf(way);
            }
            if ((stamp & kWork) == kPinned) {
                return kNoSlot; // the position on the line keeps it pinned, and leaves it
            }
            entry.setStamp(generation_ << 5 | (stamp & kOpen) | kPinned);
            return slotOf(way);
        }
        const std::uint32_t cost = current ? (stamp & kWork) + 1 : 0;
        if (cost < victimCost) {
            victim = static_cast<std::int64_t>(way);
            victimCost = cost;
        }
    }
    held = Held::No;
    if (victim == kNoSlot) {
        return kNoSlot;
    }
    Entry& fresh = bucket.entries[victim];
    fresh.check = key.check;
    fresh.data = std::uint64_t{kAllReach} << kWantedShift | (reach & kAllReach);
    fresh.setStamp(generation_ << 5 | kPinned);
    return slotOf(std::size_t(victim));
}

Table::Entry& Table::at(std::int64_t slot) noexcept {
    return buckets_[std::size_t(slot) / kWays].entries[std::size_t(slot) % kWays];
}

void Table::leave(std::int64_t slot, std::uint64_t positions, bool open, Reach wanted) noexcept {
    if (slot == kNoSlot) {
        return;
    }
    const auto work = std::min<std::uint32_t>(kPinned - 1, static_cast<std::uint32_t>(std::bit_width(positions)));
    Entry& entry = at(slot);
    // An entry open before stays open: a position met before under its key may still wait on its line.
    const std::uint32_t stamp = entry.stamp();
    entry.setStamp(generation_ << 5 | (stamp & kOpen) | (open ? kOpen : 0) | work);
    if (!open && (wanted & kAllReach) != kAllReach) {
        entry.setWanted(wanted);
    }
}

void Table::settle(std::int64_t slot, const Hashes& key, Reach wanted) noexcept {
    Entry& entry = at(slot);
    const std::uint32_t stamp = entry.stamp();
    if (isOf(entry, key) && (stamp & kWork) != kPinned) {
        entry.setStamp(stamp & ~kOpen);
        if ((wanted & kAllReach) != kAllReach) {
            entry.setWanted(wanted);
        }
    }
}

void Table::forget(std::int64_t slot) noexcept {
    if (slot != kNoSlot) {
        at(slot).data = 0;
    }
}

} // namespace dealwise::klondike::solver
