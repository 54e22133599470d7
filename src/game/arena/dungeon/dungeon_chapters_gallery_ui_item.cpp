/*
 * Fills the dungeon's gallery card from the current run and opens the missions popup on a tap.
 * Initialize records the seed that the card shows, and Update calls Initialize again when the
 * event's seed differs.
 */
#include "game/arena/dungeon/dungeon_chapters_gallery_ui_item.h"

#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/dungeon/dungeon_missions_popup.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"

namespace Qel::UI {

void DungeonChaptersGalleryUIItem::Initialize(std::shared_ptr<Missions::Chapter> chapter)
{
    ChaptersGalleryUIItem::Initialize(std::move(chapter));
    DungeonBuilding = Base::BuildingManager::GetDungeonBuilding();
    // Comes before the early return, so that a card set up again without a building does not keep
    // an earlier countdown.
    StopCountdown();
    if (!DungeonBuilding) {
        InitializeState(false);
        return;
    }
    ActiveSeed = Base::DungeonBuilding::GetGenerationSeed();
    if (DungeonBuilding->WasCloned()) {
        HeroesLeftText->ChangeValues(DungeonBuilding->GetAliveHeroesCount(),
                                     static_cast<int>(DungeonBuilding->ClonedHeroes.size()));
    } else {
        // Without copies nobody has fallen yet, so both numbers are the owned count, as in 12 of
        // 12.
        const auto owned = static_cast<int>(SaveData::Instance().DataHero.size());
        HeroesLeftText->ChangeValues(owned, owned);
    }
    CurrentRunText->ChangeValues(DungeonBuilding->GetMissionIndex());
    StartCountdown(GameData::Tables().DungeonRunData.Data.EndTime);
}

void DungeonChaptersGalleryUIItem::Update()
{
    SeasonChaptersGalleryUIItem::Update();
    // Initialize stores the new seed, so the card is refilled once per change.
    if (DungeonBuilding && Base::DungeonBuilding::GetGenerationSeed() != ActiveSeed) {
        Initialize(DungeonBuilding->GetDungeonChapter());
    }
}

void DungeonChaptersGalleryUIItem::Clicked()
{
    if (DungeonBuilding && IsUnlocked()) {
        DungeonMissionsPopup::Open();
    }
}

} // namespace Qel::UI
