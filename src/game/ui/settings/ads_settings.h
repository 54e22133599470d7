// What the advert network knows this game by. Each deployment supplies its own values.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::Settings {

struct PlatformSpecificString {
    std::string ValueIos;
    std::string ValueAndroid;
    std::string ValueDefault;

    /// The game is built for desktops only.
    const std::string& GetValue() const { return ValueDefault; }

    QEL_JSON(ValueIos, ValueAndroid, ValueDefault)
};

struct AdsSettings {
    PlatformSpecificString FyberAppId;
    PlatformSpecificString FyberRewardedAdPlacementId;
    PlatformSpecificString FyberOfferWallAppId;
    PlatformSpecificString FyberOfferWallSecurityToken;
    TextKey NoAdsAvailableKey;

    QEL_JSON(FyberAppId, FyberRewardedAdPlacementId, FyberOfferWallAppId, FyberOfferWallSecurityToken,
             NoAdsAvailableKey)
};

} // namespace Qel::Settings
