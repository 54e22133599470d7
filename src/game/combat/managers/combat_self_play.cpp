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

/// A mission fight whose party is given, and which keeps the books that self-play checks.
class SelfPlayManager : public MissionCombatManager {
public:
    std::vector<std::shared_ptr<Hero::BaseHero>> Party;
    CombatSelfPlay::Outcome Outcome;

    void FillPlayers() override { PlaceParty(Party); }

    CombatCharacter* GetNextCharacterInQueue() override
    {
        for (const Ref<CombatCharacter>& slot : GetCharacters()) {
            if (slot->IsActing()) {
                ++Outcome.OverlappingTurns;
            }
        }
        Outcome.TurnsAfterEnd += CombatEnded ? 1 : 0;
        CombatCharacter* next = MissionCombatManager::GetNextCharacterInQueue();
        if (next) {
            ++Outcome.Turns;
            const auto& slots = GetCharacters();
            Outcome.Trace.push_back(static_cast<float>(
                std::ranges::find_if(slots, [next](const auto& slot) { return slot.Get() == next; }) - slots.begin()));
        }
        return next;
    }

    int CalculateResults() override
    {
        ++Outcome.Decisions;
        return MissionCombatManager::CalculateResults();
    }

    void DefeatHandling(const CombatEndCondition* loseCondition) override
    {
        Outcome.Decisions += CombatEnded ? 0 : 1;
        MissionCombatManager::DefeatHandling(loseCondition);
    }

    void CheckHealth()
    {
        for (const Ref<CombatCharacter>& slot : GetCharacters()) {
            if (!slot->IsInUse()) {
                continue;
            }
            const float health = slot->Combatant->GetCurrentHealth();
            const auto maximum = static_cast<float>(slot->Combatant->GetMaxHealth());
            if (health > maximum || (slot->IsPlayer && health < 0)) {
                ++Outcome.HealthOutOfBounds;
            }
        }
    }
};

} // namespace

std::vector<std::shared_ptr<Hero::BaseHero>> CombatSelfPlay::RandomParty(std::int64_t seed, int maxLevel)
{
    Random random(seed);
    std::vector<std::string> ids = GameData::Tables().HeroData.Data.Keys();
    random.Shuffle(ids);
    const int size = random.Range(1, SideSize + 1);
    std::vector<std::shared_ptr<Hero::BaseHero>> party(SideSize);
    for (int member = 0; member < size && member < static_cast<int>(ids.size()); ++member) {
        // Some places of a party stay empty.
        const auto place = static_cast<std::size_t>(random.Range(0, SideSize));
        if (!party[place]) {
            party[place] = Hero::HeroManager::Instance().CreateHero(ids[static_cast<std::size_t>(member)],
                                                                    random.Range(0, maxLevel + 1));
        }
    }
    return party;
}

void CombatSelfPlay::AddSlots(CombatManagerSpawner& spawner, SceneObject& root)
{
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
    Random::Shared().Seed(seed);
    SaveData::Instance().WriteData(CombatSpeedManager::autoSaveKey, true);
    SaveData::Instance().WriteData(CombatSpeedManager::speedUpSavekey, false);
    auto& missions = Missions::MissionManager::Instance();
    mission->PrepareCurrentAttemptData();
    missions.CurrentMission = mission;

    SceneObject& root = SceneObject::Create("SelfPlay");
    auto& spawner = root.AddComponent<CombatManagerSpawner>();
    spawner.View = view;
    AddSlots(spawner, root);
    auto& manager = root.AddComponent<SelfPlayManager>();
    manager.Party = party;
    manager.Spawner = spawner;
    spawner.CombatManager = manager;

    float elapsed = 0;
    // The fight starts on the first frame; a little time after the end shows that nothing more happens.
    constexpr float Afterwards = 10;
    float ended = -1;
    while (elapsed < TimeLimit && (ended < 0 || elapsed < ended + Afterwards)) {
        FrameLoop::Instance().Step(FrameSeconds);
        elapsed += FrameSeconds;
        manager.CheckHealth();
        if (manager.CombatEnded && ended < 0) {
            ended = elapsed;
        }
    }
    Outcome outcome = manager.Outcome;
    outcome.Result = manager.CombatEnded ? manager.Result : -1;
    for (const Ref<CombatCharacter>& slot : spawner.Characters) {
        outcome.Trace.push_back(slot->IsInUse() ? slot->Combatant->GetCurrentHealth() : 0);
    }
    root.DestroyAtOnce();
    mission->Cancel();
    missions.CurrentMission = nullptr;
    return outcome;
}

} // namespace Qel::Combat
