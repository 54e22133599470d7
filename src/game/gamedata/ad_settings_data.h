// How many rewarded adverts may be watched for each use.
#pragma once

#include "game/economy/ad_category.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

struct AdSettingsData {
    int MaxAds = 0;
    /// Seconds after the last advert at which the count starts again.
    int RefreshTime = 0;
    QEL_JSON(MaxAds, RefreshTime)
};

class AdSettingsDataParser : public DataParser<OrderedMap<Ads::AdCategory, AdSettingsData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
