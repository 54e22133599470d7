/*
 * Steps through a list of upgraded items, playing the same clip for each and closing after the
 * last. InitMultiple stores the list and hides the HUD, Continue moves ItemIndex on, and InitItem
 * fills the widgets for one item. The HUD comes back in Hide.
 */
#include "game/heroes/item/item_leveled_up_popup.h"

#include "engine/motion/clip_player.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

namespace {

// Does nothing when no base builder root is found.
void ShowHud(bool shown)
{
    if (auto* root = BaseBuilderRootUI::Find()) {
        if (shown) {
            root->ShowUI();
        } else {
            root->HideUI();
        }
    }
}

} // namespace

void ItemLeveledUpPopup::InitMultiple(std::vector<Base::ItemEntry> items)
{
    // Skipping all only makes sense when something follows, so a single item shows no such button.
    // An empty list makes Continue close the popup at once.
    SkipAllButton->SetActive(items.size() > 1);
    ShowHud(false);
    Items = std::move(items);
    Continue();
}

void ItemLeveledUpPopup::Continue()
{
    // ItemIndex points at the next item to show. With two items, the first two calls show indices
    // 0 and 1 and the third closes.
    if (ItemIndex < Items.size()) {
        InitItem(Items[ItemIndex]->Reference);
        ++ItemIndex;
        return;
    }
    Close();
}

void ItemLeveledUpPopup::InitItem(std::shared_ptr<Item::BaseItem> item)
{
    ShownItem = std::move(item);
    const GameData::ItemData& data = *ShownItem->Data;
    // OnButtonSlide switched this off during the previous item, so it has to be on again before
    // the clip restarts.
    AnimationSkipButton->SetActive(true);
    Animation->Play(ClipName);
    ItemName->ChangeKey(data.Name);
    // The item has already been levelled up, so the old level is one below: an item now at 5 is
    // passed on as 4 and 5.
    Level->SetText(StringFormat::GetLevel(ShownItem->GetLevel() - 1));
    NextLevel->SetText(StringFormat::GetLevel(ShownItem->GetLevel()));
    LoadInto(*RarityShield, GameSettingsHolder::Instance().HeroDefaults.RarityAddresses[ShownItem->GetRarity()]);
    LoadInto(*ItemImage, data.Sprite);
    DisplayStatChecked(*ShownItem, data.FirstStatType, *PrimaryStat);
    DisplayStatChecked(*ShownItem, data.SecondStatType, *SecondaryStat);
}

void ItemLeveledUpPopup::DisplayStatChecked(const Item::BaseItem& item, GameData::ItemStatType statType,
                                            ItemStatInfo& row)
{
    const bool shown = statType != GameData::ItemStatType::Perk && statType != GameData::ItemStatType::Empty;
    // The rows are reused from item to item, so this must also switch a row back on that the
    // previous item had hidden.
    row.GetObject().SetActive(shown);
    if (shown) {
        row.Setup(item, statType, /*leveledUp*/ true);
    }
}

void ItemLeveledUpPopup::SkipAnimation()
{
    Animation->JumpToEnd(ClipName);
    // The particles are wound forward separately, each to the same fixed time.
    for (const Ref<ParticleSystem>& particles : AnimationParticles) {
        particles->SetTime(ParticleSkipTime);
    }
}

void ItemLeveledUpPopup::OnButtonSlide()
{
    Audio::AudioManager::Instance().PlaySfx(SfxType::HeroLvlUpButtonSlide);
    AnimationSkipButton->SetActive(false);
}

bool ItemLeveledUpPopup::Hide(bool /*forceClose*/)
{
    ShowHud(true);
    return BasePopupUI::Hide(false);
}

} // namespace Qel::UI
