// What the player does in the base between fights: collect, build and raise, train, evolve, hire and equip.
#include "journeys/playthrough.h"

#include "drive/inspection.h"
#include "drive/paths.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/district.h"
#include "game/base/map/district_building_slots.h"
#include "game/base/map/district_manager.h"
#include "game/base/ui/building_ui.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/shop_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/store/shops/shop_building.h"

#include <fmt/format.h>

namespace Qel::Testing {
namespace {

/// The longest that the player waits for the party to come back from the infirmary or the yard before looking again.
const TimeSpan MostWaitForTheParty = TimeSpan::FromMinutes(30);
/// How soon what a building brings more has to pay its price back for it to be raised with materials kept for another.
constexpr float PaybackHours = 12;

} // namespace

bool Playthrough::LookAroundFor(const std::function<bool()>& found)
{
    // The player waits a moment, and then moves the map about.
    constexpr std::array looks{Vec2{0, 0},   Vec2{0, 0},   Vec2{0, 300},  Vec2{0, -600},
                               Vec2{0, 300}, Vec2{400, 0}, Vec2{-800, 0}, Vec2{400, 0}};
    for (const Vec2 look : looks) {
        if (look != Vec2{0, 0}) {
            Drag("Map", look);
        }
        Wait(1);
        if (found()) {
            return true;
        }
    }
    return false;
}

bool Playthrough::PlaceWhatWasChosen()
{
    if (!IsShown("PlaceBuildingUI")) {
        return false;
    }
    // The plots that can take the building show as free; one may lie under a site's bar or past the edge.
    const bool placed = LookAroundFor([this] {
        for (const auto& [id, district] : Base::DistrictManager::Instance().GetDistricts()) {
            for (const auto& slot : district->BuildingSlots->BuildingSlots) {
                if (slot->IsShownAvailable() && CanTap(slot->SaveId)) {
                    fmt::print("place on {}\n", slot->SaveId);
                    Tap(slot->SaveId);
                    Wait(Glance);
                    return true;
                }
            }
        }
        return false;
    });
    if (placed) {
        return true;
    }
    // None was found after all: the player lets the building be, and plays on.
    fmt::print("no plot is free\n");
    NoPlotFound = true;
    Tap("PlaceBuildingUI/StopBuilding");
    Wait(Glance);
    return true;
}

namespace {

/// The next level of the building is open to the player, and its price fits in the storage.
bool IsWorthSavingFor(const Base::BaseBuilding* building)
{
    const auto& manager = Base::BuildingManager::Instance();
    if (!building || !building->Constructed.Get() || !manager.CanUpgrade(*building->Data)) {
        return false;
    }
    const auto next = Base::BuildingManager::GetNextBuildingData(*building->Data);
    const auto& purse = Currency::CurrencyManager::Instance();
    // A price above what the storage holds is not saved for: the storage grows first.
    return Qel::Player::PlayerLevelManager::Instance().GetLevel() >= next->PlayerLevelRequired &&
           next->MatCost <= purse.GetCurrencyStorage(Currency::CurrencyType::Materials);
}

} // namespace

int Playthrough::NextTrainingFood()
{
    int least = 0;
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        if (hero && !hero->IsLevelMaxed() && (least == 0 || hero->GetUpgradeCostFood() < least)) {
            least = hero->GetUpgradeCostFood();
        }
    }
    return least;
}

bool Playthrough::PartyIsAtTheYardsCap()
{
    const auto yard = Base::BuildingManager::GetTrainingBuilding();
    if (!yard || !yard->Constructed.Get()) {
        return false;
    }
    const auto party = Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty();
    return std::ranges::any_of(party, [&yard](const auto& hero) {
        return hero && yard->CheckTraining(*hero).Block == Base::TrainingBlock::YardLevelRequired;
    });
}

std::optional<Base::BuildingType> Playthrough::SavingFor()
{
    // Once the party has come up to the yard's cap, nothing else makes it stronger; else the council opens the rest.
    if (PartyIsAtTheYardsCap() && IsWorthSavingFor(Base::BuildingManager::GetTrainingBuilding().get())) {
        return Base::BuildingType::HeroTraining;
    }
    if (IsWorthSavingFor(Base::BuildingManager::Instance().GetCouncilBuilding().get())) {
        return Base::BuildingType::Council;
    }
    return std::nullopt;
}

bool Playthrough::IsPutOff(const GameData::BuildingData& next, const GameData::BuildingData* now) const
{
    using enum Base::BuildingType;
    const auto saving = SavingFor();
    // A place more in the party is worth more than anything saved for.
    if (!saving || next.Type == *saving || next.Type == TeamSelection) {
        return false;
    }
    const auto& manager = Base::BuildingManager::Instance();
    const auto kept = *saving == HeroTraining
                          ? Base::BuildingManager::GetTrainingBuilding()
                          : std::static_pointer_cast<Base::BaseBuilding>(manager.GetCouncilBuilding());
    const int price = Base::BuildingManager::GetNextBuildingData(*kept->Data)->MatCost;
    const auto& purse = Currency::CurrencyManager::Instance();
    // What is left over beyond the price goes anywhere.
    if (purse.GetCurrency(Currency::CurrencyType::Materials) - next.MatCost >= price) {
        return false;
    }
    const int food = purse.GetCurrency(Currency::CurrencyType::Food);
    switch (next.Type) {
    case MaterialProduction: {
        // What pays for itself within a few hours hastens the saving.
        using Base::ProductionBuilding;
        const float more =
            ProductionBuilding::GetGeneratedPerHour(next) - (now ? ProductionBuilding::GetGeneratedPerHour(*now) : 0);
        return static_cast<float>(next.MatCost) > more * PaybackHours;
    }
    case StorageFood:
        // A full granary wastes what the farms bring.
        return food < purse.GetCurrencyStorage(Currency::CurrencyType::Food);
    case FoodProduction:
        // Short food holds the training back.
        return food >= NextTrainingFood() + FoodFor(Target);
    default:
        return true;
    }
}

bool Playthrough::UpgradeABuilding()
{
    using enum Base::BuildingType;
    auto& manager = Base::BuildingManager::Instance();
    if (manager.IsBuildingQueueBusy()) {
        return false;
    }
    // The council opens everything else, the yard the heroes' levels, the watchtower the party's places; the yard
    // comes first once the party has come up to its cap. While materials are put by for one of them, what else is
    // raised waits, but for a few things that a sensible player would not put off.
    const bool capped = PartyIsAtTheYardsCap();
    bool lookedAround = false;
    const std::array order{capped ? HeroTraining : Council,
                           capped ? Council : HeroTraining,
                           TeamSelection,
                           MaterialProduction,
                           StorageMaterial,
                           FoodProduction,
                           StorageFood,
                           Hospital,
                           HeroStorage,
                           ItemStorage,
                           ItemCrafting};
    for (const Base::BuildingType type : order) {
        for (const auto& building : Base::BuildingManager::GetSavedBuildings()) {
            if (building->GetBuildingType() != type || !building->Constructed.Get() || !building->CanUpgrade.Get() ||
                IsPutOff(*Base::BuildingManager::GetNextBuildingData(*building->Data), building->Data.get())) {
                continue;
            }
            Base::BuildingSlot& slot = *manager.GetSlotOf(*building);
            const std::string view = fmt::format("{}/{}", slot.SaveId, EnumName(type));
            // A building out of sight is looked for, once a round; what a full storage cannot take stays over its
            // building, and hides it wherever the map is moved.
            if (!CanTap(view) && (std::exchange(lookedAround, true) || !LookAroundFor([&] { return CanTap(view); }))) {
                continue;
            }
            fmt::print("upgrade {} after {:.1f} hours\n", view, Tally.Played().TotalHours());
            // The bottom bar's shelf, as it comes back with the base, may stand over a building at the foot of the
            // screen: the player moves the map and taps it there.
            if (!TapIfStillThere(view) && !(LookAroundFor([&] { return CanTap(view); }) && TapIfStillThere(view))) {
                continue;
            }
            Wait(Glance);
            if (CanTap("BuildingSelectedFloatingUI/UpgradeButton")) {
                Tap("BuildingSelectedFloatingUI/UpgradeButton");
                Wait(Glance);
                if (IsEnabled("SelectedBuildingUI/Upgrade")) {
                    Tap("SelectedBuildingUI/Upgrade");
                    Wait(Glance);
                }
            }
            BackToTheBase();
            return slot.GetBuildingAtSlot() != building;
        }
    }
    return false;
}

bool Playthrough::BuildSomething()
{
    using enum Base::BuildingType;
    const auto& manager = Base::BuildingManager::Instance();
    if (manager.IsBuildingQueueBusy()) {
        return false;
    }
    if (NoPlotFound) {
        NoPlotFound = !ClearADistrict();
        return !NoPlotFound;
    }
    // The building of the outing that the player has set their mind on is not put off for anything.
    const auto wanted = Going == Outing::Dungeon ? std::optional(Dungeon)
                        : Going == Outing::Arena ? std::optional(Arena)
                                                 : std::nullopt;
    // What brings more comes first, then the places of the dungeon and the arena.
    constexpr std::array order{MaterialProduction, FoodProduction, StorageMaterial, StorageFood, Dungeon,     Arena,
                               HeroStorage,        Hospital,       HeroTraining,    HeroShop,    ItemStorage, ItemShop,
                               ItemCrafting,       TeamSelection};
    const auto& purse = Currency::CurrencyManager::Instance();
    for (const Base::BuildingType type : order) {
        for (const auto& row : GameData::GameDataHolder::Instance().BuildingData.Data.Values()) {
            if (row->Type != type || !row->BaseVersion || row->Hidden || (type != wanted && IsPutOff(*row, nullptr)) ||
                manager.IsBuildingCountReached(*row) || !manager.MeetsRequirements(*row) ||
                !purse.CanAfford(Currency::CurrencyType::Materials, row->MatCost)) {
                continue;
            }
            if (!Base::DistrictManager::Instance().HasAvailableSlotsFor(*row)) {
                return ClearADistrict();
            }
            fmt::print("build {} after {:.1f} hours\n", row->Id, Tally.Played().TotalHours());
            Tap("BuildButton");
            Until("BuildingCard");
            Wait(Glance);
            int number = 0;
            for (SceneObject* card : Drive::FindAll("BuildingCard")) {
                if (!card->IsActiveInHierarchy()) {
                    continue;
                }
                ++number;
                if (card->RequireComponent<UI::BuildingSelectionItemUI>().BuildingId() == row->Id) {
                    Tap(fmt::format("BuildingCard#{}/Build", number));
                    Wait(Glance);
                    break;
                }
            }
            if (IsShown("PlaceBuildingUI")) {
                return true;
            }
            BackToTheBase();
            return false;
        }
    }
    return false;
}

bool Playthrough::ClearADistrict()
{
    auto& districts = Base::DistrictManager::Instance();
    const Ref<Base::District> district = districts.GetFirstValidDistrictToClear();
    if (!district || !Currency::CurrencyManager::Instance().CanAfford(districts.GetDistrictClearCosts(*district))) {
        return false;
    }
    fmt::print("clear {}\n", district->SaveId);
    // The next district to clear may lie past the edge of what the map shows.
    if (!CanTap(district->SaveId) && !LookAroundFor([&] { return CanTap(district->SaveId); })) {
        return false;
    }
    Tap(district->SaveId);
    Wait(Glance);
    if (IsEnabled("ClearButton")) {
        Tap("ClearButton");
        Wait(1);
    }
    BackToTheBase();
    return district->IsUnlocked;
}

bool Playthrough::EvolveAHero()
{
    const auto& purse = Currency::CurrencyManager::Instance();
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        if (!hero || !hero->IsRankTooLowForNextLevel() || !hero->TryGetEvolveCost() ||
            !purse.CanAfford(Currency::CurrencyType::Trophies, *hero->TryGetEvolveCost())) {
            continue;
        }
        fmt::print("evolve {}\n", hero->Id);
        const int rank = hero->GetRank();
        Tap("HeroButton");
        Until("HeroGalleryUI");
        Wait(Glance);
        ShowEveryHero();
        Tap(fmt::format("HeroList/{}", hero->Id));
        Until("HeroPopup");
        Wait(Glance);
        if (IsEnabled("HeroPopup/Evolve")) {
            Tap("HeroPopup/Evolve");
            Until("HeroRankUpPopup/Continue");
            Wait(Glance);
            Tap("HeroRankUpPopup/Continue");
            Wait(Glance);
        }
        BackToTheBase();
        return hero->GetRank() > rank;
    }
    return false;
}

bool Playthrough::HireAHero()
{
    const auto tavern = Base::BuildingManager::GetHeroShopBuilding();
    const auto party = Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    if (!tavern || !tavern->Constructed.Get() ||
        Hero::HeroManager::Instance().CurrentHeroCount() >= party->TeamSize()) {
        return false;
    }
    const auto& purse = Currency::CurrencyManager::Instance();
    const int kept = FoodFor(Target);
    for (std::size_t slot = 0; slot < tavern->SelectedItems.size(); ++slot) {
        const auto& offer = tavern->SelectedItems[slot];
        const auto currency = offer.Data->GetCurrency();
        const int price = offer.Data->GetPrice(offer.Level) + (currency == Currency::CurrencyType::Food ? kept : 0);
        if (tavern->BoughtItems[slot] || Hero::HeroManager::Instance().HasHero(offer.Id) ||
            !purse.CanAfford(currency, price)) {
            continue;
        }
        fmt::print("hire {}\n", offer.Id);
        const int heroes = Hero::HeroManager::Instance().CurrentHeroCount();
        Tap(fmt::format("{}/HeroShop", Base::BuildingManager::Instance().GetSlotOf(*tavern)->SaveId));
        Until("BaseShopPopupUI");
        Wait(1);
        Tap(fmt::format("Slot{}/Buy", slot + 1));
        Wait(1);
        BackToTheBase();
        return Hero::HeroManager::Instance().CurrentHeroCount() > heroes;
    }
    return false;
}

bool Playthrough::EquipTheParty()
{
    if (!std::exchange(WonSomething, false)) {
        return false;
    }
    fmt::print("equip the party\n");
    Tap("HeroButton");
    Until("HeroGalleryUI");
    Wait(Glance);
    ShowEveryHero();
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetMembers()) {
        if (!CanTap(fmt::format("HeroList/{}", hero->Id))) {
            continue;
        }
        Tap(fmt::format("HeroList/{}", hero->Id));
        Until("HeroPopup");
        Wait(Glance);
        if (IsEnabled("HeroPopup/AutoEquip")) {
            Tap("HeroPopup/AutoEquip");
            Wait(Glance);
        }
        Back();
        Wait(Glance);
    }
    BackToTheBase();
    return true;
}

bool Playthrough::HealTheWounded()
{
    if (!PartyIsHurt) {
        return false;
    }
    // The infirmary heals them, or the yard trains them, while the player is away, for as long as the last of them
    // needs; then the party sets out before any of them starts training again.
    PartyIsHurt = false;
    SetOutNext = true;
    const auto yard = Base::BuildingManager::GetTrainingBuilding();
    const auto infirmary = Base::BuildingManager::GetHospitalBuilding();
    bool healing = false;
    int seconds = 0;
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        if (hero && hero->IsHospitalized() && infirmary) {
            healing = true;
            seconds = std::max(seconds, infirmary->GetHealingTimeRemaining(*hero));
        } else if (const auto entry =
                       hero && hero->IsInTraining && yard ? yard->GetActionInformation(*hero) : nullptr) {
            seconds = std::max(seconds, hero->GetUpgradeTimeRemaining(entry->StartTime, *yard));
        }
    }
    const TimeSpan span =
        std::clamp(TimeSpan::FromSeconds(seconds + 30), TimeSpan::FromMinutes(1), MostWaitForTheParty);
    WaitAWhile(span, healing ? "the infirmary" : "the training yard");
    return true;
}

bool Playthrough::CollectTheHarvest()
{
    // What a building has made, and a finished site's mark, each tapped once. A tap may take other marks away with
    // it, so they are looked for again after each; one that is left, as over a full storage, is not tapped again.
    // A mark that has gone may leave its memory to a new one, which is not the one tapped: they are told apart by Ref.
    std::vector<Ref<const SceneObject>> tapped;
    const auto wasTapped = [&tapped](const SceneObject* bubble) {
        return std::ranges::any_of(tapped, [bubble](const auto& each) { return each.Get() == bubble; });
    };
    const auto nextBubble = [&wasTapped]() -> std::pair<const SceneObject*, std::optional<Vec2>> {
        for (const char* name : {"ClaimBubble", "FloatingUI/BuildingActionCompletedUI"}) {
            for (const SceneObject* bubble : Drive::FindAll(name)) {
                if (wasTapped(bubble) || !Drive::IsShown(*bubble)) {
                    continue;
                }
                if (const auto point = Drive::Reach(*bubble).Point) {
                    return {bubble, point};
                }
            }
        }
        return {nullptr, std::nullopt};
    };
    for (auto [bubble, point] = nextBubble(); point; std::tie(bubble, point) = nextBubble()) {
        tapped.emplace_back(bubble);
        TapAt(*point);
        Wait(Glance);
    }
    const bool collected = !tapped.empty();
    return collected && ++CollectionsInARow < 4;
}

bool Playthrough::FinishASite()
{
    auto& manager = Base::BuildingManager::Instance();
    for (const auto& building : Base::BuildingManager::GetSavedBuildings()) {
        if (building->Constructed.Get() || !building->IsContructionTimeDone()) {
            continue;
        }
        // A site built out of sight shows its mark where the player does not look, so they look for it.
        const std::string site = fmt::format("{}/Construction", manager.GetSlotOf(*building)->SaveId);
        fmt::print("look for {}\n", site);
        if (!LookAroundFor([this, &site] { return CanTap(site); })) {
            return false;
        }
        Tap(site);
        Wait(Glance);
        CollectTheHarvest();
        BackToTheBase();
        return building->Constructed.Get();
    }
    return false;
}

bool Playthrough::TrainAHero()
{
    const auto yard = Base::BuildingManager::GetTrainingBuilding();
    if (!yard || !yard->Constructed.Get() || !yard->HasEmptySlots() || !CanTap("HeroTraining")) {
        return false;
    }
    const int training = yard->GetEntryCount();
    fmt::print("train\n");
    Tap("HeroTraining");
    Wait(Glance);
    if (!CanTap("TrainingButton")) {
        BackToTheBase();
        return false;
    }
    Tap("TrainingButton");
    Until("HeroTrainingUI");
    Wait(Glance);
    for (int place = 1; IsShown(fmt::format("Place{}", place)); ++place) {
        if (!CanTap(fmt::format("Place{}/Empty", place))) {
            continue;
        }
        Tap(fmt::format("Place{}/Empty", place));
        Until("HeroGalleryUI");
        Wait(Glance);
        ShowEveryHero();
        // The weakest of the party first: the list shows the heroes that can train.
        auto heroes = Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty();
        std::ranges::sort(heroes, {}, [](const auto& hero) { return hero ? hero->GetLevel() : 1000; });
        // Food is kept for the next fight.
        const int kept = FoodFor(Target);
        const int food = Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Food);
        for (const auto& hero : heroes) {
            const std::string train = hero ? fmt::format("HeroList/{}/Train", hero->Id) : std::string();
            if (!hero || food - hero->GetUpgradeCostFood() < kept || !IsShown(train)) {
                continue;
            }
            // A card further down the list is scrolled to, as a person would.
            Drive::ScrollIntoView(Find(train));
            Wait(Glance);
            if (IsEnabled(train)) {
                Tap(train);
                Wait(Glance);
                break;
            }
        }
        break;
    }
    // Whatever offers itself for gems is declined; the player goes back to the base.
    BackToTheBase();
    return yard->GetEntryCount() > training;
}

} // namespace Qel::Testing
