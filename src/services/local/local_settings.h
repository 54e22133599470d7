// The settings of the local services: content/settings/services.json, with a profile's own services.json read over it.
#pragma once

#include "engine/assets/text_key.h"
#include "services/backend/backend_settings.h"
#include "services/device_info.h"

namespace Qel::Services {

struct GamesSettings {
    bool SignedIn = false;
    std::string PlayerId = "local-player";
    std::string UserName;

    QEL_JSON(SignedIn, PlayerId, UserName)
};

struct StoreSettings {
    std::string IsoCurrencyCode = "USD";
    /// {0} is the amount.
    std::string PriceFormat = "${0:0.00}";
    /// The share of its price that an offer's discounted product costs.
    double DiscountedShare = 0.5;

    QEL_JSON(IsoCurrencyCode, PriceFormat, DiscountedShare)
    void CheckRanges() const;
};

struct AdvertSettings {
    bool Available = true;
    float Seconds = 5;

    QEL_JSON(Available, Seconds)
    void CheckRanges() const;
};

struct WallOffer {
    std::string Id;
    TextKey TitleKey;
    TextKey DescriptionKey;
    double Coins = 0;
    /// How long until it can be taken again.
    float CooldownHours = 24;

    QEL_JSON(Id, TitleKey, DescriptionKey, Coins, CooldownHours)
    void CheckRanges() const;
};

struct FaqEntry {
    TextKey QuestionKey;
    TextKey AnswerKey;

    QEL_JSON(QuestionKey, AnswerKey)
};

struct LocalSettings {
    DeploymentSettings Deployment;
    BackendSettings Backend;
    GamesSettings Games;
    StoreSettings Store;
    AdvertSettings Adverts;
    std::vector<WallOffer> WallOffers;
    std::vector<FaqEntry> Faq;

    QEL_JSON(Deployment, Backend, Games, Store, Adverts, WallOffers, Faq)
};

} // namespace Qel::Services
