// Shows, one thing after another, what a chest has given.
#pragma once

#include "foundation/ordered_map.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/currency_type.h"
#include "game/events/hero_events.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/popups/popup_init.h"

#include <vector>

namespace Qel::GameData {
struct LootboxData;
}

namespace Qel::UI {

// TODO(chest opening): only what the rolls call is here so far.
class LootboxOpenSequencePopup : public BasePopupUI {
public:
    static void Create(std::shared_ptr<GameData::LootboxData> /*lootbox*/,
                       const OrderedMap<Currency::CurrencyType, int>& /*grantedResources*/,
                       const std::vector<Events::ItemAcquired>& /*grantedItems*/,
                       const std::vector<Events::HeroAcquired>& /*grantedHeroes*/, bool /*showLootboxGraphic*/,
                       PopupInit<LootboxOpenSequencePopup> /*onCreate*/, SfxType /*sfxType*/)
    {
    }
};

} // namespace Qel::UI
