// The campaign as a player walks it: from the base to a chapter's map, a mission's briefing and its party.
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

namespace Qel {
namespace {

class Campaign : public Journey {
protected:
    void UntilBase()
    {
        Journey::UntilBase();
        // An estate's first level, granted for what stands in it.
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }
    UI::MissionsPopup* Map() const { return UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionsPopup>(); }
    UI::MissionBriefing* Briefing() const { return UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionBriefing>(); }
};

TEST_F(Campaign, TheMapOpensOnTheMissionToPlayNextAndItsBriefing)
{
    StartFrom("after_tutorial", R"({"Strings": {"UnlockedFeatures": [0, 1, 2, 3]}})");
    UntilBase();
    Tap("ExpeditionButton");
    Until("MissionsPopup/Map");
    Until("MissionBriefing/Start");
    Wait(1);
    Shot("campaign_briefing");
    ASSERT_TRUE(Map() && Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_03");
    EXPECT_GT(Briefing()->GetShownRewardCount(), 0);
    EXPECT_GT(Briefing()->GetShownEnemyCount(), 0);
    Tap("MissionBriefing/CloseButton");
    UntilGone("MissionBriefing");
    Wait(1);
    Shot("campaign_map");
}

} // namespace
} // namespace Qel
