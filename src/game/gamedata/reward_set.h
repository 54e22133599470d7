// What mission rewards and gifts have in common: rows gathered into sets, one row for each thing given.
#pragma once

#include "foundation/numbers.h"
#include "game/gamedata/data_parser.h"

namespace Qel::GameData {

template <class Row>
struct RewardSet {
    /// By reward id.
    DataMap<Row> Data;

    /// Stores a copy of the row, or adds its count to the row that gives the same. A row that gives nothing is ignored.
    void AddItem(const Row& row)
    {
        if (row.Count <= 0) {
            return;
        }
        if (const auto* held = Data.Find(row.RewardId)) {
            (*held)->Count = SaturatingAdd((*held)->Count, row.Count);
        } else {
            Data.Add(row.RewardId, std::make_shared<Row>(row.Copy()));
        }
    }
};

} // namespace Qel::GameData
