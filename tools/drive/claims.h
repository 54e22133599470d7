// The claims that a player makes, of every kind that pays: each made ready to be claimed at once, and what it changes.
#pragma once

#include "foundation/ordered_map.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace Qel::Drive {

class Driver;

/// What the player owns, as a claim or a purchase changes it: each balance by its currency's name, then "heroes" and
/// "items", each a count.
using Belongings = OrderedMap<std::string, int>;
Belongings WhatThePlayerOwns();

struct ClaimKind {
    std::string_view Name;
    /// Puts something of the kind within the player's reach: a mail of gems and a chest from the server, a friend's
    /// gift, a daily goal done, the day's login reward due, a level's experience, the points for the arena's next tier,
    /// a store's offer, or the gems for a chest in the shop.
    void (*Prepare)(Driver& driver);
    /// What the save keeps of the claim beside what it pays, as a count that the claim moves: the mails with a reward
    /// waiting, the gifts waiting, the goals claimed, the login days claimed, the player's level, the arena's tiers
    /// passed. A purchase has none, since what it costs and what it pays tell it.
    int (*Record)();
    /// Makes it, as the player's tap would.
    void (*Make)(Driver& driver);
    /// A purchase that the store has taken is never undone: the store offers it again at the next start until the
    /// game has it granted on the backend.
    bool IsKeptByTheStore = false;
};

std::span<const ClaimKind> ClaimKinds();

/// A claim as it was made: what the save kept of it and what the player owned, before and after.
struct ClaimMade {
    std::string Kind;
    bool IsKeptByTheStore = false;
    int RecordBefore = 0;
    int RecordAfter = 0;
    Belongings Before;
    Belongings After;

    /// On one line, without the line's end; Read takes it back.
    std::string Write() const;
    static ClaimMade Read(std::istream& words);
};

/// Throws for a name that is no kind.
const ClaimKind& FindClaimKind(std::string_view name);

/// A purchase from the store in its two steps, so that the game can play on while the sheet is open.
void OpenTheStoresSheet(Driver& driver);
void PayOnTheStoresSheet();

} // namespace Qel::Drive
