/*
 * Carries out the questions asked around a dungeon run: paying to restart it, skipping ahead, and
 * taking the copies that start it. Each popup is given its data through a Setup call and passes
 * the actual change to the dungeon building. The restart popup also watches the clock, the
 * player's currency and the run's seed while it is open, and closes itself once the seed changes.
 */
#include "game/arena/dungeon/dungeon_run_popups.h"

#include "engine/ui/text.h"
#include "foundation/format.h"
#include "foundation/numbers.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/economy_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/generic_button.h"

#include <algorithm>

namespace Qel::UI {

using Currency::CurrencyType;

// Works in whole seconds, so callers compare SecondsUntil with the last value shown and rebuild
// the text only when it differs.
std::string DungeonTimeLeft(DateTime end)
{
    const auto seconds = static_cast<double>(PlayfabManager::Instance().SecondsUntil(end));
    return StringFormat::TimeSpanFormatted{TimeSpan::FromSeconds(seconds), false, false, StringFormat::AllUnits}
        .ToString();
}

// Starting again

void DungeonRestartPopup::Setup(std::string closeButtonTitle, int restartCost, std::string descriptionKey,
                                std::string timeDescriptionKey, bool allowRestart)
{
    // The cost shown comes from the caller, but the affordability check and the payment read
    // DungeonRestartCost from the configuration. Callers have to pass that same value, or the
    // label and the charge would differ.
    CloseButtonText->ChangeKey(closeButtonTitle);
    DungeonBuilding = Base::BuildingManager::GetDungeonBuilding();
    ActiveSeed = Base::DungeonBuilding::GetGenerationSeed();
    RefreshTime = GameData::Tables().DungeonRunData.Data.EndTime;
    if (allowRestart) {
        RestartCostText->SetText(std::to_string(restartCost));
        UpdateRestartButton();
        // Keeps the price's colour true if the balance changes while the popup is open, for
        // instance after a purchase. Without a restart button there is nothing to recolour, so the
        // other branch doesn't subscribe.
        CurrencyUpdatedListener = Bus::Subscribe<Events::CurrencyUpdated>(
            *this, [this](const Events::CurrencyUpdated&) { UpdateRestartButton(); });
    } else {
        RestartButton->GetObject().SetActive(false);
    }
    DescriptionLine1->ChangeKey(descriptionKey);
    // Whether this line is active also tells Update if there is a countdown to refresh.
    DescriptionLine2->GetObject().SetActive(!timeDescriptionKey.empty());
    if (!timeDescriptionKey.empty()) {
        DescriptionLine2->ChangeKey(timeDescriptionKey);
        ShownSeconds = PlayfabManager::Instance().SecondsUntil(RefreshTime);
        DescriptionLine2->ChangeValues(DungeonTimeLeft(RefreshTime));
    }
    // Set last. Until then ActiveSeed may still be 0, and Update would take the difference from
    // the real seed for a new run and close the popup.
    IsRunning = true;
}

void DungeonRestartPopup::Update()
{
    BasePopupUI::Update();
    if (!IsRunning) {
        return;
    }
    if (DescriptionLine2->GetObject().IsActive()) {
        if (const long long seconds = PlayfabManager::Instance().SecondsUntil(RefreshTime); seconds != ShownSeconds) {
            ShownSeconds = seconds;
            DescriptionLine2->ChangeValues(DungeonTimeLeft(RefreshTime));
        }
    }
    // The flag is cleared first, so that Close is requested only once even if another update
    // follows.
    if (Base::DungeonBuilding::GetGenerationSeed() != ActiveSeed) {
        IsRunning = false;
        Close();
    }
}

// Changes only the look of the price. The button stays pressable when the player can't afford it,
// because the press is what leads to the offer in RestartDungeon.
void DungeonRestartPopup::UpdateRestartButton()
{
    const bool affordable =
        CurrencyManager::Instance().CanAfford(CurrencyType::Premium, GameData::Configuration().DungeonRestartCost);
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    RestartButton->UpdateTextColors(settings.ColorSettings.GetCostColors(affordable));
    RestartButton->UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
}

void DungeonRestartPopup::RestartDungeon()
{
    const int cost = GameData::Configuration().DungeonRestartCost;
    CurrencyManager& purse = CurrencyManager::Instance();
    // If the player falls short, the popup stays open and nothing is paid, so they can press again
    // after accepting the offer.
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, cost)) {
        return;
    }
    // Stops Update before the restart, since a new seed would make it close this popup a second
    // time. Closing before Restart also takes the question off the stack before the missions popup
    // answers the event.
    IsRunning = false;
    Close();
    purse.PayCurrency(CurrencyType::Premium, cost, Currency::PurchaseType::DungeonRestart, "dungeon_restart", 1, false,
                      true);
    if (DungeonBuilding) {
        DungeonBuilding->Restart();
    }
}

// Jumping ahead

void DungeonSkipPopup::Setup(std::shared_ptr<Base::DungeonBuilding> building)
{
    DungeonBuilding = std::move(building);
    const int floors = Base::DungeonBuilding::GetFloorCount();
    // The last pass reached is not skipped. With 20 floors to a pass, a count of 3 shows 20 * 2 =
    // 40 floors, and a count of 0 or 1 shows 0 rather than a negative number.
    SkipCount->ChangeValues(floors * std::max(0, DungeonBuilding->PreviousRunCompletedCount() - 1));
}

void DungeonSkipPopup::Skip()
{
    // The missions popup answers DungeonRestarted by closing the top of the stack, which is this popup.
    if (DungeonBuilding) {
        DungeonBuilding->SkipRuns();
    }
}

// Taking the copies

void DungeonStartPopup::ConfirmStart()
{
    // Without a building the popup stays open and the callback isn't called.
    const auto building = Base::BuildingManager::GetDungeonBuilding();
    if (!building) {
        return;
    }
    Close();
    // The copies are taken before the callback runs, so whatever it starts can already count on
    // them. The callback is optional.
    building->CloneHeroesAndItems();
    if (OnConfirm) {
        OnConfirm();
    }
}

} // namespace Qel::UI
