// The keys of texts that code chooses between.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/social/friends/friends_errors.h"
#include "game/store/shop_ui_localization_keys.h"
#include "services/backend_types.h"

#include <string>

namespace Qel::Settings {

struct LocalizationKeys {
    using CustomFriendErrorLocKeys =
        SerializableDictionary<Social::CustomErrorCodes, Social::FriendsAPIErrorLocalization>;
    using PlayfabFriendErrorLocKeys =
        SerializableDictionary<Services::BackendErrorCode, Social::FriendsAPIErrorLocalization>;

    std::string DayKey;
    std::string TutorialFree;
    std::string DefaultPlayerNameTemplate;

    std::string BlockedFloatingTextKey;
    std::string DodgedFloatingTextKey;
    std::string MissedFloatingTextKey;
    std::string CriticalHitFloatingTextKey;
    std::string ResistedFloatingTextKey;
    std::string ImmuneFloatingTextKey;
    std::string SelectEnemyKey;
    std::string SelectHeroKey;
    std::string TauntIgnoredKey;

    std::string TrainedKey;
    std::string ImprovedKey;
    std::string BuildKey;
    std::string UpgradeKey;
    std::string HeroDescKey;
    std::string HeroUpgradeDescKey;
    std::string ItemDescKey;
    std::string ItemUpgradeDescKey;
    std::string NewBuildingKey;
    std::string NewUpgradeKey;
    std::string NewDistrictKey;
    std::string AnotherBuildingKey;
    std::string NewAreaKey;
    std::string TrainingBuildingUpgradeDescription;
    std::string CraftingBuildingUpgradeDescription;

    std::string NormalChapterDifficultyKey;
    std::string HardChapterDifficultyKey;
    std::string EventHeroLockedErrorKey;

    std::string DungeonRunTitleKey;
    std::string DungeonPopupCancelKey;
    std::string DungeonPopupRestartDescriptionKey;
    std::string DungeonPopupEndedDescriptionKey;
    std::string DungeonPopupNextDescriptionKey;
    std::string DungeonMissionCompletedKey;
    std::string DungeonInfoTitleKey;
    std::string DungeonInfoDescriptionKey;

    std::string BronzeRankTitle;
    std::string SilverRankTitle;
    std::string GoldRankTitle;
    std::string PlatinumRankTitle;
    std::string DianondRankTitle;
    std::string RunicRankTitle;

    std::string ClaimTextKey;
    std::string GoToTextKey;
    std::string ResetAvailableLocalizationKey;
    std::string ResetUnavailableLocalizationKey;
    std::string ReadyToBeClaimedKey;
    std::string NotReadyToBeClaimedKey;

    std::string ItemPopupBuyKey;
    std::string HeroHireKey;
    std::string BuyHeroesKey;
    std::string BuildATavernKey;
    std::string BuyItemsKey;
    std::string BuildAMarketKey;

    std::string ScrapProductionNotifKey;
    std::string FoodProductionNotifKey;

    std::string FriendsErrorCloseKey;
    std::string FriendRequestSentLocKey;
    std::string FriendAddedLocKey;
    std::string FriendGiftSentLocKey;
    CustomFriendErrorLocKeys FriendAPICustomErrorLocKeys;
    PlayfabFriendErrorLocKeys FriendAPIPlayfabErrorLocKeys;
    Social::FriendsAPIErrorLocalization SendFriendRequestGenericError;
    Social::FriendsAPIErrorLocalization AcceptFriendRequestGenericError;
    Social::FriendsAPIErrorLocalization DeclineFriendRequestGenericError;

    /// The market and the tavern.
    Shop::ShopUILocalizationKeys ItemsLocalizationKeys;
    Shop::ShopUILocalizationKeys HeroesLocalizationKeys;

    QEL_JSON(DayKey, TutorialFree, DefaultPlayerNameTemplate, BlockedFloatingTextKey, DodgedFloatingTextKey,
             MissedFloatingTextKey, CriticalHitFloatingTextKey, ResistedFloatingTextKey, ImmuneFloatingTextKey,
             SelectEnemyKey, SelectHeroKey, TauntIgnoredKey, TrainedKey, ImprovedKey, BuildKey, UpgradeKey, HeroDescKey,
             HeroUpgradeDescKey, ItemDescKey, ItemUpgradeDescKey, NewBuildingKey, NewUpgradeKey, NewDistrictKey,
             AnotherBuildingKey, NewAreaKey, TrainingBuildingUpgradeDescription, CraftingBuildingUpgradeDescription,
             NormalChapterDifficultyKey, HardChapterDifficultyKey, EventHeroLockedErrorKey, DungeonRunTitleKey,
             DungeonPopupCancelKey, DungeonPopupRestartDescriptionKey, DungeonPopupEndedDescriptionKey,
             DungeonPopupNextDescriptionKey, DungeonMissionCompletedKey, DungeonInfoTitleKey, DungeonInfoDescriptionKey,
             BronzeRankTitle, SilverRankTitle, GoldRankTitle, PlatinumRankTitle, DianondRankTitle, RunicRankTitle,
             ClaimTextKey, GoToTextKey, ResetAvailableLocalizationKey, ResetUnavailableLocalizationKey,
             ReadyToBeClaimedKey, NotReadyToBeClaimedKey, ItemPopupBuyKey, HeroHireKey, BuyHeroesKey, BuildATavernKey,
             BuyItemsKey, BuildAMarketKey, ScrapProductionNotifKey, FoodProductionNotifKey, FriendsErrorCloseKey,
             FriendRequestSentLocKey, FriendAddedLocKey, FriendGiftSentLocKey, FriendAPICustomErrorLocKeys,
             FriendAPIPlayfabErrorLocKeys, SendFriendRequestGenericError, AcceptFriendRequestGenericError,
             DeclineFriendRequestGenericError, ItemsLocalizationKeys, HeroesLocalizationKeys)
};

} // namespace Qel::Settings
