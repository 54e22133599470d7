// Whatever keeps times that count the player's own time, on one list: the clock's moves and the start's catch-up both
// walk it, so that no holder is moved with the clock and forgotten by the catch-up, or the other way about.
#pragma once

#include "foundation/date_time.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Qel {

/// What a time that the game keeps on its clock says of the clock: that it has read at least this (when work began, a
/// claim, a last tick or refresh), or where it is planned to reach (an end still to come).
enum class KeptTime { HasBeen, Planned };
using EachKeptTime = std::function<void(DateTime&, KeptTime)>;

/// The base of whatever keeps times that count the player's own time rather than the calendar's: the base's work, the
/// login rewards, the dailies, the adverts' waits, the offers, read mail and the gifts' cooldowns. Being one puts it on
/// the list (KeptTimes) for as long as it lives; a holder whose times the save keeps must therefore be made before the
/// start catches up.
class KeepsTimes {
public:
    /// Every time that it keeps, each once, with what it says; walked both to move them and to read the latest. A time
    /// worked out from the content is none that has been: the content may change under it.
    virtual void ForEachTime(const EachKeptTime& each) = 0;
    /// Once every holder's times have moved: for a holder that writes them into the save apart, to write them again.
    /// It starts no upload, which would carry the clock's move with some holders' times still unmoved.
    virtual void OnTimesMoved() {}

protected:
    KeepsTimes();
    KeepsTimes(const KeepsTimes& /*other*/);
    KeepsTimes& operator=(const KeepsTimes& /*other*/) { return *this; }
    virtual ~KeepsTimes();
};

/// Hands on a time that the save keeps as text under `key` (none where it keeps none that reads), and writes it back
/// when the walk has moved it.
void EachSavedTime(std::string_view key, KeptTime kept, const EachKeptTime& each);

/// Every holder of the player's own times. Main thread only.
class KeptTimes {
public:
    static KeptTimes& Instance();

    /// The device's clock was moved: every time moves by `shift`, so that what was done, made or waited stays as it
    /// was (see Events::ServerClockMoved).
    void Move(TimeSpan shift);
    /// The latest time that has been, of every holder: the clock has read at least this. Never a planned end, which a
    /// plain restart would otherwise take for a clock set back. The least date with none.
    DateTime Latest() const;

private:
    friend class KeepsTimes;
    std::vector<KeepsTimes*> Holders;
};

} // namespace Qel
