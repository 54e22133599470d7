/*
 * Answers a currency's icon, title and description from three dictionaries in the game settings,
 * all keyed by the currency type. The getters share Lookup and differ only in the dictionary they
 * pass.
 */
#include "game/store/iap_resource_reward_tooltip_data.h"

#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::UI {

namespace {

template <class Dictionary>
std::string Lookup(const Dictionary& keys, Currency::CurrencyType type)
{
    // The empty string is the fallback for a currency without an entry.
    return keys.Item(type, "");
}

} // namespace

std::string IAPResourceRewardTooltipData::GetIcon() const
{
    return Lookup(GameSettingsHolder::Instance().GameSettings.CurrencyIconAddress, Type);
}

std::string IAPResourceRewardTooltipData::GetTitle() const
{
    return Lookup(GameSettingsHolder::Instance().GameSettings.CurrencyLocalizationTitleKeys, Type);
}

std::string IAPResourceRewardTooltipData::GetDescription() const
{
    return Lookup(GameSettingsHolder::Instance().GameSettings.CurrencyLocalizationDescriptionKeys, Type);
}

} // namespace Qel::UI
