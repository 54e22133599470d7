/*
 * Turns one authored condition record into a test of the game's state, a subscription on the bus,
 * or both. Arming asks TestTheState first and, unless that already settles a one-time condition,
 * goes on to Listen, which picks the message and the comparison for the type. On arming, both
 * routes end in OnConditionMet, which sets the flag, notes the frame and calls the owner. Types
 * that describe the present moment are tested afresh whenever CheckConditionMet is asked, so a
 * message may wake the owner and the answer still be no. The object must already belong to a
 * shared_ptr when it is armed.
 */
#include "game/tutorial/tutorial_event_condition.h"

#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency_type.h"
#include "game/events/base_events.h"
#include "game/events/combat_events.h"
#include "game/events/economy_events.h"
#include "game/events/hero_events.h"
#include "game/events/liveops_events.h"
#include "game/events/mission_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/goals_category.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Onboarding {
namespace {

using Type = EventConditionTypes;
using Base::BuildingManager;
using Base::BuildingType;

bool IsInBase()
{
    return SceneTracker::Instance().ActiveScene == SceneTracker::Scene::BaseScene;
}

/// The dungeon stands and no run of it is under way, so that the guide can lead down from the first floor. A player who
/// went down before the guide spoke hears it when the run is over.
bool IsDungeonReadyForARun()
{
    const auto dungeon = BuildingManager::GetDungeonBuilding();
    // A dungeon still being built fails on Constructed. With a mission index of 0 the guide may
    // speak; at index 2, say, a run counts as under way and the test is false.
    return dungeon && dungeon->Constructed.Get() && !dungeon->WasCloned() && dungeon->GetMissionIndex() == 0;
}

bool HasBuildingOfType(BuildingType type)
{
    return BuildingManager::Instance().GetBuildingCountOfType(type) > 0;
}

// Compares the id of a building's data row, which stands for one type at one level, so the same
// building at another level does not match. A message without a building or without data matches
// nothing.
bool IsBuilding(const std::shared_ptr<Base::BaseBuilding>& building, std::string_view id)
{
    return building && building->Data && building->Data->Id == id;
}

/// Whether the building of that record has been finished: one of its type stands at that level finished, or has gone
/// on to a later level since. A chapter that a finished building skips is then skipped in a later session too.
bool HasBeenFinished(std::string_view buildingId)
{
    // The row is looked up for its type and level, because a building that has been upgraded since
    // no longer carries the id asked for. An id that the tables lack counts as not finished.
    const auto row = GameData::Tables().BuildingData.Data.GetOr(buildingId);
    if (!row) {
        return false;
    }
    for (const auto& [slot, building] : SaveData::Instance().DataBuilding) {
        const GameData::BuildingData* data = building ? building->Data.get() : nullptr;
        // For a row of level 2, a building of that type at level 3 counts even while level 3 is
        // still being built, one at level 2 counts only once Constructed is set, and one at level
        // 1 does not count.
        if (data && data->Type == row->Type &&
            (data->Level > row->Level || (data->Level == row->Level && building->Constructed.Get()))) {
            return true;
        }
    }
    return false;
}

/// A step that asks for a hero to be added to the party cannot be done while every place is taken: the player has
/// filled the party by hand already.
bool IsPartyFull()
{
    const auto party = BuildingManager::Instance().GetTeamSelectionBuilding();
    // With a team size of 3, three heroes make it full and two do not. Without a team selection
    // building the answer is false, and the condition waits for its message.
    return party && party->GetHeroesAmountInParty() >= party->TeamSize();
}

// Counts popups still opening and those that TutorialManager only expects, so that a step waiting
// for a clear base does not slip in just before one appears. When that expectation runs out, the
// manager publishes AnyPopupsOpen, which wakes the conditions listening for it.
bool PopupsAreOpen()
{
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    return (popups && (popups->IsAnyShowing() || popups->IsAnyOpening())) ||
           TutorialManager::Instance().ArePopupsExpected();
}

// The spelling that authored values must use: the comparison is exact, so "true" in the asset
// would never match.
std::string_view TruthText(bool value)
{
    return value ? "True" : "False";
}

} // namespace

void TutorialEventCondition::InitializeCondition(const TutorialEventConditionData& conditionData,
                                                 Callback<> onConditionMet)
{
    // An earlier arming may have left a subscription; it goes before the record changes, so that
    // no old message is compared with the new value.
    ConditionEventListener.Dispose();
    ConditionData = conditionData;
    OnConditionMetDelegate = std::move(onConditionMet);
    IsConditionMet = false;
    // Keeps the object alive through the check below, whose callback may release the last other
    // reference while this method still has members to read. It throws if no shared_ptr owns the
    // object yet.
    const auto self = shared_from_this();
    // A one-time condition that already holds is finished and needs no listener. A resetable one
    // has called back too, but listens on for the next time.
    if (ConditionInitialCheck(false) && !ConditionData.IsResetable()) {
        return;
    }
    Listen();
}

bool TutorialEventCondition::ConditionInitialCheck(bool wasReset)
{
    if (ConditionData.EventType() == Type::None) {
        // The callback comes a frame later, after InitializeCondition has returned. The timer sits
        // in the listener's slot, and false sends the caller on to Listen, which leaves that slot
        // alone for this type.
        ConditionEventListener = Timer::NextFrame(*this, &TutorialEventCondition::OnConditionMet);
        return false;
    }
    // A type that only a message meets gives no answer here, which counts as not holding yet.
    const bool holds = TestTheState(ConditionData).value_or(false);
    if (holds) {
        // A reset happens at the owner's own request, so it records the result without calling the
        // owner back.
        if (wasReset) {
            IsConditionMet = true;
        } else {
            OnConditionMet();
        }
    }
    return holds;
}

// False and nothing differ: false means that the state was asked and does not hold now, nothing
// that the state cannot tell. ForgetAnEarlierMessage relies on the difference, so a type given a
// case here also stops being forgotten there.
std::optional<bool> TutorialEventCondition::TestTheState(const TutorialEventConditionData& conditionData)
{
    bool holds = false;
    switch (conditionData.EventType()) {
    case Type::MissionCompleted:
        holds = Missions::MissionManager::Instance().IsMissionCompleted(conditionData.Value);
        break;
    case Type::ReturnedToBase:
        holds = IsInBase();
        break;
    case Type::BuildingInstantCompleted:
        holds = HasBeenFinished(conditionData.Value);
        break;
    case Type::TownHallUpgraded: {
        const auto council = BuildingManager::GetFirstBuildingOfType(BuildingType::Council);
        holds = council && council->Data && council->Data->Level >= 1;
        break;
    }
    case Type::TrainingGroundsBuilt:
        holds = HasBuildingOfType(BuildingType::HeroTraining);
        break;
    case Type::ChapterCompleted:
        holds = TutorialManager::Instance().IsChapterCompleted(conditionData.Value);
        break;
    case Type::TavernBuilt:
        holds = HasBuildingOfType(BuildingType::HeroShop);
        break;
    case Type::MarketBuilt:
        holds = HasBuildingOfType(BuildingType::ItemShop);
        break;
    case Type::HasClaimedGoal:
        holds = GoalsManager::Instance().HasAnyGoalClaimed();
        break;
    case Type::DungeonBuilt:
        holds = IsDungeonReadyForARun();
        break;
    // A full party stands in for the message, which could not come while no place is free.
    case Type::HeroAddedToParty:
        holds = IsPartyFull();
        break;
    case Type::AnyPopupsOpen:
        holds = HoldsNow(conditionData);
        break;
    case Type::HasUnequippedItems:
        // Whatever the value asks for: the authored steps only ever wait for a free item, and only for one that a hero
        // can put on, since the lesson that waits for it goes on to put it on someone.
        holds = Hero::HeroManager::Instance().AnyHeroHasUnwornItem();
        break;
    default:
        return std::nullopt;
    }
    return holds;
}

void TutorialEventCondition::OnConditionMet()
{
    // A one-time condition calls its owner once, however many messages arrive. A resetable one
    // passes here each time, even with its flag still set.
    if (IsConditionMet && !ConditionData.IsResetable()) {
        return;
    }
    // The listener goes before the callback runs, so that nothing the owner publishes from there
    // can meet a one-time condition again.
    if (!ConditionData.IsResetable()) {
        ConditionEventListener.Dispose();
    }
    IsConditionMet = true;
    MetInFrame = Time::FrameCount();
    // The owner may drop this condition from its list.
    const auto self = shared_from_this();
    // Called from a copy, since an owner that arms this condition again from inside the callback
    // replaces the member while it would be running.
    const Callback<> callback = OnConditionMetDelegate;
    callback();
}

// For the types listed the flag is ignored: a ReturnedToBase met a minute ago answers false once
// the player has left the base.
bool TutorialEventCondition::CheckConditionMet() const
{
    switch (ConditionData.EventType()) {
    case Type::ReturnedToBase:
    case Type::AnyPopupsOpen:
    case Type::DungeonBuilt:
        // So that a step over the base can wait for a clear base, also when nothing is left to close.
        return HoldsNow(ConditionData);
    default:
        return IsConditionMet;
    }
}

// DungeonBuilt is tested here as well. The other types answer true, so a caller can run a whole
// list of conditions through this without sorting them first.
bool TutorialEventCondition::HoldsNow(const TutorialEventConditionData& conditionData)
{
    switch (conditionData.EventType()) {
    case Type::ReturnedToBase:
        return IsInBase();
    case Type::AnyPopupsOpen:
        return TruthText(PopupsAreOpen()) == conditionData.Value;
    case Type::DungeonBuilt:
        return IsDungeonReadyForARun();
    default:
        return true;
    }
}

void TutorialEventCondition::ForgetAnEarlierMessage()
{
    const Type type = ConditionData.EventType();
    // Met in frame 100, the condition is kept if this runs in frame 100 and forgotten in frame
    // 101. None is left out because its timer has run and Listen would not start another, so it
    // would stay unmet. The end of a step is left out because it may not be announced twice: the
    // manager publishes nothing when a way back completes.
    if (!IsConditionMet || ConditionData.IsResetable() || MetInFrame == Time::FrameCount() || type == Type::None ||
        type == Type::TutorialStepCompleted || TestTheState(ConditionData).has_value()) {
        return;
    }
    IsConditionMet = false;
    // Being met disposed of the listener, so clearing the flag alone would leave the condition
    // deaf.
    Listen();
}

// Does not subscribe again: a resetable condition kept its listener when it was met. A condition
// of type None gets a new timer and so calls back in the next frame.
void TutorialEventCondition::ResetCondition()
{
    IsConditionMet = false;
    ConditionInitialCheck(true);
}

void TutorialEventCondition::CleanUp()
{
    // The slot may hold the timer of a None condition instead of a subscription; both end here.
    ConditionEventListener.Dispose();
    CancelCallbacks();
}

// The caller names the message and the test's type is deduced. The test is copied into the
// handler, so lambdas local to Listen may be passed. With a single slot, a condition listens for
// one kind of message at a time.
template <class Message, class Test>
void TutorialEventCondition::ListenFor(Test test)
{
    ConditionEventListener =
        Bus::Subscribe<Message>(*this, [this, test](const Message& message) { CheckCondition(message, test); });
}

template <class Message, class Test>
void TutorialEventCondition::CheckCondition(const Message& message, const Test& test)
{
    if (test(message)) {
        OnConditionMet();
    }
}

void TutorialEventCondition::ListenForAny()
{
    // The types that any message of theirs meets.
    const auto any = [](const auto&) { return true; };
    switch (ConditionData.EventType()) {
    case Type::ClickAnywhere:
        ListenFor<Events::TutorialClickedAnywhere>(any);
        break;
    case Type::BuildScreenOpened:
        ListenFor<Events::ShowBuildSelectUI>(any);
        break;
    case Type::MissionSelectUIOpened:
        ListenFor<Events::ShowMissionSelectUI>(any);
        break;
    case Type::MissionSelected:
        ListenFor<Events::ShowMissionInfoUI>(any);
        break;
    case Type::TeamSelectOpened:
        ListenFor<Events::ShowPartySelect>(any);
        break;
    case Type::PartySlotSelected:
        ListenFor<Events::ShowPartyHeroSelect>(any);
        break;
    case Type::HeroAddedToParty:
        ListenFor<Events::HeroAddedToParty>(any);
        break;
    case Type::PlayerTurnStarted:
        ListenFor<Events::PlayerTurnStarted>(any);
        break;
    case Type::EnemyTargetSelected:
        ListenFor<Events::EnemyTargetSelected>(any);
        break;
    case Type::ReturnedToBase:
        ListenFor<Events::ReturnedToBase>(any);
        break;
    case Type::HeroGalleryOpened:
        ListenFor<Events::HeroGalleryOpened>(any);
        break;
    case Type::GalleryHeroSelected:
        ListenFor<Events::HeroPopupOpened>(any);
        break;
    case Type::ItemSlotSelected:
        ListenFor<Events::ItemSlotSelected>(any);
        break;
    case Type::ItemEquiped:
        ListenFor<Events::ItemEquipStatusChanged>(any);
        break;
    case Type::CombatActionInspected:
        ListenFor<Events::CombatActionInspected>(any);
        break;
    case Type::BuildingFloatingUIOpened:
        ListenFor<Events::OnSelectionFloatingUIShown>(any);
        break;
    case Type::ShowBuildingUpgradeUI:
        ListenFor<Events::ShowSelectedBuildingUI>(any);
        break;
    case Type::HeroDowned:
        ListenFor<Events::HeroAddedToHospital>(any);
        break;
    case Type::HospitalUIOpened:
        ListenFor<Events::HospitalUIOpened>(any);
        break;
    case Type::HospitalHealAll:
        ListenFor<Events::HospitalHealAll>(any);
        break;
    case Type::HospitalClaimHero:
        ListenFor<Events::HospitalHeroClaimed>(any);
        break;
    case Type::HeroTrainingStarted:
        ListenFor<Events::HeroAssignedToTraining>(any);
        break;
    case Type::TrainingInstantCompleted:
        ListenFor<Events::TrainingPremiumSkip>(any);
        break;
    case Type::GoalClaimed:
        ListenFor<Events::GoalClaimed>(any);
        break;
    case Type::HeroRecruited:
        ListenFor<Events::HeroAcquired>(any);
        break;
    // A type named neither here nor in Listen gets no subscription, so only TestTheState could
    // ever meet it. A new type needs a case in one of the two.
    default:
        break;
    }
}

// Handles the types whose message has to be looked into and leaves the rest to ListenForAny. The
// lambdas read ConditionData when the message arrives, not when they are made.
void TutorialEventCondition::Listen()
{
    const auto isMove = [this](const auto& message) { return message.actionType == moveType; };
    const auto isBuilding = [this](const auto& message) { return IsBuilding(message.Building, ConditionData.Value); };
    switch (ConditionData.EventType()) {
    case Type::None:
    // Decided by the state alone: if no goal has been claimed when it is armed, no message meets
    // it later.
    case Type::HasClaimedGoal:
        return;
    case Type::TutorialStepCompleted:
        ListenFor<Events::TutorialStepCompleted>([this](const auto& m) { return MatchesValue(m.TutorialID); });
        return;
    case Type::ResourcesClaimed:
        ListenFor<Events::CurrencyUpdated>([this](const auto& m) { return MatchesValue(EnumName(m.Type)); });
        return;
    case Type::BuildingSelectedForBuild:
        ListenFor<Events::ShowPlaceBuildingUI>(
            [this](const auto& m) { return m.BuildingData && MatchesValue(m.BuildingData->Id); });
        return;
    case Type::BuildSlotSelected:
        ListenFor<Events::BuildingContructed>(isBuilding);
        return;
    // The message must carry the very row that the value names, whereas for the types below this
    // one the test at arming looks at the kind of building and ignores the value.
    case Type::BuildingInstantCompleted:
    case Type::TownHallUpgraded:
    case Type::TrainingGroundsBuilt:
    case Type::TavernBuilt:
    case Type::MarketBuilt:
        ListenFor<Events::BuildingContstructionFinished>(isBuilding);
        return;
    case Type::DungeonBuilt:
        // Names no row, as the check at the start does not: the dungeon of any level.
        ListenFor<Events::BuildingContstructionFinished>([](const auto& message) {
            return message.Building && message.Building->GetBuildingType() == BuildingType::Dungeon;
        });
        return;
    case Type::BuildingConstructionStarted:
        ListenFor<Events::BuildingConstructionStarted>(isBuilding);
        return;
    case Type::MissionStarted:
        // An empty value accepts any mission; UICloseClicked, GoalsTabOpened and EventStart treat
        // theirs the same way.
        ListenFor<Events::MissionStarted>(
            [this](const auto& m) { return ConditionData.Value.empty() || MatchesValue(m.missionId); });
        return;
    case Type::AttackUsed:
    case Type::SpecialAttackUsed:
    case Type::UltimateSkillUsed:
        // Set before subscribing, because isMove compares each message with this member.
        // SpecialAttackUsed, for one, then passes over a Basic move and is met by a Special one.
        moveType = ConditionData.EventType() == Type::AttackUsed          ? Combat::MoveSlot::Basic
                   : ConditionData.EventType() == Type::SpecialAttackUsed ? Combat::MoveSlot::Special
                                                                          : Combat::MoveSlot::Ultimate;
        ListenFor<Events::PlayerActionUsed>(isMove);
        return;
    case Type::UltimateSkillReady:
        moveType = Combat::MoveSlot::Ultimate;
        ListenFor<Events::PlayerActionReady>(isMove);
        return;
    case Type::MissionCompleted:
        // The message reports any change of a mission's state, so completion is checked before the
        // id.
        ListenFor<Events::MissionStateUpdated>([this](const auto& m) {
            return m.Mission && m.Mission->IsCompleted() && MatchesValue(m.Mission->GetId());
        });
        return;
    case Type::UICloseClicked:
        ListenFor<Events::UICloseClicked>(
            [this](const auto& m) { return ConditionData.Value.empty() || MatchesValue(m.typeString); });
        return;
    case Type::ChapterCompleted:
        ListenFor<Events::TutorialChapterCompleted>([this](const auto& m) { return MatchesValue(m.ChapterID); });
        return;
    case Type::UIShown:
        ListenFor<Events::OnUIShow>([this](const auto& m) { return MatchesValue(m.typeString); });
        return;
    case Type::GoalsTabOpened:
        ListenFor<Events::GoalsTabOpened>(
            [this](const auto& m) { return ConditionData.Value.empty() || MatchesValue(EnumName(m.Tab)); });
        return;
    case Type::DialogueShown:
        ListenFor<Events::DialogueCompleted>([this](const auto& m) { return MatchesValue(m.Id); });
        return;
    case Type::EventStart:
        ListenFor<Events::OnEventFirstLogin>(
            [this](const auto& m) { return ConditionData.Value.empty() || MatchesValue(m.EventId); });
        return;
    case Type::StatusEffectApplied:
        // "Ailment" counts only a status that harms its bearer.
        ListenFor<Events::OnStatusEffectApplied>(
            [this](const auto& m) { return m.Ailment || ConditionData.Value != "Ailment"; });
        return;
    case Type::AnyPopupsOpen:
        ListenFor<Events::AnyPopupsOpen>([this](const auto& m) { return MatchesValue(TruthText(m.IsAnyOpen)); });
        return;
    case Type::HasUnequippedItems:
        // The message says whether anything lies unworn, which the inventory's mark follows; the lesson asks more.
        ListenFor<Events::HasUnequippedItems>([this](const auto& m) {
            // With HasItems true but nothing that a hero could put on, this is false: a value of
            // "True" is not met, and one of "False" is.
            const bool wearable = m.HasItems && Hero::HeroManager::Instance().AnyHeroHasUnwornItem();
            if (MatchesValue(TruthText(wearable))) {
                return true;
            }
            // Lets the flag of a resetable condition follow the messages: with a value of "True",
            // a wearable item sets it, and a later message without one clears it again.
            if (ConditionData.IsResetable()) {
                IsConditionMet = false;
            }
            return false;
        });
        return;
    default:
        ListenForAny();
        return;
    }
}

} // namespace Qel::Onboarding
