/*
 * Opens the popups for finished level-ups and walks through them with taps, as a player would.
 * Each popup is handed a list of entries, timed actions that refer to the raised item or hero, and
 * the item tests follow that list from one entry to the next. The tests wait two seconds after
 * opening before they look or tap, and one second after the last tap before they expect the popup
 * to be gone.
 */
#include "engine/render/display.h"
#include "engine/ui/text.h"
#include "game/heroes/hero/hero_leveled_up_popup.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_leveled_up_popup.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/item_widgets.h"
#include "support/screen_test.h"

#include <fmt/format.h>

namespace Qel::UI {
namespace {

class ItemLeveledUp : public Testing::ScreenTest {
protected:
    // Gives an item that has just gone up by one, in the entry of a timed action. The level passed
    // in is the one before: 3 returns an oar at 4, which the popup shows as "4" and "5". The
    // entry's id is the instance id rather than the item's own, as a list may hold two bows.
    static Base::ItemEntry Raised(const std::string& id, int level)
    {
        const auto item =
            Item::ItemManager::Instance().TryCreateAndAddItem(id, level, GameData::RarityType::Rare, "mission", true);
        item->LevelUp();
        auto entry = std::make_shared<Base::TimedActionInformation<Item::BaseItem>>();
        entry->Reference = item;
        entry->Id = std::to_string(item->GetInstanceId());
        return entry;
    }

    Ref<ItemLeveledUpPopup> OpenFor(std::vector<Base::ItemEntry> entries)
    {
        // The callback fills the popup, and the entries travel beside it as its argument. They are
        // moved along the way, so the list must not be used after this call.
        return Open<ItemLeveledUpPopup>({[](ItemLeveledUpPopup& popup, std::vector<Base::ItemEntry> shown) {
                                             popup.InitMultiple(std::move(shown));
                                         },
                                         std::move(entries)});
    }
};

TEST_F(ItemLeveledUp, ShowsEachFinishedItemInTurnWithItsStatsBeforeAndAfter)
{
    const Base::ItemEntry oar = Raised("ferry_oar", 3);
    const Base::ItemEntry bow = Raised("reed_bow", 0);
    const Ref<ItemLeveledUpPopup> popup = OpenFor({oar, bow});
    Wait(2);
    EXPECT_TRUE(IsShown("SkipAll"));
    EXPECT_EQ(popup->GetShownItem(), oar->Reference);
    EXPECT_EQ(TextOf("Levels/Level"), "4");
    EXPECT_EQ(TextOf("Levels/NextLevel"), "5");
    // The oar has already been raised, so its value before the level-up is the one at offset -1.
    EXPECT_EQ(popup->PrimaryStat->CurrentStat->GetText(),
              oar->Reference->GetStatDisplayValue(GameData::ItemStatType::Damage, -1));
    EXPECT_TRUE(popup->SecondaryStat->IsActive()) << "the oar also gives health";
    Shot("item_leveled_up");

    // Continue moves to the next entry and, on the last one, closes the popup. SkipAnimation in
    // between does neither, so it takes a second Continue to leave the bow.
    Tap("Continue");
    EXPECT_EQ(popup->GetShownItem(), bow->Reference);
    EXPECT_FALSE(popup->SecondaryStat->IsActive()) << "the bow has one stat";
    Tap("SkipAnimation");
    EXPECT_EQ(popup->GetShownItem(), bow->Reference) << "a skip stays on the item";
    Tap("Continue");
    Wait(1);
    EXPECT_FALSE(Popups->TryGetPopupOfType<ItemLeveledUpPopup>());
}

TEST_F(ItemLeveledUp, OneItemHasNoSkipAllAndSkipAllLeavesTheRestUnseen)
{
    OpenFor({Raised("ferry_oar", 0)});
    Wait(2);
    // With a single entry there is nothing after it to skip.
    EXPECT_FALSE(IsShown("SkipAll"));
    Tap("Continue");
    Wait(1);
    EXPECT_FALSE(Popups->TryGetPopupOfType<ItemLeveledUpPopup>());

    const Ref<ItemLeveledUpPopup> popup =
        OpenFor({Raised("ferry_oar", 1), Raised("reed_bow", 1), Raised("reed_bow", 2)});
    Wait(2);
    // One tap closes the popup from the first of its three items.
    Tap("SkipAll");
    Wait(1);
    EXPECT_FALSE(Popups->TryGetPopupOfType<ItemLeveledUpPopup>());
}

// A hero's level-up and an item's each show on a sheet whose ribbon rises out of its top, as a dialog's does, with what
// it says and its way on on the sheet and the sheet whole on screen.
TEST_F(ItemLeveledUp, EachLevelUpShowsOnASheetWithItsRibbonRisingOutOfIt)
{
    // Asserted, because the entry below would otherwise have no hero to refer to.
    ASSERT_TRUE(Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 4, "mission", false));
    auto trained = std::make_shared<Base::TimedActionInformation<Hero::BaseHero>>();
    trained->Reference = Hero::HeroManager::Instance().GetHeroInstance("garrick");
    trained->Id = "garrick";
    // Only the opening differs between the rows. The checks in the loop are shared, so both popups
    // have to use the same object names, such as Sheet and Continue. The row's name goes into the
    // failure trace and the screenshot, for example level_up_sheet_hero.
    const std::pair<const char*, std::function<void()>> levelUps[] = {
        {"hero",
         [&] {
             Open<HeroLeveledUpPopup>({[](HeroLeveledUpPopup& popup, Base::HeroEntry entry) {
                                           popup.InitMultiple({std::move(entry)}, /*showBgTint*/ false);
                                       },
                                       trained});
         }},
        {"item", [&] { OpenFor({Raised("ferry_oar", 3)}); }},
    };
    const Vec2 size = Display::Instance().GetSize();
    const Rect screen{0, 0, size.x, size.y};
    for (const auto& [name, open] : levelUps) {
        SCOPED_TRACE(name);
        open();
        Wait(2);
        const Rect sheet = ScreenRectOf("Sheet");
        const Rect ribbon = ScreenRectOf("Sheet/Ribbon");
        EXPECT_TRUE(sheet.Contains(ScreenRectOf("Continue"))) << "the way on off the sheet";
        EXPECT_TRUE(sheet.Contains(ScreenRectOf("Stats"))) << "what it says off the sheet";
        // Screen rectangles run up from the bottom edge.
        EXPECT_GT(ribbon.Max().y, sheet.Max().y) << "the ribbon within the sheet, not rising out of it";
        // With the check before it, this makes the ribbon straddle the sheet's top edge. With that
        // edge at 900, a ribbon from 860 to 940 passes; one from 840 to 890 fails the first check
        // and one from 910 to 990 fails this one.
        EXPECT_LT(ribbon.Min().y, sheet.Max().y) << "the ribbon apart from the sheet";
        // Clipping to the screen leaves the sheet unchanged only when the sheet lies wholly inside
        // it.
        EXPECT_EQ(sheet.Intersection(screen), sheet) << "the sheet runs off the screen";
        Shot(fmt::format("level_up_sheet_{}", name));
        // Closes this popup before the next row opens, so that the lookups by name meet only one
        // sheet.
        Tap("Continue");
        Wait(1);
    }
}

} // namespace
} // namespace Qel::UI
