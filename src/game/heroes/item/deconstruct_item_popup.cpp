/*
 * Shows the materials that scrapping would return and scraps the item once the player confirms.
 * ItemManager pays the refund and deletes the item; the popup adds the callback, the flying
 * materials and the sound. Setup must come before DeconstructClick, which works on the stored
 * item.
 */
#include "game/heroes/item/deconstruct_item_popup.h"

#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void DeconstructItemPopup::Setup(std::shared_ptr<Item::BaseItem> itemToDestroy, Callback<> onDeconstruct)
{
    Item = std::move(itemToDestroy);
    ContentText->ChangeValues(Item::ItemManager::GetScrapRefund(*Item).Materials);
    OnDeconstruct = std::move(onDeconstruct);
    LoadInto(*ItemImage, Item->Data->Sprite);
}

void DeconstructItemPopup::DeconstructClick()
{
    // The popup keeps the item, which has left the save by the time that the rest of this runs.
    const Item::ItemManager::Refund refund = Item::ItemManager::Instance().ScrapItem(*Item);
    OnDeconstruct();
    // This is display only: ScrapItem has already paid the materials, with their display update
    // switched off.
    CurrencyCollectedAnimationRootUI::FlyFrom(*ParticleSpawnPoint, Currency::CurrencyType::Materials, refund.Materials);
    Audio::AudioManager::Instance().PlaySfx(SfxType::ClaimResource);
    Close();
}

} // namespace Qel::UI
