// The timed event as a player meets it: its announcement, its missions and the heroes it lends.
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/kit/theme.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"
#include "support/reward_tiles.h"

#include <algorithm>

namespace Qel {
namespace {

// Plays the timed event through its screens and checks what they show against the event, mission
// and combat managers behind them. Each test starts from the established estate, with changes that
// set which events were seen or which missions were won, and then moves by taps, waits and, where
// time matters, a restart or a new server time. The event's map opens with a story that stands in
// front of the briefing, so it is skipped before the briefing is used. The party is the state
// shared between screens and fight: the tests fill or read it through the events manager, and the
// combat takes its heroes from it.
class EventJourney : public Journey {
protected:
    static TimedEventsManager& Events() { return TimedEventsManager::Instance(); }

    /// The heroes on the player's side of the fight, in slot order.
    std::vector<std::shared_ptr<Hero::BaseHero>> Fighters() const
    {
        // The pointers are shared with the fight, so a list taken while it runs can still be read
        // once the player has left it. The combat scene must be standing when this is called.
        std::vector<std::shared_ptr<Hero::BaseHero>> heroes;
        const auto& spawner = Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>();
        // The manager's characters cover both sides and slots that nobody uses, hence the two
        // conditions.
        for (const Ref<Combat::CombatCharacter>& slot : spawner.CombatManager->GetCharacters()) {
            if (slot->IsPlayer && slot->IsInUse()) {
                heroes.push_back(std::dynamic_pointer_cast<Hero::BaseHero>(slot->Combatant));
            }
        }
        return heroes;
    }
    /// Skips, line by line, the story that the event's map opens with, until none stands over the map.
    void SkipTheStory()
    {
        // Asking again before each tap makes this harmless where no story is told. The half second
        // lets the screen settle on its next line, or close, before the next look.
        while (CanTap("DialogueScreen/Skip")) {
            Tap("DialogueScreen/Skip");
            Wait(0.5f);
        }
    }
};

TEST_F(EventJourney, TheFirstLoginToAnEventAnnouncesItOnceAndLeadsToItsMap)
{
    // With no event marked as seen, this login counts as the first one.
    StartFrom("established", R"({"Strings": {"EventsSeen": []}})");
    Until("EventStartPopup/Enter");
    EXPECT_EQ(TextOf("EventStartPopup/Ribbon/Title"), "The Lantern Harvest");
    EXPECT_EQ(TextOf("EventStartPopup/Timer/Label"), "Ends in 6d 15h") << "days and hours, no minutes";
    EXPECT_FALSE(IsShown("ResourceBar"));
    // The base's own fade-in at the end of its intro does not bring the bar back over the announcement.
    Wait(2);
    EXPECT_FALSE(IsShown("BottomBar"));
    EXPECT_TRUE(IsShown("PopupBackground")) << "the announcement dims the base, as every dialog does";
    EXPECT_EQ(UI::PopupRoot::Instance().BackgroundColor(), Kit::Palette::Dim);
    ExpectAShortRowInTheMiddle("EventStartPopup/Items");
    Shot("event_start");
    Tap("EventStartPopup/Enter");
    Until("MissionsPopup/Map");
    const auto* map = UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionsPopup>();
    ASSERT_TRUE(map);
    // A map of any chapter would satisfy the wait above, so the chapter itself is compared with
    // the one the manager holds.
    EXPECT_EQ(map->GetChapter(), Events().GetCurrentEventChapter());

    // An hour off the 6 days and 15 hours leaves the event running, so the announcement can stay
    // away only because it was already seen.
    Restart({.after = 1h});
    UntilBase();
    // The popup gets time to appear, since its absence in the first frame would prove nothing.
    Wait(2);
    EXPECT_FALSE(IsShown("EventStartPopup")) << "only the first login announces the event";
}

TEST_F(EventJourney, TheAnnouncementClosesItselfWhenTheEventEndsAndGivesBackTheBars)
{
    StartFrom("established", R"({"Strings": {"EventsSeen": []}})");
    Until("EventStartPopup/Enter");
    // The clock runs on from two seconds before the end, as if the player had kept the popup open until then.
    PlayfabManager::Instance().ServerTime = GameData::Tables().TimedEventData.Data->EndDate.AddSeconds(-2);
    // The clock now stands about 1.5 seconds before the end, so the popup must still be there. The
    // two seconds waited next carry it about half a second past the end.
    Wait(0.5f);
    EXPECT_TRUE(IsShown("EventStartPopup"));
    Wait(2);
    EXPECT_FALSE(IsShown("EventStartPopup"));
    EXPECT_TRUE(IsShown("ResourceBar"));
    EXPECT_TRUE(IsShown("BottomBar"));
}

TEST_F(EventJourney, AnEventFightIsFoughtByThePartyItWasOpenedWithAndRunningWoundsThatParty)
{
    StartFrom("established");
    Until("BuildButton");
    ASSERT_TRUE(Events().IsEventActive());
    const auto mission = Missions::MissionManager::Instance().GetMissionById("harvest_01");
    const auto party = Events().GetEventParty(mission);
    party->AddToSlot(1, "sefa");
    // Only slot 1 was filled by hand, so slot 0 must already hold the event's own hero. The
    // assertion also guards the uses of that slot below.
    ASSERT_TRUE(party->GetParty()[0] && party->GetParty()[0]->IsTemporaryEventHero());

    Missions::MissionManager::Instance().StartMission("harvest_01");
    Until("CombatScene/Hud");
    Wait(1);
    // The addresses are compared, so a second party with the same heroes would fail.
    EXPECT_EQ(Events().EventParty.get(), party.get()) << "the fight does not build a party of its own";
    const auto fighters = Fighters();
    // One is the event's hero from slot 0, the other is sefa from slot 1.
    ASSERT_EQ(fighters.size(), 2U);
    EXPECT_TRUE(std::ranges::count(fighters, party->GetParty()[0]))
        << "the event's own hero in the fight is the party's";

    Tap("EscapeButton");
    Until("CombatRunAwayPopup");
    Tap("CombatRunAwayPopup/RunAway");
    // These are the heroes collected before the escape, so their health is read from the very
    // objects that fought.
    for (const auto& hero : fighters) {
        EXPECT_EQ(hero->GetCurrentHealth(), 0) << hero->Id << " ran away unhurt";
    }
    UntilBase();
}

TEST_F(EventJourney, ABriefingWithAConditionFitsUnderTheBarsAtEveryShape)
{
    // The third mission's hero must not fall.
    AtEveryScreenShape("established", R"({"Missions": {"harvest_01": 3, "harvest_02": 3}})", [this] {
        Until("BuildButton");
        Tap("EventsButton");
        Tap("ChaptersUI/Chapter_Harvest");
        Until("MissionsPopup/Map");
        SkipTheStory();
        Until("MissionBriefing/LoseCondition");
        Wait(0.5f);
        // With the first two missions won, the map opens the briefing of the third, and the title
        // confirms that it is the one being measured.
        EXPECT_EQ(TextOf("MissionBriefing/Ribbon/Title"), "Best in Show");
        const Rect ribbon = ScreenRectOf("MissionBriefing/Ribbon");
        const Rect close = ScreenRectOf("MissionBriefing/CloseButton");
        for (const std::string_view bar : {"ResourceBar", "MissionsPopup/Header"}) {
            const Rect shown = ScreenRectOf(bar);
            EXPECT_FALSE(ribbon.Overlaps(shown)) << "the ribbon slides under the " << bar;
            EXPECT_FALSE(close.Overlaps(shown)) << "the close button covers the " << bar;
        }
        // The picture's check fails on headings squeezed into less room than their words take.
        Shot(fmt::format("event_briefing_condition_{}x{}", Launch.Size.x, Launch.Size.y));
    });
}

TEST_F(EventJourney, TheGalleryLeadsToTheEventsMapWhosePartyHoldsItsOwnHeroLocked)
{
    StartFrom("established");
    Until("BuildButton");
    Tap("EventsButton");
    Tap("ChaptersUI/Chapter_Harvest");
    Until("MissionsPopup/Map");
    // The maps are counted among the popup root's children because a lookup by type hands back a
    // single popup and would not reveal a second one.
    int maps = 0;
    for (const auto& child : Find("PopupRoot").GetChildren()) {
        maps += child->GetComponent<UI::MissionsPopup>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(maps, 1) << "one tap opens one map";
    SkipTheStory();
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/Slot0/aldous");
    EXPECT_TRUE(IsShown("PartySelectionPopup/Slot0/HeroLocked")) << "the event's own hero is marked as fixed";
    EXPECT_FALSE(IsShown("PartySelectionPopup/Slot1/HeroLocked"));
    Wait(0.5f);
    Shot("event_party");
    std::string why;
    // The lock on the screen is only a picture, so the party's own rule is asked as well whether
    // the slot may be changed.
    EXPECT_FALSE(Events().EventParty->CanEditSlot(0, why));
    EXPECT_EQ(Events().EventParty->GetParty()[0]->Id, "aldous");
}

TEST_F(EventJourney, TheNextPeriodOfAnEventListsOnEachBriefingTheFirstWinsRewardsThatItsWinPaysInTheSameOrder)
{
    StartFrom("established", R"({"Missions": {"harvest_01": 3}})");
    UntilBase();
    const auto mission = Missions::MissionManager::Instance().GetMissionById("harvest_01");
    ASSERT_TRUE(mission->IsCompleted());
    // Taken as a number while the mission stands won, to be held against the longer list that a
    // first win brings after the restart.
    const std::size_t won = mission->AggregatedRewardData->Rewards.size();

    // The two events take turns a week each: a fortnight on, the harvest comes round again and starts afresh.
    Restart({.after = TimeSpan(24h * 14)});
    // The login's popups come first: the day's reward, an offer.
    Until("DailyRewardsPopup/Claim");
    Tap("DailyRewardsPopup/Claim");
    // Closes whatever stands before the announcement, four popups at most, and stops as soon as
    // the announcement can be tapped, so that the back key does not close it too. If it never
    // comes, the wait after the loop fails.
    for (int popup = 0; popup < 4 && !CanTap("EventStartPopup/Enter"); ++popup) {
        Back();
        Wait(1);
    }
    Until("EventStartPopup/Enter");
    Tap("EventStartPopup/Enter");
    Until("MissionsPopup/Map");
    SkipTheStory();
    Until("MissionBriefing/Rewards");
    Wait(0.5f);
    EXPECT_EQ(TextOf("MissionBriefing/Ribbon/Title"), "Opening Day");
    // Read from the tiles on the screen, in the order shown, and kept for the comparison with the
    // win screen at the end.
    const auto listed = Testing::ShownRewards<UI::RewardItemUISmall>(Find("MissionBriefing/Rewards"));
    EXPECT_GT(listed.size(), won) << "the briefing lists the rewards of the mission as it stood won";
    Shot("event_next_period_briefing");
    Back();
    UntilGone("MissionBriefing");

    // The mission is looked up again after the restart, and its party is filled before the start
    // because the fight takes the party as it finds it.
    const auto party = Events().GetEventParty(Missions::MissionManager::Instance().GetMissionById("harvest_01"));
    party->AddToSlot(1, "sefa");
    Missions::MissionManager::Instance().StartMission("harvest_01");
    Until("CombatScene/Hud");
    // The HUD can be up before the heroes have their slots, so the win waits for at least one
    // fighter.
    WaitUntil([this] { return !Fighters().empty(); }, "the party on the stage");
    // Shows the win directly, without the fight being played out.
    Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager->ShowWin();
    Until("WinScreen/Skip");
    Tap("WinScreen/Skip");
    Tap("WinScreen/Next");
    Tap("WinScreen/Skip");
    Until("WinScreen/Claim");
    // The tiles here are of another type than the briefing's, but both are read into the same kind
    // of list, so one comparison covers the rewards and their order.
    EXPECT_EQ(Testing::ShownRewards<UI::RewardItemUIAnimated>(Find("WinScreen")), listed)
        << "the win pays other rewards than its briefing listed, or lists them in another order";
}

} // namespace
} // namespace Qel
