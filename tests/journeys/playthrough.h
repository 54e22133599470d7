// A player who starts from nothing and plays on by taps and the passing of time alone, deciding as a person would:
// follows the guide, collects what the base has made, builds and raises what matters most, keeps the training yard
// busy, evolves, hires and equips the party, lets it heal and grow after a defeat, and sets out for the next mission
// of the story, the dungeon, the arena or the event.
#pragma once

#include "foundation/date_time.h"
#include "game/base/building_type.h"
#include "support/guided_journey.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::GameData {
struct BuildingData;
}
namespace Qel::Hero {
class BaseHero;
}

namespace Qel::Testing {

class Playthrough : public GuidedJourney {
protected:
    /// What a whole game took, to say where progress was slow.
    struct Figures {
        int Fights = 0;
        int Defeats = 0;
        /// Fights by mission, replays included.
        std::map<std::string, int> FightsFor;
        /// The time the player let pass waiting, and the whole time since the start.
        TimeSpan Waited;
        /// Of that time, by what the player waited for.
        std::map<std::string, TimeSpan, std::less<>> WaitedFor;
        DateTime Began;
        TimeSpan Played() const;
        /// The highest level in the party, since when it has stood there, and the longest that any level stood.
        int TopLevel = 0;
        DateTime TopLevelSince;
        struct Stretch {
            int Level = 0;
            TimeSpan From;
            TimeSpan Length;
        } LongestAtOneLevel;
    };

    /// Called as a step of the guide is first shown, before the player answers it.
    std::function<void(std::string_view step)> OnNewStep;
    /// Called in the base with nothing open and the guide silent, before the player decides what to do next.
    std::function<void()> BeforePlanning;
    /// Called on the screen of a fight lost, before the player leaves it.
    std::function<void()> OnDefeat;
    /// Called over the celebration of a new level, before the player closes it, by Continue or the back key.
    std::function<void()> OnLevelUp;
    /// Missions whose first fight the player loses: at each of its moments free of the guide, the party is worn down
    /// to a breath of life, and falls at the foes' next blows.
    std::set<std::string, std::less<>> LosesAtFirst;

    void Begin();
    /// Plays on until the condition holds. Fails, with what was on screen, when the player is stuck.
    void PlayUntil(const std::function<bool()>& done, std::string_view what);
    /// Plays the story's missions in their order up to and including this one's first win.
    void WinUpTo(std::string_view mission);
    /// Builds the Undercroft if need be, and goes down until a floor is cleared.
    void ClearADungeonFloor();
    /// Builds the Lantern Ring if need be, and fights there until a battle is won.
    void WinInTheArena();
    /// Plays the running event until its first mission is won.
    void WinAnEventMission();

    static bool IsWon(std::string_view mission);
    /// Leaves each hero of the party with a breath of life.
    static void WearDownTheParty();
    /// Every chapter of the guide is behind but the dungeon's, which waits for its building.
    static bool IsTaught();
    /// The guide has a step for the player; one that stands aside until what it lights comes back, such as the
    /// fight's button of a party's screen opened without a fight, leaves the player to go there.
    static bool GuideHasTheWord();
    /// The party's heroes with their levels, ranks and power, the player's level, the council and the purses.
    static std::string DescribeProgress();
    /// Each kind of building that stands, with the levels of those of the kind, from 1.
    static std::string DescribeBase();
    /// Of the party that would set out now, with what they wear: its heroes, and the strongest of those who are free in
    /// its empty places.
    static int PartyPower();
    /// Those who could join the party now, the strongest first: neither in it, nor healing, nor training.
    static std::vector<std::shared_ptr<Hero::BaseHero>> FreeHeroes(const Base::ICombatParty& party);

    Figures Tally;
    /// The steps of the guide that have been shown.
    std::set<std::string, std::less<>> StepsSeen;

private:
    /// How long a player looks at a screen before acting on it.
    static constexpr float Glance = 0.25f;

    static bool InFight();
    static bool InBase();
    /// Notes when the highest level in the party rises.
    void NoteTheLevel();
    /// What a fight of the mission costs; nothing for no mission.
    static int FoodFor(std::string_view mission);
    /// Does the one thing that the screen asks for, if it asks for anything.
    bool Answer();
    /// Marks the guide's step on screen as seen, and runs OnNewStep on it the first time: true when it ran.
    bool MeetANewStep();
    bool FollowTheGuide();
    Vec2 WhereTheGuidePoints() const;
    bool TryTap(std::string_view path);
    void FightOn();
    bool CloseWhatCameUp();
    /// Where the player sets out for: the story, the dungeon, the arena or the event.
    enum class Outing { Story, Dungeon, Arena, Event };
    void PlayUntil(const std::function<bool()>& done, std::string_view what, Outing outing);
    /// In the base with nothing open: sets out, or makes the party ready for it.
    void Plan();
    /// The mission that the outing is for, once its building stands.
    std::string NextMission() const;
    /// Runs a step of the plan unless it has come to nothing since the last fight or wait.
    bool Attempt(std::string_view what, bool (Playthrough::*step)());
    /// The first mission of the story that is still to win.
    static std::string NextOfTheStory();
    /// Moves the map about until the player sees what they look for.
    bool LookAroundFor(const std::function<bool()>& found);
    /// Puts the building that the player has chosen on a free plot.
    bool PlaceWhatWasChosen();
    /// Looks for the mark of a site whose time is up, and taps it.
    bool FinishASite();
    bool HealTheWounded();
    bool CollectTheHarvest();
    /// Raises the building that matters most of those whose mark says that they can be raised now.
    bool UpgradeABuilding();
    /// Builds what the council allows, can be paid for and has a plot.
    bool BuildSomething();
    /// Clears the next district for its price when no plot is left.
    bool ClearADistrict();
    /// Fills a free place of the training yard with the weakest of the party.
    bool TrainAHero();
    /// Pays trophies for the rank that a hero of the party needs to train further.
    bool EvolveAHero();
    /// Hires a hero in the tavern while the party has more places than the roster has heroes.
    bool HireAHero();
    /// Lets each hero of the party put on the best that the inventory holds, after a win has brought something.
    bool EquipTheParty();
    /// In the party's screen: puts the strongest heroes who are free into the empty places.
    void FillTheParty();
    /// Clears the filters of the hero list on screen, as a player who wants a hero that they hide would.
    void ShowEveryHero();
    /// What the cheapest next step of training in the party costs.
    static int NextTrainingFood();
    /// A hero of the party can train no further until the training yard is raised.
    static bool PartyIsAtTheYardsCap();
    /// The building whose next level materials are kept for: the yard when it holds the party back, else the
    /// council, which waits for nothing else.
    static std::optional<Base::BuildingType> SavingFor();
    /// The building's next level, or a new one, waits while its price would eat into what is kept for another.
    bool IsPutOff(const GameData::BuildingData& next, const GameData::BuildingData* now) const;
    void BackToTheBase();
    void SetOutFor(std::string_view mission);
    /// From the base, by the story's map or the gallery of the events.
    void OpenTheWayTo(std::string_view mission);
    void WaitAWhile(TimeSpan span, std::string_view what);
    [[noreturn]] void Stuck(std::string_view why);

    Outing Going = Outing::Story;
    std::string Target;
    int TriesOfTarget = 0;
    int StepTaps = 0;
    int CollectionsInARow = 0;
    bool PartyIsHurt = false;
    /// The party has waited to be whole, and sets out before anyone of it starts training again.
    bool SetOutNext = false;
    bool LostTheLastFight = false;
    bool WonSomething = false;
    /// Building waits for a district to be cleared once no free plot could be found.
    bool NoPlotFound = false;
    int WaitsSinceTheLastFight = 0;
    int PowerAtTheLastDefeat = 0;
    /// The steps of the plan that came to nothing, since the moment that they were tried at.
    std::set<std::string, std::less<>> TriedInVain;
    std::pair<int, std::int64_t> TriedAt;
    std::string LastStep;
};

} // namespace Qel::Testing
