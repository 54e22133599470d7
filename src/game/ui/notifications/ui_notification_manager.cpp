/*
 * Keeps a flag for each kind of notification, worked out from the state of the game's managers.
 * Initialize subscribes to the bus, reads the last seen council level from the save and works out
 * flags without announcing them. After that, messages run the rules they bear on; a rule stores
 * its flag through SetShowNotification, which publishes the kind, and a dot answers by asking
 * ShouldShowNotification. The council level serves a separate question, which buildings are new
 * since the build list was last opened.
 */
#include "game/ui/notifications/ui_notification_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency_type.h"
#include "game/events/arena_events.h"
#include "game/events/base_events.h"
#include "game/events/core_events.h"
#include "game/events/economy_events.h"
#include "game/events/hero_events.h"
#include "game/events/liveops_events.h"
#include "game/events/mission_events.h"
#include "game/events/social_events.h"
#include "game/events/store_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/mail/mail_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/tutorial/tutorial_manager.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Type = UINotificationType;

// The shop button shows no dot until this tutorial chapter is completed.
constexpr std::string_view ShopUnlockChapter = "WatchtowerManageParty";

// Both the mission and the events rule ask this, so neither button gets a dot while missions are
// locked.
bool MissionsUnlocked()
{
    return FeatureLockManager::Instance().IsFeatureUnlocked(UserData::LockedFeature::Missions);
}

} // namespace

UINotificationManager& UINotificationManager::Instance()
{
    return Singleton<UINotificationManager>();
}

void UINotificationManager::Initialize()
{
    // Initialize may run again: without dropping the earlier subscriptions first, each message
    // would be handled twice.
    CleanUp();
    Subscribe();
    // A save without a stored level reads as 0.
    LastCouncilLevel = SaveData::Instance().ReadDataAsInt(LastCouncilLevelKey, 0);
    IsInitialized = true;
    // The flags are set without an update message for each; a dot that starts later reads its flag
    // by itself.
    UpdateValues(false);
}

void UINotificationManager::CleanUp()
{
    // The exchange empties the member before the loop starts, so a second CleanUp finds nothing
    // left to dispose of.
    for (Subscription& subscription : std::exchange(Disposables, {})) {
        subscription.Dispose();
    }
    // From here until the next Initialize, Refresh does nothing.
    IsInitialized = false;
}

void UINotificationManager::Refresh()
{
    if (IsInitialized) {
        UpdateValues(true);
    }
}

void UINotificationManager::Subscribe()
{
    // Each call names its message type outright, because a handler that takes no parameter could
    // not tell it. The subscriptions are kept so that CleanUp can end them.
    const auto on = [this]<class Message>(auto handler) {
        Disposables.push_back(Bus::Subscribe<Message>(*this, std::move(handler)));
    };
    on.template operator()<Events::HeroAcquired>([this] { UpdateHeroButtonNotification(true); });
    on.template operator()<Events::ItemAcquired>([this] {
        UpdateItemButtonNotification(true);
        UpdateHeroButtonNotification(true);
    });
    on.template operator()<Events::BuildingContstructionFinished>(
        [this](const Events::BuildingContstructionFinished& message) {
            UpdateBuildButtonNotification(true);
            // The message may come without a building, so that is checked before its type is read.
            // The item rule runs again only for a finished crafting building.
            if (message.Building && message.Building->GetBuildingType() == Base::BuildingType::ItemCrafting) {
                UpdateItemButtonNotification(true);
            }
        });
    on.template operator()<Events::BuildingConstructionStarted>(
        [this] { SetShowNotification(Type::BuildButton, false, true); });
    // Opening the build list counts as seeing it: the current council level becomes the last seen
    // one, and the dot goes out whether or not something can still be built. It can come back when
    // the build rule next runs, such as on a change of materials.
    on.template operator()<Events::ShowBuildSelectUI>([this] {
        SetLastCouncilLevel(BuildingManager::Instance().GetUnlockedCouncilLevel());
        SetShowNotification(Type::BuildButton, false, true);
    });
    on.template operator()<Events::TimedOfferUpdated>([this] {
        UpdateShopButtonNotification(true);
        UpdateTimedOfferNotification(true);
    });
    // The shop rule also asks about the ad lootbox, so both flags are worked out again.
    on.template operator()<Events::TimedIAPUpdated>([this] {
        UpdateShopButtonNotification(true);
        UpdateAdLootboxNotification(true);
    });
    on.template operator()<Events::FeatureUnlocked>([this] { UpdateMissionButtonNotification(true); });
    on.template operator()<Events::ShowMissionSelectUI>([this] { UpdateMissionButtonNotification(true); });
    on.template operator()<Events::TutorialInitialized>([this] { UpdateValues(true); });
    on.template operator()<Events::ReturnedToBase>([this] { UpdateValues(true); });
    on.template operator()<Events::HeroLeveledUp>([this] { UpdateItemButtonNotification(true); });
    on.template operator()<Events::ItemEquipStatusChanged>([this] { UpdateItemButtonNotification(true); });
    on.template operator()<Events::ItemLeveledUp>([this] { UpdateItemButtonNotification(true); });
    on.template operator()<Events::CurrencyUpdated>([this](const Events::CurrencyUpdated& message) {
        // Other currencies do not run the build rule.
        if (message.Type == Currency::CurrencyType::Materials) {
            UpdateBuildButtonNotification(true);
        }
    });
    on.template operator()<Events::PvPRestarted>([this] { UpdateEventsButtonNotification(true); });
    on.template operator()<Events::DungeonRestarted>([this] { UpdateEventsButtonNotification(true); });
    on.template operator()<Events::OnEventChanged>([this] { UpdateEventsButtonNotification(true); });
    on.template operator()<Events::UpdatePlayerProfileNotification>([this] { UpdatePlayerProfileNotification(true); });
    on.template operator()<Events::OnMailReceived>([this] { UpdateMailNotification(true); });
    on.template operator()<Events::OnMailRead>([this] { UpdateMailNotification(true); });
    on.template operator()<Events::OnFriendRequestsChanged>([this] { UpdateSocialNotification(true); });
}

void UINotificationManager::UpdateValues(bool sendEvent)
{
    UpdateShopButtonNotification(sendEvent);
    UpdateItemButtonNotification(sendEvent);
    UpdateHeroButtonNotification(sendEvent);
    UpdateBuildButtonNotification(sendEvent);
    UpdateTimedOfferNotification(sendEvent);
    UpdateAdLootboxNotification(sendEvent);
    UpdateMissionButtonNotification(sendEvent);
    UpdateDailyLootboxNotification(sendEvent);
    UpdatePlayerProfileNotification(sendEvent);
    UpdateMailNotification(sendEvent);
    UpdateSocialNotification(sendEvent);
}

// A kind whose flag has never been set counts as not shown.
bool UINotificationManager::ShouldShowNotification(UINotificationType type) const
{
    return NotificationDictionary.GetOr(type, false);
}

void UINotificationManager::SetShowNotification(UINotificationType type, bool show, bool sendEvent)
{
    // The flag must be stored before the message goes out, since a dot that hears it reads the
    // flag back. The message goes out even if the flag keeps its value.
    NotificationDictionary[type] = show;
    if (sendEvent) {
        Bus::Publish(Events::UpdateUINotification{type});
    }
}

// The level is kept twice: in memory for GetNewBuildings, and in the save for the next Initialize.
void UINotificationManager::SetLastCouncilLevel(int level)
{
    LastCouncilLevel = level;
    SaveData::Instance().WriteData(LastCouncilLevelKey, level);
}

// The rules

void UINotificationManager::UpdateShopButtonNotification(bool sendEvent)
{
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    // The daily and ad lootbox flags ask the same store questions without the chapter, so they can
    // be on while this one is off.
    const bool show = Onboarding::TutorialManager::Instance().IsChapterCompleted(ShopUnlockChapter) &&
                      (store.IsDailyFreeAvailable() || store.CanAdLootboxBePurchased());
    SetShowNotification(Type::ShopButton, show, sendEvent);
}

void UINotificationManager::UpdateItemButtonNotification(bool sendEvent)
{
    Item::ItemManager& items = Item::ItemManager::Instance();
    const bool show = items.InventoryContainsNewItems() || items.InventoryContainsNewUpgradableItems();
    SetShowNotification(Type::ItemButton, show, sendEvent);
    // This goes out even when `sendEvent` is false, and carries its answer with it, as no flag is
    // kept for it.
    Bus::Publish(Events::HasUnequippedItems{items.HasAnyFreeItems()});
}

void UINotificationManager::UpdateHeroButtonNotification(bool sendEvent)
{
    const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    SetShowNotification(Type::HeroButton, heroes.InventoryContainsNewHeroes() || heroes.AreUpgradesAvailable(),
                        sendEvent);
}

// Tells whether something can be built now, not whether it is new; GetNewBuildings answers that
// from the council levels.
void UINotificationManager::UpdateBuildButtonNotification(bool sendEvent)
{
    SetShowNotification(Type::BuildButton, BuildingManager::Instance().CanBuildAnyBuilding(), sendEvent);
}

void UINotificationManager::UpdateTimedOfferNotification(bool sendEvent)
{
    SetShowNotification(Type::TimedOffer, IAP::IAPManager::Instance().TimedOfferAvailable(), sendEvent);
}

void UINotificationManager::UpdateAdLootboxNotification(bool sendEvent)
{
    SetShowNotification(Type::AdLootbox, IAP::IAPManager::Instance().CanAdLootboxBePurchased(), sendEvent);
}

void UINotificationManager::UpdateMissionButtonNotification(bool sendEvent)
{
    const bool show = Missions::MissionManager::Instance().HasNewNormalChapters() && MissionsUnlocked();
    SetShowNotification(Type::MissionButton, show, sendEvent);
}

void UINotificationManager::UpdateDailyLootboxNotification(bool sendEvent)
{
    SetShowNotification(Type::DailyLootbox, IAP::IAPManager::Instance().IsDailyFreeAvailable(), sendEvent);
}

void UINotificationManager::UpdateEventsButtonNotification(bool sendEvent)
{
    const bool show = Missions::MissionManager::Instance().HasNewEventChapters() && MissionsUnlocked();
    SetShowNotification(Type::EventsButton, show, sendEvent);
}

void UINotificationManager::UpdatePlayerProfileNotification(bool sendEvent)
{
    SetShowNotification(Type::PlayerProfile, Goals::GoalsManager::Instance().HasNewProfileUnlockables(), sendEvent);
}

void UINotificationManager::UpdateMailNotification(bool sendEvent)
{
    SetShowNotification(Type::Mail, MailSystem::MailManager::Instance().HasUnreadMail(), sendEvent);
}

void UINotificationManager::UpdateSocialNotification(bool sendEvent)
{
    SetShowNotification(Type::Social, Social::FriendsManager::Instance().HasReceivedRequests(), sendEvent);
}

// The items and the build list

void UINotificationManager::ClearNewUpgradableItemsFlag()
{
    Item::ItemManager& items = Item::ItemManager::Instance();
    items.WriteCurrentUpgradableItemsToSaveData();
    // The dot stands for new items as well as for new upgrades, so it stays on while new items
    // remain, even though the upgrades have just been recorded.
    if (!items.InventoryContainsNewItems()) {
        SetShowNotification(Type::ItemButton, false, true);
    }
}

std::vector<std::shared_ptr<GameData::BuildingData>> UINotificationManager::GetNewBuildings() const
{
    const auto council = BuildingManager::Instance().GetCouncilBuilding();
    // Without a council building there is no level to compare, and nothing counts as new.
    if (!council) {
        return {};
    }
    auto unlocked = BuildingManager::GetUniqueBuildingsForRequiredCouncilLevel(council->GetUnlockedLevel());
    const auto seen = BuildingManager::GetUniqueBuildingsForRequiredCouncilLevel(LastCouncilLevel);
    // If the council's level lists A, B and C and the last seen level lists A and B, only C stays.
    // Rows are shared pointers and compare by address, so both lists must hold the same row
    // objects; equal copies would all count as new.
    std::erase_if(unlocked, [&seen](const auto& row) { return std::ranges::find(seen, row) != seen.end(); });
    return unlocked;
}

bool UINotificationManager::BuildingIsNewForCouncilLevel(const GameData::BuildingData& data) const
{
    // Compares types rather than rows, so another row of the same type counts as new too. The list
    // is worked out afresh on each call; a caller with many buildings to check can take
    // GetNewBuildings once.
    return std::ranges::any_of(GetNewBuildings(), [&data](const auto& row) { return row->Type == data.Type; });
}

} // namespace Qel::UI
