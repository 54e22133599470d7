/*
 * Fills a gallery cell by asking the derived class for its picture, rarity, type and level, and
 * loading the matching art from the hero defaults. The derived class must be able to answer before
 * Initialize is called.
 */
#include "game/heroes/screens/gallery_ui_item.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/format/string_format.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void GalleryUIItem::Initialize()
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const GameData::RarityType rarity = Rarity();
    LoadInto(*Icon, Sprite());
    LoadInto(*Background, defaults.RarityBackgroundMaterials[rarity]);
    LoadInto(*RankBadge, defaults.RarityAddresses[rarity]);
    switch (SlotSize) {
    case SlotSizeType::Big:
        LoadInto(*Frame, defaults.BigBorderAddresses[rarity]);
        break;
    case SlotSizeType::Small:
        LoadInto(*Frame, defaults.BorderAddresses[rarity]);
        break;
    }
    LoadTypeBadge();
    UpdateLevel();
    Refresh();
    // Set last, after the direct Refresh above. Until then OnEnabled does nothing, so enabling a
    // cell that has not been filled can't refresh it too early.
    IsInitialized = true;
}

void GalleryUIItem::UpdateLevel()
{
    // Can be called alone when only the level has changed.
    CurrentLevel->SetText(StringFormat::GetLevel(Level()));
}

void GalleryUIItem::LoadTypeBadge()
{
    LoadInto(*ItemTypeBadge, GameSettingsHolder::Instance().HeroDefaults.ItemTypeIcons[Type()]);
}

void GalleryUIItem::OnEnabled()
{
    if (IsInitialized) {
        Refresh();
    }
}

} // namespace Qel::UI
