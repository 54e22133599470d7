// What a currency among the rewards of an offer or a chest is, for its tooltip.
#pragma once

#include "game/economy/currency_type.h"
#include "game/ui/tooltip_data_source.h"

namespace Qel::UI {

class IAPResourceRewardTooltipData : public ITooltipDataSource {
public:
    explicit IAPResourceRewardTooltipData(Currency::CurrencyType type) : Type(type) {}

    GameData::RarityType GetRarity() const override { return GameData::RarityType::None; }
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    const Currency::CurrencyType Type;
};

} // namespace Qel::UI
