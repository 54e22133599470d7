#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "support/screen_test.h"

#include <cctype>
#include <limits>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

class CancelUpgrade : public Testing::ScreenTest {};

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
        const auto building = BuildingManager::CreateNewBuilding(row, /*instaBuild*/ false);
        SaveData::Instance().WriteData("cancel_slot", building);
        Ref<Base::BuildingSlot> slot = SceneObject::Create("cancel_slot").AddComponent<Base::BuildingSlot>();
        slot->SaveId = "cancel_slot";
        slot->IsOccupied = true;
        purse.SetCurrency(CurrencyType::Materials, 0);

        const Ref<CancelUpgradePopup> popup =
            Open<CancelUpgradePopup>({&CancelUpgradePopup::Setup, slot, Callback<>(), row->Level > 0});
        ASSERT_TRUE(popup) << row->Id;
        const int promised = FigureIn(TextOf("CancelUpgradePopup/Refund"));
        Tap("ConfirmCancel");
        UntilGone("CancelUpgradePopup");
        const int paid = purse.GetCurrency(CurrencyType::Materials);
        EXPECT_EQ(promised, paid) << row->Id;
        EXPECT_LE(paid, row->MatCost) << row->Id;
        slot->DestroyObject();
        Step();
        ++cancelled;
    }
    EXPECT_GT(cancelled, 0);
}

} // namespace
} // namespace Qel::UI
