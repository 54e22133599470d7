#include "game/liveops/player/player_level_display_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/core_events.h"
#include "game/events/liveops_events.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/tutorial/tutorial_overlay_ui.h"

namespace Qel::UI {

void PlayerLevelDisplayUI::Start()
{
    UpdateLevel();
    UpdateAvatarDisplay();
    Bus::Subscribe<Events::PlayerLevelUpdated>(*this, [this] { UpdateLevel(); });
    Bus::Subscribe<Events::PlayerAvatarUpdated>(*this, [this] { UpdateAvatarDisplay(); });
    // A new player's name is made up a moment after the base opens; the plate shows it when it is taken.
    Bus::Subscribe<Events::PlayerNameChangeSuccess>(*this, [this] { UpdateAvatarDisplay(); });
}

void PlayerLevelDisplayUI::UpdateLevel()
{
    const PlayerLevelManager& levels = PlayerLevelManager::Instance();
    ProgressFill->SetFillAmount(levels.LevelProgressPercent());
    Level->ChangeValues(levels.GetLevel() + 1);
    levels.SetPlayerProgressText(*Progress);
}

void PlayerLevelDisplayUI::UpdateAvatarDisplay()
{
    const Player::PlayerProfile& profile = *PlayfabManager::Instance().PlayerProfile;
    // A player who has not chosen a name yet gets the bar alone, in the middle of the plate.
    Name->SetText(profile.DisplayName);
    Name->GetObject().SetActive(!profile.DisplayName.empty());
    ShowAvatar(Portrait, Frame, FrameBackground, profile.PortraitId, profile.FrameId);
}

void PlayerLevelDisplayUI::OpenPlayerProfile()
{
    if (TutorialOverlayUI::IsShowingChapter("WatchtowerUpgrade") ||
        TutorialOverlayUI::IsShowingChapter("WatchtowerManageParty") || TutorialOverlayUI::IsShowingStep("Goals_01")) {
        return;
    }
    PlayerProfilePopup::OpenCurrentPlayer();
}

} // namespace Qel::UI
