// The campaign as a player walks it: from the base to a chapter's map, a mission's briefing and its party.
#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/motion/skeleton.h"
#include "engine/render/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/view/combat_scene_view.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/events/core_events.h"
#include "game/events/mission_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/missions/screens/missions_popup.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/social/mail/mail_manager.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/tutorial/tutorial_step_actions.h"
#include "game/ui/kit/panels.h"
#include "game/ui/kit/theme.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/tooltips.h"
#include "services/local/local_services.h"
#include "support/journey.h"
#include "support/lightness.h"
#include "support/reward_tiles.h"
#include "support/tutorial_chapters.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <ranges>
#include <set>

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
    /// The map opens a mission's briefing over itself; the journey looks at the map.
    void SkipBriefing()
    {
        Wait(0.5f);
        if (CanTap("MissionBriefing/CloseButton")) {
            Tap("MissionBriefing/CloseButton");
            UntilGone("MissionBriefing");
        }
    }
    /// An event's map opens on a scene of its story, and then on its next mission's briefing.
    void UntilEventBriefing()
    {
        for (int tries = 0; tries < 20 && !CanTap("MissionBriefing/CloseButton"); ++tries) {
            if (CanTap("DialogueScreen/Skip")) {
                Tap("DialogueScreen/Skip");
            }
            Wait(0.5f);
        }
    }
    UI::MissionBriefing* Briefing() const { return UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionBriefing>(); }
    /// The missions whose markers the map shows as the one briefed.
    std::vector<std::string> SelectedMarkers() const
    {
        std::vector<std::string> missions;
        for (const UI::MissionWidget* marker : Find("MissionsPopup").GetComponentsInChildren<UI::MissionWidget>()) {
            if (marker->Animation->GetAnimation().starts_with(UI::MissionWidget::SelectedAnimation)) {
                missions.push_back(marker->GetMissionID());
            }
        }
        return missions;
    }
    /// More than any chapter's map holds.
    static constexpr int MarkersOnAMap = 12;

    Combat::CombatManager& Fight() const
    {
        return *Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager;
    }
    /// The party's fighters that stand on the stage.
    std::vector<Combat::CombatCharacter*> HeroesOnTheStage() const
    {
        std::vector<Combat::CombatCharacter*> standing;
        for (const Ref<Combat::CombatCharacter>& slot : Fight().GetCharacters()) {
            if (slot->IsPlayer && slot->IsInUse()) {
                standing.push_back(slot.Get());
            }
        }
        return standing;
    }
    /// Ends the fight won once the party stands on the stage, as a fight is won, and skips through its screen to the
    /// spoils, which are those of the stars that it lights.
    void WinAndSkipToTheSpoils()
    {
        WaitUntil([this] { return !HeroesOnTheStage().empty(); }, "the party on the stage");
        Fight().ShowWin();
        Until("WinScreen/Skip");
        Tap("WinScreen/Skip");
        Tap("WinScreen/Next");
        Tap("WinScreen/Skip");
        Until("WinScreen/Claim");
        EXPECT_EQ(Find("WinScreen").RequireComponent<UI::WinScreenUI>().WinScreenAnimation->GetLitStarCount(),
                  Fight().Result)
            << "the stars lit are not those that the win pays by";
        ExpectTheFightersHidden();
    }
    /// The same, and claims them.
    void WinAndClaim()
    {
        WinAndSkipToTheSpoils();
        Tap("WinScreen/Claim");
    }
    /// From that estate, once `atTheBase` has run there, the mission fought, won and its spoils claimed: the fight
    /// hands back to the base.
    void WinAndClaimFrom(std::string_view save, std::string_view changes, std::string_view mission,
                         const std::function<void()>& atTheBase = {})
    {
        StartFrom(save, changes);
        UntilBase();
        if (atTheBase) {
            atTheBase();
        }
        Missions::MissionManager::Instance().StartMission(mission);
        Until("CombatScene/Hud");
        Step(2);
        WinAndClaim();
    }
    /// 01_04 won again and its spoils claimed, from the estate one point of experience short of the next level.
    void WinAndClaimOnePointShortOfALevel()
    {
        WinAndClaimFrom("established", R"({"Missions": {"01_04": -1}})", "01_04", [] {
            PlayerLevelManager& levels = PlayerLevelManager::Instance();
            levels.AddExperience(levels.GetCurrentLevelExperienceCap() - levels.CurrentLevelExperience() - 1);
        });
    }
    /// Gives the fight up, declines the second chance if it is offered, and leaves the defeat.
    void LoseAndLeave()
    {
        Fight().GiveUp();
        WaitUntil([this] { return IsShown("LoseScreen/BackToBase") || IsShown("RecoveryUI/GiveUp"); }, "the end");
        if (IsShown("RecoveryUI/GiveUp")) {
            Tap("RecoveryUI/GiveUp");
        }
        Until("LoseScreen/BackToBase");
        ExpectTheFightersHidden();
        Tap("LoseScreen/BackToBase");
    }
    /// Waits for the base, and closes the screens that the return opens there.
    void BackHome()
    {
        const Scenes& scenes = Scenes::Instance();
        WaitUntil([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene"); }, "the base");
        Wait(1.5f);
        while (UI::PopupRoot::Instance().IsAnyShowing()) {
            UI::PopupRoot::Instance().Clear();
            Step(2);
        }
    }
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
    ExpectTheNavigationButtonsCoverNothing();
    ASSERT_TRUE(Map() && Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_03");
    EXPECT_GT(Briefing()->GetShownRewardCount(), 0);
    EXPECT_GT(Briefing()->GetShownEnemyCount(), 0);
    Tap("MissionBriefing/CloseButton");
    UntilGone("MissionBriefing");

    // A mission that opens one in another chapter announces that chapter first; the shown one still refreshes.
    const auto& chapters = Missions::MissionManager::Instance().Chapters;
    Bus::Publish(Events::ChapterUpdated{chapters.at("Chapter2")});
    EXPECT_FALSE(Map()->IsRefreshPending());
    Bus::Publish(Events::ChapterUpdated{chapters.at("Chapter1")});
    EXPECT_TRUE(Map()->IsRefreshPending());
    Until("MissionBriefing/Start");
    EXPECT_FALSE(Map()->IsRefreshPending());
    Tap("MissionBriefing/CloseButton");
    UntilGone("MissionBriefing");
    Wait(1);
    Shot("campaign_map");
}

TEST_F(Campaign, HomeAndBackStandOverEveryScreenOnTheWayToAFightBackGoingOneScreenAtATimeAndHomeLeavingThemAll)
{
    StartFrom("established");
    UntilBase();
    DisposableGroup listening;
    std::vector<bool> told;
    Bus::Subscribe<Events::AnyPopupsOpen>(
        listening, [&told](const Events::AnyPopupsOpen& open) { told.push_back(open.IsAnyOpen); });
    // Over each screen, home and back stand in place of its own back button, which would be a second way back.
    const auto expectTheTopBand = [this](std::string_view screen, std::string_view after) {
        SCOPED_TRACE(after);
        Until(screen);
        Wait(1);
        EXPECT_TRUE(IsShown("NavigationBackButton"));
        EXPECT_TRUE(IsShown("HomeButton"));
        for (const char* full : {"ChaptersUI", "MissionsPopup", "PartySelectionPopup"}) {
            EXPECT_FALSE(IsShown(std::string(full) + "/Header/BackButton")) << full;
        }
        EXPECT_EQ(UI::PopupRoot::Instance().GetTop()->GetTypeName(), "Qel.UI." + std::string(screen));
        ExpectTheNavigationButtonsCoverNothing();
    };
    const auto upToTheParty = [&] {
        Tap("ExpeditionButton");
        expectTheTopBand("ChaptersUI", "the chapters opened");
        Tap("ChaptersUI/Chapter_Chapter1");
        expectTheTopBand("MissionBriefing", "the map opened on the next mission's briefing");
        Tap("MissionBriefing/Start");
        expectTheTopBand("PartySelectionPopup", "the party chosen for the mission");
    };

    upToTheParty();
    const std::pair<std::string_view, std::function<void()>> ways[] = {
        {"MissionBriefing", [this] { Tap("NavigationBackButton"); }},
        {"MissionsPopup", [this] { Tap("MissionBriefing/CloseButton"); }},
        {"ChaptersUI", [this] { Tap("NavigationBackButton"); }},
    };
    for (const auto& [under, back] : ways) {
        back();
        expectTheTopBand(under, "one screen back");
    }
    Back();
    UntilGone("ChaptersUI");
    Wait(1);
    EXPECT_FALSE(UI::PopupRoot::Instance().IsAnyShowing()) << "the back key closes the last screen";
    EXPECT_FALSE(IsShown("NavigationBackButton"));

    upToTheParty();
    // A story fades the top band out, and the party's own back button is there again while it lasts.
    Onboarding::RunStepActions({{.Action = "ShowDialogue", .Argument = "01_01_arrival"}});
    Until("DialogueScreen/Skip");
    Wait(1);
    EXPECT_TRUE(IsShown("PartySelectionPopup/Header/BackButton")) << "under the story";
    Tap("DialogueScreen/Skip");
    UntilGone("DialogueScreen/Skip");
    expectTheTopBand("PartySelectionPopup", "the story skipped");

    told.clear();
    Tap("HomeButton");
    Wait(1);
    EXPECT_FALSE(UI::PopupRoot::Instance().IsAnyShowing()) << "one tap on home closes the party and all three under it";
    ASSERT_FALSE(told.empty());
    EXPECT_FALSE(told.back()) << "a lesson that waits for a clear base hears of it";
    EXPECT_FALSE(IsShown("NavigationBackButton"));
    EXPECT_TRUE(CanTap("ExpeditionButton"));
}

TEST_F(Campaign, TheTutorialOpensABriefingUnlessOneIsOpenOverTheMap)
{
    StartFrom("after_tutorial", R"({"Strings": {"UnlockedFeatures": [0, 1, 2, 3]}})");
    UntilBase();
    const auto openBriefing = [] {
        Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_01"}});
    };
    openBriefing();
    Until("MissionBriefing/Start");
    ASSERT_TRUE(Map() && Briefing());
    const UI::MissionsPopup* map = Map();
    openBriefing();
    Wait(1);
    EXPECT_EQ(Map(), map);
}

TEST_F(Campaign, TheTutorialsBriefingIsOfTheMissionItNamesThoughTheChapterIsWonAndItsHardModeWasLastShown)
{
    StartFrom("established");
    UntilBase();
    const auto chapter = Missions::MissionManager::Instance().GetChapterByMissionID("01_02");
    ASSERT_TRUE(chapter->IsCompleted() && chapter->IsHardModeSelectedInUI);
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_02"}});
    Until("MissionBriefing/Start");
    ASSERT_TRUE(Map() && Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetId(), "01_02");
    EXPECT_FALSE(Map()->GetChapter()->IsHardMode);
}

// An auto-win is paid for as it starts: a game closed on its win screen has its rewards at the next start, once.
TEST_F(Campaign, AnAutoWinClosedOnItsWinScreenPaysItsRewardsOnceAtTheNextStart)
{
    StartFrom("after_tutorial", R"({"Ints": {"Premium": 100}})");
    UntilBase();
    const auto holdings = [] {
        const CurrencyManager& ledger = CurrencyManager::Instance();
        return std::vector<int>{ledger.GetCurrency(Currency::CurrencyType::Premium),
                                ledger.GetCurrency(Currency::CurrencyType::Materials),
                                PlayerLevelManager::Instance().GetExperience()};
    };
    const std::vector<int> before = holdings();
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_02"}});
    Until("MissionBriefing/AutoWin");
    Tap("MissionBriefing/AutoWin");
    Until("WinScreen/Skip");
    Quit();
    Start();
    UntilBase();
    const std::vector<int> paid = holdings();
    EXPECT_LT(paid[0], before[0]) << "the gems are paid";
    EXPECT_GT(paid[1], before[1]) << "and so are the rewards";
    EXPECT_GT(paid[2], before[2]);
    Restart();
    UntilBase();
    EXPECT_EQ(holdings(), paid) << "paid again at a second start";
}

// A price that cannot be paid now, on the briefing's auto-win and on the party's start, is in the theme's look of a
// cost out of reach; the briefing's loses it once the balance covers it.
TEST_F(Campaign, APriceOutOfReachOnTheBriefingAndThePartyTakesTheCostLook)
{
    StartFrom("after_tutorial");
    UntilBase();
    CurrencyManager& currencies = CurrencyManager::Instance();
    for (const auto type : {Currency::CurrencyType::Premium, Currency::CurrencyType::Food}) {
        currencies.SetCurrency(type, 0);
    }
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    const auto expectLook = [&](std::string_view price, bool affordable) {
        SCOPED_TRACE(price);
        const auto& text = Find(price).RequireComponent<Text>();
        EXPECT_EQ(text.GetColor(), affordable ? settings.ColorSettings.CostColorNormalWhite.NormalColor
                                              : settings.ColorSettings.CostColorCantAfford.NormalColor);
        EXPECT_EQ(text.GetFontMaterial(), settings.FontSettings.GetCostFontMaterial(affordable));
    };
    const auto give = [&](Currency::CurrencyType type, int amount) {
        currencies.AddCurrency(type, amount, Currency::GainType::Collect, /*canOverflow*/ true, /*updateDisplay*/ true);
        Step(1);
    };
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_02"}});
    Until("MissionBriefing/AutoWin");
    const std::shared_ptr<Missions::Mission> mission = Briefing()->GetMission();
    expectLook("MissionBriefing/AutoWin/Price", false);
    Shot("briefing_auto_win_out_of_reach");
    give(Currency::CurrencyType::Premium, mission->Data->SkipCombatGemsCost);
    expectLook("MissionBriefing/AutoWin/Price", true);

    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/StartFight");
    // The party's start follows its own edits, not the balance.
    expectLook("PartySelectionPopup/StartFight/Price", false);
    Shot("party_start_out_of_reach");
    EXPECT_TRUE(CanTap("PartySelectionPopup/StartFight")) << "a start short of food offers the food";
}

// The auto-win of a mission not yet won with three stars is grey, and a tap on it says why over it, and pays nothing;
// once the stars are won, the same tap wins the mission.
TEST_F(Campaign, AGreyAutoWinSaysWhyWhenTapped)
{
    StartFrom("after_tutorial", R"({"Ints": {"Premium": 100}, "Missions": {"01_02": 2}})");
    UntilBase();
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_02"}});
    Until("MissionBriefing/AutoWin");
    Wait(1);
    const int gems = CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium);
    ASSERT_FALSE(Find("MissionBriefing/AutoWin").RequireComponent<UI::GenericButton>().IsInteractable());
    EXPECT_FALSE(IsShown("MissionBriefing/AutoWinRefusal"));
    Tap("MissionBriefing/AutoWin");
    ASSERT_TRUE(IsShown("MissionBriefing/AutoWinRefusal")) << "a grey auto-win tapped says nothing of why";
    EXPECT_EQ(TextOf("MissionBriefing/AutoWinRefusal"), "Win this fight with three stars first.");
    Shot("briefing_auto_win_refused");
    Wait(3);
    EXPECT_FALSE(IsShown("MissionBriefing/AutoWinRefusal")) << "the word stays for good";
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium), gems);
}

TEST_F(Campaign, AnAutoWinShowsItsStarsAndRewardsFirstAndMailsWhatTheStorageCannotHold)
{
    StartFrom("after_tutorial", R"({"Ints": {"Premium": 100}})");
    UntilBase();
    CurrencyManager& currencies = CurrencyManager::Instance();
    const auto materials = Currency::CurrencyType::Materials;
    currencies.AddCurrency(materials, currencies.GetCurrencyStorage(materials), Currency::GainType::Collect,
                           /*canOverflow*/ false, /*updateDisplay*/ true);
    const int full = currencies.GetCurrency(materials);
    const size_t mails = MailSystem::MailManager::Instance().CurrentMail.size();
    // A won mission can be won again without a fight.
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_02"}});
    Until("MissionBriefing/AutoWin");
    ASSERT_EQ(Briefing()->GetMission()->GetId(), "01_02");
    const int gems = currencies.GetCurrency(Currency::CurrencyType::Premium);
    Tap("MissionBriefing/AutoWin");

    // The results come first, with the party's rows and the stars the power earns, and nothing granted yet.
    Until("WinScreen/Skip");
    const UI::WinScreenUI& win = Find("WinScreen").RequireComponent<UI::WinScreenUI>();
    EXPECT_LT(currencies.GetCurrency(Currency::CurrencyType::Premium), gems) << "the gems are paid";
    // A player in a hurry skips the entrance and the bar's filling: the rows, the stars and the bars are shown as they
    // end.
    Tap("WinScreen/Skip");
    Until("WinScreen/Next");
    EXPECT_TRUE(CanTap("WinScreen/Next"));
    EXPECT_EQ(win.WinScreenAnimation->GetHeroRows().size(),
              Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetHeroesInParty().size());
    EXPECT_EQ(win.WinScreenAnimation->GetLitStarCount(), 3) << "the party is far stronger than the mission's foes";
    for (const auto& row : win.WinScreenAnimation->GetHeroRows()) {
        EXPECT_EQ(row->CanvasGroup->GetAlpha(), 1) << row->GetHero()->Id << "'s row has come in";
    }
    Shot("campaign_auto_win_results");
    const auto mission = Missions::MissionManager::Instance().GetMissionById("01_02");
    const int starsBefore = mission->GetStarCount();
    Tap("WinScreen/Next");
    Tap("WinScreen/Skip");
    EXPECT_TRUE(CanTap("WinScreen/Claim")) << "the tiles' appearance is skipped too";
    ASSERT_FALSE(win.GetRewardItems().empty());
    Shot("campaign_auto_win_rewards");
    Tap("WinScreen/Claim");
    UntilGone("WinScreen");
    EXPECT_EQ(currencies.GetCurrency(materials), full) << "the storage was full";
    EXPECT_GT(MailSystem::MailManager::Instance().CurrentMail.size(), mails) << "what did not fit comes by mail";
    EXPECT_GE(mission->GetStarCount(), starsBefore);
}

TEST_F(Campaign, AnAutoWinSkippedBeforeItsRowsHaveComeShowsThemAsTheyEndScaledByThePowerRatio)
{
    // The second chapter's foes far outweigh the party that has just finished the tutorial.
    StartFrom(
        "after_tutorial",
        R"({"Ints": {"Premium": 100}, "Missions": {"01_03": 3, "01_04": 3, "01_05": 3, "01_06": 3, "01_07": 3, "01_08": 3, "02_01": 3, "02_02": 3}})");
    UntilBase();
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "02_02"}});
    Until("MissionBriefing/AutoWin");
    ASSERT_EQ(Briefing()->GetMission()->GetId(), "02_02");
    // The player skips in the very frame that the screen comes, before the party's rows have arrived.
    Briefing()->HandleAutoWinMissionClick();
    WaitUntil([this] { return IsShown("WinScreen/Skip"); }, "the win screen", 1);
    const UI::WinScreenUI& win = Find("WinScreen").RequireComponent<UI::WinScreenUI>();
    ASSERT_FALSE(win.WinScreenAnimation->IsHeroesLoadFinished());
    win.WinScreenAnimation->SkipAnimation();
    Until("WinScreen/Next");
    const auto& rows = win.WinScreenAnimation->GetHeroRows();
    ASSERT_FALSE(rows.empty());
    float ratio = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(row->CanvasGroup->GetAlpha(), 1) << row->GetHero()->Id << "'s row has come in";
        const Hero::BaseHero& hero = *row->GetHero();
        const float share = row->FillBar->GetFillAmount() * hero.GetMaxHealth() / hero.GetCurrentHealth();
        ratio = ratio > 0 ? ratio : share;
        EXPECT_NEAR(share, ratio, 1e-3f) << "every bar is scaled alike";
        EXPECT_EQ(row->Health->GetText(),
                  fmt::format("{}/{}", static_cast<int>(hero.GetCurrentHealth() * ratio), hero.GetMaxHealth()));
    }
    EXPECT_GT(ratio, 0);
    EXPECT_LT(ratio, 0.75f) << "the party is weaker than its foes";
    EXPECT_EQ(win.WinScreenAnimation->GetLitStarCount(), 1);
    // The faces are still on their way.
    Wait(0.5f);
    Shot("campaign_weak_auto_win");
}

// A hero's card on the results tells the health that the fight left apart from the hero's level and rank: once, a bar
// with "197/300" under "Lv 1" read as experience. The figures lie in the bar beside a heart, and the level and the
// rank, each with its sign, on the portrait.
TEST_F(Campaign, EachHerosCardOnTheResultsShowsTheHealthLeftByAHeartApartFromTheLevelAndRank)
{
    const auto heartOf = [](const SceneObject& card) -> const Image* {
        for (const Image* image : card.GetComponentsInChildren<Image>()) {
            if (image->GetSprite() && image->GetSprite().GetAddress() == "icons/health") {
                return image;
            }
        }
        return nullptr;
    };
    const auto starBeside = [](const Text& figure) {
        const Rect rect = figure.GetRectTransform().GetScreenRect();
        for (const Image* image : figure.GetObject().GetParent()->GetComponentsInChildren<Image>()) {
            const Rect star = image->GetRectTransform().GetScreenRect();
            if (image->GetSprite() && image->GetSprite().GetAddress() == "icons/star" &&
                std::abs(star.Center().y - rect.Center().y) < rect.Height && star.Max().x <= rect.Min().x + 1) {
                return true;
            }
        }
        return false;
    };
    AtEveryScreenShape("established", [&] {
        UntilBase();
        Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "01_03"}});
        Tap("MissionBriefing/AutoWin");
        Tap("WinScreen/Skip");
        Until("WinScreen/Next");
        Shot("campaign_results_cards");
        const UI::WinScreenUI& win = Find("WinScreen").RequireComponent<UI::WinScreenUI>();
        ASSERT_FALSE(win.WinScreenAnimation->GetHeroRows().empty());
        for (const auto& row : win.WinScreenAnimation->GetHeroRows()) {
            SCOPED_TRACE(row->GetHero()->Id);
            const Rect portrait = row->Face->GetRectTransform().GetScreenRect();
            const Rect bar = row->FillBar->GetRectTransform().GetParentRect()->GetScreenRect();
            const Rect figures = row->Health->GetRectTransform().GetScreenRect();
            EXPECT_EQ(bar.Intersection(figures.Expanded(-1)), figures.Expanded(-1))
                << "the health's figures in its bar";
            const Image* heart = heartOf(row->GetObject());
            ASSERT_TRUE(heart && Drive::IsShown(heart->GetObject())) << "a heart by the health";
            const Rect beside = heart->GetRectTransform().GetScreenRect();
            EXPECT_LT(std::abs(beside.Center().y - bar.Center().y), bar.Height / 2) << "the heart on the bar's line";
            EXPECT_LE(beside.Max().x, bar.Min().x + 1) << "the heart before the bar";
            EXPECT_GT(beside.Max().x, bar.Min().x - bar.Height) << "the heart just before the bar";
            for (const Text* figure : {&*row->Level, &*row->Rank}) {
                const Rect rect = figure->GetRectTransform().GetScreenRect();
                EXPECT_EQ(portrait.Intersection(rect), rect)
                    << figure->GetText() << " on the portrait, away from the bar";
            }
            EXPECT_TRUE(starBeside(*row->Rank)) << "the rank by a star";
            EXPECT_EQ(row->Health->GetText(),
                      fmt::format("{}/{}", row->GetHero()->GetCurrentHealth(), row->GetHero()->GetMaxHealth()))
                << "a won mission again without a fight leaves the health as it was";
        }
    });
}

TEST_F(Campaign, AFinishedChapterOpensInHardModeAndTheStripAndTheSwitchChangeTheMap)
{
    StartFrom("established");
    UntilBase();
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionBriefing/CloseButton");
    ASSERT_TRUE(Map());
    EXPECT_TRUE(Map()->GetChapter()->IsHardMode) << "a finished chapter opens on its hard mode";
    SkipBriefing();
    EXPECT_EQ(TextOf("MissionsPopup/Difficulty/Active/Mode"), "Hard");
    Shot("campaign_hard_mode");
    // The whole strip takes the mode's look, not only the chosen button.
    const auto unchosen = [this] {
        const auto& button =
            Find("MissionsPopup/ChapterSelector/Chapter2").RequireComponent<UI::ChapterSelectorWidget>();
        return std::pair{button.selectionBackground->GetColor(), button.orderLabel->GetColor()};
    };
    const auto hardLook = unchosen();

    // The switch goes back to the normal mode, and the chapter remembers it.
    Tap("MissionsPopup/Difficulty/Active");
    Tap("MissionsPopup/Difficulty/Option");
    EXPECT_FALSE(Map()->GetChapter()->IsHardMode);
    EXPECT_EQ(TextOf("MissionsPopup/Difficulty/Active/Mode"), "Normal");
    SkipBriefing();
    EXPECT_NE(unchosen().first, hardLook.first);
    EXPECT_NE(unchosen().second, hardLook.second);

    // The strip shows the second chapter, which is not finished and offers no switch, and refuses a locked one.
    Tap("MissionsPopup/ChapterSelector/Chapter2");
    EXPECT_EQ(Map()->GetChapter()->Data->Id, "Chapter2");
    SkipBriefing();
    EXPECT_TRUE(IsShown("MissionsPopup/ChapterSelector"));
    EXPECT_FALSE(IsShown("MissionsPopup/Difficulty"));
    Tap("MissionsPopup/ChapterSelector/Chapter3");
    EXPECT_EQ(Map()->GetChapter()->Data->Id, "Chapter2");
    Tap("MissionsPopup/ChapterSelector/Chapter1");
    EXPECT_FALSE(Map()->GetChapter()->IsHardMode) << "the first chapter keeps its choice";
}

TEST_F(Campaign, AMissionsBriefingCoversNoneOfTheMapsBarsWhichComeBackWhenItCloses)
{
    AtEveryScreenShape("established", [this] {
        UntilBase();
        const auto clear = [this](std::initializer_list<std::string_view> bars) {
            for (const std::string_view bar : bars) {
                if (IsShown(bar)) {
                    const Rect shown = ScreenRectOf(bar);
                    EXPECT_FALSE(shown.Overlaps(ScreenRectOf("MissionBriefing/Sheet")) ||
                                 shown.Overlaps(ScreenRectOf("MissionBriefing/CloseButton")))
                        << bar << " lies under the briefing";
                }
            }
        };
        Tap("ExpeditionButton");
        Tap("ChaptersUI/Chapter_Chapter1");
        Until("MissionBriefing/CloseButton");
        Wait(0.5f);
        clear({"MissionsPopup/ChapterSelector", "MissionsPopup/Difficulty"});
        SkipBriefing();
        EXPECT_TRUE(CanTap("MissionsPopup/ChapterSelector/Chapter2"));

        // An event's map, whose place of the strip shows its time and rewards.
        Back();
        Tap("ChaptersUI/Tabs/Events");
        Tap("ChaptersUI/Chapter_" + TimedEvents::TimedEventsManager::GetCurrentEventChapter()->Data->Id);
        UntilEventBriefing();
        clear({"MissionsPopup/EndTimer", "MissionsPopup/EventRewards"});
        SkipBriefing();
        EXPECT_TRUE(IsShown("MissionsPopup/EndTimer"));
    });
}

TEST_F(Campaign, ABriefingLeavesTheMapBareSoThatAnotherMarkerShowsItsMissionInItAndTheGroundClosesIt)
{
    using testing::ElementsAre;
    using testing::IsEmpty;
    StartFrom("established");
    UntilBase();
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionBriefing/Start");
    Wait(1);
    EXPECT_FALSE(IsShown("PopupBackground")) << "nothing dims the map or takes its taps";
    Shot("campaign_briefing_beside_the_bare_map");
    UI::MissionBriefing* const briefing = Briefing();
    const std::string first = briefing->GetMission()->GetId();
    EXPECT_THAT(SelectedMarkers(), ElementsAre(first));

    std::string other;
    std::string marker;
    for (int i = 1; i <= MarkersOnAMap && other.empty(); ++i) {
        marker = fmt::format("MissionsPopup/Map/Content/Map/Markers/Marker{}", i);
        if (!IsShown(marker) || !CanTap(marker)) {
            continue;
        }
        const auto& widget = Find(marker).RequireComponent<UI::MissionWidget>();
        if (widget.GetMissionID() != first && widget.GetMission()->Data->GetType() != GameData::MissionType::Loot) {
            other = widget.GetMissionID();
        }
    }
    ASSERT_FALSE(other.empty()) << "a marker of another mission beside the briefing";
    Tap(marker);
    WaitUntil([&] { return Briefing() && Briefing()->GetMission()->GetId() == other; }, "the other mission shown");
    Wait(1);
    EXPECT_EQ(Briefing(), briefing) << "the same briefing, shown again";
    EXPECT_FALSE(UI::PopupRoot::Instance().IsAnyOpening()) << "and no second one";
    EXPECT_THAT(SelectedMarkers(), ElementsAre(other)) << "the first marker is no longer chosen";

    // The map moves under a drag and keeps the briefing; a tap on its ground, off every marker, closes it.
    const Rect sheet = ScreenRectOf("MissionBriefing/Sheet");
    const std::optional<Vec2> bare =
        SpotThatReaches("MissionsPopup/Map/Content", Rect{0, sheet.Y, sheet.X, sheet.Height});
    ASSERT_TRUE(bare) << "bare ground beside the briefing";
    const float scrolled = ScreenRectOf("MissionsPopup/Map/Content").X;
    DragFrom(*bare, {200, 0});
    Wait(1);
    EXPECT_NE(ScreenRectOf("MissionsPopup/Map/Content").X, scrolled) << "the map moved";
    EXPECT_EQ(Briefing(), briefing) << "a drag leaves the briefing open";
    TapAt(*bare);
    UntilGone("MissionBriefing");
    EXPECT_THAT(SelectedMarkers(), IsEmpty());
    EXPECT_TRUE(CanTap("MissionsPopup/ChapterSelector/Chapter2")) << "the map is the player's again";
}

// The marker stands in the room that the briefing leaves bare, and it is what the guide, who speaks of the briefed
// mission, leaves in sight: that marker alone, as the briefing moves from one mission to another.
TEST_F(Campaign, TheMarkerOfTheBriefedMissionStandsInTheMapThatTheBriefingLeavesBareAndInTheGuidesSight)
{
    AtEveryScreenShape("established", [this] {
        UntilBase();
        Tap("ExpeditionButton");
        Tap("ChaptersUI/Chapter_Chapter1");
        Until("MissionBriefing/Start");
        Wait(1);
        const auto expectClear = [this](std::string_view marker, std::string_view how) {
            const Rect shown = ScreenRectOf(marker);
            EXPECT_FALSE(shown.Overlaps(ScreenRectOf("MissionBriefing/Sheet")) ||
                         shown.Overlaps(ScreenRectOf("MissionBriefing/CloseButton")))
                << how << ": " << marker << " lies under the briefing";
            EXPECT_TRUE(CanTap(marker)) << how << ": " << marker;
            std::vector<std::string> featured;
            for (const auto& [object, bounds, beside] : UI::TutorialOverlayUI::Find()->FindFeatured()) {
                if (object->GetComponent<UI::MissionWidget>()) {
                    featured.push_back(object->GetName());
                }
            }
            EXPECT_EQ(featured, std::vector<std::string>{Find(marker).GetName()}) << how << ": the guide's sight";
        };
        const auto markerOf = [this](const std::string& mission) {
            for (int i = 1; i <= MarkersOnAMap; ++i) {
                const std::string marker = fmt::format("MissionsPopup/Map/Content/Map/Markers/Marker{}", i);
                if (IsShown(marker) && Find(marker).RequireComponent<UI::MissionWidget>().GetMissionID() == mission) {
                    return marker;
                }
            }
            return std::string();
        };
        const std::string first = Briefing()->GetMission()->GetId();
        expectClear(markerOf(first), "the briefing that the map opens on");
        // So is the briefing's body: what it offers, whom it sends the party against, and its buttons.
        const auto featured = UI::TutorialOverlayUI::Find()->FindFeatured();
        for (const char* part : {"MissionBriefing/Rewards", "MissionBriefing/Enemies", "MissionBriefing/AutoWin",
                                 "MissionBriefing/Start", "MissionBriefing/CloseButton"}) {
            EXPECT_TRUE(std::ranges::any_of(
                featured, [&](const UI::GuidePlacement::Mark& mark) { return Find(part).IsWithin(*mark.Object); }))
                << part << " is not in the guide's sight";
        }
        Shot(fmt::format("campaign_briefed_marker_beside_the_briefing_{}x{}", Launch.Size.x, Launch.Size.y));

        // Every other marker, one after another from either end of the map, dragged into reach where the briefing
        // covers it.
        int tapped = 0;
        for (int i = 1; i <= MarkersOnAMap; ++i) {
            const std::string marker = fmt::format("MissionsPopup/Map/Content/Map/Markers/Marker{}", i);
            if (!IsShown(marker)) {
                continue;
            }
            const auto& widget = Find(marker).RequireComponent<UI::MissionWidget>();
            if (widget.GetMissionID() == Briefing()->GetMission()->GetId() ||
                widget.GetMission()->Data->GetType() == GameData::MissionType::Loot) {
                continue;
            }
            if (!CanTap(marker)) {
                const Rect sheet = ScreenRectOf("MissionBriefing/Sheet");
                const std::optional<Vec2> bare =
                    SpotThatReaches("MissionsPopup/Map/Content", Rect{0, sheet.Y, sheet.X, sheet.Height});
                ASSERT_TRUE(bare) << "bare ground beside the briefing";
                DragFrom(*bare, {sheet.X / 2 - ScreenRectOf(marker).Center().x, 0});
                Wait(1);
                if (!CanTap(marker)) {
                    continue;
                }
            }
            const std::string mission = widget.GetMissionID();
            Tap(marker);
            WaitUntil([&] { return Briefing() && Briefing()->GetMission()->GetId() == mission; }, "its mission shown");
            Wait(1);
            expectClear(marker, "a tap on it beside the briefing");
            ++tapped;
        }
        EXPECT_GE(tapped, 2) << "markers beside the briefing";
    });
}

TEST_F(Campaign, AChapterPickedAsABriefingArrivesLeavesTheBriefingNothingOfTheMapThatWent)
{
    StartFrom("established");
    UntilBase();
    const auto& chapters = Missions::MissionManager::Instance().Chapters;
    ASSERT_TRUE(chapters.at("Chapter2")->IsUnlocked());
    const std::string button = "MissionsPopup/ChapterSelector/Chapter2";
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionsPopup/Map");
    SkipBriefing();
    Wait(1);
    ASSERT_TRUE(CanTap(button));
    // A mission of the chapter changes, so the map asks for the next one's briefing; the finger that was already on
    // the strip lifts in that frame, after the briefing has been asked for and before it stands over the strip. The
    // map that the briefing's marker stood on goes at once for the other chapter's.
    PressAt(ScreenRectOf(button).Center());
    Bus::Publish(Events::ChapterUpdated{Map()->GetChapter()});
    Owner listener;
    bool pickedAsItCame = false;
    const Subscription picked = Bus::Subscribe<Events::UIChapterSelected>(
        listener, [&pickedAsItCame] { pickedAsItCame = UI::PopupRoot::Instance().IsAnyOpening(); });
    Release();
    WaitUntil([&] { return Map()->GetChapter()->Data->Id == "Chapter2"; }, "the chapter picked");
    EXPECT_TRUE(pickedAsItCame) << "the chapter was picked while the briefing was on its way";
    Wait(1);
    ASSERT_TRUE(Briefing());
    EXPECT_EQ(Briefing()->GetMission()->GetMissionChapter(), Map()->GetChapter()) << "its mission is of the map shown";
    EXPECT_EQ(SelectedMarkers(), std::vector{Briefing()->GetMission()->GetId()});

    Tap("HomeButton");
    Wait(1);
    EXPECT_FALSE(UI::PopupRoot::Instance().IsAnyShowing());
    EXPECT_TRUE(CanTap("ExpeditionButton"));
}

/// The chapters' gallery at each shape of screen, in each language.
class ChapterGalleryJourney : public Campaign, public testing::WithParamInterface<std::tuple<Vec2, const char*>> {
protected:
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }

    /// The names of the cards in sight read at one size, no smaller than the longest of them needs.
    void ExpectTheNamesShownAtOneSize() const
    {
        std::map<float, std::string> sizes;
        float roomiest = std::numeric_limits<float>::max();
        for (const auto* card : Find("ChaptersUI").GetComponentsInChildren<UI::ChaptersGalleryUIItem>()) {
            Text& name = card->chapterTitle->GetObject().RequireComponent<Text>();
            sizes[std::round(name.GetShownFontSize())] += fmt::format("\"{}\" ", name.GetShownText());
            roomiest = std::min(roomiest, name.GetFittingFontSize());
        }
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.size(), 1u) << "the names by the size they read at: "
                                    << fmt::format("{}", fmt::join(sizes | std::views::transform([](const auto& size) {
                                                                       return fmt::format("{}: {}", size.first,
                                                                                          size.second);
                                                                   }),
                                                                   ", "));
        EXPECT_NEAR(sizes.begin()->first, std::round(roomiest), 0.5f) << "no smaller than the longest name needs";
    }
};

TEST_P(ChapterGalleryJourney, EveryStoryCardAndWhatALockedOneWaitsForShowWholeAndTheNamesOfATabReadAtOneSize)
{
    StartFrom("established");
    UntilBase();
    Tap("ExpeditionButton");
    Until("ChaptersUI/Chapter_Chapter4/Requirements");
    Wait(1);
    const auto* list = Find("ChaptersUI/Chapter_Chapter1").GetComponentInParent<ScrollView>();
    ASSERT_NE(list, nullptr);
    const Rect inSight = list->GetRectTransform().GetScreenRect();
    for (const char* chapter : {"Chapter1", "Chapter2", "Chapter3", "Chapter4"}) {
        const std::string card = fmt::format("ChaptersUI/Chapter_{}", chapter);
        const Rect shown = ScreenRectOf(card);
        EXPECT_EQ(shown.Intersection(inSight), shown) << chapter << "'s card is cut at the edge of the list";
        ExpectReadable(Find(card), Find("ChaptersUI"));
        if (IsShown(card + "/Requirements")) {
            const Rect waits = ScreenRectOf(card + "/Requirements");
            EXPECT_EQ(waits.Intersection(shown), waits) << "what " << chapter << " waits for leaves its card";
        }
    }
    EXPECT_TRUE(IsShown("ChaptersUI/Chapter_Chapter3/Requirements"));
    ExpectTheNamesShownAtOneSize();
    Shot(fmt::format("campaign_chapter_cards_{}_{}x{}", std::get<1>(GetParam()), Launch.Size.x, Launch.Size.y));
    // The events' cards, the dungeon's and the arena's among them.
    Tap("ChaptersUI/Tabs/Events");
    Wait(1);
    ExpectTheNamesShownAtOneSize();
}

INSTANTIATE_TEST_SUITE_P(Screens, ChapterGalleryJourney,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                                          testing::Values("en", "es")),
                         Testing::ScreenName);

TEST_F(Campaign, EveryRewardOfABriefingShowsWholeAndReadableWithinItsSheetAtEveryShape)
{
    AtEveryScreenShape("established", [this] {
        UntilBase();
        Tap("ExpeditionButton");
        // The second chapter's first mission lists eleven rewards, first-time ones among them.
        Tap("ChaptersUI/Chapter_Chapter2");
        Until("MissionBriefing/Start");
        Wait(0.5f);
        ASSERT_GE(Briefing()->GetShownRewardCount(), 8);
        const auto tiles = Find("MissionBriefing/Rewards").GetComponentsInChildren<UI::RewardItemUISmall>();
        std::vector<const SceneObject*> cards;
        for (const UI::RewardItemUISmall* tile : tiles) {
            cards.push_back(&tile->GetObject());
        }
        const Rect row = ScreenRectOf("MissionBriefing/Rewards");
        EXPECT_EQ(row.Intersection(ScreenRectOf("MissionBriefing/Sheet")), row) << "the row lies on the sheet";
        Shot(fmt::format("campaign_briefing_rewards_{}x{}", Launch.Size.x, Launch.Size.y));

        // The last one held once the row has been drawn along to it.
        ExpectEveryCardOfARowInReach("MissionBriefing/Rewards", cards, Find("MissionBriefing"), 5);
        PressAt(RectTransform::Of(*cards.back())->GetScreenRect().Center());
        Wait(0.5f);
        EXPECT_TRUE(Briefing()->Tooltip->Canvas->IsActive()) << "a held tile says what it is";
        Shot(fmt::format("campaign_briefing_rewards_last_{}x{}", Launch.Size.x, Launch.Size.y));
        Release();
    });
}

TEST_F(Campaign, ALootMissionIsClaimedByATapOnItsMarker)
{
    StartFrom("after_tutorial", R"({"Missions": {"01_03": 3, "01_04": 3, "01_05": 3}})");
    UntilBase();
    const auto loot = Missions::MissionManager::Instance().GetMissionById("01_06");
    ASSERT_FALSE(loot->IsCompleted());
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionsPopup/Map");
    Wait(1);
    SkipBriefing();
    Tap("MissionsPopup/Map/Content/Map/Markers/Marker6");
    WaitUntil([&] { return loot->IsCompleted(); }, "the loot mission's claim");
    EXPECT_EQ(loot->GetStarCount(), 3);
    // The chest it holds opens, and the next mission's briefing stays away from it.
    Until("LootboxOpenSequence");
    Wait(1);
    EXPECT_FALSE(Briefing());
    Shot("campaign_loot_claimed");
}

TEST_F(Campaign, TheLastWinOfAChapterTurnsItsOpenMapToTheHardMode)
{
    StartFrom("after_tutorial", R"({"Missions": {"01_03": 3, "01_04": 3, "01_05": 3, "01_06": 3, "01_07": 3}})");
    UntilBase();
    Tap("ExpeditionButton");
    Until("ChaptersUI/Chapter_Chapter1");
    // Its hard mode could be played, but the chapter is not yet won.
    EXPECT_TRUE(IsShown("ChaptersUI/Chapter_Chapter1/HardModeLock"));
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionsPopup/Map");
    SkipBriefing();
    ASSERT_FALSE(Map()->GetChapter()->IsHardMode);
    EXPECT_FALSE(IsShown("MissionsPopup/Difficulty")) << "no switch before the chapter is finished";
    EXPECT_TRUE(Missions::MissionManager::Instance().Chapters.at("Chapter1")->IsHardModeSelectedInUI);

    // The last fight, won as its briefing's start would win it.
    const auto last = Missions::MissionManager::Instance().GetMissionById("01_08");
    last->Start(true, true);
    last->Complete(3, false);
    WaitUntil([&] { return Map()->GetChapter()->IsHardMode; }, "the hard mode");
    EXPECT_EQ(Map()->GetChapter()->Data->Id, "Chapter1");
}

TEST_F(Campaign, AHardModeOpensOnlyOnceItCanBePlayedAndUntilThenItsSwitchAndItsCardSayWhatItWaitsFor)
{
    // The second chapter's boss is all that is left of it; its hard mode waits for the first chapter's.
    StartFrom("established", R"({"Missions": {"02_01": 3, "02_02": 3, "02_03": 3, "02_04": 3, "02_05": 3,
                                              "02_06": 3, "02_07": 3}})");
    UntilBase();
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter2");
    Until("MissionsPopup/Map");
    SkipBriefing();
    auto& missions = Missions::MissionManager::Instance();
    const auto boss = missions.GetMissionById("02_08");
    boss->Start(true, true);
    boss->Complete(3, false);
    WaitUntil([this] { return !Map()->IsRefreshPending(); }, "the map's refresh");
    SkipBriefing();
    EXPECT_FALSE(Map()->GetChapter()->IsHardMode) << "a hard mode that cannot be played is not opened";
    EXPECT_TRUE(Map()->GetChapter()->IsCompleted());

    // The switch offers it, locked, with what it waits for, and stays.
    Tap("MissionsPopup/Difficulty/Active");
    Until("MissionsPopup/Difficulty/WhyNot");
    EXPECT_TRUE(IsShown("MissionsPopup/Difficulty/Option/Lock"));
    const std::string firstChapter =
        Localization::LocalizationManager::Instance().GetText(missions.Chapters.at("Chapter1")->Data->Title);
    EXPECT_EQ(TextOf("MissionsPopup/Difficulty/WhyNot"), "Complete " + firstChapter + " on Hard");
    Shot("campaign_hard_mode_waits");
    Tap("MissionsPopup/Difficulty/Option");
    EXPECT_FALSE(Map()->GetChapter()->IsHardMode);

    // In the gallery the second chapter's hard mark keeps its lock, and the first's, open, has none.
    Back();
    Until("ChaptersUI/Chapter_Chapter2");
    EXPECT_TRUE(IsShown("ChaptersUI/Chapter_Chapter2/HardModeLock"));
    EXPECT_FALSE(IsShown("ChaptersUI/Chapter_Chapter1/HardModeLock"));

    // Once the first chapter's hard mode is won, the second opens on its own.
    for (const auto& mission : missions.Chapters.at("Chapter1")->GetAlternativeChapter()->Missions) {
        mission->Start(true, true);
        mission->Complete(3, false);
    }
    BackHome();
    Tap("ExpeditionButton");
    EXPECT_FALSE(IsShown("ChaptersUI/Chapter_Chapter2/HardModeLock"));
    Tap("ChaptersUI/Chapter_Chapter2");
    Until("MissionsPopup/Map");
    EXPECT_TRUE(Map()->GetChapter()->IsHardMode);
    EXPECT_TRUE(Map()->GetChapter()->IsUnlocked());
}

/// The rescue's marker step, here over the marker of the mission to play next once the map stands without a briefing.
constexpr std::string_view RescueMarkerStep = R"({"Map": {"tutorialSteps": [
    {"stepID": "Rescue_02", "requiresHighlight": true, "highlightType": "UI", "highlightID": "01_03",
     "arrowPosition": "Top", "showConditions": [{"Type": "UICloseClicked", "Value": "Qel.UI.MissionBriefing"}],
     "completeConditions": [{"Type": "UIShown", "Value": "Qel.UI.MissionBriefing"}]}]}})";

TEST_F(Campaign, WhileTheGuidePointsAtTheRescueAMissionAlreadyWonOpensNoBriefing)
{
    BeforeFirstScene = [] { Testing::ProvideTutorialChapters(RescueMarkerStep); };
    StartFrom("after_tutorial");
    UntilBase();
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionsPopup/Map");
    SkipBriefing();
    WaitUntil([] { return UI::TutorialOverlayUI::IsShowingStep("Rescue_02"); }, "the rescue's marker");
    Until("TutorialOverlay/Arrow");
    Shot("campaign_rescue_marker");
    // The first mission's marker, won already, takes no tap beside her light; the one in it opens its briefing.
    EXPECT_FALSE(CanTap("MissionsPopup/Map/Content/Map/Markers/Marker1")) << "the first mission is won already";
    Tap("MissionsPopup/Map/Content/Map/Markers/Marker3");
    WaitUntil([this] { return Briefing() && Briefing()->GetMission()->GetId() == "01_03"; }, "the next briefing");
}

TEST_F(Campaign, TheWayBackFromTheDungeonAndTheArenaStartsUnderACover)
{
    StartFrom("established");
    UntilBase();
    const auto goHome = [this](const std::string& back) {
        Step(2);
        Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager->GiveUp();
        for (int second = 0; second < 60 && !IsShown(back); ++second) {
            if (IsShown("RecoveryUI/GiveUp")) {
                Tap("RecoveryUI/GiveUp");
            }
            Wait(1);
        }
        Tap(back);
        // The base comes up covered while the camera goes to the building the fight came from, and the cover fades.
        Until("AfterCombat/Cover");
        UntilGone("AfterCombat/Cover");
    };
    struct Way {
        const char* Building;
        std::vector<std::string_view> Taps;
        const char* Back;
        const char* Shown;
    };
    for (const Way& way : {Way{"orchard_0",
                               {"DungeonEnterButton", "DungeonMissionsPopup/Floor_1", "MissionBriefing/Start"},
                               "LoseScreen/BackToBase",
                               "DungeonMissionsPopup/Floor_1"},
                           Way{"quarry",
                               {"quarry/Arena", "DungeonEnterButton", "OpponentCard#1/Fight"},
                               "PvPLoseScreen/BackToBase",
                               "PvPPopup/Opponents"}}) {
        SCOPED_TRACE(way.Building);
        Tap(way.Building);
        Wait(2);
        for (const std::string_view control : way.Taps) {
            Tap(control);
            Wait(1);
        }
        if (IsShown("DungeonStartPopup")) {
            Tap("DungeonStartPopup/Begin");
        }
        Until("PartySelectionPopup");
        for (const char* hero : {"brannoch", "sefa", "oriel"}) {
            if (CanTap(std::string("HeroList/") + hero)) {
                Tap(std::string("HeroList/") + hero);
            }
        }
        for (const char* start : {"PartySelectionPopup/StartFight", "StartPvPFight"}) {
            if (CanTap(start)) {
                Tap(start);
                break;
            }
        }
        Until("CombatScene/Hud");
        goHome(way.Back);
        Until(way.Shown);
        for (int tries = 0; tries < 5 && UI::PopupRoot::Instance().IsAnyShowing(); ++tries) {
            Back();
            Wait(0.5f);
        }
    }
}

TEST_F(Campaign, FiftyOneTripsIntoFightsWonLostAndRunFromLeaveNoObjectTimerOrSubscriptionBehind)
{
    StartFrom("established");
    UntilBase();
    // In turn: won by way of the briefing and the party, lost, and run from.
    const auto trip = [this](int round) {
        Base::TeamSelectionBuilding& party = *Base::BuildingManager::Instance().GetTeamSelectionBuilding();
        switch (round % 3) {
        case 0: {
            // The briefing as the chapter's map opens it.
            const auto mission = Missions::MissionManager::Instance().GetMissionById("01_03");
            UI::MissionBriefing::ShowMissionBriefing(
                {[](UI::MissionBriefing& briefing, std::shared_ptr<Missions::Mission> shown,
                    std::shared_ptr<Base::ICombatParty> fighters) {
                     briefing.Initialize(shown, shown->GetMissionChapter(), std::move(fighters), nullptr);
                 },
                 mission, Base::BuildingManager::Instance().GetTeamSelectionBuilding()});
            Until("MissionBriefing/Start");
            Tap("MissionBriefing/Start");
            Until("PartySelectionPopup/StartFight");
            Tap("PartySelectionPopup/StartFight");
            Until("CombatScene/Hud");
            Step(2);
            WinAndClaim();
            break;
        }
        case 1:
            Missions::MissionManager::Instance().StartMission("01_03");
            Until("CombatScene/Hud");
            Step(2);
            LoseAndLeave();
            break;
        default:
            Missions::MissionManager::Instance().StartMission("01_03");
            Until("CombatScene/Hud");
            Step(2);
            Find("CombatScene/View").RequireComponent<Combat::CombatSceneView>().EscapeCombat();
            Until("CombatRunAwayPopup");
            Tap("CombatRunAwayPopup/RunAway");
            break;
        }
        BackHome();
        // Time in the infirmary, passed at once: the party stands whole for the next trip.
        const auto hospital = Base::BuildingManager::GetHospitalBuilding();
        for (const auto& hero : party.GetParty()) {
            if (hero && hero->IsHospitalized() && hospital->GetActionInformation(*hero)) {
                hospital->ForceCompleteHealing(*hero);
            } else if (hero && hero->IsHospitalized()) {
                hospital->CompleteInQueue(*hero, /*isSelling*/ false, {});
            }
        }
        Wait(2);
    };
    struct Counts {
        int Objects = SceneObject::LiveCount();
        int Timers = Timer::Count();
        int Subscriptions = Bus::SubscriptionCount();
    };
    // The first trip of each kind fills the caches and pools that every later one uses (the first also leaves a timer
    // of the first entry that the next has ended). The counts are taken once the short timers of a return have run out.
    for (int round = 0; round < 3; ++round) {
        trip(round);
    }
    Wait(5);
    const Counts before;
    // Seventeen of each kind, so that the last is of the kind that the counts were first taken after.
    for (int round = 0; round < 51; ++round) {
        trip(round);
    }
    Wait(5);
    const Counts after;
    EXPECT_EQ(after.Objects, before.Objects);
    EXPECT_EQ(after.Timers, before.Timers);
    EXPECT_EQ(after.Subscriptions, before.Subscriptions);
}

TEST_F(Campaign, TheRunningEventHasACardThatCountsDownAndOpensItsMap)
{
    StartFrom("established");
    UntilBase();
    ASSERT_TRUE(TimedEvents::TimedEventsManager::Instance().IsEventActive());
    const std::string card =
        "ChaptersUI/Chapter_" + TimedEvents::TimedEventsManager::GetCurrentEventChapter()->Data->Id;
    Tap("EventsButton");
    Until(card);
    EXPECT_FALSE(IsShown("ChaptersUI/Chapter_Chapter1")) << "the story has a tab of its own";
    EXPECT_TRUE(IsShown("ChaptersUI/Chapter_Dungeon") && IsShown("ChaptersUI/Chapter_Arena"));
    for (const char* line : {"Chapter_Dungeon/HeroesLeft", "Chapter_Dungeon/CurrentRun", "Chapter_Arena/ResetTime"}) {
        const std::string values = TextOf(std::string("ChaptersUI/") + line);
        EXPECT_EQ(values.find('{'), std::string::npos) << line << ": " << values;
    }
    const std::string shown = TextOf(card + "/ResetTime");
    EXPECT_NE(shown.find("Ends in"), std::string::npos) << shown;
    EXPECT_NE(shown.find("d "), std::string::npos) << "days and hours: " << shown;
    Skip(1h);
    Wait(0.5f);
    EXPECT_NE(TextOf(card + "/ResetTime"), shown) << "it counts down";
    Shot("campaign_event_card");
    Tap("ChaptersUI/Tabs/Chapters");
    EXPECT_TRUE(IsShown("ChaptersUI/Chapter_Chapter1"));
    EXPECT_FALSE(IsShown(card));
    Tap("ChaptersUI/Tabs/Events");
    // The tab's cards come in one after another; the story's cards, hidden before them, take no turn.
    int dungeonFrame = -1;
    int arenaFrame = -1;
    for (int frame = 0; frame < 30 && arenaFrame < 0; ++frame) {
        if (dungeonFrame < 0 && IsShown("ChaptersUI/Chapter_Dungeon")) {
            dungeonFrame = frame;
        }
        if (IsShown("ChaptersUI/Chapter_Arena")) {
            arenaFrame = frame;
        }
        Step(1);
    }
    EXPECT_GE(dungeonFrame, 0);
    EXPECT_LT(dungeonFrame, arenaFrame) << "the second card follows the first";
    EXPECT_LE(arenaFrame, 4) << "a tenth of a second after the tap, not after the story's four hidden cards";
    Tap(card);
    Until("MissionsPopup/Map");
    EXPECT_EQ(Map()->GetChapter()->GetType(), GameData::ChapterType::TimedEvent);
    EXPECT_FALSE(IsShown("MissionsPopup/ChapterSelector")) << "an event has no strip of chapters";

    // In the strip's place, the time the event has left and what it pays.
    UntilEventBriefing();
    SkipBriefing();
    const std::string left = TextOf("MissionsPopup/EndTimer");
    EXPECT_NE(left.find("Ends in"), std::string::npos) << left;
    Skip(2min);
    Wait(0.5f);
    EXPECT_NE(TextOf("MissionsPopup/EndTimer"), left) << "it counts down";
    const Missions::AggregatedMissionRewardsData rewards(GameData::Tables().TimedEventData.Data->Rewards, nullptr,
                                                         false);
    ASSERT_FALSE(rewards.Rewards.empty());
    EXPECT_EQ(Find("MissionsPopup/EventRewards").GetChildCount(), rewards.Rewards.size());
    Shot("campaign_event_map");
    // A finger on a tile says what it is.
    SceneObject& tile = Find("MissionsPopup/EventRewards").GetChild(0);
    PressAt(tile.RequireComponent<RectTransform>().GetScreenRect().Center());
    Wait(0.5f);
    EXPECT_TRUE(Map()->Tooltip->Canvas->IsActive());
    Shot("campaign_event_reward_tooltip");
    Release();
}

/// The backend's word that the running event has ended with none after it.
void EndEvent()
{
    GameData::Tables().TimedEventData.Parse("");
    Bus::Publish(Events::EventDataUpdated{});
}

/// The events fetched again, which brings back the one that runs by the backend's calendar.
void FetchEvents()
{
    PlayfabManager::Instance().AddEventDataRefreshTime(PlayfabManager::Instance().ServerTime);
}

TEST_F(Campaign, TheDungeonAndArenaCardsHaveNoValuesToShowBeforeTheirBuildingsStand)
{
    // Locked, with nothing to count: a line that showed would read "{0}".
    StartFrom("after_tutorial");
    UntilBase();
    Tap("EventsButton");
    Until("ChaptersUI/Chapter_Arena");
    Wait(1);
    for (const char* line : {"Chapter_Dungeon/HeroesLeft", "Chapter_Dungeon/CurrentRun", "Chapter_Dungeon/ResetTime",
                             "Chapter_Arena/ResetTime"}) {
        const std::string path = std::string("ChaptersUI/") + line;
        EXPECT_TRUE(!IsShown(path) || TextOf(path).find('{') == std::string::npos) << line << ": " << TextOf(path);
    }
    Shot("campaign_season_cards_locked");
}

TEST_F(Campaign, AnEventThatEndsTakesItsCardOutOfTheGalleryAndClosesItsMap)
{
    StartFrom("established");
    UntilBase();
    const std::string card =
        "ChaptersUI/Chapter_" + TimedEvents::TimedEventsManager::GetCurrentEventChapter()->Data->Id;
    Tap("EventsButton");
    Until(card);

    EndEvent();
    UntilGone(card);
    EXPECT_TRUE(IsShown("ChaptersUI")) << "the gallery stays";
    FetchEvents();
    Until(card);

    // From its map, the end of the event leads back to the gallery, which has no card for it.
    Tap(card);
    Until("MissionsPopup/Map");
    EndEvent();
    UntilGone("MissionsPopup");
    Until("ChaptersUI");
    EXPECT_FALSE(IsShown("MissionBriefing"));
    EXPECT_FALSE(IsShown(card));
}

TEST_F(Campaign, FromTheBaseThroughAFightOnAutoAndBackWithTheStarsKept)
{
    StartFrom("after_tutorial");
    UntilBase();
    Tap("ExpeditionButton");
    Until("ChaptersUI/Chapter_Chapter1");
    Wait(0.5f);
    Shot("campaign_chapters");
    EXPECT_TRUE(IsShown("ChaptersUI/Chapter_Chapter2/Locked")) << "the second chapter waits for the first";
    EXPECT_FALSE(IsShown("ChaptersUI/Chapter_Chapter1/Locked"));
    Tap("ChaptersUI/Chapter_Chapter1");
    Until("MissionBriefing/Start");
    ASSERT_EQ(Briefing()->GetMission()->GetId(), "01_03");
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/StartFight");
    // Its back button leads back to the briefing that opened it, over the map.
    Tap("NavigationBackButton");
    Until("MissionBriefing/Start");
    EXPECT_TRUE(Map());
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/StartFight");
    Tap("PartySelectionPopup/StartFight");
    Until("CombatScene/Hud");
    // Auto is not offered this early; the fight itself is not what this journey is about.
    Step(2);
    Combat::CombatManager& fight = *Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager;
    fight.SpeedManager->SetAutoEnabled(true);
    fight.SpeedManager->SetSpeedUpEnabled(true);
    // The heroes talk on the way; the player reads or skips.
    for (int second = 0; second < 400 && !IsShown("WinScreen/Claim"); ++second) {
        if (IsShown("DialogueWidget/Skip")) {
            Tap("DialogueWidget/Skip");
        }
        if (second == 0 && IsShown("WinScreen/Results")) {
            Shot("campaign_win_results");
        }
        if (CanTap("WinScreen/Next")) {
            Tap("WinScreen/Next");
        }
        Wait(1);
    }
    Until("WinScreen/Claim");
    Wait(1);
    Shot("campaign_win");

    // The advert earns the ordinary currencies once more, and its row shows just those, at the earned stars.
    const UI::WinScreenUI& win = Find("WinScreen").RequireComponent<UI::WinScreenUI>();
    Tap("WinScreen/WatchAd");
    Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
    Until("WinScreen/Extra");
    ASSERT_FALSE(win.GetExtraRewardItems().empty());
    for (const auto& tile : win.GetExtraRewardItems()) {
        EXPECT_TRUE(tile->GetReward()->IsOrdinary());
        EXPECT_EQ(tile->GetReward()->GetData().Type, GameData::RewardType::Resources);
    }
    // What both rows show: each currency's sum, and the items with their levels.
    std::map<std::string, int> shownCurrencies;
    std::vector<std::pair<std::string, int>> shownItems;
    for (const auto* row : {&win.GetRewardItems(), &win.GetExtraRewardItems()}) {
        for (const auto& tile : *row) {
            const Missions::IMissionReward& reward = *tile->GetReward();
            const auto& data = reward.GetData();
            if (data.Type == GameData::RewardType::Resources) {
                shownCurrencies[data.RewardId] += std::stoi(reward.DisplayedCount());
            } else if (data.Type == GameData::RewardType::Item) {
                shownItems.emplace_back(data.RewardId, reward.GetLevel());
            }
        }
    }
    ASSERT_TRUE(shownCurrencies.contains("Materials") && !shownItems.empty());
    const auto balances = [&shownCurrencies] {
        std::map<std::string, int> held;
        for (const auto& [currency, count] : shownCurrencies) {
            held[currency] = CurrencyManager::Instance().GetCurrency(ParseEnum<Currency::CurrencyType>(currency));
        }
        return held;
    };
    const auto lastItemId = [] { return SaveData::Instance().ReadDataAsInt(Item::ItemManager::LastIdKey, -1); };
    const std::map<std::string, int> before = balances();
    const int itemsBefore = lastItemId();
    const int litStars = win.WinScreenAnimation->GetLitStarCount();
    Shot("campaign_win_with_advert");
    Tap("WinScreen/Claim");
    Until("ChaptersUI");
    Until("MissionsPopup/Map");
    const auto mission = Missions::MissionManager::Instance().GetMissionById("01_03");
    EXPECT_EQ(mission->GetStarCount(), litStars) << "the stars shown are the stars kept";
    const std::map<std::string, int> after = balances();
    for (const auto& [currency, count] : shownCurrencies) {
        EXPECT_EQ(after.at(currency) - before.at(currency), count)
            << currency << ": what was shown is what was granted";
    }
    std::vector<std::pair<std::string, int>> grantedItems;
    for (int id = itemsBefore + 1; id <= lastItemId(); ++id) {
        if (const auto item = SaveData::Instance().ReadDataItem(id)) {
            // An item counts its levels from 0, and a reward as the player reads them.
            grantedItems.emplace_back(item->ItemId, item->GetLevel() + 1);
        }
    }
    // Granted in the order of the rows, and shown in the briefing's.
    std::ranges::sort(grantedItems);
    std::ranges::sort(shownItems);
    EXPECT_EQ(grantedItems, shownItems) << "each item at the level it was shown at";
    const int stars = mission->GetStarCount();
    Wait(1);
    Shot("campaign_back_on_the_map");

    Restart();
    UntilBase();
    EXPECT_EQ(balances(), after);
    EXPECT_EQ(Missions::MissionManager::Instance().GetMissionById("01_03")->GetStarCount(), stars);
}

// The win screen lists what the win pays in the order of the briefing that promised it: the first win's rewards first,
// then those of every win, of the briefing's sets of them the one that the fight drew.
TEST_F(Campaign, AWinListsItsSpoilsInTheOrderOfItsBriefing)
{
    StartFrom("after_tutorial", R"({"Strings": {"UnlockedFeatures": [0, 1, 2, 3]}})");
    UntilBase();
    Tap("ExpeditionButton");
    Until("MissionBriefing/Start");
    Wait(1);
    const std::vector<std::string> listed =
        Testing::ShownRewards<UI::RewardItemUISmall>(Find("MissionBriefing/Rewards"));
    Tap("MissionBriefing/Start");
    Tap("PartySelectionPopup/StartFight");
    Until("CombatScene/Hud");
    WinAndSkipToTheSpoils();
    const std::vector<std::string> paid = Testing::ShownRewards<UI::RewardItemUIAnimated>(Find("WinScreen"));
    ASSERT_FALSE(paid.empty());
    auto promised = listed.begin();
    for (const std::string& reward : paid) {
        promised = std::find(promised, listed.end(), reward);
        ASSERT_NE(promised, listed.end())
            << reward << " is paid out of the order of the briefing, which listed " << testing::PrintToString(listed)
            << "; paid " << testing::PrintToString(paid);
        ++promised;
    }
}

// A briefing lists all that the mission may pay: what its first win alone pays, starred, and each of its sets of what
// every win pays, of which a win draws one. The sets stand apart with "or" between them, and a tile held says when it
// is paid, so that nobody counts a set's materials twice or takes the first win's star for a mark of nothing.
TEST_F(Campaign, ABriefingSaysOfEachRewardWhenAWinPaysIt)
{
    StartFrom("after_tutorial", R"({"Strings": {"UnlockedFeatures": [0, 1, 2, 3]}})");
    UntilBase();
    Tap("ExpeditionButton");
    Until("MissionBriefing/Start");
    Wait(1);
    // The row as it reads: "first" for a first win's tile, the number of its set for every win's, "or" between.
    std::vector<std::string> row;
    std::set<int> sets;
    for (const auto& child : Briefing()->rewardDisplayRoot->GetChildren()) {
        if (!child->IsActiveInHierarchy()) {
            continue;
        }
        if (child->GetName() == "OrdinarySetsApart") {
            row.emplace_back("or");
            continue;
        }
        const auto* tile = child->GetComponent<UI::RewardItemUISmall>();
        ASSERT_TRUE(tile);
        const auto& line = dynamic_cast<const Missions::AggregatedMissionRewardData&>(*tile->GetReward());
        row.push_back(line.OrdinarySet < 0 ? "first" : std::to_string(line.OrdinarySet));
        if (line.OrdinarySet >= 0) {
            sets.insert(line.OrdinarySet);
        }
    }
    ASSERT_GE(sets.size(), 2u) << "the mission has one set of every win's rewards: " << testing::PrintToString(row);
    std::vector<std::string> read;
    for (const std::string& shown : row) {
        if (shown != "or" && !read.empty() && read.back() != "first" && read.back() != "or" && read.back() != shown) {
            read.emplace_back("or");
        }
        read.push_back(shown);
    }
    EXPECT_EQ(row, read) << "each set of every win's rewards apart from the next by the word \"or\", and no other";
    Shot("briefing_with_two_sets");

    // Held, each tile in sight says when it is paid; with several sets, that a win pays one of them.
    const auto holdEachTile = [this](bool severalSets) {
        const Rect inSight = ScreenRectOf("MissionBriefing/Rewards");
        std::set<std::string> told;
        for (const auto& child : Briefing()->rewardDisplayRoot->GetChildren()) {
            const auto* tile = child->GetComponent<UI::RewardItemUISmall>();
            const Vec2 middle = child->GetPosition();
            if (!tile || !child->IsActiveInHierarchy() || !inSight.Contains(middle)) {
                continue;
            }
            const Missions::IMissionReward& reward = *tile->GetReward();
            const bool currency = reward.GetData().Type == GameData::RewardType::Resources;
            const std::string note =
                !reward.IsOrdinary() ? "Only the first win pays this."
                : severalSets
                    ? (currency ? "A win pays one of the sets split by \"or\", drawn by chance. If it is this one: "
                                  "all of this with three stars, 80% with two, 60% with one."
                                : "A win with three stars pays one of the sets split by \"or\", drawn by chance. "
                                  "This comes if it is this one.")
                    : (currency ? "Every win pays this: all of it with three stars, 80% with two, 60% with one."
                                : "Every win with three stars pays this.");
            PressAt(middle);
            Wait(0.5f);
            EXPECT_THAT(TextOf("MissionBriefing/UITooltip"), testing::HasSubstr(note)) << reward.GetTitle();
            told.insert(note);
            if (told.size() == 1 && severalSets) {
                Shot("briefing_first_win_tooltip");
            }
            Release();
            Wait(0.5f);
        }
        EXPECT_EQ(told.size(), 3u) << "a first win's reward, every win's currency and another of every win's held";
    };
    holdEachTile(true);
    Tap("MissionBriefing/Rewards/MoreAfter");
    Wait(1);
    Shot("briefing_sets_apart");

    // A mission of one set pays all of it with every win.
    const auto mission = Briefing()->GetMission();
    mission->AggregatedRewardData = std::make_shared<Missions::AggregatedMissionRewardsData>(
        std::vector{mission->Data->Rewards.front()}, mission->Data->FirstTimeRewards, mission->IsCompleted());
    Back();
    UntilGone("MissionBriefing");
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = mission->Data->Id}});
    Until("MissionBriefing/Start");
    Wait(1);
    EXPECT_FALSE(IsShown("MissionBriefing/Rewards/OrdinarySetsApart"));
    holdEachTile(false);
}

TEST_F(Campaign, EightSpoilsOfAWinShowWholeWithinTheirSheetAtEveryShapeAndEachExplainsItself)
{
    AtEveryScreenShape("established", [this] {
        UntilBase();
        Missions::MissionManager::Instance().StartMission("01_01");
        Until("CombatScene/Hud");
        // Eight things won at once, which no mission of the story gives yet.
        auto rows = std::make_shared<GameData::MissionRewardsSet>();
        const auto add = [&rows](GameData::RewardType type, std::string id, int count) {
            rows->AddItem(
                {.RewardId = std::move(id), .RewardRarity = GameData::RarityType::Rare, .Type = type, .Count = count});
        };
        for (const char* currency :
             {"Food", "Materials", "Premium", "TrainingSupplies", "CommonDust", "RareDust", "EpicDust", "Trophies"}) {
            add(GameData::RewardType::Resources, currency, 10);
        }
        Missions::MissionManager::Instance().CurrentMission->CurrentAttempt->Reward =
            std::make_shared<Missions::MissionRewardSet>(rows, nullptr);
        WinAndSkipToTheSpoils();
        const auto& tiles = Find("WinScreen").RequireComponent<UI::WinScreenUI>().GetRewardItems();
        ASSERT_EQ(tiles.size(), 8u);
        const Rect field = ScreenRectOf("WinScreen/Rewards");
        for (const auto& tile : tiles) {
            const Rect shown = RectTransform::Of(tile->GetObject())->GetScreenRect();
            EXPECT_EQ(shown.Intersection(field), shown) << tile->GetReward()->GetData().RewardId << " is cut";
            EXPECT_EQ(tile->Count->GetShownText(), "10") << "three stars pay the whole count";
        }
        Shot(fmt::format("campaign_eight_spoils_{}x{}", Launch.Size.x, Launch.Size.y));
        PressAt(RectTransform::Of(tiles.back()->GetObject())->GetScreenRect().Center());
        Wait(0.5f);
        EXPECT_TRUE(Find("WinScreen").RequireComponent<UI::WinScreenUI>().Tooltip->Canvas->IsActive());
        Shot(fmt::format("campaign_eight_spoils_tooltip_{}x{}", Launch.Size.x, Launch.Size.y));
        Release();
    });
}

class WinCaptionsJourney : public Campaign, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Launch.ScriptedLanguage = GetParam(); }
};

/// The fullest first win that the game's missions pay, hard twins and events' included: the most first-win lines with
/// the longest of that mission's sets of every win's.
struct FullestWin {
    std::string Mission;
    std::shared_ptr<GameData::MissionRewardsSet> FirstTime;
    std::shared_ptr<GameData::MissionRewardsSet> Ordinary;

    std::size_t Lines() const { return FirstTime->Data.size() + Ordinary->Data.size(); }
    std::size_t Currencies() const
    {
        return static_cast<std::size_t>(std::ranges::count_if(
            Ordinary->Data, [](const auto& row) { return row.second->Type == GameData::RewardType::Resources; }));
    }
};

FullestWin FullestShippedWin()
{
    FullestWin fullest;
    for (const auto& [id, mission] : GameData::Tables().MissionData.Data) {
        for (const auto& set : mission->Rewards) {
            if (mission->FirstTimeRewards && set &&
                (!fullest.FirstTime || mission->FirstTimeRewards->Data.size() + set->Data.size() > fullest.Lines())) {
                fullest = {id, mission->FirstTimeRewards, set};
            }
        }
    }
    return fullest;
}

// The advert's row comes under the spoils in the same sheet, under the word of what three stars pay where fewer were
// won: the sheet makes room for all of it, every tile whole, and no caption of the win shrinks for it, at any shape or
// in either language, with the fullest first win that the game's tables pay.
TEST_P(WinCaptionsJourney, TheAdvertsRowLeavesEveryCaptionOfTheWinAtItsSizeAtEveryShape)
{
    for (const int stars : {3, 2}) {
        SCOPED_TRACE(fmt::format("{} stars", stars));
        AtEveryScreenShape("after_tutorial", R"({"Strings": {"UnlockedFeatures": [0, 1, 2, 3]}})", [this, stars] {
            UntilBase();
            const FullestWin fullest = FullestShippedWin();
            ASSERT_TRUE(fullest.FirstTime);
            SCOPED_TRACE(fmt::format("{}'s first win, {} lines", fullest.Mission, fullest.Lines()));
            Missions::MissionManager::Instance().StartMission("01_03");
            Until("CombatScene/Hud");
            const auto& mission = Missions::MissionManager::Instance().CurrentMission;
            mission->CurrentAttempt->Reward =
                std::make_shared<Missions::MissionRewardSet>(fullest.Ordinary, fullest.FirstTime);
            WaitUntil([this] { return !HeroesOnTheStage().empty(); }, "the party on the stage");
            for (Combat::CombatCharacter* hero : HeroesOnTheStage()) {
                const float health = static_cast<float>(hero->Combatant->GetMaxHealth());
                hero->Combatant->SetHealth(stars == 3 ? health : health / 2);
            }
            WinAndSkipToTheSpoils();
            ASSERT_EQ(Fight().Result, stars);
            Tap("WinScreen/WatchAd");
            Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
            Until("WinScreen/Extra");
            Wait(1);
            const auto& win = Find("WinScreen").RequireComponent<UI::WinScreenUI>();
            if (stars == 3) {
                EXPECT_EQ(win.GetRewardItems().size(), fullest.Lines());
            }
            EXPECT_EQ(win.GetExtraRewardItems().size(), fullest.Currencies());
            EXPECT_EQ(IsShown("WinScreen/FullStars"), stars < 3);
            for (const char* caption :
                 {"WinScreen/RewardsText", "WinScreen/ExtraText", "WinScreen/FullStars", "WinScreen/Ribbon/Title"}) {
                if (!IsShown(caption)) {
                    continue;
                }
                for (Text* text : Find(caption).GetComponentsInChildren<Text>()) {
                    EXPECT_EQ(text->GetShownFontSize(), text->GetFontSize()) << text->GetShownText() << " shrinks";
                }
                ExpectReadable(Find(caption), Find("WinScreen"));
            }
            const Rect field = ScreenRectOf("WinScreen/Rewards");
            for (const auto* row : {&win.GetRewardItems(), &win.GetExtraRewardItems()}) {
                for (const auto& tile : *row) {
                    const Rect shown = RectTransform::Of(tile->GetObject())->GetScreenRect();
                    EXPECT_EQ(shown.Intersection(field), shown) << tile->GetReward()->GetData().RewardId << " is cut";
                }
            }
            Shot(fmt::format("campaign_win_doubled_{}_stars_{}_{}x{}", stars, Launch.ScriptedLanguage, Launch.Size.x,
                             Launch.Size.y));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WinCaptionsJourney, testing::Values("en", "es"));

/// A briefing at each shape of screen and in each language.
class BriefingJourney : public Campaign, public testing::WithParamInterface<Testing::ScreenAndLanguage> {
protected:
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }
};

// The word between a briefing's sets of every win's rewards is a word of two letters in one language and of one in
// the other: it stands on a ground of its own, in ink that stands out of the row, so that it reads as a word and not
// as a bullet or a ring between the tiles.
TEST_P(BriefingJourney, TheWordBetweenTheSetsReadsAsAWord)
{
    StartFrom("after_tutorial", R"({"Strings": {"UnlockedFeatures": [0, 1, 2, 3]}})");
    UntilBase();
    Tap("ExpeditionButton");
    Until("MissionBriefing/Start");
    Wait(1);
    const std::string word = "MissionBriefing/Rewards/OrdinarySetsApart";
    for (int tap = 0; tap < 4 && !ScreenRectOf("MissionBriefing/Rewards").Contains(ScreenRectOf(word).Center());
         ++tap) {
        Tap("MissionBriefing/Rewards/MoreAfter");
        Wait(1);
    }
    for (Text* text : Find(word).GetComponentsInChildren<Text>()) {
        EXPECT_EQ(text->GetShownFontSize(), text->GetFontSize()) << text->GetShownText() << " shrinks";
    }
    ExpectReadable(Find(word), Find("MissionBriefing"));
    const Bitmap picture =
        Shot(fmt::format("briefing_word_between_sets_{}_{}x{}", Launch.ScriptedLanguage, Launch.Size.x, Launch.Size.y));
    // A lone small letter on the parchment leaves it almost bare.
    const std::vector<float> lightness = Testing::LightnessesIn(picture, ScreenRectOf(word));
    ASSERT_FALSE(lightness.empty());
    const auto dark = std::ranges::count_if(lightness, [](float shade) { return shade < 0.1f; });
    EXPECT_GT(static_cast<float>(dark) / static_cast<float>(lightness.size()), 0.2f)
        << "the word between the sets is a speck on the parchment: " << dark << " dark pixels of " << lightness.size();
}

INSTANTIATE_TEST_SUITE_P(Screens, BriefingJourney,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                                          testing::Values("en", "es")),
                         Testing::ScreenName);

/// A first win's spoils at each shape of screen and in each language.
class FirstWinSpoilsJourney : public Campaign, public testing::WithParamInterface<Testing::ScreenAndLanguage> {
protected:
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }
};

// What the first win adds, currencies among it, wears the briefing's star on a tile apart from the ordinary reward of
// its kind, so that a player reads where each share came from; and an item's level stands on the pill that the
// inventory shows it on.
TEST_P(FirstWinSpoilsJourney,
       AFirstWinsOwnRewardWearsTheBriefingsStarApartFromTheOrdinaryRewardOfItsKindAndAnItemItsLevel)
{
    StartFrom("established");
    UntilBase();
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    std::string unwon;
    for (int number = 1; number <= 8 && unwon.empty(); ++number) {
        const std::string id = fmt::format("02_{:02}", number);
        if (!missions.GetMissionById(id)->IsCompleted()) {
            unwon = id;
        }
    }
    ASSERT_FALSE(unwon.empty()) << "the estate has a mission of the second chapter still to win";
    missions.StartMission(unwon);
    Until("CombatScene/Hud");
    // As the first missions give them: experience and trophies for every win and more for the first, and gems and a
    // hat of a fixed level for the first alone.
    using GameData::RewardType;
    auto ordinary = std::make_shared<GameData::MissionRewardsSet>();
    ordinary->AddItem({.RewardId = "Experience", .Type = RewardType::Experience, .Count = 10});
    ordinary->AddItem({.RewardId = "Trophies", .Type = RewardType::Resources, .Count = 2});
    auto first = std::make_shared<GameData::MissionRewardsSet>();
    first->AddItem({.RewardId = "straw_hat", .Type = RewardType::Item, .Count = 1, .Level = 2, .IsLevelFixed = true});
    first->AddItem({.RewardId = "Premium", .Type = RewardType::Resources, .Count = 5});
    first->AddItem({.RewardId = "Experience", .Type = RewardType::Experience, .Count = 20});
    first->AddItem({.RewardId = "Trophies", .Type = RewardType::Resources, .Count = 40});
    missions.CurrentMission->CurrentAttempt->Reward = std::make_shared<Missions::MissionRewardSet>(ordinary, first);
    // Won with three stars, which the ordinary experience asks for, once the party stands on the stage.
    WaitUntil([this] { return !HeroesOnTheStage().empty(); }, "the party on the stage");
    for (Combat::CombatCharacter* hero : HeroesOnTheStage()) {
        hero->Combatant->SetHealth(static_cast<float>(hero->Combatant->GetMaxHealth()));
    }
    const auto balance = [](Currency::CurrencyType currency) {
        return CurrencyManager::Instance().GetCurrency(currency);
    };
    const int trophies = balance(Currency::CurrencyType::Trophies);
    const int gems = balance(Currency::CurrencyType::Premium);
    WinAndSkipToTheSpoils();

    const auto& tiles = Find("WinScreen").RequireComponent<UI::WinScreenUI>().GetRewardItems();
    std::vector<std::string> shown;
    for (const auto& tile : tiles) {
        const SceneObject* star = tile->GetObject().Find("First");
        const bool starred = star && star->IsActiveInHierarchy();
        EXPECT_EQ(starred, !tile->GetReward()->IsOrdinary());
        // An item says how many it gives as plainly as a currency: a bun with no number beside the food's bread reads
        // as food that forgot its amount.
        EXPECT_TRUE(tile->Count->GetObject().IsActiveInHierarchy()) << tile->GetReward()->GetData().RewardId;
        EXPECT_EQ(tile->Count->GetShownText(), tile->GetReward()->DisplayedCount());
        shown.push_back(fmt::format("{} {}{}", tile->GetReward()->GetData().RewardId,
                                    tile->GetReward()->DisplayedCount(), starred ? " first" : ""));
    }
    // In the briefing's order: the first win's rows, then those of every win, the experience as the trophies.
    EXPECT_EQ(shown, (std::vector<std::string>{"straw_hat 1 first", "Premium 5 first", "Experience 20 first",
                                               "Trophies 40 first", "Experience 10", "Trophies 2"}));
    const auto hat = std::ranges::find_if(
        tiles, [](const auto& tile) { return tile->GetReward()->GetData().RewardId == "straw_hat"; });
    ASSERT_NE(hat, tiles.end());
    const SceneObject* pill = (*hat)->GetObject().Find("LevelPill");
    ASSERT_TRUE(pill && pill->IsActiveInHierarchy()) << "the hat's level stands on a pill";
    const Rect level = RectTransform::Of((*hat)->Level->GetObject())->GetScreenRect();
    EXPECT_EQ(level.Intersection(RectTransform::Of(*pill)->GetScreenRect()), level);
    EXPECT_EQ((*hat)->Level->GetShownText(), "2");
    Shot(fmt::format("campaign_first_win_spoils_{}", Testing::ScreenName({GetParam(), 0})));

    Tap("WinScreen/Claim");
    Until("BuildButton");
    EXPECT_EQ(balance(Currency::CurrencyType::Trophies) - trophies, 42) << "the shares, granted as one";
    EXPECT_EQ(balance(Currency::CurrencyType::Premium) - gems, 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstWinSpoilsJourney,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                                          testing::Values("en", "es")),
                         Testing::ScreenName);

TEST_F(Campaign, OnlyTheFirstVictoryInAMissionIsFollowedByItsClosingStory)
{
    StartFrom("established", R"({"Missions": {"01_04": -1}})");
    UntilBase();
    Owner listener;
    std::vector<std::string> told;
    Bus::Subscribe<Events::ShowDialogue>(listener,
                                         [&told](const Events::ShowDialogue& shown) { told.push_back(shown.Id); });
    const auto fight = [this](bool win) {
        Missions::MissionManager::Instance().StartMission("01_04");
        Until("CombatScene/Hud");
        Step(2);
        if (win) {
            WinAndClaim();
        } else {
            LoseAndLeave();
        }
        BackHome();
    };
    fight(/*win*/ false);
    EXPECT_TRUE(told.empty()) << "a defeat tells no story";
    fight(/*win*/ true);
    EXPECT_EQ(told, std::vector<std::string>{"01_04_homecoming"});
    if (IsShown("DialogueScreen/Skip")) {
        Tap("DialogueScreen/Skip");
    }
    fight(/*win*/ true);
    EXPECT_EQ(told.size(), 1U) << "nor does a second victory";
}

TEST_F(Campaign, ALevelReachedByAWinsRewardsShowsOverTheMapThatTheReturnOpensAndTheMapIsThereAfterIt)
{
    StartFrom("after_tutorial");
    UntilBase();
    PlayerLevelManager& levels = PlayerLevelManager::Instance();
    const int level = levels.GetLevel();
    // One short of the next level, which the win's experience passes.
    levels.AddExperience(levels.GetCurrentLevelExperienceCap() - levels.CurrentLevelExperience() - 1);
    ASSERT_EQ(levels.GetLevel(), level);
    Missions::MissionManager::Instance().StartMission("01_03");
    Until("CombatScene/Hud");
    Step(2);
    WinAndClaim();
    const Scenes& scenes = Scenes::Instance();
    WaitUntil([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene"); }, "the base");
    WaitUntil(
        [this] {
            if (CanTap("DialogueScreen/Skip")) {
                Tap("DialogueScreen/Skip");
            }
            return Map() != nullptr && !UI::PopupRoot::Instance().IsAnyOpening();
        },
        "the map");
    Wait(1);
    ASSERT_EQ(levels.GetLevel(), level + 1) << "the win's experience reaches the next level";
    EXPECT_NE(UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::PlayerLevelUpPopup>(), nullptr)
        << "the level-up stands over the map and what it opened";
    Shot("campaign_level_up_after_a_win");
    Tap("PlayerLevelUpPopup/Skip");
    Tap("PlayerLevelUpPopup/Continue");
    UntilGone("PlayerLevelUpPopup");
    EXPECT_TRUE(Map()) << "the map is there after it";
    EXPECT_FALSE(UI::PopupRoot::Instance().TryGetPopupOfType<UI::PlayerLevelUpPopup>());
}

// A win whose return brings a closing story and a level reached at once shows them one at a time: the level-up, which
// came first, then the story, then the map with what it opens. The back key is always for what is on top: it closes
// the level-up, or over the story asks to quit and closes nothing beneath. Each way of answering the level-up in turn.
TEST_F(Campaign, AStoryAndALevelUpAfterAWinComeOneAtATimeAndTheBackKeyIsForTheOneOnTop)
{
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "the level-up closed by the back key" : "the level-up closed by its Continue");
        WinAndClaimOnePointShortOfALevel();
        const UI::PopupRoot* popups = nullptr;
        const auto levelUpShown = [&popups] {
            const auto* levelUp = popups ? popups->TryGetPopupOfType<UI::PlayerLevelUpPopup>() : nullptr;
            return levelUp && levelUp->GetObject().IsActiveInHierarchy();
        };
        // Frame by frame from the return on: never both at once.
        const auto watch = [&](const std::function<bool()>& until, std::string_view what) {
            WaitUntil(
                [&] {
                    popups = UI::PopupRoot::Find();
                    EXPECT_FALSE(levelUpShown() && UI::DialogueUI::IsAnyDialogueShowing())
                        << "the story is told over the level-up";
                    return until();
                },
                what);
        };
        const Scenes& scenes = Scenes::Instance();
        watch([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene") && levelUpShown(); },
              "the level-up");
        const SceneObject& levelUp = popups->TryGetPopupOfType<UI::PlayerLevelUpPopup>()->GetObject();
        const SceneObject* sheet = levelUp.Find("Sheet");
        const SceneObject* skip = levelUp.Find("Skip");
        ASSERT_TRUE(sheet && skip && skip->IsActiveInHierarchy()) << "its skip shows while it plays";
        const Rect skipped = RectTransform::Of(*skip)->GetScreenRect();
        EXPECT_EQ(skipped.Intersection(RectTransform::Of(*sheet)->GetScreenRect()), skipped)
            << "its skip stands in its sheet";
        Wait(3);
        ASSERT_TRUE(levelUpShown());
        EXPECT_EQ(popups->GetTop(), popups->TryGetPopupOfType<UI::PlayerLevelUpPopup>()) << "it takes the taps";
        EXPECT_FALSE(UI::DialogueUI::IsAnyDialogueShowing()) << "the story waits for it";
        if (byBack) {
            Back();
        } else {
            Tap("PlayerLevelUpPopup/Continue");
        }
        watch([] { return UI::DialogueUI::IsAnyDialogueShowing(); }, "the story, once the level-up has closed");
        EXPECT_FALSE(popups->TryGetPopupOfType<UI::PlayerLevelUpPopup>());
        Wait(1);
        const UI::BasePopupUI* under = popups->GetTop();
        ASSERT_TRUE(under);
        EXPECT_FALSE(dynamic_cast<const UI::MissionBriefing*>(under) && under->GetObject().IsActiveInHierarchy())
            << "the next briefing waits for the story's end";
        Back();
        Until("GenericTwoButtonPopup/Button1");
        EXPECT_TRUE(UI::DialogueUI::IsAnyDialogueShowing()) << "the back over the story asks to quit";
        EXPECT_EQ(popups->GetTop(), under) << "and closes nothing under the story";
        Tap("GenericTwoButtonPopup/Button1");
        UntilGone("GenericTwoButtonPopup");
        Tap("DialogueScreen/Skip");
        watch([] { return !UI::DialogueUI::IsAnyDialogueShowing(); }, "the story's end");
        Wait(1);
        EXPECT_TRUE(Map()) << "the map is there after both";
        EXPECT_TRUE(popups->GetTop() && popups->GetTop()->GetObject().IsActiveInHierarchy())
            << "and what waited for the story shows";
        Shot(byBack ? "campaign_after_the_story_and_the_level_up_back" : "campaign_after_the_story_and_the_level_up");
    }
}

// The story of the homecoming is meant for the screens that the return opened. While it waits for the level reached to
// be celebrated, it is told over no screen opened meanwhile, such as the shop that a purse's button in the bar opens
// over the celebration, but once what it was asked over, or the bare base, is what the player sees again: back from
// the shop, after the level-up that stands once more, over the map; home from the shop, over the base.
TEST_F(Campaign, TheStoryOfTheHomecomingIsToldOverNoScreenOpenedWhileItWaits)
{
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home from the shop" : "back from the shop");
        WinAndClaimOnePointShortOfALevel();
        Owner listener;
        bool asked = false;
        Bus::Subscribe<Events::ShowDialogue>(listener, [&asked](const Events::ShowDialogue&) { asked = true; });
        Until("PlayerLevelUpPopup/Continue");
        WaitUntil([&asked] { return asked; }, "the story of the homecoming asked for");
        ASSERT_FALSE(UI::DialogueUI::IsAnyDialogueShowing()) << "the story waits for the level-up";
        Tap("Counters/Food/Add");
        Until("ShopUI");
        Wait(2);
        EXPECT_FALSE(UI::DialogueUI::IsAnyDialogueShowing()) << "the story is told over the shop";
        if (home) {
            WaitUntil([this] { return CanTap("HomeButton"); }, "the shop's way home");
            Tap("HomeButton");
        } else {
            Back();
            Until("PlayerLevelUpPopup/Continue");
            Wait(1);
            EXPECT_FALSE(UI::DialogueUI::IsAnyDialogueShowing()) << "the story is told over the level-up";
            Tap("PlayerLevelUpPopup/Continue");
        }
        WaitUntil([] { return UI::DialogueUI::IsAnyDialogueShowing(); }, "the story");
        EXPECT_FALSE(IsShown("ShopUI"));
        if (home) {
            EXPECT_FALSE(UI::PopupRoot::Instance().IsAnyShowing()) << "the story is told over the bare base";
        } else {
            EXPECT_TRUE(Map() && Map()->GetObject().IsActiveInHierarchy()) << "the story is told over the map";
        }
        Tap("DialogueScreen/Skip");
        WaitUntil([] { return !UI::DialogueUI::IsAnyDialogueDue(); }, "the story's end");
    }
}

// However long the frames of the return, the level reached is celebrated first and where it is seen: nothing of it
// plays under the cover that the base fades in from, the story waits for it, and the balances that it grants stay in
// the bar over it until the story that waited begins.
TEST_F(Campaign, ALevelUpAfterAWinBeginsWhereItIsSeenAndBeforeTheStoryHoweverLongTheFrames)
{
    for (const float frame : {FrameSeconds, 0.4f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        WinAndClaimOnePointShortOfALevel();
        const auto levelUp = [] {
            const UI::PopupRoot* popups = UI::PopupRoot::Find();
            auto* shown = popups ? popups->TryGetPopupOfType<UI::PlayerLevelUpPopup>() : nullptr;
            return shown && shown->GetObject().IsActiveInHierarchy() ? shown : nullptr;
        };
        const auto untouched = [](const UI::PlayerLevelUpPopup& shown) {
            return shown.Intro->GetLocalScale().x < 1 && shown.XPBarFill->GetFillAmount() == 0 &&
                   shown.ContinueCanvasGroup->GetAlpha() == 0;
        };
        // The story first, with the level-up waiting unseen under it.
        bool storyFirst = false;
        bool playedUnderTheCover = false;
        const Scenes& scenes = Scenes::Instance();
        for (int frames = 0;; ++frames) {
            ASSERT_LT(frames, 300) << "the level-up never came in sight";
            Clock::Advance(TimeSpan::FromTicks(static_cast<std::int64_t>(frame * 1e7)));
            RunFrame(frame);
            const UI::PlayerLevelUpPopup* shown = levelUp();
            if (!shown && UI::DialogueUI::IsAnyDialogueShowing()) {
                storyFirst = true;
                break;
            }
            playedUnderTheCover = playedUnderTheCover || (shown && Kit::AnyCoverStands() && !untouched(*shown));
            if (shown && !Kit::AnyCoverStands() && scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene")) {
                EXPECT_TRUE(untouched(*shown)) << "the level-up is seen from its start";
                break;
            }
        }
        EXPECT_FALSE(playedUnderTheCover) << "the level-up plays under the cover";
        ASSERT_FALSE(storyFirst) << "the story came before the level-up";
        Wait(3);
        const UI::PlayerLevelUpPopup* shown = levelUp();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->ContinueCanvasGroup->GetAlpha(), 1) << "it has played through";
        EXPECT_FALSE(UI::DialogueUI::IsAnyDialogueShowing());
        EXPECT_TRUE(UI::DialogueUI::IsAnyDialogueDue()) << "the story waits for it";
        const std::vector<SceneObject*> bars = Drive::FindAll("TopBar");
        ASSERT_EQ(bars.size(), 1U);
        const CanvasGroup& bar = bars.front()->RequireComponent<CanvasGroup>();
        EXPECT_EQ(bar.GetAlpha(), 1) << "the balances stay in sight while the level-up grants";
        Tap("PlayerLevelUpPopup/Continue");
        WaitUntil([] { return UI::DialogueUI::IsAnyDialogueShowing(); }, "the story, once the level-up has closed");
        Wait(1);
        EXPECT_EQ(bar.GetAlpha(), 0) << "the bars fade as the story begins";
    }
}

/// A win whose return brings a closing story and no level, and what the map opens next.
struct StoryAtTheReturn {
    const char* Name;
    const char* Save;
    const char* Changes;
    const char* Won;
    const char* Next;
    /// The guide's step that shows over the next briefing, if any.
    const char* Step;
};

void PrintTo(const StoryAtTheReturn& story, std::ostream* out)
{
    *out << story.Name;
}

class ReturnWithAStory : public Campaign, public testing::WithParamInterface<StoryAtTheReturn> {};

// The story is told over the map that the return opens, and what would come over the map, the next mission's briefing
// and the guide's step on it, waits for the story's end. While the story is told it takes every tap, on the map's
// markers too, and the back key only asks to quit; then the briefing takes them, and the back key closes it alone, or,
// where the guide speaks over it, asks to quit.
TEST_P(ReturnWithAStory, IsToldBeforeTheNextBriefingShowsAndTakesTheTapsAndTheBackKeyMeanwhile)
{
    const StoryAtTheReturn& each = GetParam();
    WinAndClaimFrom(each.Save, each.Changes, each.Won);
    const Scenes& scenes = Scenes::Instance();
    const auto briefingShown = [] {
        const auto* popups = UI::PopupRoot::Find();
        const auto* briefing = popups ? popups->TryGetPopupOfType<UI::MissionBriefing>() : nullptr;
        return briefing && briefing->GetObject().IsActiveInHierarchy();
    };
    // Frame by frame from the return on: never the story over the briefing.
    bool storyOverTheBriefing = false;
    const auto watch = [&](const std::function<bool()>& until, std::string_view what) {
        WaitUntil(
            [&] {
                if (!storyOverTheBriefing && UI::DialogueUI::IsAnyDialogueShowing() && briefingShown()) {
                    storyOverTheBriefing = true;
                    ADD_FAILURE() << "the briefing stands under the story";
                }
                return until();
            },
            what);
    };
    const auto watchFor = [&](float seconds) {
        int frames = static_cast<int>(seconds / FrameSeconds);
        watch([&] { return --frames <= 0; }, "a while");
    };
    watch([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene") && Map(); }, "the map");
    watch([] { return UI::DialogueUI::IsAnyDialogueShowing(); }, "the story of the homecoming");
    watchFor(1);
    ASSERT_TRUE(UI::DialogueUI::IsAnyDialogueShowing());
    EXPECT_FALSE(CanTap("MissionBriefing/Start"));
    const UI::BasePopupUI* under = UI::PopupRoot::Instance().GetTop();
    // A tap on the marker of the next mission goes to the story, which moves on, and opens nothing.
    const UI::MissionWidget* marker = nullptr;
    for (const UI::MissionWidget* widget : Find("MissionsPopup").GetComponentsInChildren<UI::MissionWidget>()) {
        if (widget->GetMissionID() == each.Next) {
            marker = widget;
        }
    }
    ASSERT_TRUE(marker);
    const UI::DialogueUI& story = Find("DialogueScreen").RequireComponent<UI::DialogueUI>();
    const int line = story.GetCurrentDialogueLineIndex();
    for (int taps = 0; taps < 3; ++taps) {
        TapAt(RectTransform::Of(marker->GetObject())->GetScreenRect().Center());
        watchFor(0.5f);
    }
    EXPECT_GT(story.GetCurrentDialogueLineIndex(), line) << "the taps move the story on";
    EXPECT_EQ(UI::PopupRoot::Instance().GetTop(), under) << "the taps open nothing under the story";
    // The back key over the story asks to quit, and closes nothing beneath.
    Back();
    Until("GenericTwoButtonPopup/Button1");
    EXPECT_TRUE(UI::DialogueUI::IsAnyDialogueShowing());
    EXPECT_EQ(UI::PopupRoot::Instance().GetTop(), under) << "the back key closes nothing under the story";
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("GenericTwoButtonPopup");
    Tap("DialogueScreen/Skip");
    watch([] { return !UI::DialogueUI::IsAnyDialogueShowing(); }, "the story's end");
    watch([&] { return CanTap("MissionBriefing/Start"); }, "the next briefing, once the story is over");
    EXPECT_EQ(Briefing()->GetMission()->GetId(), each.Next);
    EXPECT_TRUE(Map() && Map()->GetObject().IsActiveInHierarchy()) << "the map stands under the briefing";
    if (*each.Step) {
        WaitUntil([&] { return UI::TutorialOverlayUI::IsShowingStep(each.Step); }, each.Step);
        Wait(1);
        Shot("campaign_the_guide_after_the_story_of_the_rescue");
        // The guide holds the back key, as over any of her steps; her lit way on is the briefing's own.
        Back();
        Until("GenericTwoButtonPopup/Button1");
        EXPECT_TRUE(Briefing());
        Tap("GenericTwoButtonPopup/Button1");
        UntilGone("GenericTwoButtonPopup");
        Tap("MissionBriefing/Start");
        Until("PartySelectionPopup");
    } else {
        Shot("campaign_the_briefing_after_the_story_of_the_return");
        Back();
        UntilGone("MissionBriefing");
        EXPECT_TRUE(Map() && UI::PopupRoot::Instance().GetTop() == Map()) << "the back key closes the briefing alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, ReturnWithAStory,
    testing::Values(StoryAtTheReturn{"OfAMissionOfAChapter", "established", R"({"Missions": {"01_04": -1}})", "01_04",
                                     "01_05", ""},
                    // Past the second level already, so that the win reaches none.
                    StoryAtTheReturn{"OfTheRescueWhichTheGuideFollowsWithTheThirdMission", "first_fight",
                                     R"({"Missions": {"01_01": 3}, "Ints": {"player_level": 60},
                                         "Strings": {"UnlockedFeatures": [0, 1, 2, 4],
                                                     "CompletedChapters": ["Core", "Expedition", "TownHall",
                                                                           "FirstCombat", "Retry", "Rescue"]}})",
                                     "01_02", "01_03", "AddHero_01"}),
    [](const testing::TestParamInfo<StoryAtTheReturn>& info) { return std::string(info.param.Name); });

/// A won fight's return, which a player taps at every moment of while the dark that it fades from still stands.
struct TapsUnderTheReturn {
    const char* Name;
    const char* Save;
    const char* Changes;
    const char* Won;
    /// The return tells a closing story.
    bool Story;
    /// The guide's step on the next briefing, if any.
    const char* Step;
};

void PrintTo(const TapsUnderTheReturn& row, std::ostream* out)
{
    *out << row.Name;
}

class TappedUnderTheReturn : public Campaign, public testing::WithParamInterface<TapsUnderTheReturn> {
protected:
    /// What a tap at the point reaches, where something of the interface or the world beneath a cover in sight would
    /// take it: the cover holds all that lies under it, and what stands over it, such as the story, is the player's.
    static std::optional<std::string> ReachedUnderACover(Vec2 point)
    {
        const std::vector<UiElement> elements = Ui::GetElements();
        const auto cover = std::ranges::find_if(elements | std::views::reverse, [](const UiElement& element) {
            return element.Box->GetObject().GetComponent<Kit::Cover>() != nullptr;
        });
        if (cover == (elements | std::views::reverse).end()) {
            return std::nullopt;
        }
        const SceneObject* reached = PointerRouter::Instance().FindTargetAt(point);
        if (!reached) {
            return std::nullopt;
        }
        const SceneObject& covering = cover->Box->GetObject();
        const auto over = std::ranges::find_if(cover.base(), elements.end(), [reached](const UiElement& element) {
            return &element.Box->GetObject() == reached;
        });
        if (reached == &covering || over != elements.end()) {
            return std::nullopt;
        }
        return reached->GetPath();
    }
};

// From the win's Claim until the dark that the base fades in from has gone, the player taps at every moment where the
// home button and the next briefing's way on stand, or else the middle of the screen, and presses the back key now and
// then: none of them is taken, and the story told meanwhile, which stands over the dark, takes its Skip at once. Then
// the map that the return opened is there, and the briefing after it takes its taps.
TEST_P(TappedUnderTheReturn, NothingUnderTheDarkTakesATapAndTheStoryOverItDoes)
{
    const TapsUnderTheReturn& each = GetParam();
    WinAndClaimFrom(each.Save, each.Changes, each.Won);
    const Scenes& scenes = Scenes::Instance();
    const auto back = [&scenes] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene"); };
    const auto centreOf = [](const SceneObject& object) { return RectTransform::Of(object)->GetScreenRect().Center(); };
    const Vec2 middle = Display::Instance().GetSize() / 2.0f;
    std::map<std::string, int> tapped;
    std::optional<std::string> reachedUnder;
    bool skippedUnderTheDark = false;
    int backPresses = 0;
    // Prime to the count of aims, so that each is still tapped in its turn.
    constexpr int BackKeyTurns = 5;
    for (int turn = 0; !back() || Kit::AnyCoverStands(); ++turn) {
        ASSERT_LT(turn, 900) << "the dark never went";
        if (!Kit::AnyCoverStands()) {
            Step();
            continue;
        }
        // The story over the dark has the back key to itself, and asks to quit.
        if (turn % BackKeyTurns == 1 && !UI::DialogueUI::IsAnyDialogueShowing()) {
            Back();
            ++backPresses;
            continue;
        }
        // Where a player's finger would land: what each of these stands over, found each frame, and a tap on one of
        // them in turn, or on the middle where none of them is there.
        std::vector<std::pair<std::string, Vec2>> aims;
        for (const char* path : {"Navigation/HomeButton", "MissionBriefing/Start"}) {
            for (const SceneObject* shown : Drive::FindAll(path)) {
                if (shown->IsActiveInHierarchy()) {
                    aims.emplace_back(path, centreOf(*shown));
                }
            }
        }
        if (aims.empty()) {
            aims.emplace_back("the middle", middle);
        }
        for (const auto& [what, point] : aims) {
            if (!reachedUnder) {
                reachedUnder = ReachedUnderACover(point);
                if (reachedUnder) {
                    ADD_FAILURE() << "a tap on " << what << " under the dark reaches " << *reachedUnder;
                }
            }
        }
        if (IsShown("DialogueScreen/Skip") && !skippedUnderTheDark) {
            skippedUnderTheDark = true;
            TapAt(centreOf(Find("DialogueScreen/Skip")));
            continue;
        }
        const auto& [what, point] = aims[static_cast<std::size_t>(turn) % aims.size()];
        ++tapped[what];
        TapAt(point);
    }
    EXPECT_GT(tapped["Navigation/HomeButton"], 0) << "the home button stood under the dark";
    EXPECT_GT(tapped["the middle"], 0);
    EXPECT_GT(backPresses, 0);
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup")) << "the back key under the dark asked to quit";
    // Not IsHome, which the guide's step on the briefing, shown as the dark goes, makes true.
    EXPECT_TRUE(UI::PopupRoot::Instance().IsAnyShowing()) << "a tap or the back key under the dark went home";
    EXPECT_TRUE(Drive::FindAll("PartySelectionPopup").empty()) << "a tap under the dark took the briefing on";
    ASSERT_TRUE(Map() && Map()->GetObject().IsActiveInHierarchy())
        << "the map that the return opened is there, not closed by the back key under the dark";
    if (each.Story) {
        EXPECT_TRUE(skippedUnderTheDark) << "the story was told over the dark";
        EXPECT_FALSE(UI::DialogueUI::IsAnyDialogueShowing() || UI::DialogueUI::IsAnyDialogueDue())
            << "the story's Skip, tapped over the dark, was taken";
    }
    if (*each.Step) {
        WaitUntil([&] { return UI::TutorialOverlayUI::IsShowingStep(each.Step); }, each.Step);
    }
    Until("MissionBriefing/Start");
    Wait(1);
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup");
}

INSTANTIATE_TEST_SUITE_P(Campaign, TappedUnderTheReturn,
                         testing::Values(TapsUnderTheReturn{"WithAStory", "established",
                                                            R"({"Missions": {"01_04": -1}})", "01_04", true, ""},
                                         TapsUnderTheReturn{"WithoutAStory", "established",
                                                            R"({"Missions": {"01_04": -1}})", "01_03", false, ""},
                                         // Past the second level already, so that the win reaches none.
                                         TapsUnderTheReturn{"WithTheGuideAfterTheStory", "first_fight",
                                                            R"({"Missions": {"01_01": 3}, "Ints": {"player_level": 60},
                                           "Strings": {"UnlockedFeatures": [0, 1, 2, 4],
                                                       "CompletedChapters": ["Core", "Expedition", "TownHall",
                                                                             "FirstCombat", "Retry", "Rescue"]}})",
                                                            "01_02", true, "AddHero_01"}),
                         [](const testing::TestParamInfo<TapsUnderTheReturn>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(Campaign, ADefeatGivesTheFoodBackForAnAdvertAndGoesBackToTheMapWithNothingWon)
{
    StartFrom("after_tutorial");
    UntilBase();
    CurrencyManager& currencies = CurrencyManager::Instance();
    const int food = currencies.GetCurrency(Currency::CurrencyType::Food);
    Missions::MissionManager::Instance().StartMission("01_03");
    const int cost = Missions::MissionManager::Instance().CurrentMission->Data->FoodCost;
    ASSERT_GT(cost, 0);
    EXPECT_EQ(currencies.GetCurrency(Currency::CurrencyType::Food), food - cost);
    Until("CombatScene/Hud");
    Step(2);
    GiveUpTheFight();
    // The sheet's entrance is the player's to cut short: it stands at once as it ends, and the skip goes.
    Tap("LoseScreen/Skip");
    EXPECT_FALSE(IsShown("LoseScreen/Skip"));
    EXPECT_EQ(Find("LoseScreen/BackToBase").RequireComponent<CanvasGroup>().GetAlpha(), 1);
    EXPECT_EQ(Find("LoseScreen/Sheet").GetLocalScale().x, 1);
    Shot("campaign_defeat");
    EXPECT_EQ(TextOf("LoseScreen/AdRecover"), fmt::format("{} Get it back", cost)) << "the offer names its food";
    // Given up with all standing, nobody fell: the way back leads to the map.
    EXPECT_EQ(TextOf("LoseScreen/BackToBase"), "Back to the map");
    Tap("LoseScreen/WatchAd");
    Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
    Until("ChaptersUI");
    EXPECT_EQ(currencies.GetCurrency(Currency::CurrencyType::Food), food) << "the advert gives the fight's food back";
    Until("MissionsPopup/Map");
    EXPECT_FALSE(Missions::MissionManager::Instance().GetMissionById("01_03")->IsCompleted());
}

TEST_F(Campaign, AFightRunFromBringsTheFallenToTheHospitalWithTheirWoundsAndThePartyScreenSaysWhyItCannotStart)
{
    StartFrom("established");
    UntilBase();
    std::vector<std::shared_ptr<Hero::BaseHero>> party;
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        if (hero) {
            party.push_back(hero);
        }
    }
    ASSERT_GE(party.size(), 2u);
    Missions::MissionManager::Instance().StartMission("02_03");
    Until("CombatScene/Hud");
    TapInTheFight("EscapeButton");
    TapInTheFight("CombatRunAwayPopup/RunAway");
    Until("HeroRecoveringPopup/Hospital");
    Wait(1);
    Shot("campaign_fallen");
    EXPECT_EQ(Find("HeroRecoveringPopup/Fallen").GetChildren().size(), party.size()) << "a card for each who fell";
    for (const auto& hero : party) {
        EXPECT_LT(hero->GetCurrentHealth(), hero->GetMaxHealth() / 2)
            << hero->Id << ": only the hospital heals the fallen";
        EXPECT_TRUE(hero->IsInHospital) << hero->Id;
    }
    Tap("HeroRecoveringPopup/Hospital");
    Until("HospitalBuildingPopup");
    EXPECT_FALSE(IsShown("HeroRecoveringPopup"));

    Restart();
    UntilBase();
    for (const auto& hero : party) {
        const auto kept = SaveData::Instance().ReadDataHero(hero->Id);
        EXPECT_TRUE(kept->IsInHospital && kept->IsDamaged()) << hero->Id;
    }

    // The same party cannot set out again, and its screen says why.
    Onboarding::RunStepActions({{.Action = "OpenMissionBriefingPopup", .Argument = "02_03"}});
    Until("MissionBriefing/Start");
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/StartFight");
    EXPECT_FALSE(Find("PartySelectionPopup/StartFight").RequireComponent<PushButton>().IsInteractable());
    Tap("PartySelectionPopup/StartFight");
    Until("StartError");
    EXPECT_EQ(TextOf("StartError"), "A hero of the party is wounded.");
    Shot("campaign_party_cannot_start");
}

// The boss's portrait takes its own room in the foes' row, rather than hanging over the sheet's frame and its
// neighbour.
TEST_F(Campaign, ABossBriefingShowsItsBossWithinItsPlaceAndClearOfTheOtherFoes)
{
    StartFrom("established", R"({"Missions": {"02_03": 3, "02_04": 3, "02_05": 3, "02_06": 3, "02_07": 3}})");
    UntilBase();
    Tap("ExpeditionButton");
    Tap("ChaptersUI/Chapter_Chapter2");
    Until("MissionBriefing/Boss/MissionBriefingCharacterDisplay");
    Wait(1);
    const Rect boss = ScreenRectOf("MissionBriefing/Boss/MissionBriefingCharacterDisplay");
    const Rect slot = ScreenRectOf("MissionBriefing/Boss");
    const Rect foes = ScreenRectOf("MissionBriefing/Enemies");
    EXPECT_TRUE(slot.Contains(boss)) << "the boss's portrait spills out of its place in the row: "
                                     << testing::PrintToString(boss) << " in " << testing::PrintToString(slot);
    EXPECT_FALSE(boss.Overlaps(foes)) << "the other foes lie over the boss: " << testing::PrintToString(foes);
}

} // namespace
} // namespace Qel
