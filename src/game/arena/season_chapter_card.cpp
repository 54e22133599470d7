/*
 * Runs the season card's countdown: starting it sets the end time and shows the values, and Update
 * then rewrites the text only when the remaining seconds change.
 */
#include "game/arena/season_chapter_card.h"

#include "game/arena/dungeon/dungeon_run_popups.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"

namespace Qel::UI {

void SeasonChaptersGalleryUIItem::StartCountdown(DateTime end)
{
    RefreshTime = end;
    // Remembers the second written just below, so the next Update does not write it again.
    ShownSeconds = PlayfabManager::Instance().SecondsUntil(RefreshTime);
    ResetText->ChangeValues(DungeonTimeLeft(RefreshTime));
    IsCountingDown = true;
    Values->SetActive(true);
}

void SeasonChaptersGalleryUIItem::StopCountdown()
{
    IsCountingDown = false;
    Values->SetActive(false);
}

void SeasonChaptersGalleryUIItem::Update()
{
    if (!IsCountingDown) {
        return;
    }
    if (const long long seconds = PlayfabManager::Instance().SecondsUntil(RefreshTime); seconds != ShownSeconds) {
        ShownSeconds = seconds;
        ResetText->ChangeValues(DungeonTimeLeft(RefreshTime));
    }
}

} // namespace Qel::UI
