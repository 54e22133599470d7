/*
 * Presents a mission before its fight, with its rewards, foes, lose condition and the buttons to
 * start or auto-win it. Two Initialize overloads fill the same popup, one for a chapter's mission
 * and one for a dungeon floor; whether DungeonBuilding is set tells the later methods which it is.
 * Reward tiles, separators and enemy portraits are pooled: reused in order, added when short,
 * hidden when left over. Currency and mission events lead back to RefreshState, which sets the
 * buttons. A floor's reward scale is written to the mission's data, so it is undone when the popup
 * is refilled or hidden.
 */
#include "game/missions/screens/mission_briefing.h"

#include "engine/assets/addressable_loader.h"
#include "engine/assets/resource.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/numbers.h"
#include "game/arena/dungeon/dungeon_run_popups.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/rewards/reward_item_ui.h"
#include "game/events/economy_events.h"
#include "game/events/mission_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/concrete_mission_data.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/win_screen_ui.h"
#include "game/ui/kit/panels.h"
#include "game/ui/layers.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/star_widget.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI {

using Missions::Mission;

// A portrait

void MissionBriefingCharacterDisplay::Initialize(std::shared_ptr<Combat::ICombatant> character, int amount,
                                                 bool hideRank)
{
    // A null character leaves the look and the boss mark as they are; the bar and the amount are
    // still set below.
    if (character) {
        // Read before the pointer is moved into Init on the next line.
        BossIcon->SetActive(character->IsBoss());
        Init(std::move(character), true, hideRank);
    }
    // Portraits are reused, so a bar from an earlier showing is taken away here.
    // ShowCharacterHealthBar therefore has to come after Initialize.
    HealthBar->SetActive(false);
    constexpr int LeastAmountShown = 2;
    // A single fighter gets no badge; three of them read "x3".
    Amount->GetObject().SetActive(amount >= LeastAmountShown);
    if (amount < LeastAmountShown) {
        return;
    }
    AmountText->SetText("x" + std::to_string(amount));
    if (Combatant) {
        const auto& grounds = GameSettingsHolder::Instance().HeroDefaults.AmountBgAddresses;
        // A rarity missing from the table keeps the badge's present picture.
        if (PictureAddress ground; grounds.TryGetValue(Combatant->GetRarity(), ground)) {
            LoadInto(*Amount, ground);
        }
    }
}

void MissionBriefingCharacterDisplay::ShowCharacterHealthBar()
{
    if (!Combatant) {
        return;
    }
    const auto maximum = static_cast<float>(Combatant->GetMaxHealth());
    HealthBar->SetActive(true);
    // 150 health out of 600 fills a quarter of the bar. A maximum of 0 gives an empty bar instead
    // of a division by zero.
    HealthBarFill->SetFillAmount(maximum > 0 ? Combatant->GetCurrentHealth() / maximum : 0);
}

void MissionBriefingCharacterDisplay::HandleClick()
{
    if (!Combatant) {
        return;
    }
    PopupRoot::Instance().Open<CombatantInfoUI>(
        {[](CombatantInfoUI& info, std::shared_ptr<Combat::ICombatant> character) {
             info.Init(std::move(character), true);
         },
         Combatant});
}

// The briefing

void MissionBriefing::ShowMissionBriefing(PopupInit<MissionBriefing> onPopupOpen)
{
    // A briefing already open is filled anew through the same callback, rather than covered by a
    // second one.
    if (auto* open = PopupRoot::Instance().TryGetActivePopupOfType<MissionBriefing>()) {
        onPopupOpen(*open);
        return;
    }
    PopupRoot::Instance().Open<MissionBriefing>(std::move(onPopupOpen), false);
}

void MissionBriefing::Initialize(std::shared_ptr<Mission> mission, std::shared_ptr<Missions::Chapter> chapter,
                                 std::shared_ptr<Base::ICombatParty> combatParty, Ref<IMissionWidget> missionWidget)
{
    // Has to come before DungeonBuilding is cleared, because the undo asks the old building
    // whether the scaled floor is already being fought.
    UndoRewardScaling();
    DungeonBuilding = nullptr;
    // The dungeon overload hides the stars and the auto-win button on this same popup, so they are
    // switched back on here.
    starWidget->SetActive(true);
    AutoWinButton->SetActive(true);
    ChapterRef = std::move(chapter);
    MissionRef = std::move(mission);
    CombatParty = std::move(combatParty);
    if (CombatParty) {
        TeamPower = Base::PartyPower(*CombatParty);
        activeTeamSize = CombatParty->TeamSize();
    }
    ShowRewards();
    ShowEnemies();
    enemyPowerLabel->SetText(std::to_string(MissionRef->EnemyPower));
    Title->ChangeKey(MissionRef->Data->SharedData->Title);
    winMissionButtonText->SetText(std::to_string(MissionRef->Data->SkipCombatGemsCost));
    Subscribe();
    RefreshState();
    ShowLoseCondition();
    // From now on Show may refresh the state; before this there is no mission to read.
    isInited = true;
    Bus::Publish(Events::ShowMissionInfoUI{});
    SelectWidget(std::move(missionWidget));
}

// The building must not be null, as its chapter and floor are read at once. The order matters: old
// scaling off, new fields set, rewards scaled, the floor's attempt prepared, and only then the
// tiles and foes drawn from that attempt.
void MissionBriefing::Initialize(std::shared_ptr<Mission> mission, std::shared_ptr<Base::ICombatParty> combatParty,
                                 std::shared_ptr<Base::DungeonBuilding> dungeonBuilding, int missionIndex,
                                 Ref<IMissionWidget> missionWidget)
{
    UndoRewardScaling();
    DungeonMissionIndex = missionIndex;
    DungeonBuilding = std::move(dungeonBuilding);
    MissionRef = std::move(mission);
    ChapterRef = DungeonBuilding->GetDungeonChapter();
    CombatParty = std::move(combatParty);
    if (CombatParty) {
        TeamPower = Base::PartyPower(*CombatParty);
        activeTeamSize = CombatParty->TeamSize();
    }
    starWidget->SetActive(false);
    const int floors = Base::DungeonBuilding::GetFloorCount();
    // The floors repeat in laps. With 10 floors, index 23 is lap 2 on floor 3: it takes the same
    // floor seed as index 3, while the lap count raises the foes' levels.
    const int laps = missionIndex / floors;
    MissionRef->Data->ModifyRewards(Base::DungeonBuilding::GetRewardScale(missionIndex));
    // Remembered so that UndoRewardScaling knows whose rewards to set back.
    ScaledMission = MissionRef;
    // ShowDungeonEnemies reads the mission's current attempt without a check, so the attempt has
    // to exist by the time it is called.
    Missions::MissionManager::Instance().PrepareDungeonMission(
        MissionRef->GetId(),
        Base::DungeonBuilding::GetFloorSeed(Base::DungeonBuilding::GetGenerationSeed(), missionIndex % floors));
    ShowDungeonRewards();
    // The saved fight belongs to the current floor alone; another floor shows its foes from the
    // first wave at full health.
    const bool isCurrentFloor = missionIndex == DungeonBuilding->GetMissionIndex();
    ShowDungeonEnemies(laps, isCurrentFloor ? DungeonBuilding->GetLastCombatState() : std::nullopt);
    // The index counts from 0 and the title from 1, so index 0 is shown as 1.
    Title->ChangeKeyAndValues(GameSettingsHolder::Instance().LocalizationKeys.DungeonRunTitleKey, missionIndex + 1);
    Subscribe();
    RefreshState();
    ShowLoseCondition();
    isInited = true;
    AutoWinButton->SetActive(false);
    Bus::Publish(Events::ShowMissionInfoUI{});
    SelectWidget(std::move(missionWidget));
}

void MissionBriefing::SelectWidget(Ref<IMissionWidget> missionWidget)
{
    // The old widget is released before the new one is marked, so passing the same widget again
    // leaves it selected.
    if (selectedMissionWidget) {
        selectedMissionWidget->Deselect();
    }
    selectedMissionWidget = std::move(missionWidget);
    if (selectedMissionWidget) {
        selectedMissionWidget->SetSelected();
    }
}

// Puts the rewards back to a scale of 1 if this popup raised them. The exchange empties
// ScaledMission, so a repeated call does nothing.
void MissionBriefing::UndoRewardScaling()
{
    // Once the floor's fight has begun, the hand-back takes the raise off after the rewards are granted.
    const auto scaled = std::exchange(ScaledMission, nullptr);
    if (scaled && !(DungeonBuilding && DungeonBuilding->GetActiveMission() == scaled)) {
        scaled->Data->ModifyRewards(1.0f);
    }
}

void MissionBriefing::ShowRewards()
{
    // Without aggregated data the list stays empty, and ShowRewardTiles then hides the tiles of
    // the previous mission.
    std::vector<Missions::RewardPtr> lines;
    if (MissionRef->AggregatedRewardData) {
        lines.assign(MissionRef->AggregatedRewardData->Rewards.begin(),
                     MissionRef->AggregatedRewardData->Rewards.end());
    }
    ShowRewardTiles(lines);
}

void MissionBriefing::ShowDungeonRewards()
{
    const auto& attempt = MissionRef->CurrentAttempt;
    // An attempt that is missing or has no reward set also gives an empty list.
    ShowRewardTiles(attempt && attempt->Reward ? attempt->Reward->GetRewards() : std::vector<Missions::RewardPtr>{});
}

// Lays out the rewards from two pools, tiles counted by index and separators by apart. Reused
// objects keep their old place under the root, so each one shown is moved to the end, which makes
// the order on screen follow the loop.
void MissionBriefing::ShowRewardTiles(const std::vector<Missions::RewardPtr>& rewards)
{
    // Cleared first, so the tutorial is not handed the hero tile of an earlier mission.
    HeroReward = {};
    size_t index = 0;
    size_t apart = 0;
    // The lines of each ordinary set stand together, one set after another, with the word between them.
    int lastSet = -1;
    // Sets count from 0, so a number above 0 means that there is more than one. The tile's note
    // needs to know this before the first tile is made.
    const bool severalSets = std::ranges::any_of(rewards, [](const Missions::RewardPtr& reward) {
        const auto* line = dynamic_cast<const Missions::AggregatedMissionRewardData*>(reward.get());
        return reward->IsApplicable() && line && line->OrdinarySet > 0;
    });
    for (const Missions::RewardPtr& reward : Missions::InShownOrder(rewards)) {
        if (!reward->IsApplicable()) {
            continue;
        }
        const auto* line = dynamic_cast<const Missions::AggregatedMissionRewardData*>(reward.get());
        const int set = line ? line->OrdinarySet : -1;
        // A separator stands only where one ordinary set gives way to another: sets 0, 0, 1 get
        // one before the third tile. A reward outside the sets has -1 and draws none.
        if (set >= 0 && lastSet >= 0 && set != lastSet) {
            if (apart == SpawnedSetsApart.size()) {
                SpawnedSetsApart.push_back(OrdinarySetsApart.Instantiate(rewardDisplayRoot.Get()));
            }
            SpawnedSetsApart[apart]->SetActive(true);
            SpawnedSetsApart[apart]->SetAsLastSibling();
            ++apart;
        }
        // A reward outside the sets leaves the last set in place, so 0, -1, 1 still gets its
        // separator before the 1.
        lastSet = set >= 0 ? set : lastSet;
        if (index == SpawnedRewards.size()) {
            SpawnedRewards.push_back(Template<RewardItemUISmall>::Own().Instantiate(rewardDisplayRoot.Get()));
        }
        RewardItemUISmall& tile = *SpawnedRewards[index];
        tile.SetActive(true);
        tile.GetObject().SetAsLastSibling();
        tile.Show(reward, this);
        // Held, it tells when it is paid: the first win, or every win by its stars, one set of several. A floor of the
        // dungeon earns none.
        Missions::RewardNote note = Missions::NoteBeforeTheFight(*reward, /*earnsStars*/ !DungeonBuilding, severalSets);
        tile.SetTooltipNote(std::move(note.Key), std::move(note.Values));
        // Each reward stays in the guide's sight, also beside the one that she lights.
        Kit::SetFeatured(tile.GetObject(), true);
        // An aggregated line answers for itself; other kinds go through the general check. With
        // several hero rewards, the last one shown is kept.
        if (line ? line->IsHeroReward() : Missions::IsHeroReward(*reward)) {
            HeroReward = tile.GetObject();
        }
        ++index;
    }
    // Tiles left from a longer list are hidden and kept for the next mission.
    for (; index < SpawnedRewards.size(); ++index) {
        SpawnedRewards[index]->SetActive(false);
    }
    for (; apart < SpawnedSetsApart.size(); ++apart) {
        SpawnedSetsApart[apart]->SetActive(false);
    }
    // Run after the tiles are placed, so that the markers start from the new content.
    rewardsScrollMarkerController->Initialize();
}

void MissionBriefing::ShowEnemies()
{
    std::vector<std::shared_ptr<Combat::BaseEnemy>> enemies;
    // The map holds one enemy for each distinct entry, and the enemy carries its own count, so the
    // key is not needed here.
    for (const auto& [entry, enemy] : MissionRef->UniqueEnemies) {
        enemies.push_back(enemy);
    }
    ShowEnemyRow(enemies, false);
}

// Gathers the foes still standing on a floor, joins equal entries into one portrait, and works out
// their average power per remaining wave. With a saved fight, the waves before the saved one are
// left out, and the saved wave shows the health that was left.
void MissionBriefing::ShowDungeonEnemies(int laps, const std::optional<Base::DungeonBuilding::SavedCombatState>& state)
{
    // Saturates because laps have no upper limit here: a huge product stops at the largest value
    // instead of wrapping. Lap 2 with an increase of 5 gives 10 extra levels.
    const int levelBonus = SaturatingMultiply(laps, GameData::Configuration().DungeonEnemyLevelIncreasePerWin);
    const auto& waves = MissionRef->CurrentAttempt->WaveSetup;
    const int firstWave = state ? state->WaveCount : 0;
    std::vector<std::pair<Missions::EnemyWaveData, std::shared_ptr<Combat::BaseEnemy>>> unique;
    int totalPower = 0;
    const auto& known = GameData::Tables().EnemyData.Data;
    for (int wave = firstWave; wave < waves.GetCount(); ++wave) {
        const auto& entries = waves.GetWave(wave).GetEnemies();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Missions::EnemyWaveData& entry = entries[i];
            // Skipping an unknown id does not shift i, so the saved health values still match
            // their slots.
            if (!known.Find(entry.Id)) {
                continue;
            }
            // -1 stands for no saved health. In the saved wave a value of 0 or less means that the
            // foe has fallen, and it is skipped.
            float saved = -1;
            if (state && wave == firstWave) {
                // One value for each enemy slot of the lost fight; one beyond them fell with the rest.
                saved = i < state->EnemyHealth.size() ? state->EnemyHealth[i] : 0;
                if (saved <= 0) {
                    continue;
                }
            }
            // Compares with the entry as the wave lists it, before the lap's bonus is added; the
            // bonus is the same for the whole floor.
            const auto found = std::ranges::find_if(unique, [&entry](const auto& pair) { return pair.first == entry; });
            if (found != unique.end()) {
                Combat::BaseEnemy& enemy = *found->second;
                ++enemy.AmountInMission;
                const float current = enemy.GetCurrentHealth();
                const auto maximum = static_cast<float>(enemy.GetMaxHealth());
                // A joined portrait shows health halfway between its present value and the
                // newcomer's. At 400 shown, a newcomer saved at 200 makes it 300; one without
                // saved health and a maximum of 1000 makes it 700. The result never passes the
                // maximum.
                enemy.SetHealth(std::min(saved > 0 ? 0.5f * (saved + current) : 0.5f * (current + maximum), maximum));
                // Foes joined into one portrait still count one by one towards the power.
                totalPower += enemy.GetPower();
                continue;
            }
            auto enemy = std::make_shared<Combat::BaseEnemy>(entry.Id, SaturatingAdd(entry.Level, levelBonus));
            totalPower += enemy->GetPower();
            if (saved > 0) {
                // Capped, so a saved value above this enemy's maximum cannot overfill the bar.
                enemy->SetHealth(std::min(saved, static_cast<float>(enemy->GetMaxHealth())));
            }
            unique.emplace_back(entry, std::move(enemy));
        }
    }
    std::vector<std::shared_ptr<Combat::BaseEnemy>> enemies;
    for (const auto& [entry, enemy] : unique) {
        enemies.push_back(enemy);
    }
    ShowEnemyRow(enemies, true);
    // At least 1, so the division below holds even when no wave is left.
    const int wavesLeft = std::max(1, waves.GetCount() - firstWave);
    // A total power of 900, with 5 waves of which 2 are beaten, gives 900 / 3 = 300. The value is
    // kept because OpenPartyPopup passes it on.
    DungeonEnemyPower = RoundHalfEven(static_cast<float>(totalPower) / static_cast<float>(wavesLeft));
    enemyPowerLabel->SetText(std::to_string(DungeonEnemyPower));
}

void MissionBriefing::ShowEnemyRow(const std::vector<std::shared_ptr<Combat::BaseEnemy>>& enemies, bool withHealthBars)
{
    // Hidden until the loop below meets a boss, so the boss of an earlier mission does not linger.
    BossDisplayParent->SetActive(false);
    // Bosses first, then by how many there are, most first; ties keep their order.
    std::vector<std::shared_ptr<Combat::BaseEnemy>> sorted;
    for (const auto& enemy : enemies) {
        if (enemy->IsBoss()) {
            sorted.insert(sorted.begin(), enemy);
            continue;
        }
        // The strict comparison keeps ties in order: amounts 2, 5, 2 become 5, 2, 2. When nothing
        // smaller is listed, the enemy goes to the end.
        const auto before = std::ranges::find_if(sorted, [&enemy](const auto& listed) {
            return !listed->IsBoss() && listed->AmountInMission < enemy->AmountInMission;
        });
        sorted.insert(before, enemy);
    }
    size_t index = 0;
    for (const auto& enemy : sorted) {
        MissionBriefingCharacterDisplay* portrait = nullptr;
        if (enemy->IsBoss()) {
            // The boss has a fixed portrait outside the pool, so it does not advance index.
            portrait = BossDisplay.Get();
            BossDisplayParent->SetActive(true);
        } else {
            if (index == SpawnedEnemies.size()) {
                SpawnedEnemies.push_back(
                    Resource::Load<MissionBriefingCharacterDisplay>().Instantiate(enemyDisplayRoot.Get()));
            }
            portrait = SpawnedEnemies[index].Get();
            portrait->SetActive(true);
            ++index;
        }
        portrait->Initialize(enemy, enemy->AmountInMission, false);
        // Has to follow Initialize, which hides the bar.
        if (withHealthBars) {
            portrait->ShowCharacterHealthBar();
        }
    }
    for (; index < SpawnedEnemies.size(); ++index) {
        SpawnedEnemies[index]->SetActive(false);
    }
    enemiesScrollMarkerController->Initialize();
}

void MissionBriefing::ShowLoseCondition()
{
    const auto& conditions = MissionRef->Data->MissionEndConditions;
    // Only the first condition of the Lose type is shown; a mission without one hides the whole
    // block.
    const auto lose = std::ranges::find_if(
        conditions, [](const auto& condition) { return condition->Type == GameData::MissionEndConditionTypes::Lose; });
    LoseConditionRoot->SetActive(lose != conditions.end());
    if (lose == conditions.end()) {
        return;
    }
    LoseConditionText->ChangeKey((*lose)->Description);
    // Hidden first, and shown again only for a hero found in the party. Without a party, or with
    // no match, the text stands alone.
    LoseConditionCharacter->SetActive(false);
    for (const auto& component : (*lose)->Components) {
        if (component.TargetHero.empty() || !CombatParty) {
            continue;
        }
        if (auto hero = CombatParty->TryGetHero(component.TargetHero)) {
            LoseConditionCharacter->SetActive(true);
            // An amount of 1 keeps the count badge hidden, and the rank is left out as well.
            LoseConditionCharacter->Initialize(hero, 1, true);
            break;
        }
    }
}

void MissionBriefing::Subscribe()
{
    // The popup can be filled again while open, so the old listeners go first; otherwise one event
    // would refresh it several times.
    FoodUpdateListener.Dispose();
    MissionUpdateListener.Dispose();
    FoodUpdateListener = Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated& update) {
        // Other currencies are ignored, so their updates cost no refresh.
        if (update.Type == Currency::CurrencyType::Food || update.Type == Currency::CurrencyType::Premium) {
            RefreshState();
        }
    });
    MissionUpdateListener =
        Bus::Subscribe<Events::MissionStateUpdated>(*this, [this](const Events::MissionStateUpdated& update) {
            if (update.Mission == MissionRef) {
                RefreshState();
            }
        });
}

bool MissionBriefing::IsStartMissionButtonInteractable() const
{
    if (DungeonBuilding) {
        // Only the floor that the player has reached can start; cleared floors and later ones
        // cannot.
        return DungeonBuilding->GetMissionIndex() == DungeonMissionIndex;
    }
    return ChapterRef && ChapterRef->IsUnlocked() && MissionRef->IsUnlocked();
}

bool MissionBriefing::IsAutoWinButtonInteractableByStarCondition() const
{
    // Without a chapter the answer is no, before the mission is asked.
    return ChapterRef && ChapterRef->IsUnlocked() && MissionRef->IsAutoWinMainConditionMet();
}

void MissionBriefing::RefreshState()
{
    // Events can still arrive while the popup closes, or before it has a mission.
    if (isClosing || !MissionRef) {
        return;
    }
    starWidget->SetStarCount(MissionRef->IsCompleted() ? MissionRef->GetStarCount() : 0);
    // A start that cannot be pressed says why: a floor already cleared, or a mission or floor not reached yet.
    const bool startable = IsStartMissionButtonInteractable();
    startMissionButton->SetInteractable(startable);
    LockedText->SetActive(!startable);
    // With the player at index 4, index 2 counts as cleared and gets the completed text, while
    // index 6 gets the locked one. The text is set even when a startable mission hides it.
    const bool cleared = DungeonBuilding && DungeonMissionIndex < DungeonBuilding->GetMissionIndex();
    const std::string& completedKey = GameSettingsHolder::Instance().LocalizationKeys.DungeonMissionCompletedKey;
    LockedText->ChangeKey(cleared ? completedKey : LockedTextKey);
    const bool byStars = IsAutoWinButtonInteractableByStarCondition();
    // Needs the stars and at least one fighter. A lack of resources does not disable the button,
    // as its click then leads to the offer.
    winMissionButton->SetInteractable(byStars && activeTeamSize > 0);
    if (byStars) {
        // Missing resources only give the button its locked look.
        const bool short_ = !MissionRef->IsAutoWinResourcesConditionMet();
        winMissionButtonColorSwitcher->SetLocked(short_);
        winMissionButtonTextmaterialSwitcher->SetLocked(short_);
    }
}

void MissionBriefing::HandleStartMissionClick()
{
    OpenPartySelection();
}

void MissionBriefing::OpenPartySelection()
{
    // A dungeon that has not been cloned yet goes through the start popup first, whose callback
    // then opens the party selection.
    if (DungeonBuilding && !DungeonBuilding->WasCloned()) {
        PopupRoot::Instance().Open<DungeonStartPopup>(
            {&DungeonStartPopup::Setup, Callback<>(*this, [this] { OpenPartyPopup(); })}, false);
        return;
    }
    OpenPartyPopup();
}

void MissionBriefing::OpenPartyPopup()
{
    PopupRoot::Instance().Open<PartySelectionPopup>(
        {[](PartySelectionPopup& popup, std::shared_ptr<Base::ICombatParty> party, std::shared_ptr<Mission> mission,
            std::shared_ptr<Base::DungeonBuilding> dungeon, Ref<BasePopupUI> briefing, int dungeonEnemyPower) {
             // In the dungeon the building itself serves as the party, in place of CombatParty.
             popup.Setup(dungeon ? dungeon : std::move(party), true);
             // Noted before the pointer is moved away below, as it is needed again for the power.
             const bool inTheDungeon = dungeon != nullptr;
             if (dungeon) {
                 popup.InitializeDungeon(std::move(dungeon));
             }
             // Gives the party popup the briefing to return to when it closes.
             popup.MissionBriefOpenedOnClose = briefing;
             // The foes that the briefing showed, with one power on both screens.
             popup.SetMission(std::move(mission),
                              inTheDungeon ? std::optional(dungeonEnemyPower) : std::optional<int>());
         },
         CombatParty, MissionRef, DungeonBuilding, Ref<BasePopupUI>(*this), DungeonEnemyPower},
        true);
}

void MissionBriefing::SayWhyTheAutoWinIsRefused()
{
    // Speaks only when the main condition is unmet. With that met, a click on the disabled button
    // shows no message.
    if (MissionRef && !MissionRef->IsAutoWinMainConditionMet()) {
        AutoWinRefusal->ShowError(AutoWinNeedsThreeStarsKey, &winMissionButton->GetObject());
    }
}

void MissionBriefing::HandleAutoWinMissionClick()
{
    if (!MissionRef->IsAutoWinResourcesConditionMet()) {
        // Offers the missing premium currency for the skip's price; no auto-win is started.
        ContextualOfferPopup::Create({Currency::CurrencyType::Premium, MissionRef->Data->SkipCombatGemsCost});
        return;
    }
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    // Started before Close, while the briefing's mission and team power are at hand. The result is
    // copied into the callbacks below.
    const auto configuration = missions.StartAutoWinMission(MissionRef->GetId(), TeamPower, MissionRef->EnemyPower);
    Close();
    // The win screen shows the stars and the rewards first; its claim grants them.
    AddressableLoader::GetInstance<WinScreenUI>(
        WinScreenUI::Address, nullptr,
        {AppOwner(), [configuration](Ref<WinScreenUI> screen) {
             screen->GetObject().GetOrAddComponent<Canvas>().SortingOrder = Layer::OverBars;
             const auto& thresholds = GameData::Configuration().AutoWinPowerRatioToStarsThresholds;
             // A ratio that is infinite or not a number, as a division by zero would give, is
             // shown as 1.
             const float ratio = std::isfinite(configuration.PowerRatio) ? configuration.PowerRatio : 1;
             screen->Show(
                 configuration.StarCount,
                 {AppOwner(),
                  [configuration] { Missions::MissionManager::Instance().FinishAutoWinMission(configuration); }},
                 {thresholds.begin(), thresholds.end()}, false, ratio);
         }});
}

void MissionBriefing::Init()
{
    BasePopupUI::Init();
    // A disabled button reports its clicks separately; this turns such a click into the reason for
    // the refusal.
    AutoWinRefusedListener =
        winMissionButton->OnDisabledClick.Subscribe(*this, &MissionBriefing::SayWhyTheAutoWinIsRefused);
}

void MissionBriefing::Show()
{
    BasePopupUI::Show();
    // Before the first Initialize there is nothing to refresh.
    if (isInited) {
        RefreshState();
    }
}

bool MissionBriefing::Hide(bool)
{
    // Comes first, while DungeonBuilding still tells whether the scaled floor is being fought.
    UndoRewardScaling();
    Bus::Publish(Events::HideMissionInfoUI{});
    if (selectedMissionWidget) {
        selectedMissionWidget->Deselect();
        selectedMissionWidget = {};
    }
    // From here on RefreshState returns at once, so late events leave the closing popup alone. The
    // argument is ignored, and the base class gets false.
    isClosing = true;
    return BasePopupUI::Hide(false);
}

SceneObject* MissionBriefing::GetObjectForTutorial(std::string_view stepID, std::string_view)
{
    // Only a start that can be pressed: over the briefing of a mission not reached yet, such as the next one's,
    // tapped as the map opened, she waits for the briefing of one that can start.
    if (stepID == "Core_14" || stepID == "Retry_03" || stepID == "Rescue_05" || stepID == "AddHero_01" ||
        stepID == "Dungeon_04") {
        return IsStartMissionButtonInteractable() ? &startMissionButton->GetObject() : nullptr;
    }
    if (stepID == "Rescue_03") {
        // Null when none of the shown rewards is a hero.
        return HeroReward.Get();
    }
    return nullptr;
}

int MissionBriefing::GetShownRewardCount() const
{
    // The pool keeps hidden tiles, so only active ones count; separators are held elsewhere and
    // are not included.
    return static_cast<int>(std::ranges::count_if(SpawnedRewards, [](const auto& tile) { return tile->IsActive(); }));
}

int MissionBriefing::GetShownEnemyCount() const
{
    // Counts the pooled portraits only: the boss has its own display and is left out, and a group
    // of equal foes counts as one.
    return static_cast<int>(std::ranges::count_if(SpawnedEnemies, [](const auto& p) { return p->IsActive(); }));
}

} // namespace Qel::UI
