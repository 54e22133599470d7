#include "game/core/backend/kept_times.h"

#include "foundation/singleton.h"
#include "game/core/save/save_data.h"

#include <algorithm>

namespace Qel {

KeepsTimes::KeepsTimes()
{
    KeptTimes::Instance().Holders.push_back(this);
}

KeepsTimes::KeepsTimes(const KeepsTimes& /*other*/) : KeepsTimes() {}

KeepsTimes::~KeepsTimes()
{
    // The list may have been torn down first, with the rest of the app.
    if (KeptTimes* list = FindSingleton<KeptTimes>()) {
        std::erase(list->Holders, this);
    }
}

void EachSavedTime(std::string_view key, KeptTime kept, const EachKeptTime& each)
{
    SaveData& save = SaveData::Instance();
    if (const std::optional<DateTime> saved = DateTime::TryParse(save.ReadDataAsString(key))) {
        DateTime time = *saved;
        each(time, kept);
        if (time != *saved) {
            save.WriteData(key, time.ToString());
        }
    }
}

KeptTimes& KeptTimes::Instance()
{
    return Singleton<KeptTimes>();
}

void KeptTimes::Move(TimeSpan shift)
{
    // Every time moves before any is written anywhere, so that no upload can carry some moved and some not. A holder
    // that goes while the times move leaves the list.
    const std::vector<KeepsTimes*> holders = Holders;
    const auto isHeld = [this](KeepsTimes* holder) { return std::ranges::find(Holders, holder) != Holders.end(); };
    for (KeepsTimes* holder : holders) {
        if (isHeld(holder)) {
            holder->ForEachTime([shift](DateTime& time, KeptTime) { time += shift; });
        }
    }
    for (KeepsTimes* holder : holders) {
        if (isHeld(holder)) {
            holder->OnTimesMoved();
        }
    }
}

DateTime KeptTimes::Latest() const
{
    DateTime latest;
    for (KeepsTimes* holder : Holders) {
        // The walk reads the times and changes none.
        holder->ForEachTime([&latest](DateTime& time, KeptTime kept) {
            if (kept == KeptTime::HasBeen) {
                latest = std::max(latest, time);
            }
        });
    }
    return latest;
}

} // namespace Qel
