#include "game/liveops/player/player_level_display_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/core_events.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_profile_unlockables_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

void PlayerLevelDisplayUI::Start()
{
    UpdateLevel();
    UpdateAvatarDisplay();
    Bus::Subscribe<Events::PlayerLevelUpdated>(*this, [this] { UpdateLevel(); });
    Bus::Subscribe<Events::PlayerAvatarUpdated>(*this, [this] { UpdateAvatarDisplay(); });
}

void PlayerLevelDisplayUI::UpdateLevel()
{
    const PlayerLevelManager& levels = PlayerLevelManager::Instance();
    ProgressFill->SetFillAmount(levels.GetLevelProgressPercent());
    Level->ChangeValues(levels.GetLevel() + 1);
    levels.SetPlayerProgressText(*Progress);
}

void PlayerLevelDisplayUI::UpdateAvatarDisplay()
{
    const Player::PlayerProfile& profile = *PlayfabManager::Instance().PlayerProfile;
    // A player who has not chosen a name yet gets the bar alone, in the middle of the plate.
    Name->SetText(profile.DisplayName);
    Name->GetObject().SetActive(!profile.DisplayName.empty());
    const auto& unlockables = GameData::GameDataHolder::Instance().PlayerProfileUnlockablesData.Data;
    if (const auto* portrait = profile.PortraitId.empty() ? nullptr : unlockables.Find(profile.PortraitId)) {
        LoadInto(*Portrait, (*portrait)->AssetAddress);
    }
    if (const auto* frame = profile.FrameId.empty() ? nullptr : unlockables.Find(profile.FrameId)) {
        LoadInto(*Frame, (*frame)->AssetAddress);
        LoadInto(*FrameBackground, (*frame)->BackgroundAddress);
    }
}

void PlayerLevelDisplayUI::OpenPlayerProfile()
{
    if (TutorialOverlayUI::IsShowingChapter("WatchtowerUpgrade") ||
        TutorialOverlayUI::IsShowingChapter("WatchtowerManageParty") || TutorialOverlayUI::IsShowingStep("Goals_01")) {
        return;
    }
    PlayerProfilePopup::ShowCurrentPlayer();
}

} // namespace Qel::UI
