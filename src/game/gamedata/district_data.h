// What it takes to clear a district: a base price, plus a part per district already cleared and per slot.
#pragma once

#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

struct DistrictData {
    int BaseCostMat = 0;
    int BaseCostFood = 0;
    int CostPerClaimMat = 0;
    int CostPerClaimFood = 0;
    int CostPerSlotMat = 0;
    int CostPerSlotFood = 0;
    int CouncilLevel = 0;
    bool IsAutoClaimed = false;
    QEL_JSON(BaseCostMat, BaseCostFood, CostPerClaimMat, CostPerClaimFood, CostPerSlotMat, CostPerSlotFood,
             CouncilLevel, IsAutoClaimed)
};

class DistrictDataParser : public DataParser<OrderedMap<std::string, DistrictData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
