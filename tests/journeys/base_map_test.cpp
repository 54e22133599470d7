#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/ground_camera.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/clock.h"
#include "game/base/building_type.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/production_building.h"
#include "game/base/map/building_particles.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/ui/kit/theme.h"
#include "game/ui/widgets/generic_button.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

namespace Qel {
namespace {

using Currency::CurrencyType;

class BaseMapJourney : public Journey {
protected:
    static int Held(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    static std::shared_ptr<Base::BaseBuilding> At(std::string_view slot)
    {
        return SaveData::Instance().ReadDataBuilding(slot);
    }
    /// The construction effects that are out of their pools.
    static int RentedConstructionEffects()
    {
        int rented = 0;
        for (const auto& effect : Base::BuildingParticles::Find()->GetObject().GetChildren()) {
            rented += effect->IsActive() && effect->GetComponent<Base::BuildingConstructionParticle>() ? 1 : 0;
        }
        return rented;
    }
    void UntilMap()
    {
        Until("BuildButton");
        // The flight in.
        Wait(2);
        // An estate's experience for what stands in it is granted at its first start.
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }
};

TEST_F(BaseMapJourney, DraggingPansTheMapAndTheWheelZoomsIt)
{
    StartFrom("established");
    UntilMap();
    const Base::CameraControl& camera = *Base::CameraControl::Find();
    const Vec3 start = camera.GetTargetPosition();
    const float zoom = camera.GetTargetZoom();
    Drag("Council", {300, 0});
    EXPECT_LT(camera.GetTargetPosition().x, start.x) << "the ground follows the finger";
    // Up the screen, and so towards the near edge of the map.
    Drag("Council", {0, 200});
    EXPECT_LT(camera.GetTargetPosition().z, start.z);
    Wheel("Council", 2);
    EXPECT_GT(camera.GetTargetZoom(), zoom);
    Wait(1);
    Shot("base_map_panned");
}

TEST_F(BaseMapJourney, ZoomedFullyOutInEachCornerTheScreenShowsOnlyThePainting)
{
    AtEveryScreenShape("established", [this] {
        UntilMap();
        const Base::CameraControl& camera = *Base::CameraControl::Find();
        const Vec2 screen = Launch.Size;
        const Vec2 middle = screen / 2.0f;
        const auto expectOnlyPainting = [&] { ExpectTheBaseShowsOnlyItsPainting(); };
        const auto zoom = [&camera] { return camera.MainCamera->GetObject().GetLocalPosition().z; };
        // From the middle, as far out as the screen's shape lets the painting fill it.
        WheelAt(middle, -30);
        Wait(3);
        EXPECT_NEAR(zoom(), camera.GetFarthestZoom(), 0.05f) << "fully out";
        expectOnlyPainting();
        Shot(fmt::format("base_zoomed_out_middle_{}x{}", screen.x, screen.y));
        for (const auto& [name, way] : {std::pair{"far_left", Vec2(1, -1)},
                                        {"far_right", Vec2(-1, -1)},
                                        {"near_left", Vec2(1, 1)},
                                        {"near_right", Vec2(-1, 1)}}) {
            SCOPED_TRACE(name);
            // Near, where the view can reach the corner; dragging the ground the other way brings that corner in.
            WheelAt(middle, 30);
            for (int drag = 0; drag < 6; ++drag) {
                DragFrom(middle - way * screen * 0.3f, way * screen * 0.6f);
            }
            expectOnlyPainting();
            // By the edges, the volumes there hold the zoom at the default.
            WheelAt(middle, -30);
            Wait(3);
            EXPECT_NEAR(zoom(), camera.DefaultZoom, 0.05f);
            expectOnlyPainting();
            Shot(fmt::format("base_zoomed_out_{}_{}x{}", name, screen.x, screen.y));
        }
    });
}

TEST_F(BaseMapJourney, ABuildingsButtonsStandClearOfTheBarsWhereverAHeldCameraLeavesIt)
{
    StartFrom("established");
    UntilMap();
    // The camera held, as a guided step holds it, with the council high on the screen.
    Base::CameraControl& camera = *Base::CameraControl::Find();
    camera.SetCameraLock(true);
    camera.InstantFocusOnPos(Find("Council").GetPosition() - Vec3(0, 0, 6));
    Wait(1);
    Tap("Council");
    Until("BuildingSelectedFloatingUI/UpgradeButton");
    Wait(1);
    Shot("base_map_held_high");
    EXPECT_FALSE(ScreenRectOf("BuildingSelectedFloatingUI/UpgradeButton").Overlaps(ScreenRectOf("ResourceBar")))
        << "the upgrade button lies under the balances";
    Tap("BuildingSelectedFloatingUI/UpgradeButton");
    Until("SelectedBuildingUI");
}

TEST_F(BaseMapJourney, TheUpgradeButtonWearsALockWhileNoUpgradeCanStart)
{
    StartFrom("established");
    UntilMap();
    const auto council = Base::BuildingManager::GetFirstBuildingOfType(Base::BuildingType::Council);
    ASSERT_TRUE(council);
    for (const bool canUpgrade : {true, false}) {
        council->CanUpgrade.Set(canUpgrade);
        Tap("Council");
        Until("BuildingSelectedFloatingUI/UpgradeButton");
        EXPECT_EQ(IsShown("BuildingSelectedFloatingUI/UpgradeButton/Lock"), !canUpgrade)
            << "can upgrade: " << canUpgrade;
        Drag("Council", {40, 0});
        Wait(0.5);
    }
}

/// The map at a size of screen, in a language.
class BaseMapOnScreenJourney : public BaseMapJourney,
                               public testing::WithParamInterface<std::tuple<Vec2, const char*>> {
protected:
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }
};

/// A building's controls at each kind of screen, seen from near, as a tap brings the camera, and from far.
class BuildingsButtonsJourney : public BaseMapOnScreenJourney {
protected:
    /// The rectangles of the object and of all that shows below it, its name and its price, in screen pixels.
    static void AddParts(const SceneObject& object, std::vector<Rect>& parts)
    {
        parts.push_back(RectTransform::Of(object)->GetScreenRect());
        for (const auto& child : object.GetChildren()) {
            if (child->IsActive() && RectTransform::Of(*child)) {
                AddParts(*child, parts);
            }
        }
    }
    /// Whether the rectangle reaches over the block that the building fills: a corner of either lies in the other.
    static bool Over(const Rect& rect, const HitArea& area)
    {
        const WorldView view = Camera::Main()->GetView();
        for (const Vec2 corner : {rect.Min(), Vec2{rect.Max().x, rect.Y}, rect.Max(), Vec2{rect.X, rect.Max().y}}) {
            if (area.Contains(view, corner)) {
                return true;
            }
        }
        return std::ranges::any_of(area.GetScreenOutline(view), [&](Vec2 point) { return rect.Contains(point); });
    }
    /// The camera held over the slot at that zoom, as a guided step holds it, which a tap then leaves where it is.
    void HoldTheCameraOver(std::string_view slot, float zoom)
    {
        Base::CameraControl& camera = *Base::CameraControl::Find();
        camera.SetCameraLock(true);
        camera.TutorialSetCameraPosition(camera.GetTargetPosition(), zoom);
        camera.InstantFocusOnPos(Find(Format("Districts/{0}", slot)).GetPosition());
        Wait(1);
    }
    /// The controls of what stands on the slot, their names and prices included, stand clear of it and of each other,
    /// and close round it. Where the bars cover a building high on the screen, the panel comes down with all its
    /// buttons, over the building if need be: they are judged from where they stand round the panel.
    void ExpectTheButtonsCloseRound(std::string_view slot)
    {
        const SceneObject& plot = Find(Format("Districts/{0}", slot));
        const Vec2 movedIn = ScreenRectOf("BuildingSelectedFloatingUI").Center() -
                             Camera::Main()->WorldToScreenPoint(plot.GetPosition());
        const HitArea* area = nullptr;
        for (const auto& child : plot.GetChildren()) {
            if (const auto* each = child->GetComponent<HitArea>(); each && each->IsEnabled()) {
                area = each;
            }
        }
        ASSERT_TRUE(area);
        std::vector<std::vector<Rect>> buttons;
        std::vector<std::string> names;
        // A medallion is 120 canvas units across.
        float unit = 0;
        for (const auto& button : Find("BuildingSelectedFloatingUI/Buttons").GetChildren()) {
            if (button->IsActive()) {
                AddParts(*button, buttons.emplace_back());
                for (Rect& part : buttons.back()) {
                    part = part.Moved(-movedIn);
                }
                names.push_back(button->GetName());
                unit = RectTransform::Of(*button)->GetScreenRect().Width / 120;
            }
        }
        ASSERT_FALSE(buttons.empty());
        const auto any = [](const std::vector<Rect>& parts, auto&& test) { return std::ranges::any_of(parts, test); };
        bool anyClose = false;
        for (std::size_t one = 0; one < buttons.size(); ++one) {
            EXPECT_FALSE(any(buttons[one], [&](const Rect& part) { return Over(part, *area); }))
                << names[one] << " over the building";
            EXPECT_TRUE(any(buttons[one], [&](const Rect& part) { return Over(part.Expanded(240 * unit), *area); }))
                << names[one] << " far from the building";
            anyClose =
                anyClose || any(buttons[one], [&](const Rect& part) { return Over(part.Expanded(48 * unit), *area); });
            for (std::size_t other = one + 1; other < buttons.size(); ++other) {
                EXPECT_FALSE(any(buttons[one],
                                 [&](const Rect& part) {
                                     return any(buttons[other],
                                                [&](const Rect& otherPart) { return part.Overlaps(otherPart); });
                                 }))
                    << names[one] << " runs into " << names[other];
            }
        }
        EXPECT_TRUE(anyClose) << "the buttons stand off the building";
    }
};

TEST_P(BuildingsButtonsJourney, StandCloseRoundTheirBuildingAndClearOfEachOtherNearAndFar)
{
    StartFrom("established");
    UntilMap();
    Base::CameraControl& camera = *Base::CameraControl::Find();
    // The council, the arena, the watchtower, the training yard and the infirmary: tall, wide and low, narrow, and two
    // with two buttons, one of them on a small plot.
    const std::vector<std::string> slots{"meadow_0", "quarry_0", "meadow_1_0", "meadow_3", "meadow_2_1"};
    for (const std::string& slot : slots) {
        SCOPED_TRACE(slot + " near");
        Tap(Format("Districts/{0}/", slot) + EnumName(At(slot)->GetBuildingType()));
        Until("BuildingSelectedFloatingUI/Buttons");
        Wait(1);
        ExpectTheButtonsCloseRound(slot);
    }
    // Held as a guided step holds it, farther off than a tap brings it.
    for (const std::string& slot : slots) {
        SCOPED_TRACE(slot + " far");
        HoldTheCameraOver(slot, camera.DefaultZoom);
        Tap(Format("Districts/{0}/", slot) + EnumName(At(slot)->GetBuildingType()));
        Until("BuildingSelectedFloatingUI/Buttons");
        Wait(1);
        ExpectTheButtonsCloseRound(slot);
    }
}

TEST_P(BuildingsButtonsJourney, OfANewSiteStandClearOfEachOther)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    Tap("BuildButton");
    Tap("BuildingCard#1/Build");
    Tap("meadow_1_3");
    Until("BuildingSelectedFloatingUI/CancelButton");
    Wait(1);
    Shot(Format("base_map_site_buttons_{0}", std::get<1>(GetParam())));
    ExpectTheButtonsCloseRound("meadow_1_3");
    // From as far off as the map lets the camera go, where the site shows smallest.
    HoldTheCameraOver("meadow_1_3", Base::CameraControl::Find()->MinZoom);
    ASSERT_TRUE(IsShown("BuildingSelectedFloatingUI/CancelButton"));
    Shot(Format("base_map_site_buttons_far_{0}", std::get<1>(GetParam())));
    ExpectTheButtonsCloseRound("meadow_1_3");
    // With no advert to be had, the button that says so stands in the advert's place, and clear of the others too.
    Services::LocalServices::Instance().Adverts.Settings.Available = false;
    Until("BuildingSelectedFloatingUI/AdUnavailableButton");
    Wait(0.5f);
    Shot(Format("base_map_site_buttons_no_advert_{0}", std::get<1>(GetParam())));
    ExpectTheButtonsCloseRound("meadow_1_3");
}

TEST_P(BuildingsButtonsJourney, LeaveTheNameAndTimeJustUnderTheirBuildingNearAndFar)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    Tap("BuildButton");
    Tap("BuildingCard#1/Build");
    Tap("meadow_1_3");
    Until("BuildingSelectedFloatingUI/Time");
    Base::CameraControl& camera = *Base::CameraControl::Find();
    const HitArea* area = nullptr;
    for (const auto& child : Find("Districts/meadow_1_3").GetChildren()) {
        if (const auto* each = child->GetComponent<HitArea>(); each && each->IsEnabled()) {
            area = each;
        }
    }
    ASSERT_TRUE(area);
    // The site as a tap brings it, and from as far off as the map lets the camera go.
    for (const float zoom : {camera.GetTargetZoom(), camera.MinZoom}) {
        SCOPED_TRACE(zoom);
        camera.ForceZoomLevel(zoom);
        Wait(2);
        const std::vector<Vec2> block = area->GetScreenOutline(Camera::Main()->GetView());
        const float foot = std::ranges::min(block, {}, &Vec2::y).y;
        const Rect name = ScreenRectOf("BuildingSelectedFloatingUI/Footing");
        // The time's bar is 300 canvas units long.
        const float unit = ScreenRectOf("BuildingSelectedFloatingUI/Time").Width / 300;
        EXPECT_LE(name.Max().y, foot + unit) << "the name lies over the site";
        EXPECT_GT(name.Max().y, foot - Kit::Space::Section * unit) << "the name hangs far below the site";
    }
}

TEST_P(BuildingsButtonsJourney, OfASiteHaveTheBubblesBesideItSlideOutFromUnderThemAndBackWhenTheyClose)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    // The lumber yard's and the farm's bubbles; the lumber yard stands on the plot beside the site.
    Skip(2h);
    Until("ClaimBubble");
    Wait(1);
    const auto bubbles = [&] {
        std::vector<Rect> all;
        for (int index = 1; IsShown(Format("ClaimBubble#{0}", index)); ++index) {
            all.push_back(ScreenRectOf(Format("ClaimBubble#{0}", index)));
        }
        return all;
    };
    // From the lumber yard to its bubble, the nearest to it.
    const auto lumberYardsBubble = [&] {
        const Vec2 yard = Camera::Main()->WorldToScreenPoint(Find("Districts/meadow_1_1").GetPosition());
        std::vector<Vec2> offsets;
        for (const Rect& bubble : bubbles()) {
            offsets.push_back(bubble.Center() - yard);
        }
        return offsets.empty() ? Vec2{1e9f}
                               : std::ranges::min(offsets, {}, [](Vec2 offset) { return glm::length(offset); });
    };
    const Vec2 overItsYard = lumberYardsBubble();
    Base::CameraControl& camera = *Base::CameraControl::Find();
    const Vec3 start = camera.GetTargetPosition();
    const float zoom = camera.GetTargetZoom();
    Tap("BuildButton");
    Tap("BuildingCard#1/Build");
    Tap("meadow_1_3");
    Until("BuildingSelectedFloatingUI/CancelButton");
    // Long enough for a bubble to slide out from under them.
    Wait(1);
    Shot(Format("base_map_site_beside_bubbles_{0}", std::get<1>(GetParam())));
    std::vector<Rect> buttons;
    for (const auto& button : Find("BuildingSelectedFloatingUI/Buttons").GetChildren()) {
        if (button->IsActive()) {
            AddParts(*button, buttons);
        }
    }
    ASSERT_FALSE(buttons.empty());
    const std::vector<Rect> open = bubbles();
    ASSERT_FALSE(open.empty());
    for (std::size_t index = 0; index < open.size(); ++index) {
        EXPECT_FALSE(std::ranges::any_of(buttons, [&](const Rect& part) { return part.Overlaps(open[index]); }))
            << "bubble " << index + 1 << " over the site's buttons";
    }
    // A pan closes the controls, and the bubble goes back over its building: as it stood, with the camera back.
    Drag("Council", {60, 0});
    UntilGone("BuildingSelectedFloatingUI");
    camera.TutorialSetCameraPosition(start, zoom);
    Wait(1);
    // A medallion of the bottom bar is 120 canvas units across, and a bubble bobs 8 of them.
    const float unit = ScreenRectOf("BuildButton").Width / 120;
    EXPECT_LT(glm::length(lumberYardsBubble() - overItsYard), 12 * unit) << "the lumber yard's bubble stays aside";
}

INSTANTIATE_TEST_SUITE_P(Screens, BuildingsButtonsJourney,
                         testing::Values(std::tuple{Vec2{1280, 720}, "en"}, std::tuple{Vec2{1024, 768}, "es"},
                                         std::tuple{Vec2{2520, 1080}, "en"}, std::tuple{Vec2{1280, 720}, "es"}),
                         Testing::ScreenName);

/// The bubbles over the map, and the menus and bars that stand over it.
using BubblesUnderTheHudJourney = BaseMapOnScreenJourney;

TEST_P(BubblesUnderTheHudJourney, StandOutFromUnderTheMenusAndBarsWhereverTheMapIsPanned)
{
    StartFrom("established", R"({"Ints": {"Food": 1000000, "Materials": 1000000}})");
    UntilMap();
    Skip(2h);
    Until("ClaimBubble");
    const std::vector<std::string> hud{"GoalsButton",    "DailyRewardsButton", "MailButton",
                                       "SettingsButton", "SocialButton",       "TimedOfferButton",
                                       "ResourceBar",    "PlayerLevelDisplay", "BottomBar/Shelf"};
    Base::CameraControl& camera = *Base::CameraControl::Find();
    camera.SetCameraLock(true);
    const Vec3 middle = Find("Council").GetPosition();
    int seen = 0;
    // Across the map in steps of about a building, so that each bubble passes under the menus at a side.
    for (float across = -8; across <= 8; across += 1) {
        for (const float up : {-3.0f, 0.0f, 3.0f}) {
            camera.InstantFocusOnPos(middle + Vec3(across, 0, up));
            // Long enough for a bubble to slide out from under what now covers it.
            Wait(0.5f);
            for (int index = 1; IsShown(Format("ClaimBubble#{0}", index)); ++index) {
                const std::string bubble = Format("ClaimBubble#{0}/Body", index);
                const Rect body = ScreenRectOf(bubble);
                if (!body.Overlaps({0, 0, Launch.Size.x, Launch.Size.y})) {
                    continue;
                }
                ++seen;
                for (const std::string& control : hud) {
                    EXPECT_FALSE(body.Overlaps(ScreenRectOf(control)))
                        << bubble << " under " << control << " with the camera moved " << across << ", " << up;
                }
            }
        }
    }
    EXPECT_GT(seen, 20) << "bubbles in sight";
}

TEST_P(BubblesUnderTheHudJourney, SlideOutFromUnderTheMenusAndBarsRatherThanJumpAsTheMapIsPanned)
{
    StartFrom("established", R"({"Ints": {"Food": 1000000, "Materials": 1000000}})");
    UntilMap();
    Skip(2h);
    Until("ClaimBubble");
    Base::CameraControl& camera = *Base::CameraControl::Find();
    camera.SetCameraLock(true);
    const Vec3 middle = Find("Council").GetPosition();
    // Where the map stands on the screen: a bubble that follows its building moves with it.
    const auto ground = [&] {
        return Vec2(Camera::Main()->GetView().ToScreen(Find("Council").GetWorldTransform()).Apply(Vec2(0)));
    };
    // A medallion of the bottom bar is 120 canvas units across.
    const float unit = ScreenRectOf("BuildButton").Width / 120;
    float largest = 0;
    // Slowly across the map, so that buildings come on and go off the screen under the menus at both sides.
    for (const float up : {-3.0f, 0.0f, 3.0f}) {
        camera.InstantFocusOnPos(middle + Vec3(-9, 0, up));
        Wait(1);
        std::vector<Vec2> before;
        Vec2 groundBefore = ground();
        for (float across = -9; across <= 9; across += 0.05f) {
            camera.InstantFocusOnPos(middle + Vec3(across, 0, up));
            Step();
            std::vector<Vec2> now;
            for (int index = 1; IsShown(Format("ClaimBubble#{0}", index)); ++index) {
                now.push_back(ScreenRectOf(Format("ClaimBubble#{0}", index)).Center());
            }
            const Vec2 panned = ground() - groundBefore;
            for (std::size_t index = 0; index < std::min(now.size(), before.size()); ++index) {
                largest = std::max(largest, glm::length(now[index] - before[index] - panned) / unit);
            }
            before = now;
            groundBefore = ground();
        }
    }
    EXPECT_LT(largest, 48) << "a bubble jumps out from under the menus in a frame";
}

INSTANTIATE_TEST_SUITE_P(Screens, BubblesUnderTheHudJourney,
                         testing::Values(std::tuple{Vec2{1280, 720}, "en"}, std::tuple{Vec2{1024, 768}, "es"},
                                         std::tuple{Vec2{2520, 1080}, "en"}),
                         Testing::ScreenName);

TEST_F(BaseMapJourney, AScreenOverTheBaseFreezesItsBubblesWithItAndClosingItBringsThemBack)
{
    StartFrom("established");
    UntilMap();
    Until("ClaimBubble");
    Tap("HeroButton");
    Until("HeroList");
    Step(2);
    EXPECT_FALSE(IsShown("ClaimBubble")) << "nothing over the buildings moves behind the screen";
    Back();
    Until("ClaimBubble");
    Tap("ClaimBubble");
}

TEST_F(BaseMapJourney, AFullStoresClaimBubbleFloatsOverItsBuildingAndLeavesItInSight)
{
    StartFrom("established", R"({"Ints": {"Food": 1000000, "Materials": 1000000}})");
    UntilMap();
    Skip(2h);
    Until("ClaimBubble");
    // Through a few of the bubbles' bobs.
    Wait(3);
    Shot("base_map_full_stores");
    using Base::BuildingManager;
    using Base::BuildingType;
    for (const BuildingType type : {BuildingType::FoodProduction, BuildingType::MaterialProduction}) {
        SCOPED_TRACE(EnumName(type));
        const auto building = BuildingManager::GetFirstBuildingOfType(type);
        ASSERT_TRUE(building);
        const Ref<Base::BuildingView> view = BuildingManager::Instance().GetBuildingView(*building);
        ASSERT_TRUE(view && view->Model);
        const Rect bounds = view->Model->GetLocalBounds();
        const Vec3 top = view->Model->GetObject().GetPosition() + Vec3(0, bounds.Max().y, 0);
        const Vec2 onScreen = Camera::Main()->WorldToScreenPoint(top);
        // The bubble nearest above the picture's top is its own.
        std::optional<Rect> bubble;
        for (int index = 1; IsShown(Format("ClaimBubble#{0}", index)); ++index) {
            const Rect rect = RectTransform::Of(Find(Format("ClaimBubble#{0}/Body", index)))->GetScreenRect();
            if (!bubble || std::abs(rect.Center().x - onScreen.x) < std::abs(bubble->Center().x - onScreen.x)) {
                bubble = rect;
            }
        }
        ASSERT_TRUE(bubble);
        EXPECT_NEAR(bubble->Center().x, onScreen.x, 2);
        EXPECT_GE(bubble->Y, onScreen.y - 1) << "the bubble's tip hangs over the building";
    }
}

TEST_F(BaseMapJourney, AFarmIsPlacedSpedUpCollectedAndGrowsWhileTheGameIsClosed)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    Tap("BuildButton");
    Tap("BuildingCard#1/Build");
    Shot("base_map_build_mode");
    Tap("meadow_1_3");
    Until("meadow_1_3/Construction");
    Shot("base_map_construction");
    {
        // The site's time hangs under it, and stays above the bottom bar, on a wide screen too.
        EXPECT_FALSE(ScreenRectOf("BuildingSelectedFloatingUI/Time").Overlaps(ScreenRectOf("BottomBar/Shelf")))
            << "the time lies under the bottom bar";
    }
    Tap("AdSkipButton");
    // The controls stay open, and offer to collect once the advert has taken the time away.
    Until("CollectButton");
    Wait(2);
    EXPECT_EQ(RentedConstructionEffects(), 1) << "the effect that the advert's replaced has gone back to its pool";
    Tap("CollectButton");
    Until("meadow_1_3/FoodProduction");
    EXPECT_TRUE(At("meadow_1_3")->Constructed.Get());
    UntilGone("meadow_1_3/Construction");

    Restart({.after = 3h});
    UntilMap();
    Until("meadow_1_3/FoodProduction");
    const int before = Held(CurrencyType::Food);
    Tap("meadow_1_3/FoodProduction");
    Wait(1);
    EXPECT_GT(Held(CurrencyType::Food), before) << "what it grew while the game was closed";
}

TEST_F(BaseMapJourney, TheBuildListsCardsGrowIntoTheRoomOfASquarerScreenAndStillBuild)
{
    Launch.Size = {1024, 768};
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    Tap("BuildButton");
    Until("BuildingCard#1/Build");
    Wait(1);
    Shot("build_list_square");
    // The cards fill the room above and below them, short of its margin and of what leaves a card cut at the end of
    // the list, which tells that it scrolls, as they do at 16:9.
    const Rect room = RectTransform::Of(Find("BuildingUI/Room"))->GetScreenRect();
    const Rect card = RectTransform::Of(Find("BuildingCard#1"))->GetScreenRect();
    EXPECT_LT(room.Height - card.Height, room.Height / 3) << "the cards stand small in a band of empty room";
    const Rect list = ScreenRectOf("BuildList");
    const auto cut = [&](const SceneObject* each) {
        const Rect shown = RectTransform::Of(*each)->GetScreenRect();
        const float share = shown.Intersection(list).Width / shown.Width;
        return share > 0.25f && share < 0.75f;
    };
    EXPECT_EQ(std::ranges::count_if(Drive::FindAll("BuildingCard"), cut), 1) << "a card cut at the end, clearly";
    Tap("BuildingCard#1/Build");
    Tap("meadow_1_3");
    Until("meadow_1_3/Construction");
}

// A card that can still be built holds the most: its parts must fit it as a locked card's do, or it stands them higher
// than its neighbours, its name among them.
class BuildListJourney : public BaseMapJourney, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Launch.ScriptedLanguage = GetParam(); }
};

TEST_P(BuildListJourney, EveryCardHoldsItsPartsAndStandsItsNameLevelWithTheOthersAtEveryShape)
{
    const std::string language = GetParam();
    AtEveryScreenShape("after_tutorial", [&] {
        UntilMap();
        Tap("BuildButton");
        Until("BuildingCard#1/Title");
        Wait(1);
        std::optional<float> nameTop;
        int locked = 0;
        for (const SceneObject* card : Drive::FindAll("BuildingCard")) {
            const Rect frame = RectTransform::Of(*card)->GetScreenRect();
            const std::string name = card->Find("Title")->RequireComponent<Text>().GetShownText();
            const bool open = card->Find("BuildArea")->IsActiveInHierarchy();
            locked += open ? 0 : 1;
            for (const char* part : {"Title", "Front", "Small", open ? "BuildArea" : "Requirement"}) {
                const Rect shown = RectTransform::Of(*card->Find(part))->GetScreenRect();
                EXPECT_EQ(shown.Intersection(frame), shown) << name << ": its " << part << " runs out of it";
            }
            const float top = RectTransform::Of(*card->Find("Title"))->GetScreenRect().Max().y;
            EXPECT_NEAR(top, nameTop.value_or(top), 0.5f) << name << " stands apart from the names before it";
            nameTop = nameTop.value_or(top);
        }
        EXPECT_GT(locked, 0) << "cards that wait for the hall stand among those that can be built";
        Shot(fmt::format("build_list_{}x{}{}", Launch.Size.x, Launch.Size.y, language));
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, BuildListJourney, testing::Values("en", "es"));

TEST_F(BaseMapJourney, AConstructionThatEndedWhileTheGameWasClosedWaitsToBeCollected)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    Tap("BuildButton");
    Tap("BuildingCard#1/Build");
    Tap("meadow_1_3");
    Until("BuildingSelectedFloatingUI");
    EXPECT_TRUE(IsShown("BuildingSelectedFloatingUI/Time")) << "a new site opens its controls, with its time";
    EXPECT_FALSE(IsShown("FillBarUI/Value")) << "the site's own bar hides under them";
    Tap("meadow_0/Council");
    Until("BuildingSelectedFloatingUI");
    EXPECT_FALSE(IsShown("FillBarUI/Value")) << "under any building's controls";

    Restart({.after = 1min});
    UntilMap();
    Until("meadow_1_3/Construction");
    Until("BuildingActionCompletedUI");
    EXPECT_FALSE(IsShown("BuildingSelectedFloatingUI"));
    EXPECT_FALSE(IsShown("FillBarUI"));
    Shot("base_map_construction_done");
    Tap("BuildingActionCompletedUI");
    Until("meadow_1_3/FoodProduction");
}

// The game may be paused, or the device sleep with it open, between the tap that places a building and the frame in
// which its site stands: a site whose time ran out meanwhile opens its controls all the same, offering to collect, as
// a site still building opens them with its time. A lesson waits for them.
class SiteJourney : public BaseMapJourney, public testing::WithParamInterface<bool> {};

TEST_P(SiteJourney, ASiteWhoseTimeRanOutBeforeItStoodOpensItsControlsToCollect)
{
    const bool paused = GetParam();
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    Tap("BuildButton");
    Tap("BuildingCard#1/Build");
    // Straight on from the tap's frame, before the site has loaded.
    const auto plot = Drive::Reach(Find("meadow_1_3")).Point;
    ASSERT_TRUE(plot) << "the plot is out of reach";
    TapAt(*plot);
    ASSERT_FALSE(IsShown("meadow_1_3/Construction")) << "the site stands in the frame of the tap";
    if (paused) {
        Skip(TimeSpan::FromHours(1));
    } else {
        Clock::Advance(TimeSpan::FromHours(1));
    }
    Until("BuildingSelectedFloatingUI/CollectButton");
    Tap("BuildingSelectedFloatingUI/CollectButton");
    Until("meadow_1_3/FoodProduction");
    EXPECT_TRUE(At("meadow_1_3")->Constructed.Get());
}

INSTANTIATE_TEST_SUITE_P(Left, SiteJourney, testing::Bool(),
                         [](const auto& info) { return info.param ? "Paused" : "AsleepWithTheGameOpen"; });

TEST_F(BaseMapJourney, ACancelledUpgradeGivesItsRefundAndTheLevelBelowBack)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
    UntilMap();
    // The first tap collects what the yard has made, the second opens its controls.
    const int stocked = Held(CurrencyType::Materials);
    Tap("meadow_1_1/MaterialProduction");
    Wait(1);
    EXPECT_GT(Held(CurrencyType::Materials), stocked);
    const int before = Held(CurrencyType::Materials);
    Tap("meadow_1_1/MaterialProduction");
    Tap("UpgradeButton");
    Tap("SelectedBuildingUI/Upgrade");
    Until("meadow_1_1/Construction");
    const int paid = before - Held(CurrencyType::Materials);
    ASSERT_GT(paid, 0);
    Tap("CancelButton");
    Tap("ConfirmCancel");
    Until("meadow_1_1/MaterialProduction");
    const int refund = BuildingManager::GetCancelRefund(*BuildingManager::GetNextBuildingData(*At("meadow_1_1")->Data));
    EXPECT_EQ(Held(CurrencyType::Materials), before - paid + refund);
    EXPECT_EQ(At("meadow_1_1")->Data->Level, 0);

    Restart();
    UntilMap();
    Until("meadow_1_1/MaterialProduction");
    EXPECT_EQ(At("meadow_1_1")->Data->Level, 0);
    EXPECT_EQ(Held(CurrencyType::Materials), before - paid + refund);
}

TEST_F(BaseMapJourney, TheProductionPanelCollectsWhatIsWaiting)
{
    StartFrom("after_tutorial", R"({"Ints": {"Materials": 10}})");
    UntilMap();
    // The first tap collects what the yard has made, the second opens its controls.
    Tap("meadow_1_1/MaterialProduction");
    Wait(1);
    Tap("meadow_1_1/MaterialProduction");
    Tap("UpgradeButton");
    Until("SelectedBuildingUI/Claim");
    const auto yard = std::static_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"));
    EXPECT_FALSE(Find("SelectedBuildingUI/Claim").RequireComponent<UI::GenericButton>().IsInteractable())
        << "nothing is waiting";
    // The yard counts what it has made at its next turn, a unit's time on.
    Skip(1h);
    Wait(31);
    const int waiting = yard->GetClaimValue();
    ASSERT_GT(waiting, 0);
    const int before = Held(CurrencyType::Materials);
    Shot("selected_building_claim");
    Tap("SelectedBuildingUI/Claim");
    Wait(2);
    EXPECT_EQ(Held(CurrencyType::Materials) - before, waiting);
    EXPECT_EQ(yard->GeneratedValue.Get(), 0);
    EXPECT_THAT(TextOf("SelectedBuildingUI/Capacity"), testing::HasSubstr("Materials waiting 0/"));
    EXPECT_FALSE(Find("SelectedBuildingUI/Claim").RequireComponent<UI::GenericButton>().IsInteractable());
}

TEST_F(BaseMapJourney, AStoreHoldsMoreOnlyOnceItsUpgradeIsCollected)
{
    StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2", "meadow_1_3": "granary_0"}})");
    UntilMap();
    const auto cap = [] { return CurrencyManager::Instance().GetCurrencyStorage(CurrencyType::Food); };
    const int before = cap();
    Tap("meadow_1_3/StorageFood");
    Tap("UpgradeButton");
    Tap("SelectedBuildingUI/Upgrade");
    Until("meadow_1_3/Construction");
    Skip(1min);
    Wait(2);
    EXPECT_EQ(cap(), before) << "not while it is being raised, nor once its time is up";
    // The new site's controls are still open, and hide its bubble.
    Tap("CollectButton");
    Until("meadow_1_3/StorageFood");
    Wait(1);
    EXPECT_GT(cap(), before);
}

TEST_F(BaseMapJourney, ALongPressMovesABuildingAndARestartKeepsIt)
{
    StartFrom("after_tutorial");
    UntilMap();
    Hold("meadow_2_1/Hospital", 1.2f);
    Until("MoveBuildingUI");
    Shot("base_map_moving");
    Tap("meadow_2_3");
    Until("meadow_2_3/Hospital");
    EXPECT_FALSE(At("meadow_2_1"));
    Restart();
    UntilMap();
    Until("meadow_2_3/Hospital");
}

TEST_F(BaseMapJourney, AShortPressIsATapAndADragPansInsteadOfMoving)
{
    StartFrom("after_tutorial");
    UntilMap();
    Hold("meadow_2_1/Hospital", 0.1f);
    Until("BuildingSelectedFloatingUI");
    EXPECT_FALSE(BuildingManager::Instance().IsMoveModeActive);

    const Vec3 start = Base::CameraControl::Find()->GetTargetPosition();
    Drag("meadow_2_1/Hospital", {200, 0});
    Wait(1.5f);
    EXPECT_FALSE(BuildingManager::Instance().IsMoveModeActive) << "the finger moved too far for a move";
    EXPECT_FALSE(BuildingManager::Instance().TryingToMove);
    EXPECT_NE(Base::CameraControl::Find()->GetTargetPosition().x, start.x);
    EXPECT_FALSE(IsShown("BuildingSelectedFloatingUI")) << "panning closes the controls";
}

TEST_F(BaseMapJourney, ALockedDistrictIsClearedForItsPriceAndStaysCleared)
{
    StartFrom("established", R"({"Ints": {"Food": 5000, "Materials": 5000}})");
    UntilMap();
    const int materials = Held(CurrencyType::Materials);
    Tap("harbour");
    Shot("base_map_clear_offer");
    Tap("ClearButton");
    Wait(2);
    EXPECT_LT(Held(CurrencyType::Materials), materials);
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("harbour"), 1);
    Shot("base_map_cleared");

    Restart();
    UntilMap();
    ASSERT_TRUE(Base::DistrictManager::Instance().GetDistricts().GetOr("harbour"));
    EXPECT_TRUE(Base::DistrictManager::Instance().GetDistricts().GetOr("harbour")->IsUnlocked);
}

} // namespace
} // namespace Qel
