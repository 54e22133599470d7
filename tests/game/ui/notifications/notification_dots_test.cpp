/*
 * Checks when the notification dots appear and go, against the one UINotificationManager that the
 * tests, the dots and the bus messages share. A kind's state is stored in the manager, and a dot
 * on screen reads it anew when a change of its own kind is announced or when it is given extra
 * data. Initialize must come before a test expects recomputed dots or answers to game messages,
 * and CleanUp ends those answers.
 */
#include "foundation/bus.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using Type = UINotificationType;

class NotificationDots : public Testing::ScreenTest {
protected:
    UINotificationManager& Dots = UINotificationManager::Instance();

    // The row must exist, as at throws for an unknown id.
    std::shared_ptr<Base::BaseBuilding> Building(std::string_view rowId)
    {
        return BuildingManager::CreateNewBuilding(GameData::Tables().BuildingData.Data.at(rowId), true);
    }
};

TEST_F(NotificationDots, AKindIsHiddenUntilSetAndADotFollowsItsOwnKindOnly)
{
    Dots.Initialize();
    EXPECT_FALSE(Dots.ShouldShowNotification(Type::EventsButton)) << "not part of the recomputation";
    EXPECT_FALSE(Dots.ShouldShowNotification(Type::ItemGallery));

    const Node dot = Box().Child(NotificationDot(Type::Mail));
    Show(dot);
    UINotification& mail = dot.Part("Notification").Get<UINotification>();
    EXPECT_FALSE(mail.IsShown());
    Dots.SetShowNotification(Type::Mail, true, false);
    EXPECT_FALSE(mail.IsShown()) << "unannounced";
    // Mail is already set at this point but unannounced, so a dot that looked again at the news of
    // another kind would wrongly show here.
    Dots.SetShowNotification(Type::Social, false, true);
    EXPECT_FALSE(mail.IsShown());
    Dots.SetShowNotification(Type::Mail, true, true);
    EXPECT_TRUE(mail.IsShown());

    // Whatever else it is given, a dot looks at its kind's state again.
    Dots.SetShowNotification(Type::Mail, false, false);
    EXPECT_TRUE(mail.IsShown()) << "unannounced";
    mail.SetExtraData("3");
    EXPECT_FALSE(mail.IsShown());
}

TEST_F(NotificationDots, RefreshWaitsForInitializeAndCleanUpStopsTheMessages)
{
    const auto& announced = Record<Events::UpdateUINotification>();
    Dots.Refresh();
    EXPECT_TRUE(announced.empty()) << "popups close before the tables are there";
    Dots.Initialize();
    EXPECT_TRUE(announced.empty()) << "the first computation is not announced";
    Dots.Refresh();
    // Nothing was announced up to here, so all eleven messages come from this one Refresh.
    EXPECT_EQ(announced.size(), 11u);

    Dots.SetShowNotification(Type::BuildButton, true, false);
    Dots.CleanUp();
    // The same message clears the dot in the next test, so the dot that stays on shows that
    // CleanUp has stopped the manager from listening.
    Bus::Publish(Events::BuildingConstructionStarted{Building("farm_0")});
    EXPECT_TRUE(Dots.ShouldShowNotification(Type::BuildButton));
}

TEST_F(NotificationDots, TheBuildDotHidesWhenTheListOpensOrAConstructionStartsAndTheCouncilLevelIsSaved)
{
    SaveData::Instance().WriteData(UINotificationManager::LastCouncilLevelKey, 3);
    Dots.Initialize();
    EXPECT_EQ(Dots.GetLastCouncilLevel(), 3);
    // The plus turns each lambda into a plain function pointer, which gives both entries the one
    // type that the list needs.
    for (const auto publish : {+[] { Bus::Publish(Events::ShowBuildSelectUI{}); },
                               +[] { Bus::Publish(Events::BuildingConstructionStarted{}); }}) {
        Dots.SetShowNotification(Type::BuildButton, true, false);
        publish();
        EXPECT_FALSE(Dots.ShouldShowNotification(Type::BuildButton));
    }
    // The saved 3 has given way to 0, since this test sets no council building.
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt(UINotificationManager::LastCouncilLevelKey), 0)
        << "the list stores the council level it was opened at";
}

TEST_F(NotificationDots, OnlyAFinishedWorkshopRecomputesTheItemDot)
{
    Dots.Initialize();
    const auto& announced = Record<Events::UpdateUINotification>();
    // Counts afresh at each call, for the record behind the reference grows as messages are
    // published.
    const auto itemDots = [&] {
        return std::ranges::count(announced, Type::ItemButton, &Events::UpdateUINotification::Type);
    };
    Bus::Publish(Events::BuildingContstructionFinished{Building("farm_0")});
    EXPECT_EQ(itemDots(), 0);
    Bus::Publish(Events::BuildingContstructionFinished{Building("workshop_0")});
    EXPECT_EQ(itemDots(), 1);
}

TEST_F(NotificationDots, NoCardIsNewWithoutACouncilOrAtTheLevelLastSeen)
{
    Dots.Initialize();
    const auto& farm = *GameData::Tables().BuildingData.Data.at("farm_0");
    EXPECT_FALSE(Dots.BuildingIsNewForCouncilLevel(farm));
    // The cast is unchecked, so the row must be one that makes a council building.
    BuildingManager::Instance().SetCouncilBuilding(
        std::static_pointer_cast<Base::CouncilBuilding>(Building("council_lvl_2")));
    Dots.SetLastCouncilLevel(BuildingManager::Instance().GetUnlockedCouncilLevel());
    EXPECT_FALSE(Dots.BuildingIsNewForCouncilLevel(farm));
    Dots.SetLastCouncilLevel(0);
    EXPECT_TRUE(Dots.BuildingIsNewForCouncilLevel(farm)) << "the council's second level brings the farm's next one";
}

} // namespace
} // namespace Qel::UI
