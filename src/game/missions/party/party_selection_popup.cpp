#include "game/missions/party/party_selection_popup.h"

#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp_player.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/events/economy_events.h"
#include "game/events/mission_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_synergies_popup.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/missions/party/team_slot_ui.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/ads_settings.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"

#include <algorithm>
#include <span>

namespace Qel::UI {
namespace {

/// The steps that light the party's fight.
bool IsAFightStep(std::string_view stepID)
{
    return stepID == "Core_17" || stepID == "Retry_04" || stepID == "Rescue_04";
}

/// Healing or training with time left, which the hero's card counts down: a healed or trained hero waits for the tap
/// on Ready instead, which no time brings.
bool IsStillAway(const std::shared_ptr<Hero::BaseHero>& hero)
{
    if (!hero) {
        return false;
    }
    if (hero->IsInTraining) {
        const auto yard = Base::BuildingManager::GetTrainingBuilding();
        const Base::HeroEntry entry = yard ? yard->GetActionInformation(*hero) : nullptr;
        return entry && !yard->IsUpgradeDone(entry);
    }
    return hero->IsInHospital && hero->IsDamaged();
}

/// The player's heroes take the watchtower's perks whatever party shows them (the watchtower sees to that); a
/// party of copies gives its own to the copies in it.
void ApplyCopiesPerks(const Base::ICombatParty& party)
{
    if (!party.ClonedHeroParty()) {
        return;
    }
    static const std::vector<std::shared_ptr<Hero::BaseHero>> outside;
    for (const auto& [id, hero] : party.GetAllHeroes()) {
        if (hero) {
            hero->InitPerkBonuses(party.Contains(id) ? party.GetParty() : outside);
        }
    }
}

using Row = std::shared_ptr<GameData::BuildingData>;

/// Walks up the watchtower's rows to the first that has `slotCount` places, and closes the slot with its level.
void LockThroughRows(TeamSlotUI& slot, int slotCount, Row& row)
{
    while (row) {
        if (static_cast<float>(slotCount) > row->Value0 && !row->UpgradeId.empty()) {
            row = GameData::Tables().BuildingData.Data.GetOr(row->UpgradeId);
            continue;
        }
        slot.InitSlotLocked(row->Level, row);
        return;
    }
}

Row FirstTeamBuildingRow()
{
    Row found;
    for (const Row& row : GameData::Tables().BuildingData.Data.Values()) {
        if (row->BaseVersion && row->Type == Base::BuildingType::TeamSelection) {
            found = row;
        }
    }
    return found;
}

} // namespace

void CantStartFightError::SetChapterType(GameData::ChapterType type)
{
    const Vec3 position = type == GameData::ChapterType::Dungeon ? DungeonErrorPos
                          : type == GameData::ChapterType::Arena ? PvPErrorPos
                                                                 : MissionErrorPos;
    Root->RequireComponent<RectTransform>().SetAnchoredPosition({position.x, position.y});
}

void CantStartFightError::ShowError(const Base::ICombatParty& combatParty)
{
    using enum Base::PartyAvailabilityState;
    const Base::PartyAvailabilityState state = combatParty.GetPartyAvailability();
    ErrorAnimatedTooltip::ShowError(ErrorTexts.Item(state, ErrorTexts.Item(GenericError, "")));
    for (const Ref<TeamSlotUI>& slot : TeamSlots) {
        const Hero::BaseHero* hero = slot->Hero.get();
        bool atFault = false;
        switch (state) {
        case Training:
            atFault = hero && hero->IsInTraining;
            break;
        case Healing:
            atFault = hero && hero->IsInHospital;
            break;
        case Empty:
            atFault = !slot->IsLocked;
            break;
        default:
            atFault = hero && (hero->IsInHospital || hero->IsInTraining);
            break;
        }
        if (atFault) {
            Tweens::ShakePosition(*slot->ShakeTarget, ShakeDuration, ShakeStrength, ShakeVibrato, ShakeRandomness,
                                  FadeOutShake);
        }
    }
}

void PartySelectionPopup::Init()
{
    BasePopupUI::Init();
    EnemyPowerParent->SetActive(false);
    DevToDevManager::SendCustomEvent("team_opened", {Base::MissionsFinished()});
    PartyChangedListener = Bus::Subscribe<Events::OnHeroPartyEdited>(*this, [this] { OnPartyEdited(); });
    DisabledStartListener =
        StartFightButton->OnDisabledClick.Subscribe(*this, &PartySelectionPopup::OnStartFightDisabledClicked);
    HealLock->SetActive(false);
}

void PartySelectionPopup::Show()
{
    Setup();
    BasePopupUI::Show();
}

void PartySelectionPopup::Setup(std::shared_ptr<Base::ICombatParty> combatParty, bool clearOnClose)
{
    StartError->SetChapterType(GameData::ChapterType::Normal);
    CombatParty = std::move(combatParty);
    ClearOnClose = clearOnClose;
    TabsController->PrepareForPartySelection(0, CombatParty, *this);
    TabsController->Initialize(nullptr);
    TabsController->InitializeContent();
}

void PartySelectionPopup::SetMission(std::shared_ptr<Missions::Mission> mission, std::optional<int> enemyPower)
{
    Mission = std::move(mission);
    EnemyPowerParent->SetActive(Mission != nullptr);
    MissionRoot->SetActive(Mission != nullptr);
    if (Mission) {
        EnemyPower->SetText(std::to_string(enemyPower.value_or(Mission->EnemyPower)));
        MissionCost->SetText(std::to_string(Mission->Data->FoodCost));
    }
    UpdateMissionButtonState();
}

void PartySelectionPopup::InitializeForPvP(std::shared_ptr<PvP::PvPPlayer> player, int opponentPower)
{
    StartError->SetChapterType(GameData::ChapterType::Arena);
    PvPPlayer = std::move(player);
    EnemyPowerParent->SetActive(PvPPlayer != nullptr);
    PvPSetDefense->SetActive(PvPPlayer == nullptr);
    PvPStartFight->GetObject().SetActive(PvPPlayer != nullptr);
    if (PvPPlayer) {
        EnemyPower->SetText(std::to_string(opponentPower));
        UpdateMissionButtonState();
    }
}

void PartySelectionPopup::StartPvPFight()
{
    if (const auto arena = Base::BuildingManager::GetArenaBuilding(); arena && PvPPlayer) {
        arena->StartPvPFight(PvPPlayer);
    }
}

void PartySelectionPopup::Setup()
{
    if (!Mission) {
        MissionRoot->SetActive(false);
    }
    if (Mission || PvPPlayer) {
        UpdateMissionButtonState();
    }
    const bool missionParty = std::dynamic_pointer_cast<Base::TeamSelectionBuilding>(CombatParty) ||
                              std::dynamic_pointer_cast<TimedEvents::TimedEventParty>(CombatParty);
    const bool dungeonParty = std::dynamic_pointer_cast<Base::DungeonBuilding>(CombatParty) != nullptr;
    LoadInto(*Background, missionParty   ? MissionBackgroundAddress
                          : dungeonParty ? DungeonBackgroundAddress
                                         : ArenaBackgroundAddress);

    int power = 0;
    if (CombatParty) {
        ApplyCopiesPerks(*CombatParty);
        const int teamSize = CombatParty->TeamSize();
        Row row = CombatParty->GetData();
        const auto& party = CombatParty->GetParty();
        const std::size_t places =
            std::min({TeamSlots.size(), party.size(), static_cast<std::size_t>(std::max(teamSize, 0))});
        power = Combat::TotalPower(std::span(party).first(places));
        for (int i = 0; i < static_cast<int>(TeamSlots.size()); ++i) {
            if (i < teamSize) {
                TeamSlots[static_cast<std::size_t>(i)]->InitNormal(i, CombatParty);
            } else {
                LockThroughRows(*TeamSlots[static_cast<std::size_t>(i)], i + 1, row);
            }
        }
    } else {
        Row row = FirstTeamBuildingRow();
        for (int i = 0; i < static_cast<int>(TeamSlots.size()); ++i) {
            LockThroughRows(*TeamSlots[static_cast<std::size_t>(i)], i + 1, row);
        }
    }
    TeamPower->SetText(std::to_string(power));
    Bus::Publish(Events::ShowPartySelect{});
}

void PartySelectionPopup::OnPartyEdited()
{
    if (Mission || PvPPlayer) {
        UpdateMissionButtonState();
    }
    if (!CombatParty) {
        return;
    }
    const auto& party = CombatParty->GetParty();
    ApplyCopiesPerks(*CombatParty);
    // Only the first five positions are places of the party.
    const auto places = std::span(party).first(std::min(TeamSlots.size(), party.size()));
    TeamPower->SetText(std::to_string(Combat::TotalPower(places)));
}

void PartySelectionPopup::UpdateMissionButtonState()
{
    if (PvPPlayer && CombatParty) {
        PvPStartFight->SetInteractable(CombatParty->GetPartyAvailability() == PartyAvailabilityState::Available);
    }
    if (!Mission) {
        return;
    }
    const bool canFight =
        DungeonBuilding ? Missions::MissionManager::CanFightInDungeonMission(Mission.get(), CombatParty.get(), false)
                        : Missions::MissionManager::CanFightInMission(Mission.get(), CombatParty.get(), false);
    StartFightButton->SetInteractable(canFight);
    if (canFight) {
        const bool short_ = !Mission->IsStartResourcesConditionMet();
        CurrencyBasedButtonTextColorSwitcher->SetLocked(short_);
        CurrencyBasedButtonTextMaterialSwitcher->SetLocked(short_);
    }
}

void PartySelectionPopup::StartFight()
{
    if (!Mission) {
        return;
    }
    if (Mission->IsStartResourcesConditionMet()) {
        StartMission();
    } else {
        ContextualOfferPopup::Create(
            Currency::CurrencyAmounts{{Currency::CurrencyType::Food, Mission->Data->FoodCost}});
    }
}

void PartySelectionPopup::StartMission()
{
    if (DungeonBuilding) {
        DungeonBuilding->StartMission(Mission->GetId());
        return;
    }
    Missions::MissionManager::Instance().StartMission(Mission->GetId());
}

void PartySelectionPopup::InitializeDungeon(std::shared_ptr<Base::DungeonBuilding> building)
{
    DungeonBuilding = std::move(building);
    StartError->SetChapterType(GameData::ChapterType::Dungeon);
    // Once a run, and only while it would give someone health back: a heal of unhurt copies would take the gems
    // for nothing.
    if (DungeonBuilding->IsHealUsed() || !DungeonBuilding->HasHurtHeroes()) {
        HealLock->SetActive(false);
        return;
    }
    HealLock->SetActive(true);
    const GameData::ConfigurationData& configuration = GameData::Configuration();
    HealAmount->ChangeValues(StringFormat::GetPercentNoSign(configuration.DungeonRunHealAmount));
    HealCost->SetText(std::to_string(configuration.DungeonRunHealCost));
    if (!Ads::FyberManager::IsRewardedAdAvailable()) {
        AdSkipText->ChangeKey(GameSettingsHolder::Instance().AdsSettings.NoAdsAvailableKey);
        AdHealButton->SetInteractable(false);
    }
    UpdateHealButton();
    HealCurrencyListener =
        Bus::Subscribe<Events::CurrencyUpdated>(*this, [this](const Events::CurrencyUpdated&) { UpdateHealButton(); });
}

void PartySelectionPopup::UpdateHealButton()
{
    const bool affordable = CurrencyManager::Instance().CanAfford(Currency::CurrencyType::Premium,
                                                                  GameData::Configuration().DungeonRunHealCost);
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    HardHealButton->UpdateTextColors(settings.ColorSettings.GetCostColors(affordable));
    HardHealButton->UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
}

void PartySelectionPopup::HandleHealClick()
{
    if (!DungeonBuilding) {
        return;
    }
    const int cost = GameData::Configuration().DungeonRunHealCost;
    CurrencyManager& purse = CurrencyManager::Instance();
    if (!ContextualOfferPopup::CanAffordOrOffer(Currency::CurrencyType::Premium, cost)) {
        return;
    }
    DungeonBuilding->HealAllHeroes();
    purse.PayCurrency(Currency::CurrencyType::Premium, cost, Currency::PurchaseType::DungeonHeal, "dungeon_heal", 1,
                      false, true);
    OnHealed();
}

void PartySelectionPopup::HandleAdHeal()
{
    if (!DungeonBuilding || !Ads::FyberManager::IsRewardedAdAvailable()) {
        return;
    }
    Ads::FyberManager::ShowRewardedAd({*this,
                                       [this](bool rewarded) {
                                           if (rewarded && DungeonBuilding) {
                                               DungeonBuilding->HealAllHeroes();
                                               OnHealed();
                                           }
                                       }},
                                      {{"dungeon_heal", "", 0}});
}

void PartySelectionPopup::OnHealed()
{
    HealLock->SetActive(false);
    HealCurrencyListener = {};
    // The cards show the copies' health.
    Setup();
}

void PartySelectionPopup::OnStartFightDisabledClicked()
{
    if (CombatParty) {
        StartError->ShowError(*CombatParty);
    }
}

void PartySelectionPopup::ClearTeam()
{
    if (CombatParty) {
        // Emptying a party announces nothing (the tutorial relies on that), so the cards of the heroes who were in it
        // are told here, or they would keep their check marks and take the next tap as a removal.
        std::vector<std::string> former;
        for (const auto& hero : CombatParty->GetParty()) {
            if (hero) {
                former.push_back(hero->Id);
            }
        }
        CombatParty->ClearParty();
        for (const std::string& heroId : former) {
            Bus::Publish(Events::OnHeroPartyEdited{heroId});
        }
    }
    Setup();
}

void PartySelectionPopup::OpenHeroSynergies()
{
    PopupRoot::Instance().Open<HeroSynergiesPopup>({&HeroSynergiesPopup::Initialize, CombatParty});
}

void PartySelectionPopup::CloseAll()
{
    Bus::Publish(Events::UICloseClicked{GetPopupType()});
    Audio::AudioManager::Instance().StopAmbient();
    if (MissionBriefOpenedOnClose || !ClearOnClose) {
        OpenMissionBrief();
    } else {
        PopupRoot::Instance().GoHome();
    }
}

void PartySelectionPopup::OpenMissionBrief()
{
    if (!TutorialOverlayUI::IsShowingAnyStep()) {
        Close();
    }
}

std::vector<std::shared_ptr<Hero::BaseHero>> PartySelectionPopup::GetDisplayedHeroesInSelection() const
{
    std::vector<std::shared_ptr<Hero::BaseHero>> heroes;
    for (const Ref<HeroGalleryUIItem>& card : TabsController->SortedHeroes()) {
        heroes.push_back(card->Hero);
    }
    return heroes;
}

SceneObject* PartySelectionPopup::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    if (stepID == "Core_16" || stepID == "AddHero_03" || stepID == "Party_09" || stepID == "Item_02") {
        return TabsController->GetObjectForTutorial(stepID, highlightID);
    }
    // Only a fight that can be started. Where a hero of the party is back from the yard or the infirmary and waits
    // only for the tap on Ready on the card, she lights that first: nothing else would bring the hero back. A party
    // emptied before the lesson, or one whose heroes are still away, leaves her waiting for the party screen to open
    // again, and the player free to fill it.
    if (IsAFightStep(stepID)) {
        if (StartFightButton->IsInteractable()) {
            return &StartFightButton->GetObject();
        }
        for (const Ref<TeamSlotUI>& slot : TeamSlots) {
            if (SceneObject* claim = slot ? slot->GetClaim() : nullptr) {
                return claim;
            }
        }
        return nullptr;
    }
    if (TeamSlots.size() > 2 && stepID == "Party_11") {
        return &TeamSlots[2]->GetObject();
    }
    return nullptr;
}

std::function<bool()> PartySelectionPopup::GetTutorialWait(std::string_view stepID)
{
    if (!IsAFightStep(stepID) || !Mission || !Mission->IsUnlocked() || !CombatParty) {
        return {};
    }
    return [party = CombatParty] { return std::ranges::any_of(party->GetParty(), &IsStillAway); };
}

} // namespace Qel::UI
