// The keys of texts that code chooses between.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/social/friends/friends_errors.h"
#include "game/store/shop_ui_localization_keys.h"
#include "services/backend_types.h"

#include <string>

namespace Qel::Settings {

// Holds localisation keys rather than finished texts: the calling code picks a member by name and
// has its key turned into words elsewhere. Friend errors differ, because two tables lead from an
// error code to a FriendsAPIErrorLocalization, and three more of those stand outside the tables.
// QEL_JSON ties the members to the asset, and GameSettingsHolder hands out a single const
// reference, so every reader sees the same keys and none can change them.
struct LocalizationKeys {
    using CustomFriendErrorLocKeys =
        SerializableDictionary<Social::CustomErrorCodes, Social::FriendsAPIErrorLocalization>;
    using PlayfabFriendErrorLocKeys =
        SerializableDictionary<Services::BackendErrorCode, Social::FriendsAPIErrorLocalization>;

    TextKey DayKey;
    TextKey TutorialFree;
    TextKey DefaultPlayerNameTemplate;

    // The floating combat texts are separate members rather than a table, so a new outcome needs a
    // member, an entry in QEL_JSON and a branch in the code that chooses.
    TextKey BlockedFloatingTextKey;
    TextKey DodgedFloatingTextKey;
    TextKey MissedFloatingTextKey;
    TextKey CriticalHitFloatingTextKey;
    TextKey ResistedFloatingTextKey;
    TextKey ImmuneFloatingTextKey;
    TextKey SelectEnemyKey;
    TextKey SelectHeroKey;
    TextKey TauntIgnoredKey;

    TextKey TrainedKey;
    TextKey ImprovedKey;
    TextKey BuildKey;
    TextKey UpgradeKey;
    TextKey HeroDescKey;
    TextKey HeroUpgradeDescKey;
    TextKey ItemDescKey;
    TextKey ItemUpgradeDescKey;
    TextKey NewBuildingKey;
    TextKey NewUpgradeKey;
    TextKey NewDistrictKey;
    TextKey AnotherBuildingKey;
    TextKey NewAreaKey;
    TextKey TrainingBuildingUpgradeDescription;
    TextKey CraftingBuildingUpgradeDescription;

    TextKey NormalChapterDifficultyKey;
    TextKey HardChapterDifficultyKey;
    TextKey EventHeroLockedErrorKey;

    TextKey DungeonRunTitleKey;
    TextKey DungeonPopupCancelKey;
    TextKey DungeonPopupRestartDescriptionKey;
    TextKey DungeonPopupEndedDescriptionKey;
    TextKey DungeonPopupNextDescriptionKey;
    TextKey DungeonMissionCompletedKey;
    TextKey DungeonInfoTitleKey;
    TextKey DungeonInfoDescriptionKey;

    // Rank titles are members too, while GeneralGameSettings keys PvPRankIcons by an int. Code
    // that goes from a rank number to its title has to do the mapping itself.
    TextKey BronzeRankTitle;
    TextKey SilverRankTitle;
    TextKey GoldRankTitle;
    TextKey PlatinumRankTitle;
    TextKey DianondRankTitle;
    TextKey RunicRankTitle;

    TextKey ClaimTextKey;
    TextKey GoToTextKey;
    // These four form two pairs, one key for each answer to a yes-or-no question, so both keys of
    // a pair need a text.
    TextKey ResetAvailableLocalizationKey;
    TextKey ResetUnavailableLocalizationKey;
    TextKey ReadyToBeClaimedKey;
    TextKey NotReadyToBeClaimedKey;

    TextKey ItemPopupBuyKey;
    TextKey HeroHireKey;
    TextKey BuyHeroesKey;
    TextKey BuildATavernKey;
    TextKey BuyItemsKey;
    TextKey BuildAMarketKey;

    TextKey ScrapProductionNotifKey;
    TextKey FoodProductionNotifKey;

    TextKey FriendsErrorCloseKey;
    TextKey FriendRequestSentLocKey;
    TextKey FriendAddedLocKey;
    TextKey FriendGiftSentLocKey;
    // The two tables stay apart because their codes come from different enums, and the same number
    // may stand for different errors in each.
    CustomFriendErrorLocKeys FriendAPICustomErrorLocKeys;
    PlayfabFriendErrorLocKeys FriendAPIPlayfabErrorLocKeys;
    // One each for sending, accepting and declining a request, with no error code to look up.
    Social::FriendsAPIErrorLocalization SendFriendRequestGenericError;
    Social::FriendsAPIErrorLocalization AcceptFriendRequestGenericError;
    Social::FriendsAPIErrorLocalization DeclineFriendRequestGenericError;

    /// The market and the tavern.
    Shop::ShopUILocalizationKeys ItemsLocalizationKeys;
    // Has the same type as ItemsLocalizationKeys, so code written for one shop's keys can take the
    // other's, and swapping the two by mistake still compiles.
    Shop::ShopUILocalizationKeys HeroesLocalizationKeys;

    // A new key needs its member and an entry here. Without the entry it compiles, but keeps its
    // initial value whatever the asset says.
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
