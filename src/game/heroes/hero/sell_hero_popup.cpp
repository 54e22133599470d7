/*
 * Sells a hero: shows what it brings, takes it out of the game and pays the refund. RemoveSoldHero
 * detaches the hero from items, buildings and parties before deleting it from the save, and
 * announces the removal once all that is done. The popup's own pointer keeps the hero object alive
 * after that, and SellClick still reads the refund from it.
 */
#include "game/heroes/hero/sell_hero_popup.h"

#include "foundation/bus.h"
#include "foundation/format.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

// A hero in training needs nothing from the hospital, hence the early return. Otherwise it may be
// under treatment or only waiting in the queue, and each case is ended by its own call. A building
// that does not exist is skipped.
void FreeFromBuildings(Hero::BaseHero& hero)
{
    if (hero.IsInTraining) {
        if (const auto yard = Base::BuildingManager::GetTrainingBuilding()) {
            yard->CancelSingle(hero);
        }
        return;
    }
    const auto hospital = Base::BuildingManager::GetHospitalBuilding();
    if (!hospital) {
        return;
    }
    if (hero.IsInHospital) {
        hospital->ForceCompleteHealing(hero);
    } else if (hero.IsHospitalized()) {
        hospital->CompleteInQueue(hero, true, "premium");
    }
}

// Parties know the hero by id, so each one that could hold it has to be cleared. Any of these
// buildings, and the arena's defensive party, may be absent.
void ClearFromParties(const std::string& id)
{
    if (const auto arena = Base::BuildingManager::GetArenaBuilding()) {
        arena->AttackingParty->ClearHero(id);
        if (const auto defence = arena->GetDefensiveParty()) {
            defence->ClearHero(id);
        }
    }
    if (const auto dungeon = Base::BuildingManager::GetDungeonBuilding()) {
        dungeon->ClearHero(id);
    }
    if (const auto watchtower = Base::BuildingManager::Instance().GetTeamSelectionBuilding()) {
        watchtower->ClearHero(id);
    }
    // The event's party outlives the screens that show it, and would otherwise take the sold hero into its fight.
    if (const auto eventParty = TimedEvents::TimedEventsManager::Instance().EventParty) {
        eventParty->ClearHero(id);
    }
}

/// A hero that a mission gave the first time can be won there again; the tavern's heroes are bought again instead.
void OfferAgainFromItsMission(const std::string& id)
{
    const auto& tavern = GameData::Tables().TavernData.Data;
    // Tavern heroes stop here, even if some mission also lists them as a reward.
    if (std::ranges::find(tavern, id) != tavern.end()) {
        return;
    }
    for (const auto& chapter : Missions::MissionManager::Instance().Chapters.Values()) {
        for (const auto& mission : chapter->Missions) {
            const auto& firstTime = mission->Data->FirstTimeRewards;
            // Only the first mission found with this hero is refreshed; the search ends there.
            // Missions without first-time rewards are passed over.
            if (firstTime && firstTime->Data.contains(id)) {
                mission->RefreshRewards();
                return;
            }
        }
    }
}

} // namespace

void RemoveSoldHero(const std::shared_ptr<Hero::BaseHero>& hero)
{
    // Copied so that the steps after the deletion do not depend on the hero object.
    const std::string id = hero->Id;
    hero->UnequipAllItems();
    FreeFromBuildings(*hero);
    ClearFromParties(id);
    // Comes after the detaching steps and before the analytics, so that the empty places include
    // the one just freed: with a cap of 20 and 15 heroes, the event reports 6.
    SaveData::Instance().DeleteHero(id);
    const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    DevToDevManager::SendCustomEvent("item_scrap",
                                     {{"hero_id", id},
                                      {"empty_storage", heroes.GetHeroStorageCap() - heroes.CurrentHeroCount()},
                                      Base::MissionsFinished()});
    OfferAgainFromItsMission(id);
    // Last, so that listeners find save, parties and buildings already without the hero.
    Bus::Publish(Events::HeroRemoved{id});
}

void SellHeroPopup::Setup(std::shared_ptr<Hero::BaseHero> heroToSell, Callback<> onSell)
{
    Hero = std::move(heroToSell);
    OnSell = std::move(onSell);
    HeroDisplay->Setup(Hero, Hero->Id, {}, nullptr);
    HeroDisplay->ShowForPlayerProfile();

    const auto& keys = GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys;
    // Each part is added with a leading space, and the very first space is removed at the end. A
    // currency without a text key is left out of the text.
    std::string refund;
    for (const auto& [currency, amount] : Hero->GetRefundAmounts()) {
        if (TextKey key; keys.TryGetValue(currency, key)) {
            refund += " " + Format(Localization::LocalizationManager::Instance().GetText(key), amount);
        }
    }
    if (!refund.empty()) {
        refund.erase(0, 1);
    }
    ContentText->ChangeValues(refund);
}

void SellHeroPopup::SellClick()
{
    RemoveSoldHero(Hero);
    // Runs when the hero is gone but before the refund is added, so the callback cannot count on
    // the new balance.
    if (OnSell) {
        OnSell();
    }
    int food = 0;
    for (const auto& [currency, amount] : Hero->GetRefundAmounts()) {
        // Only the food flies to its counter, so only its counter waits for it.
        const bool flies = currency == CurrencyType::Food;
        Currency::CurrencyManager::Instance().AddCurrency(currency, amount, Currency::GainType::SellHero, false,
                                                          !flies);
        if (flies) {
            food = amount;
        }
    }
    // The particles are only for show. Without the animation root the refund has been added all
    // the same.
    if (auto* animation = CurrencyCollectedAnimationRootUI::Instance()) {
        animation->SpawnParticles(*ParticleSpawnPoint, CurrencyType::Food, food);
    }
    Audio::AudioManager::Instance().PlaySfx(SfxType::ClaimResource);
    Close();
}

} // namespace Qel::UI
