// A whole game played from a fresh save by taps and time alone, with no purchase.
#include "journeys/playthrough.h"

#include "engine/platform/preferences.h"
#include "foundation/clock.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <numeric>
#include <ranges>
#include <set>

namespace Qel {
namespace {

class PlaythroughJourney : public Testing::Playthrough {
protected:
    /// The guide teaches all of its lessons but the dungeon's in the first chapter; the last of them, the market's,
    /// comes on the way back from its last fight.
    void WinTheFirstChapterAndItsLessons()
    {
        PlayUntil([] { return IsWon("01_08") && IsTaught(); }, "the first chapter and its lessons");
    }
    void Report() const
    {
        fmt::print("{} fights, {} lost, {:.1f} hours of play\n", Tally.Fights, Tally.Defeats,
                   Tally.Played().TotalHours());
    }
    /// What a stage of the game took, where it left the party and the base, and what the player waited for in it.
    void ReportStage(std::string_view stage, std::chrono::steady_clock::time_point since)
    {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - since;
        fmt::print("{}: after {} fights ({} lost), {:.1f} hours of play, {:.0f} s: {}\n", stage, Tally.Fights,
                   Tally.Defeats, Tally.Played().TotalHours(), seconds.count(), DescribeProgress());
        fmt::print("  base: {}\n  longest at one level: {} for {:.1f} h from {:.1f} h\n  waited", DescribeBase(),
                   Tally.LongestAtOneLevel.Level, Tally.LongestAtOneLevel.Length.TotalHours(),
                   Tally.LongestAtOneLevel.From.TotalHours());
        for (const auto& [what, span] : Tally.WaitedFor) {
            const TimeSpan before = WaitedBefore.contains(what) ? WaitedBefore.at(what) : TimeSpan();
            fmt::print(" {:.1f} h for {},", (span - before).TotalHours(), what);
        }
        fmt::print("\n");
        WaitedBefore = Tally.WaitedFor;
    }
    std::map<std::string, TimeSpan, std::less<>> WaitedBefore;
};

TEST_F(PlaythroughJourney, ANewPlayerIsTaughtEverythingButTheDungeonAndWinsTheFirstChapter)
{
    Begin();
    WinTheFirstChapterAndItsLessons();
    Report();
}

// The game left at each step and opened again a day or more later each time (opened again at once, it is a row of
// StrayingJourney below): what was under way has finished meanwhile (a site, the yard, the infirmary), the day's
// reward greets the player, and a fight left halfway is over. The time away changes from one step to the next, so
// that the days, the first week's rewards and the healing fall differently at each; and so does the way the game was
// left: closed, killed (what it had not uploaded never reaches the backend), or paused and then killed, as a phone
// does with a game in the background.
TEST_F(PlaythroughJourney, TheGuideGoesOnWhereverTheGameIsLeftAndOpenedADayLater)
{
    using namespace std::chrono_literals;
    constexpr std::array away{25h, 30h, 47h, 49h, 72h, 26h, 28h};
    std::size_t restarts = 0;
    OnNewStep = [&](std::string_view) {
        const TimeSpan after = away[restarts % away.size()];
        switch (restarts++ % 3) {
        case 0:
            Restart({.after = after});
            break;
        case 2:
            Pause();
            [[fallthrough]];
        case 1:
            Kill();
            Clock::Advance(after);
            Start();
            break;
        }
        UntilBase();
    };
    Begin();
    WinTheFirstChapterAndItsLessons();
    Report();
}

/// At each shape of screen, in each language, whose words make her box of another size, and at every step of the guide,
/// she stands where she hides neither what she lights nor the card that she speaks of.
class GuidePlacementJourney : public PlaythroughJourney,
                              public testing::WithParamInterface<Testing::ScreenAndLanguage> {
protected:
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }
};

TEST_P(GuidePlacementJourney, TheGuideStandsClearOfWhatSheSpeaksOfAtEveryStep)
{
    // Pictured: the build list, the training yard's card, the tavern, a goal's details, the hall, the watchtower, a
    // hero's card and a hero's page, a plot for the tavern, the hall's unlocks and its upgrade, the ways back to a
    // fight lost, a briefing's rewards, the goals' button under the side menus, the arrow at a move's charge and at a
    // fighter's ailment, a floor's briefing, the watchtower's upgrade and the size of its party, the inventory's button
    // over the base, an item's scrap, home lit over the briefing after the fourth win, the rescue's briefing and its
    // party, the first hero to take into the party and the party's new place, the training yard ready, the plots
    // for the watchtower and the yard over the placing bar, the build button that leads to the yard's card, and the
    // hero just trained.
    const std::set<std::string_view> pictured{
        "Core_06",      "TrainYard_02", "Recruit_02",    "Goals_02",       "TownHall_01", "Party_02",
        "AddHero_03",   "Item_03",      "Item_05",       "TrainHero_05",   "Item_04",     "BuildTavern_03",
        "TownHall_03",  "TownHall_04",  "Retry_01",      "Retry_03",       "Rescue_01",   "AddHero_01",
        "Goals_01",     "Combat_03",    "CombatInfo_01", "Core_14",        "Dungeon_04",  "Party_05",
        "Home_01",      "Party_04",     "Item_08",       "Item_11",        "Rescue_03",   "Rescue_04",
        "Core_16",      "Party_09",     "TrainYard_04",  "TrainHero_01",   "Item_06",     "Item_07",
        "Core_09",      "Core_07",      "TrainYard_03",  "TrainYard_01",   "Goals_03",    "TrainHero_08",
        "TrainHero_04", "TrainHero_06", "TrainHero_09",  "BuildTavern_02", "Market_02",   "Heal_03",
        "Heal_04"};
    // Where she once stood hiding what her step is about, in screen pixels from the bottom left: the check must
    // refuse each of these places.
    struct Seen {
        std::string_view Step;
        Vec2 Size;
        std::string_view Language;
        std::string_view What;
        Rect Stood;
    };
    const Seen seenHiding[] = {
        {"Item_05", {1280, 720}, "en", "her figure over the hero's power", {64, 0, 173, 204}},
        {"Item_05", {1280, 720}, "en", "her words over what evolving gives", {1060, 237, 204, 107}},
        {"Item_05", {1280, 720}, "en", "her figure over Evolve", {1110, 106, 104, 122}},
        {"Item_05", {1280, 720}, "en", "her words over the slots", {1060, 537, 204, 107}},
        {"Item_05", {1280, 720}, "en", "her figure over the weapon just put on", {1110, 406, 104, 122}},
        {"TrainYard_04", {1280, 720}, "en", "her words over the yard that is ready", {542, 277, 431, 85}},
        {"TrainYard_04", {2520, 1080}, "en", "her figure over the yard that is ready", {1118, 415, 305, 360}},
        {"TrainHero_01", {1280, 720}, "en", "her words over the yard to train in", {542, 277, 431, 107}},
        {"TrainHero_08", {1024, 768}, "en", "her figure over the hero just trained", {58, 317, 170, 199}},
        {"Rescue_03", {1280, 720}, "es", "her words over the rewards' heading", {745, 430, 425, 100}},
        {"Rescue_03", {1280, 720}, "es", "her figure over a reward beside the hero", {640, 330, 85, 108}},
        {"Rescue_03", {1280, 720}, "es", "her words over the rewards beside the hero", {745, 335, 425, 100}},
        // Where a sliver of what she should leave in sight was let be: the corner of her figure on New goal, whose
        // row is long, and her words' top edge at Auto-win's foot, with no room between.
        {"Goals_02", {1280, 720}, "en", "her figure on New goal", {414, 550, 104, 122}},
        {"Home_01", {1024, 768}, "es", "her words at Auto-win's foot", {233, 0, 409, 122}},
        // Over the name that hangs under a side menu's medallion, and over a balance of the top band.
        {"TrainYard_01", {1280, 720}, "en", "her words over the name under Mail", {20, 230, 80, 84}},
        {"Goals_02", {2520, 1080}, "es", "her words over the food's balance", {747, 855, 748, 164}},
        // Over a goal of the list beside the one she speaks of, and over the pictures of the build list's cards beside
        // the one that she lights: what the player tells them apart by.
        {"Goals_02", {1280, 720}, "en", "her figure over the second goal", {18, 267, 90, 110}},
        {"Goals_02", {1280, 720}, "en", "her words over the second goal", {130, 275, 340, 97}},
        {"Core_06", {2520, 1080}, "en", "her words over the tavern's and the yard's pictures", {329, 469, 740, 169}},
        // Over the placing bar's picture of the building to place, and over the build list's tabs and its header band
        // beside its title, which the player reads there as much as the cards.
        {"TrainYard_03", {2520, 1080}, "en", "her words over the placing bar", {223, 24, 760, 150}},
        {"TrainYard_03", {1280, 720}, "en", "her words over the placing bar", {129, 16, 345, 85}},
        {"Core_06", {1024, 768}, "en", "her words over the build list's tabs", {681, 572, 328, 115}},
        {"Core_06", {2520, 1080}, "en", "her words over the build list's tabs", {746, 829, 608, 125}},
        {"Core_06", {2520, 1080}, "en", "her words in the header band beside Build", {746, 960, 608, 96}},
    };
    OnNewStep = [&](std::string_view step) {
        ExpectTheGuideStandsClear();
        for (const Seen& seen : seenHiding) {
            if (seen.Step == step && seen.Size == Launch.Size && seen.Language == Launch.ScriptedLanguage) {
                EXPECT_FALSE(WouldLeaveInSight(std::span(&seen.Stood, 1))) << step << ": " << seen.What;
            }
        }
        ExpectTheCardsReadableBeside();
        if (pictured.contains(step)) {
            const std::string_view language = Launch.ScriptedLanguage;
            Shot(fmt::format("guide_{}_{}x{}{}", step, Launch.Size.x, Launch.Size.y,
                             language == "en" ? "" : fmt::format("_{}", language)));
        }
    };
    // A level that a win reaches celebrates over the briefing that the way back opens, where a step of hers may wait:
    // she stands aside while it shows. Pictured over each briefing.
    std::set<std::string> levelUpsOverBriefings;
    OnLevelUp = [&] {
        const auto* overlay = UI::TutorialOverlayUI::Find();
        if (const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr) {
            EXPECT_FALSE(overlay->HoldsTheScreen()) << step->GetStepID() << ": she holds the screen over the level-up";
            EXPECT_FALSE(IsShown("TutorialOverlay/Guide")) << step->GetStepID() << ": her figure over the level-up";
        }
        const auto* briefing = UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionBriefing>();
        if (briefing && levelUpsOverBriefings.insert(briefing->GetMission()->GetId()).second) {
            const std::string_view language = Launch.ScriptedLanguage;
            Shot(fmt::format("guide_level_up_over_{}_{}x{}{}", briefing->GetMission()->GetId(), Launch.Size.x,
                             Launch.Size.y, language == "en" ? "" : fmt::format("_{}", language)));
        }
    };
    // The way back into a fight lost: the first one's from the base, and the rescue's.
    LosesAtFirst = {"01_01", "01_02"};
    Begin();
    WinTheFirstChapterAndItsLessons();
    // The dungeon's lesson, which waits for its building.
    ClearADungeonFloor();
    fmt::print("level-ups over briefings: {}\n", fmt::join(levelUpsOverBriefings, ", "));
    // Every step with words has been checked. These come only off the way of a player who builds as the guide says:
    // the tavern's card for a player whose tavern is gone, which TavernGuideAtEveryShape checks.
    const std::set<std::string_view> offTheWay{"Tavern_01", "Tavern_02"};
    for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
        for (const auto& step : chapter.TutorialSteps) {
            if (step.RequiresDialog && !offTheWay.contains(step.StepID)) {
                EXPECT_TRUE(StepsSeen.contains(step.StepID)) << step.StepID << " was never checked";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GuidePlacementJourney,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                                          testing::Values("en", "es")),
                         Testing::ScreenName);

/// What the player does at each step of the guide as it first shows, before following her, and between her steps.
struct Strays {
    const char* Name;
    /// Between her steps and fights, opens the screens that she leads to before she speaks of them, and leaves them,
    /// by the home button and by the back key in turn.
    bool OpensEarly = false;
    /// Reads her step a while, presses the back key over her and stays at the question whether to quit, then taps
    /// home: under her tint, which takes the tap, unless she stands aside or lights it.
    bool BacksOff = false;
    /// Then closes the game and opens it again.
    bool Restarts = false;
    /// Closes the game and opens it again between her steps and fights before the screens are opened early, so that
    /// what they did is carried into her next steps by the game that is running, not forgotten as it closes.
    bool RestartsBeforeOpening = false;
    /// Then opens, over the screen that her step stands on, a popup that can lead away (the shop by a balance's
    /// button, the profile, the mail), from the celebration of a level that comes over that screen meanwhile, as a
    /// win, a goal's claim or a site that her step finishes brings one, where nothing of the kind takes a tap
    /// otherwise, and takes its way home.
    bool LeavesByAPopup = false;
    /// Has filtered every list whose card a step of hers lights, the roster, the parties', the yard's and the
    /// inventory, as narrowly as the lists allow, anew at each of her steps: by the class that the fewest heroes have
    /// and the kind of item that the fewest items are, so that the filter hides the card she would light.
    bool FiltersTheLists = false;
    /// Of the guide's chapters in their order, those at whose steps the game is closed and opened again or left by a
    /// popup: a game restarted at every step takes long enough for a busy machine to stop it, so one row restarts in
    /// the first half and another in the rest, each playing the whole game; and a row that brings a level at every
    /// step over a screen would run out of levels before the end.
    enum class Chapters { All, FirstHalf, SecondHalf } In = Chapters::All;
};

/// Whether the step is of a chapter that `half` names, of the guide's chapters in their order.
bool InHalf(std::string_view step, Strays::Chapters half)
{
    const auto& chapters = Onboarding::TutorialDataObject::Instance().Chapters;
    std::size_t index = 0;
    for (const auto& [id, chapter] : chapters) {
        if (std::ranges::find(chapter.TutorialSteps, step, &Onboarding::TutorialStepData::StepID) !=
            chapter.TutorialSteps.end()) {
            break;
        }
        ++index;
    }
    const bool first = index < static_cast<std::size_t>(chapters.Count()) / 2;
    return half == Strays::Chapters::All || first == (half == Strays::Chapters::FirstHalf);
}

class StrayingJourney : public PlaythroughJourney, public testing::WithParamInterface<Strays> {
protected:
    /// Opens a popup that can lead away over the screen that the guide's step stands on, and goes home from it: what
    /// the player did, or empty where nothing could open.
    std::string LeaveByAPopup()
    {
        constexpr std::array ways{"Counters/Food/Add", "PlayerLevelDisplay", "MailButton"};
        const auto reachable = [this, &ways]() -> const char* {
            for (std::size_t i = 0; i < ways.size(); ++i) {
                if (const char* way = ways.at((WaysTaken + i) % ways.size()); CanTap(way)) {
                    return way;
                }
            }
            return nullptr;
        };
        const char* way = reachable();
        std::string did;
        if (!way) {
            // Under her tint nothing of the bars takes a tap; a celebration over her screen lets them.
            Qel::Player::PlayerLevelManager& levels = Qel::Player::PlayerLevelManager::Instance();
            if (levels.IsLevelMaxed() || !StandsOverAScreen()) {
                return {};
            }
            levels.AddExperience(levels.GetExperienceRequiredToReachLevel(levels.GetLevel() + 1));
            Until("PlayerLevelUpPopup/Continue");
            did = "a level, ";
            way = reachable();
            if (!way) {
                return did + "nothing to open over it";
            }
        }
        ++WaysTaken;
        Tap(way);
        Wait(1);
        SkipDialogues();
        WaitUntil([this] { return CanTap("HomeButton"); }, "the way home from the popup");
        Tap("HomeButton");
        Wait(0.5f);
        return did + way + ", home";
    }

    /// Saves, for every list that a step of hers lights a card of, the filter that shows the fewest of its cards.
    static void FilterTheLists()
    {
        using Class = GameData::ClassType;
        using Slot = GameData::SlotType;
        std::map<Class, int> heroes{{Class::Offence, 0}, {Class::Tank, 0}, {Class::Support, 0}};
        for (const auto& [id, hero] : SaveData::Instance().DataHero) {
            ++heroes[hero->GetClass()];
        }
        std::map<Slot, int> items{
            {Slot::Weapon, 0}, {Slot::Medicine, 0}, {Slot::Defence, 0}, {Slot::Relic, 0}, {Slot::Damage, 0}};
        for (const auto& [id, item] : SaveData::Instance().DataItem) {
            ++items[item->Data->Type];
        }
        const auto fewest = [](const auto& counts) {
            return std::ranges::min_element(counts, {}, [](const auto& count) { return count.second; })->first;
        };
        const Class heroClass = fewest(heroes);
        const std::map<Class, std::string_view> classNames{
            {Class::Offence, "offence"}, {Class::Tank, "tank"}, {Class::Support, "support"}};
        Preferences& device = Preferences::Instance();
        for (const std::string_view list : {"hero_filter_", "T_hero_filter_", "party_filter_"}) {
            device.SetInt(fmt::format("{}all", list), 0);
            for (const auto& [type, name] : classNames) {
                device.SetInt(fmt::format("{}{}", list, name), type == heroClass ? 1 : 0);
            }
        }
        const Slot slot = fewest(items);
        const std::map<Slot, std::string_view> slotNames{{Slot::Weapon, "weapon"},
                                                         {Slot::Medicine, "medicine"},
                                                         {Slot::Defence, "defence"},
                                                         {Slot::Relic, "relic"},
                                                         {Slot::Damage, "damage"}};
        device.SetInt("all", 0);
        for (const auto& [type, name] : slotNames) {
            device.SetInt(name, type == slot ? 1 : 0);
        }
    }

private:
    /// Her step stands on a screen that the way home would close: a popup, or a building's controls or sheet.
    static bool StandsOverAScreen()
    {
        const auto* overlay = UI::TutorialOverlayUI::Find();
        const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
        if (!step || !UI::PopupRoot::Find()) {
            return false;
        }
        using enum Onboarding::TutorialHighlightTypes;
        const auto type = step->GetData().HighlighType;
        return UI::PopupRoot::Instance().IsAnyShowing() || type == BuildingFloatingUI || type == SelectedBuildingUI;
    }

    std::size_t WaysTaken = 0;
};

// Before each step the player has strayed, and the game may have been closed and opened again, after the detours (at
// each step) or before them (between her steps and fights), so that a screen opened early reaches her next steps both
// through a game opened again and through the same game: whatever came before, she lights what takes a tap and leads
// on, which every frame of a journey checks, and every chapter of the guide comes to its end. The player reads each
// step for longer than she takes to settle, so that the check sees it as it stands. The way back into a fight lost is
// strayed from too (the first one, and the rescue's), and so is the dungeon's lesson, which waits for its building.
TEST_P(StrayingJourney, TheGuideLeadsEveryChapterToItsEndWhateverThePlayerDidBeforeItsSteps)
{
    const Strays& strays = GetParam();
    constexpr float Reading = 4;
    // Each step met, in the order met, with what the player did there.
    std::vector<std::pair<std::string, std::string>> metAt;
    OnNewStep = [&](std::string_view step) {
        std::string did;
        if (strays.FiltersTheLists) {
            FilterTheLists();
        }
        if (strays.BacksOff) {
            Wait(Reading);
            // Over the guide, the back key only asks whether to quit; where she stands aside, it goes back.
            Back();
            Wait(0.5f);
            did = "back";
            if (CanTap("GenericTwoButtonPopup/Button1")) {
                Tap("GenericTwoButtonPopup/Button1");
                UntilGone("GenericTwoButtonPopup");
                did = "back, stayed";
            }
            // Her tint takes every tap but on what she lights, so home under it does nothing (her step stays, which
            // the watch of the frame holds her to); where she stands aside, or lights home, it goes home.
            if (CanTap("HomeButton")) {
                Tap("HomeButton");
                Wait(0.5f);
                did += ", home";
            } else if (IsShown("HomeButton")) {
                TapAt(ScreenRectOf("HomeButton").Center());
                Wait(0.5f);
                did += ", home under her tint";
            }
        }
        if (strays.LeavesByAPopup && InHalf(step, strays.In)) {
            if (std::string left = LeaveByAPopup(); !left.empty()) {
                fmt::print("left {} by {}\n", step, left);
                did += did.empty() ? left : ", " + left;
            }
        }
        if (strays.Restarts && InHalf(step, strays.In)) {
            Restart();
            UntilBase();
            ExpectTheLessonsUnderWayTakenUpFirst([this](std::string_view seen) { return StepsSeen.contains(seen); });
            did += did.empty() ? "restarted" : ", restarted";
        }
        metAt.emplace_back(step, std::move(did));
    };
    // Once after each step and each fight: the roster with a hero's page, the build list, the inventory, the shop,
    // the map and the goals, and the screens of the buildings that she leads to, the tavern, the yard's, the
    // infirmary, the watchtower's party and the council's upgrade, each as soon as it can be opened, and left again.
    struct Detour {
        std::string_view Opens;
        std::string_view Then;
    };
    constexpr Detour Detours[] = {{"HeroButton", "HeroList/roadronin"},
                                  {"BuildButton", ""},
                                  {"InventoryButton", ""},
                                  {"ShopButton", ""},
                                  {"ExpeditionButton", ""},
                                  {"GoalsButton", ""},
                                  {"HeroShop", ""},
                                  {"HeroTraining", "TrainingButton"},
                                  {"Hospital", "HealingButton"},
                                  {"TeamSelection", "TeamSelectionButton"},
                                  {"Council", "UpgradeButton"}};
    std::pair<std::size_t, int> lookedAt;
    bool restarted = false;
    std::vector<std::string> opened;
    int leftByHome = 0;
    int restartsBeforeOpening = 0;
    if (strays.OpensEarly) {
        BeforePlanning = [&] {
            if (std::pair(StepsSeen.size(), Tally.Fights) == lookedAt) {
                return;
            }
            if (strays.RestartsBeforeOpening && !restarted) {
                restarted = true;
                ++restartsBeforeOpening;
                Restart();
                UntilBase();
                ExpectTheLessonsUnderWayTakenUpFirst(
                    [this](std::string_view seen) { return StepsSeen.contains(seen); });
                // What the game brings as it opens, a lesson taken up again or the day's reward, comes first; the
                // screens are opened at the next clear moment, with no other restart between.
                return;
            }
            restarted = false;
            lookedAt = {StepsSeen.size(), Tally.Fights};
            for (const auto& [opens, then] : Detours) {
                if (GuideHasTheWord()) {
                    return;
                }
                if (!CanTap(opens)) {
                    continue;
                }
                opened.emplace_back(opens);
                Tap(opens);
                Wait(0.5f);
                if (!then.empty() && CanTap(then)) {
                    Tap(then);
                    Wait(0.5f);
                }
                // A step that came up meanwhile is followed from where it found the player.
                if (GuideHasTheWord()) {
                    return;
                }
                if (opened.size() % 2 == 0 && CanTap("HomeButton")) {
                    Tap("HomeButton");
                    Wait(0.5f);
                    ++leftByHome;
                    if (GuideHasTheWord()) {
                        return;
                    }
                }
                GoHome();
            }
        };
    }
    LosesAtFirst = {"01_01", "01_02"};
    Begin();
    if (strays.FiltersTheLists) {
        FilterTheLists();
    }
    WinTheFirstChapterAndItsLessons();
    ClearADungeonFloor();

    // The table of every chapter's steps: each chapter has come to its end, and each step with words was met and
    // strayed at, but for a step that may end unseen (the map's button after a win, which opens the map by itself),
    // one that comes after its chapter's own last step once the game has been opened again there (the chapter counts
    // as done), and the tavern's card for a player whose tavern is gone, off the way of a player who builds as she
    // says.
    const std::set<std::string_view> offTheWay{"Tavern_01", "Tavern_02"};
    std::size_t strayedAt = 0;
    for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
        EXPECT_TRUE(Completed(id)) << id << " is not led to its end";
        bool pastItsEnd = false;
        std::vector<std::string> met;
        for (const auto& step : chapter.TutorialSteps) {
            const auto at = std::ranges::find(metAt, step.StepID, &std::pair<std::string, std::string>::first);
            if (at != metAt.end()) {
                met.push_back(fmt::format("{} ({})", at->first, at->second));
                ++strayedAt;
                EXPECT_EQ(strays.Restarts && InHalf(step.StepID, strays.In), at->second.ends_with("restarted"))
                    << step.StepID << ": " << at->second;
            } else if (step.RequiresDialog && !step.IsSkippable && !offTheWay.contains(step.StepID) &&
                       !((strays.Restarts || strays.RestartsBeforeOpening) && pastItsEnd)) {
                ADD_FAILURE() << step.StepID << " of " << id << " was never met";
            }
            pastItsEnd = pastItsEnd || step.StepID == chapter.ChapterCompleteStepID;
        }
        fmt::print("{}: {}\n", id, fmt::join(met, ", "));
    }
    EXPECT_EQ(strayedAt, metAt.size());
    if (strays.OpensEarly) {
        fmt::print("opened {} screens early, left {} of them by home; restarted before opening them {} times\n",
                   opened.size(), leftByHome, restartsBeforeOpening);
        for (const char* early : {"HeroButton", "HeroTraining", "TeamSelection"}) {
            EXPECT_GT(std::ranges::count(opened, early), 0) << early;
        }
        EXPECT_GT(leftByHome, 0);
    }
    Report();
}

INSTANTIATE_TEST_SUITE_P(
    Strays, StrayingJourney,
    testing::Values(
        Strays{.Name = "OpensEarlyAndBacksOff", .OpensEarly = true, .BacksOff = true},
        Strays{.Name = "RestartsInTheFirstChapters", .Restarts = true, .In = Strays::Chapters::FirstHalf},
        Strays{.Name = "RestartsInTheLastChapters", .Restarts = true, .In = Strays::Chapters::SecondHalf},
        Strays{.Name = "OpensEarlyBacksOffAndRestartsInTheFirstChapters",
               .OpensEarly = true,
               .BacksOff = true,
               .Restarts = true,
               .In = Strays::Chapters::FirstHalf},
        Strays{.Name = "OpensEarlyBacksOffAndRestartsInTheLastChapters",
               .OpensEarly = true,
               .BacksOff = true,
               .Restarts = true,
               .In = Strays::Chapters::SecondHalf},
        Strays{.Name = "RestartsThenOpensEarlyAndBacksOff",
               .OpensEarly = true,
               .BacksOff = true,
               .RestartsBeforeOpening = true},
        Strays{.Name = "LeavesByAPopupInTheFirstChapters", .LeavesByAPopup = true, .In = Strays::Chapters::FirstHalf},
        Strays{.Name = "LeavesByAPopupInTheLastChapters", .LeavesByAPopup = true, .In = Strays::Chapters::SecondHalf},
        Strays{.Name = "FiltersTheListsAndOpensThemEarly", .OpensEarly = true, .FiltersTheLists = true}),
    [](const testing::TestParamInfo<Strays>& strays) { return strays.param.Name; });

// A step that lives on a screen of its own has its screen taken from under it (it closes, as when another card closes
// the build list), or the game is closed on it and opened again: wherever the lesson then waits for a screen that the
// player is not on, the guide points the way there from the base, which the watch of every frame holds her to (she
// may not stand silent over the base while her lesson waits). The player stands in the base for longer than the watch
// waits, and then follows her.
TEST_F(PlaythroughJourney, TheGuidePointsTheWayBackToTheScreenOfAStepThatWasLeft)
{
    constexpr float Idle = 5;
    const auto livesOnAScreen = [](std::string_view id) {
        for (const auto& [chapter, data] : Onboarding::TutorialDataObject::Instance().Chapters) {
            const auto& steps = data.TutorialSteps;
            const auto step = std::ranges::find(steps, id, &Onboarding::TutorialStepData::StepID);
            if (step != steps.end()) {
                // A step that goes on at any tap holds every tap, and so its screen, until it has gone on.
                const bool tapAnywhere = std::ranges::any_of(step->CompleteConditions, [](const auto& condition) {
                    return condition.EventType() == Onboarding::EventConditionTypes::ClickAnywhere;
                });
                return step != steps.begin() && step->RequiresHighlight && !tapAnywhere &&
                       std::ranges::any_of(step->ShowConditions,
                                           &Onboarding::TutorialEventConditionData::IsAScreensOpening);
            }
        }
        return false;
    };
    std::vector<std::string> left;
    std::vector<std::string> restartedAt;
    OnNewStep = [&](std::string_view step) {
        if (!livesOnAScreen(step) || !UI::PopupRoot::Instance().IsAnyShowing()) {
            return;
        }
        if ((left.size() + restartedAt.size()) % 2 == 0) {
            left.emplace_back(step);
            UI::PopupRoot::Instance().GoHome();
        } else {
            restartedAt.emplace_back(step);
            Restart();
            UntilBase();
        }
        Wait(Idle);
    };
    Begin();
    WinTheFirstChapterAndItsLessons();
    fmt::print("left the screen of {}; restarted at {}\n", fmt::join(left, ", "), fmt::join(restartedAt, ", "));
    EXPECT_GT(left.size(), 5U);
    EXPECT_GT(restartedAt.size(), 5U);
    Report();
}

/// How the game goes on from the screen of a fight lost; or, `LostAgain`, the fight that the guide led back into is
/// lost too, and the game goes on from that.
enum class Ending { PlayedOn, PausedAndPlayedOn, Closed, Killed, PausedAndKilled, LostAgain };

std::string NameOf(Ending ending)
{
    constexpr std::array names{"PlayedOn", "PausedAndPlayedOn", "Closed", "Killed", "PausedAndKilled", "LostAgain"};
    return names.at(static_cast<std::size_t>(ending));
}

class FirstFightLostJourney : public PlaythroughJourney, public testing::WithParamInterface<Ending> {};

// The first fight is lost once its lesson is over, and the game goes on from its defeat, or is closed, killed there
// (nothing more reaches the backend) or paused and then killed. Whichever, the guide shows the infirmary, leads from
// the base back into the fight and teaches it again, and the rescue waits for its win.
TEST_P(FirstFightLostJourney, TheGuideLeadsBackIntoTheFightAndTeachesItAgain)
{
    const auto briefed = [] {
        const auto* briefing = UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionBriefing>();
        return briefing ? briefing->GetMission()->GetId() : std::string("no briefing");
    };
    int ledBack = 0;
    OnNewStep = [&](std::string_view step) {
        if (step == "Combat_05") {
            WearDownTheParty();
        } else if (step == "Retry_01") {
            EXPECT_FALSE(Completed("FirstCombat")) << "the lesson waits for the next fight";
        } else if (step == "Retry_03") {
            ++ledBack;
            EXPECT_EQ(briefed(), "01_01");
        } else if (step == "Rescue_03") {
            EXPECT_EQ(briefed(), "01_02") << "the rescue waits for the first win";
        }
    };
    OnDefeat = [&] {
        switch (GetParam()) {
        case Ending::LostAgain:
            if (Tally.Defeats == 1) {
                LosesAtFirst.insert("01_01");
            }
            // The way back is met anew after each defeat.
            std::erase_if(StepsSeen, [](const std::string& step) { return step.starts_with("Retry_"); });
            return;
        case Ending::PlayedOn:
            return;
        case Ending::PausedAndPlayedOn:
            Pause();
            Resume();
            return;
        case Ending::PausedAndKilled:
            Pause();
            [[fallthrough]];
        case Ending::Killed:
            Kill();
            break;
        case Ending::Closed:
            Quit();
            break;
        }
        Start();
        UntilBase();
    };
    Begin();
    PlayUntil([] { return IsWon("01_02"); }, "the rescue");
    EXPECT_EQ(Tally.Defeats, GetParam() == Ending::LostAgain ? 2 : 1);
    EXPECT_EQ(ledBack, Tally.Defeats) << "each defeat is led back into the fight";
    EXPECT_TRUE(StepsSeen.contains("Retry_01")) << "the base leads back to the map";
    for (const char* chapter : {"FirstCombat", "Retry", "Rescue"}) {
        EXPECT_TRUE(Completed(chapter)) << chapter;
    }
    // The infirmary's lesson begins on the popup of the fallen, which a game closed on the defeat shows at its next
    // start. A game killed there has them in the infirmary all the same: the defeat was kept as it was decided.
    EXPECT_TRUE(Completed("Hospital"));
}

INSTANTIATE_TEST_SUITE_P(Endings, FirstFightLostJourney,
                         testing::Values(Ending::PlayedOn, Ending::PausedAndPlayedOn, Ending::Closed, Ending::Killed,
                                         Ending::PausedAndKilled, Ending::LostAgain),
                         [](const testing::TestParamInfo<Ending>& ending) { return NameOf(ending.param); });

/// A save from before the guide led back into a fight lost, at each state that its lessons could be left in by a
/// player who had not yet won the first fight, or had won it and not the rescue. The map's features were unlocked by
/// the watchtower's lesson.
class SavedBeforeTheWayBackJourney : public PlaythroughJourney, public testing::WithParamInterface<const char*> {};

// It loads, and the guide leads on from where it stands: into the first fight where it is still to win, and then into
// the rescue, which it shows on the second mission's briefing only.
TEST_P(SavedBeforeTheWayBackJourney, GoesOnIntoTheFirstFightAndTheRescue)
{
    const auto briefed = [] {
        const auto* briefing = UI::PopupRoot::Instance().TryGetPopupOfType<UI::MissionBriefing>();
        return briefing ? briefing->GetMission()->GetId() : std::string("no briefing");
    };
    OnNewStep = [&](std::string_view step) {
        if (step == "Retry_03") {
            EXPECT_EQ(briefed(), "01_01");
        } else if (step == "Rescue_03") {
            EXPECT_EQ(briefed(), "01_02") << "the rescue waits for the first win";
        }
    };
    StartFrom("first_fight", GetParam());
    UntilBase();
    const bool firstWon = IsWon("01_01");
    PlayUntil([] { return IsWon("01_02"); }, "the rescue");
    EXPECT_EQ(Tally.Defeats, 0);
    EXPECT_EQ(StepsSeen.contains("Retry_03"), !firstWon) << "the way back into the first fight";
    for (const char* chapter : {"FirstCombat", "Retry", "Rescue"}) {
        EXPECT_TRUE(Completed(chapter)) << chapter;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, SavedBeforeTheWayBackJourney,
    testing::Values(
        // The first fight lost once its lesson was over, and the game closed in the base.
        R"({"Strings": {"UnlockedFeatures": [0, 1, 2],
                        "CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat"]}})",
        // The same, closed with the rescue's words over the first mission's briefing, or on its party.
        R"({"Strings": {"UnlockedFeatures": [0, 1, 2],
                        "CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat"],
                        "StartedTutorialsList": ["Rescue_03"]}})",
        R"({"Strings": {"UnlockedFeatures": [0, 1, 2],
                        "CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat"],
                        "StartedTutorialsList": ["Rescue_04"]}})",
        // Closed in the first fight, halfway through its lesson, or on its party before it.
        R"({"Strings": {"UnlockedFeatures": [0, 1, 2], "CompletedChapters": ["Core", "Expedition", "TownHall"],
                        "StartedTutorialsList": ["Combat_02", "Combat_03"]}})",
        R"({"Strings": {"UnlockedFeatures": [0, 1, 2], "CompletedChapters": ["Core"],
                        "StartedTutorialsList": ["Core_17"]}})",
        // The first fight won, and the game closed on the rescue's party.
        R"({"Missions": {"01_01": 3},
            "Strings": {"UnlockedFeatures": [0, 1, 2],
                        "CompletedChapters": ["Core", "Expedition", "TownHall", "FirstCombat"],
                        "StartedTutorialsList": ["Rescue_04"]}})",
        // The first fight won before its lesson was over (the ultimate's blow won it), and the game closed on the way
        // back, or as the ultimate's step showed: its lesson has nothing left to wait for, rather than carry on into
        // the rescue, whose first wave has no second foe to choose.
        R"({"Missions": {"01_01": 3},
            "Strings": {"UnlockedFeatures": [0, 1, 2], "CompletedChapters": ["Core", "Expedition", "TownHall"]}})",
        R"({"Missions": {"01_01": 3},
            "Strings": {"UnlockedFeatures": [0, 1, 2], "CompletedChapters": ["Core", "Expedition", "TownHall"],
                        "StartedTutorialsList": ["Combat_04"]}})"));

// A player who can never build the dungeon, whose materials and food are gone whenever he would plan, waits for it a
// day and then says what he waited for in vain, rather than wait for ever.
TEST_F(PlaythroughJourney, WaitsForAnOutingThatNeverComesEndInSayingSo)
{
    StartFrom("after_tutorial", R"({"Ints": {"Materials": 0, "Food": 0}})");
    UntilBase();
    BeforePlanning = [this] {
        auto& purse = Currency::CurrencyManager::Instance();
        purse.SetCurrency(Currency::CurrencyType::Materials, 0);
        purse.SetCurrency(Currency::CurrencyType::Food, 0);
        if (Tally.Waited > TimeSpan::FromDays(3)) {
            throw std::runtime_error("the player waits on for ever");
        }
    };
    try {
        ClearADungeonFloor();
        ADD_FAILURE() << "the dungeon came";
    } catch (const Drive::DriveError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("a floor of the dungeon does not come: the player has waited"));
        EXPECT_THAT(error.what(), testing::HasSubstr("the outing's building"));
    }
}

// The whole game: every chapter of the story, then the dungeon, the arena and an event.
TEST_F(PlaythroughJourney, ANewPlayerWinsEveryChapterAndPlaysTheDungeonTheArenaAndAnEvent)
{
    const auto began = std::chrono::steady_clock::now();
    Begin();
    const auto& missions = Missions::MissionManager::Instance();
    std::vector<double> hoursByChapter;
    for (int number = 1; const auto chapter = missions.Chapters.GetOr(fmt::format("Chapter{}", number)); ++number) {
        const double before = Tally.Played().TotalHours();
        WinUpTo(chapter->Missions.back()->GetId());
        ReportStage(chapter->Data->Id, began);
        hoursByChapter.push_back(Tally.Played().TotalHours() - before);
    }
    EXPECT_EQ(hoursByChapter.size(), 4);
    const double story = std::accumulate(hoursByChapter.begin(), hoursByChapter.end(), 0.0);
    fmt::print(
        "story time by chapter: {:.0f} %\n",
        fmt::join(hoursByChapter | std::views::transform([story](double hours) { return 100 * hours / story; }), "/"));
    ClearADungeonFloor();
    ReportStage("the dungeon", began);
    WinInTheArena();
    ReportStage("the arena", began);
    WinAnEventMission();
    ReportStage("the event", began);
    for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
        EXPECT_TRUE(Completed(id)) << id;
    }
    for (const auto& [title, fights] : Tally.FightsFor) {
        fmt::print("{}: {} fights\n", title, fights);
    }
}

} // namespace
} // namespace Qel
