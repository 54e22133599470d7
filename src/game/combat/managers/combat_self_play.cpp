/*
 * Steps a real combat manager frame by frame and records what it did, so that a caller can compare
 * runs. The two play methods seed the shared random generator, write the saved auto-battle and
 * speed choices, make a mission current and build a scene in which slots, spawner and manager are
 * joined before the first frame. The counting layer sits above the fight class, notes each call
 * and passes it on. Save, generator, frame loop and current mission are shared, so fights must run
 * one after another.
 */
#include "game/combat/managers/combat_self_play.h"

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "foundation/random.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/combat/managers/mission_combat_manager.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"

namespace Qel::Combat {

namespace {

/// A fight of either kind that keeps the books that self-play checks.
template <class Fight>
class SelfPlayBooks : public Fight {
public:
    using Fight::CombatEnded;
    using Fight::GetCharacters;

    CombatSelfPlay::Outcome Outcome;

    CombatCharacter* GetNextCharacterInQueue() override
    {
        // Looks before the base class picks the next fighter, so it sees only actions left over
        // from earlier turns. It adds one per acting slot: two still acting add 2 for a single
        // turn.
        for (const Ref<CombatCharacter>& slot : GetCharacters()) {
            if (slot->IsActing()) {
                ++Outcome.OverlappingTurns;
            }
        }
        // Counted before the pick, so a request after the end counts even when no fighter comes
        // back.
        Outcome.TurnsAfterEnd += CombatEnded ? 1 : 0;
        CombatCharacter* next = Fight::GetNextCharacterInQueue();
        if (next) {
            ++Outcome.Turns;
            const auto& slots = GetCharacters();
            // The slot's index is kept rather than its pointer, since pointers differ from run to
            // run. As a float it can share the list with the closing healths.
            Outcome.Trace.push_back(static_cast<float>(
                std::ranges::find_if(slots, [next](const auto& slot) { return slot.Get() == next; }) - slots.begin()));
        }
        return next;
    }

    int CalculateResults() override
    {
        // Counts without looking at CombatEnded, so scoring the same fight twice shows as 2.
        ++Outcome.Decisions;
        return Fight::CalculateResults();
    }

    void DefeatHandling(const CombatEndCondition* loseCondition) override
    {
        // CombatEnded must be read before the base call. The managers return early from a repeated
        // defeat, which decides nothing and so adds 0.
        Outcome.Decisions += CombatEnded ? 0 : 1;
        Fight::DefeatHandling(loseCondition);
    }

    void CheckHealth()
    {
        for (const Ref<CombatCharacter>& slot : GetCharacters()) {
            if (!slot->IsInUse()) {
                continue;
            }
            const float health = slot->Combatant->GetCurrentHealth();
            const auto maximum = static_cast<float>(slot->Combatant->GetMaxHealth());
            // Only the upper bound holds for both sides; an enemy below 0 is not counted. RunFight
            // checks after each frame, so a health that stays out of bounds for three frames adds
            // 3.
            if (health > maximum || (slot->IsPlayer && health < 0)) {
                ++Outcome.HealthOutOfBounds;
            }
        }
    }
};

/// A mission fight whose party is given.
class SelfPlayManager : public SelfPlayBooks<MissionCombatManager> {
public:
    // Must be set before the first frame, because FillPlayers reads it when the fight starts. The
    // heroes are shared with the caller, not copied.
    std::vector<std::shared_ptr<Hero::BaseHero>> Party;

    void FillPlayers() override { PlaceParty(Party); }
};

/// Runs the fight that `manager` was added for until it has ended, and a little longer.
template <class Manager>
CombatSelfPlay::Outcome RunFight(SceneObject& root, CombatManagerSpawner& spawner, Manager& manager)
{
    // Spawner and manager have to know each other before the first Step, which starts the fight.
    manager.Spawner = spawner;
    spawner.CombatManager = manager;
    float elapsed = 0;
    // The fight starts on the first frame; a little time after the end shows that nothing more happens.
    constexpr float Afterwards = 10;
    // Negative while the fight runs, then fixed at the first frame that saw the end: an end at 100
    // seconds runs on to 110.
    float ended = -1;
    // The limit cuts the time afterwards too: an end at 3595 leaves 5 more seconds, not 10.
    while (elapsed < CombatSelfPlay::TimeLimit && (ended < 0 || elapsed < ended + Afterwards)) {
        FrameLoop::Instance().Step(CombatSelfPlay::FrameSeconds);
        elapsed += CombatSelfPlay::FrameSeconds;
        manager.CheckHealth();
        if (manager.CombatEnded && ended < 0) {
            ended = elapsed;
        }
    }
    // The books live in a component under `root`, so they are copied out, and the slots read,
    // before the scene is destroyed.
    CombatSelfPlay::Outcome outcome = manager.Outcome;
    outcome.Result = manager.CombatEnded ? manager.Result : -1;
    // An empty slot adds 0, so each slot keeps its place and traces of different fights line up.
    for (const Ref<CombatCharacter>& slot : spawner.Characters) {
        outcome.Trace.push_back(slot->IsInUse() ? slot->Combatant->GetCurrentHealth() : 0);
    }
    root.DestroyAtOnce();
    return outcome;
}

/// The scene of a fight with no view: its root, with five slots a side.
CombatManagerSpawner& MakeStage(SceneObject& root, ICombatView* view)
{
    auto& spawner = root.AddComponent<CombatManagerSpawner>();
    spawner.View = view;
    CombatSelfPlay::AddSlots(spawner, root);
    return spawner;
}

} // namespace

std::vector<std::shared_ptr<Hero::BaseHero>> CombatSelfPlay::RandomParty(std::int64_t seed, int maxLevel)
{
    // These draws come from a generator of their own, not from the shared one that Play seeds.
    Random random(seed);
    std::vector<std::string> ids = GameData::Tables().HeroData.Data.Keys();
    random.Shuffle(ids);
    // The upper bound of Range is exclusive, so this gives 1 to 5.
    const int size = random.Range(1, SideSize + 1);
    std::vector<std::shared_ptr<Hero::BaseHero>> party(SideSize);
    for (int member = 0; member < size && member < static_cast<int>(ids.size()); ++member) {
        // Some places of a party stay empty.
        const auto place = static_cast<std::size_t>(random.Range(0, SideSize));
        // Two heroes may draw the same place; the later one is dropped. Size 3 with places 2, 2
        // and 4 gives two heroes.
        if (!party[place]) {
            party[place] = Hero::HeroManager::Instance().CreateHero(ids[static_cast<std::size_t>(member)],
                                                                    random.Range(0, maxLevel + 1));
        }
    }
    return party;
}

void CombatSelfPlay::AddSlots(CombatManagerSpawner& spawner, SceneObject& root)
{
    // With five a side, heroes take indices 0 to 4 of the slots added here and enemies 5 to 9.
    for (const bool player : {true, false}) {
        std::vector<Ref<CombatCharacter>> side;
        for (int index = 0; index < SideSize; ++index) {
            SceneObject& object = SceneObject::Create(player ? "Hero" : "Enemy", root);
            auto& slot = object.AddComponent<CombatCharacter>();
            slot.IsPlayer = player;
            object.SetActive(false);
            side.emplace_back(slot);
            spawner.Characters.emplace_back(slot);
        }
        for (std::size_t index = 0; index < side.size(); ++index) {
            // `side` holds one side only, so no hero neighbours an enemy. Slot 0 gets just slot 1,
            // while slot 2 gets 1 and then 3.
            if (index > 0) {
                side[index]->Neighbors.push_back(side[index - 1]);
            }
            if (index + 1 < side.size()) {
                side[index]->Neighbors.push_back(side[index + 1]);
            }
        }
    }
}

CombatSelfPlay::Outcome CombatSelfPlay::Play(const std::shared_ptr<Missions::Mission>& mission,
                                             const std::vector<std::shared_ptr<Hero::BaseHero>>& party,
                                             std::int64_t seed, ICombatView* view)
{
    // Seeded before the attempt is prepared, so shared draws made from here on follow from `seed`.
    Random::Shared().Seed(seed);
    // Nobody picks the heroes' moves here, so auto-battle must be on; without speed-up the time
    // scale stays at 1.
    SaveData::Instance().WriteData(CombatSpeedManager::autoSaveKey, true);
    SaveData::Instance().WriteData(CombatSpeedManager::speedUpSavekey, false);
    auto& missions = Missions::MissionManager::Instance();
    mission->PrepareCurrentAttemptData();
    // Without a current mission StartManager would turn back to the base instead of fighting.
    missions.CurrentMission = mission;

    SceneObject& root = SceneObject::Create("SelfPlay");
    CombatManagerSpawner& spawner = MakeStage(root, view);
    auto& manager = root.AddComponent<SelfPlayManager>();
    manager.Party = party;
    const Outcome outcome = RunFight(root, spawner, manager);
    mission->Cancel();
    missions.CurrentMission = nullptr;
    return outcome;
}

CombatSelfPlay::Outcome CombatSelfPlay::PlayDungeonFloor(const std::shared_ptr<Missions::Mission>& mission,
                                                         int floorSeed, std::int64_t seed, ICombatView* view)
{
    SaveData::Instance().WriteData(CombatSpeedManager::autoSaveKey, true);
    SaveData::Instance().WriteData(CombatSpeedManager::speedUpSavekey, false);
    auto& missions = Missions::MissionManager::Instance();
    // The floor's waves come from its own seed, as its briefing draws them; the fight's turns from the other.
    missions.PrepareDungeonMission(mission->GetId(), floorSeed);
    // Seeded after the floor is prepared, unlike in Play, so that drawing the waves cannot shift
    // the fight's own random sequence.
    Random::Shared().Seed(seed);
    missions.CurrentMission = mission;

    SceneObject& root = SceneObject::Create("SelfPlay");
    CombatManagerSpawner& spawner = MakeStage(root, view);
    const Outcome outcome = RunFight(root, spawner, root.AddComponent<SelfPlayBooks<DungeonCombatManager>>());
    mission->Cancel();
    missions.CurrentMission = nullptr;
    return outcome;
}

} // namespace Qel::Combat
