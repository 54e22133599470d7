#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "support/screen_test.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

int FigureIn(const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

class CancelUpgrade : public Testing::ScreenTest {
protected:
    struct Outcome {
        int Promised;
        int Paid;
    };

    /// Puts a construction of the row on a slot, opens the popup on it, reads its figure and confirms.
    Outcome Cancel(const std::shared_ptr<GameData::BuildingData>& row)
    {
        CurrencyManager& purse = CurrencyManager::Instance();
        const auto building = BuildingManager::CreateNewBuilding(row, /*instaBuild*/ false);
        SaveData::Instance().WriteData("cancel_slot", building);
        Ref<Base::BuildingSlot> slot = SceneObject::Create("cancel_slot").AddComponent<Base::BuildingSlot>();
        slot->SaveId = "cancel_slot";
        slot->IsOccupied = true;
        const int before = purse.GetCurrency(CurrencyType::Materials);

        const Ref<CancelUpgradePopup> popup =
            Open<CancelUpgradePopup>({&CancelUpgradePopup::Setup, slot, Callback<>(), row->Level > 0});
        EXPECT_TRUE(popup) << row->Id;
        const int promised = FigureIn(TextOf("CancelUpgradePopup/Refund"));
        Tap("ConfirmCancel");
        UntilGone("CancelUpgradePopup");
        const int paid = purse.GetCurrency(CurrencyType::Materials) - before;
        slot->DestroyObject();
        Step();
        return {promised, paid};
    }
};

/// Every row of the shipped tables, with a construction of it cancelled from the popup: what the popup promises is
/// what the purse gets, and never more than the construction cost.
TEST_F(CancelUpgrade, ThePopupPromisesWhatTheCancelPaysForEveryRow)
{
    CurrencyManager& purse = CurrencyManager::Instance();
    purse.SetCurrencyStorage(CurrencyType::Materials, std::numeric_limits<int>::max());
    int cancelled = 0;
    for (const auto& row : GameData::Tables().BuildingData.Data.Values()) {
        if (row->BuildDuration <= 0) {
            // Built at once, with no construction to cancel: the first hall.
            continue;
        }
        SCOPED_TRACE(row->Id);
        purse.SetCurrency(CurrencyType::Materials, 0);
        const Outcome outcome = Cancel(row);
        EXPECT_EQ(outcome.Promised, outcome.Paid) << row->Id;
        EXPECT_LE(outcome.Paid, row->MatCost) << row->Id;
        ++cancelled;
    }
    EXPECT_GT(cancelled, 0);
}

/// The refund does not overflow the stores, so stores short of room promise and pay only the room they have.
TEST_F(CancelUpgrade, StoresShortOfRoomPromiseOnlyWhatTheyTake)
{
    std::shared_ptr<GameData::BuildingData> row;
    for (const auto& candidate : GameData::Tables().BuildingData.Data.Values()) {
        if (candidate->BuildDuration > 0 && std::min(candidate->RefundAmount, candidate->MatCost) > 100 &&
            (!row || candidate->MatCost > row->MatCost)) {
            row = candidate;
        }
    }
    ASSERT_TRUE(row);
    const int capacity = 1'000'000;
    CurrencyManager& purse = CurrencyManager::Instance();
    purse.SetCurrencyStorage(CurrencyType::Materials, capacity);
    const int refund = std::min(row->RefundAmount, row->MatCost);

    struct Case {
        const char* Name;
        int Room;
        int Expected;
    };
    for (const Case& c : {Case{"full", 0, 0}, Case{"short of room", refund / 3, refund / 3},
                          Case{"room to spare", refund + 5, refund}, Case{"already over the cap", -40, 0}}) {
        SCOPED_TRACE(c.Name);
        purse.SetCurrency(CurrencyType::Materials, capacity - c.Room);
        const Outcome outcome = Cancel(row);
        EXPECT_EQ(outcome.Paid, c.Expected);
        EXPECT_EQ(outcome.Promised, outcome.Paid);
    }
}

} // namespace
} // namespace Qel::UI
