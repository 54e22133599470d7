/*
 * Runs the refresh cycle that the tavern and the market share. A newly placed shop refreshes at
 * once; a loaded one takes its state from ParseValue, has its flags put in order by Init and waits
 * for the end of loading before ShopStart. From then on a tick every second calls Refresh when the
 * time is up. Refresh clears the old state, sets the new start time and lets the concrete shop
 * fill SelectedItems.
 */
#include "game/store/shops/shop_building.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/core_events.h"
#include "game/gamedata/shop_data.h"

namespace Qel::Base {

namespace {

DateTime Now()
{
    return PlayfabManager::Instance().ServerTime;
}

} // namespace

void ShopBuilding::Init(Origin origin)
{
    // Must come first: both the refresh below and ShopStart reckon with ShopRefreshTime, which is
    // 0 until it is read here.
    std::tie(ShopRefreshTime, ShopRefreshCost) = GetRefreshSettings();
    if (origin == Origin::Placed) {
        // A new level starts afresh; nothing of the old one's offers carries over.
        Refresh(false, "free");
        return;
    }
    // The offers of rows that the tables have dropped since were left out, and the later ones moved up: their flags
    // move up with them.
    for (auto dropped = DroppedSlots.rbegin(); dropped != DroppedSlots.rend(); ++dropped) {
        // Going from the highest slot down keeps the remaining indices valid. With flags 1, 0, 1
        // and slots 0 and 2 dropped, erasing 2 leaves 1, 0 and erasing 0 leaves 0, which is the
        // flag of the one offer that stayed.
        if (*dropped < BoughtItems.size()) {
            BoughtItems.erase(BoughtItems.begin() + static_cast<std::ptrdiff_t>(*dropped));
        }
    }
    DroppedSlots.clear();
    // Pads a short list with unbought flags, since IsOpen treats a slot without a flag as closed.
    if (BoughtItems.size() < Slots) {
        BoughtItems.resize(Slots, false);
    }
    // An overdue refresh rolls against the roster and the tutorial, which are only in place once loading is over.
    LoadingListener = Bus::Subscribe<Events::LoadingActionsComplete>(*this, [this] {
        // Disposed first so that this runs once; a later loading event must not start the shop
        // again.
        LoadingListener.Dispose();
        ShopStart();
    });
}

void ShopBuilding::ShopStart()
{
    const float remaining =
        static_cast<float>(TimeLeft(LastRefreshTime, TimeSpan::FromSeconds(ShopRefreshTime), Now()).TotalSeconds());
    // An overdue shop catches up on its old grid. Refresh starts the tick itself, so only the
    // other branch has to.
    if (remaining <= 0) {
        Refresh(true, "free");
    } else {
        StartTick();
    }
}

void ShopBuilding::Refresh(bool calculateRefreshTime, const std::string& /*refreshType*/)
{
    // The concrete shops append their offers, so the old ones must be gone before SelectItemsLogic
    // runs.
    SelectedItems.clear();
    BoughtItems.assign(Slots, false);
    TickListener.Dispose();
    if (calculateRefreshTime && ShopRefreshTime > 0) {
        // Moves the start on by whole periods, at least one. With a period of 3600 seconds, a last
        // refresh at 10:00 and the time now 12:30, 9000 seconds have passed, which makes two
        // periods: the start becomes 12:00 and the next refresh is due at 13:00. The check for a
        // positive period also guards this division.
        const std::int64_t elapsed = TruncateToInt64((Now() - LastRefreshTime).TotalSeconds());
        const std::int64_t periods = std::max<std::int64_t>(1, elapsed / ShopRefreshTime);
        LastRefreshTime += TimeSpan::FromSeconds(static_cast<double>(periods * ShopRefreshTime));
    } else {
        LastRefreshTime = Now();
    }
    // Runs after the start time is set, so listeners to the shop's event already read the new
    // countdown.
    SelectItemsLogic();
    StartTick();
}

void ShopBuilding::ForEachTime(const EachKeptTime& each)
{
    BaseBuilding::ForEachTime(each);
    // A new time field of the shop has to be passed on here as well, or it would be left behind
    // when the others are moved.
    each(LastRefreshTime, KeptTime::HasBeen);
    each(LastAdRefreshTime, KeptTime::HasBeen);
}

float ShopBuilding::GetOfferRemainaingTime() const
{
    return static_cast<float>(TimeLeft(LastRefreshTime, TimeSpan::FromSeconds(ShopRefreshTime), Now()).TotalSeconds());
}

void ShopBuilding::SetBought(int slotId)
{
    if (slotId >= 0 && slotId < static_cast<int>(BoughtItems.size())) {
        BoughtItems[slotId] = true;
    }
}

bool ShopBuilding::IsOpen(int slotId) const
{
    return slotId >= 0 && slotId < static_cast<int>(SelectedItems.size()) &&
           slotId < static_cast<int>(BoughtItems.size()) && !BoughtItems[slotId];
}

void ShopBuilding::Destroy(bool forUpgrade)
{
    BaseBuilding::Destroy(forUpgrade);
    TickListener.Dispose();
}

void ShopBuilding::StartTick()
{
    // ShopStart can come here without a refresh before it; dropping the old listener first keeps
    // it to one timer.
    TickListener.Dispose();
    // Server time runs on whatever the fight's speed.
    TickListener = Timer::Every(*this, TickTime, &ShopBuilding::Tick, TimeMode::Unscaled);
}

void ShopBuilding::Tick()
{
    // The call is virtual, which lets the tavern hold its countdown. A refresh from here begins a
    // new period at the present moment.
    if (GetOfferRemainaingTime() <= 0) {
        Refresh(false, "free");
    }
}

void ShopBuilding::AddDataToJson(Json& record) const
{
    record.Set("LastRefreshTime", LastRefreshTime.ToString());
    record.Set("AdRefreshTime", LastAdRefreshTime.ToString());
    Json selected = Json::Array();
    for (const ShopData& offer : SelectedItems) {
        // Data is read without a check, so an offer without it must never enter SelectedItems;
        // ParseValue keeps to this when loading. The price is not saved, as it comes from Data
        // again.
        selected.Append(Json::Object(
            {{"Id", offer.Id}, {"Level", offer.Level}, {"Rarity", static_cast<int>(offer.Data->GetRarity())}}));
    }
    record.Set("Selected", std::move(selected));
    Json bought = Json::Array();
    for (const bool flag : BoughtItems) {
        bought.Append(flag ? 1 : 0);
    }
    record.Set("Bought", std::move(bought));
}

void ShopBuilding::ParseValue(std::string_view name, const Json& value)
{
    if (name == "LastRefreshTime") {
        LastRefreshTime = DateTime::Parse(value.AsString());
    } else if (name == "AdRefreshTime") {
        LastAdRefreshTime = DateTime::Parse(value.AsString());
    } else if (name == "Selected") {
        // Counts the saved positions, including dropped ones. If the second of three offers has no
        // row any more, SelectedItems holds the first and third, and DroppedSlots holds 1. The
        // flags are matched up only in Init, so "Bought" may be read before or after "Selected".
        std::size_t slot = 0;
        for (const Json& entry : value.Items()) {
            std::string id;
            int level = 0;
            int rarity = 0;
            for (const auto& [member, field] : entry.Members()) {
                if (member == "Id") {
                    id = field.AsString();
                } else if (member == "Level") {
                    level = field.AsInt();
                } else if (member == "Rarity") {
                    rarity = field.AsInt();
                } else {
                    LogUnknownProperty(member);
                }
            }
            // A row that the tables have dropped since is off sale until the next refresh.
            if (ShopData offer = NewShopData(id, level, static_cast<GameData::RarityType>(rarity)); offer.Data) {
                SelectedItems.push_back(std::move(offer));
            } else {
                DroppedSlots.push_back(slot);
            }
            ++slot;
        }
    } else if (name == "Bought") {
        for (const Json& flag : value.Items()) {
            BoughtItems.push_back(flag.AsInt() == 1);
        }
    } else {
        LogUnknownProperty(name);
    }
}

} // namespace Qel::Base
