/*
 * Checks the item slot, the item choice and the stat row, each embedded alone. The fixture adds
 * one hero, garrick, and the tests add items to the shared item manager, so widgets, hero and
 * items all work from the same singletons. A test sets a widget up, lets the screen step where
 * needed, and then reads the widget's parts. Levels are stored from 0 and shown from 1 throughout.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/audio/audio_settings.h"
#include "game/events/hero_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/progress.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/ui/kit/kit.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;
using GameData::ItemStatType;
using GameData::RarityType;
using Hero::ItemSlotType;

// Items are left to each test, because a free item that fits changes what an empty slot shows.
class ItemWidgets : public Testing::ScreenTest {
protected:
    ItemWidgets()
    {
        // Garrick is a tank: his class slot takes defence.
        Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 4, "mission", false);
        Garrick = Hero::HeroManager::Instance().GetHeroInstance("garrick");
    }

    // Puts an item among the owned ones, worn by nobody, so that it counts as free until a test
    // equips it.
    static std::shared_ptr<Item::BaseItem> Add(const std::string& id, int level, RarityType rarity = RarityType::Rare)
    {
        return Item::ItemManager::Instance().TryCreateAndAddItem(id, level, rarity, "mission", true);
    }

    // Each call embeds a new widget, so a test may hold several at once. The type is set here,
    // ahead of the caller's Setup, because Setup is told the item and the hero but not which slot
    // it is for.
    ItemWidget& Slot(ItemSlotType type)
    {
        auto& widget = Show(Embed<ItemWidget>()).RequireComponent<ItemWidget>();
        widget.slotType = type;
        return widget;
    }

    static const std::string& ClipOf(SfxType sound)
    {
        return Settings::AudioSettings::Instance().SfxClips[sound].Get();
    }

    std::shared_ptr<Hero::BaseHero> Garrick;
};

TEST_F(ItemWidgets, ASlotShowsItsItemOrWhatItTakesAndWhetherSomethingWouldFit)
{
    // The bow has to exist before the first Setup, since the border on the empty slot stands for
    // it.
    const auto bow = Add("reed_bow", 2);
    ItemWidget& weapon = Slot(ItemSlotType::Weapon);
    weapon.Setup(nullptr, Garrick, nullptr, false);
    Step();
    EXPECT_TRUE(weapon.iconPlaceholder->IsActive() && !weapon.icon->IsActive());
    EXPECT_TRUE(weapon.availableBorder->IsActive()) << "a free bow would fit";
    EXPECT_FALSE(weapon.itemLevel->IsActive());

    // The hero wears the bow first, and only then is the slot given it to show. A filled slot
    // drops the border.
    Garrick->EquipItem(ItemSlotType::Weapon, bow->GetInstanceId());
    weapon.Setup(bow, Garrick, nullptr, false);
    Step();
    EXPECT_TRUE(weapon.icon->IsActive() && !weapon.iconPlaceholder->IsActive());
    EXPECT_FALSE(weapon.availableBorder->IsActive());
    EXPECT_EQ(weapon.itemLevel->GetText(), "3") << "levels count from 1 on the slot";

    ItemWidget& classSlot = Slot(ItemSlotType::ClassSpecific);
    classSlot.Setup(nullptr, Garrick, nullptr, true);
    Step();
    EXPECT_EQ(classSlot.GetItemType(), GameData::SlotType::Defence);
    EXPECT_TRUE(classSlot.IsLocked() && classSlot.lockedIcon->IsActive());
    // A locked slot shows its lock alone, with no placeholder and no border.
    EXPECT_FALSE(classSlot.iconPlaceholder->IsActive() || classSlot.availableBorder->IsActive());
    // The unlock is kept on the hero. Setup gets the same arguments as before and now gives an
    // open slot, so its last argument does not lock the slot by itself.
    Garrick->ClassSlotUnlocked = true;
    classSlot.Setup(nullptr, Garrick, nullptr, true);
    Step();
    EXPECT_FALSE(classSlot.IsLocked() || classSlot.lockedIcon->IsActive());
    Shot("item_slots");
}

TEST_F(ItemWidgets, AForceLockLastsUntilTheSlotIsFilledForAnotherHero)
{
    Add("reed_bow", 0);
    ItemWidget& weapon = Slot(ItemSlotType::Weapon);
    weapon.Setup(nullptr, Garrick, nullptr, false);
    // The lock is a flag on the widget that outlives a Refresh and puts out the border, although
    // the free bow would still fit. The Setup below clears it.
    weapon.ForceLock();
    weapon.Refresh();
    EXPECT_TRUE(weapon.ForceLocked && weapon.lockedIcon->IsActive());
    EXPECT_FALSE(weapon.availableBorder->IsActive());

    weapon.Setup(nullptr, Garrick, nullptr, false);
    EXPECT_FALSE(weapon.ForceLocked || weapon.lockedIcon->IsActive()) << "the player's own hero is not locked";
    EXPECT_TRUE(weapon.availableBorder->IsActive());
}

TEST_F(ItemWidgets, AChoiceAboveTheHerosLevelOnlyRefusesAndAChoiceFollowsWhatTheHeroWears)
{
    const auto high = Add("reed_bow", 7);
    const auto low = Add("ferry_oar", 1);
    auto& tooHigh = Show(Embed<ItemSelectionUI>()).RequireComponent<ItemSelectionUI>();
    auto& fits = Show(Embed<ItemSelectionUI>()).RequireComponent<ItemSelectionUI>();
    // Both choices share this counter, so a total of 1 after both are selected means that the
    // refused one did not run its callback.
    int clicks = 0;
    tooHigh.InitPoolItem({});
    fits.InitPoolItem({});
    // Garrick is at level 4. The bow at 7 is above him and asks for "Lv 8", counted from 1, while
    // the oar at 1 passes.
    tooHigh.Setup(high, *Garrick, false, GameData::SlotType::Weapon, [&] { ++clicks; });
    fits.Setup(low, *Garrick, false, GameData::SlotType::Weapon, [&] { ++clicks; });
    Step();
    EXPECT_TRUE(tooHigh.IsLevelRequirementFailOverlayShown());
    EXPECT_EQ(tooHigh.levelRequirementText->GetObject().RequireComponent<Text>().GetText(), "Lv 8");
    EXPECT_FALSE(fits.IsLevelRequirementFailOverlayShown());
    Shot("item_choices");

    // Held by reference, so the clips played by the two selections below are found in it
    // afterwards.
    const std::vector<std::string>& played = AudioMixer::Instance().GetHistory();
    tooHigh.Select();
    fits.Select();
    Wait(0.5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(std::ranges::count(played, ClipOf(SfxType::InactiveButtonClicked)), 1);

    // Neither choice is set up again here. The selection has to follow the hero's equipment by
    // itself, both when the oar is put on and when it is taken off.
    Garrick->EquipItem(ItemSlotType::Weapon, low->GetInstanceId());
    EXPECT_TRUE(fits.IsSelected() && fits.selectedOverlay->IsActive());
    EXPECT_FALSE(tooHigh.IsSelected());
    Garrick->UnequipItem(ItemSlotType::Weapon);
    EXPECT_FALSE(fits.IsSelected());

    Garrick->SetLevel(Progress::GetTopLevel());
    tooHigh.Setup(high, *Garrick, false, GameData::SlotType::Weapon, {});
    EXPECT_FALSE(tooHigh.IsLevelRequirementFailOverlayShown()) << "a hero at the top may wear anything";
}

TEST_F(ItemWidgets, AStatRowShowsTheNextLevelOrTheLevelBeforeAndOnlyTheValueAtTheTop)
{
    const auto oar = Add("ferry_oar", 3);
    auto& row = Show(Embed<ItemStatInfo>()).RequireComponent<ItemStatInfo>();
    // The second argument of GetStatDisplayValue is an offset from the item's level. With the flag
    // off, the oar at 3 shows levels 3 and 4; with it on, as after a level-up, it shows levels 2
    // and 3.
    row.Setup(*oar, ItemStatType::Damage, false);
    EXPECT_EQ(row.CurrentStat->GetText(), oar->GetStatDisplayValue(ItemStatType::Damage, 0));
    EXPECT_EQ(row.NextStat->GetText(), oar->GetStatDisplayValue(ItemStatType::Damage, 1));
    EXPECT_EQ(row.NextStat->GetFontMaterial(), row.NextBetterFont);

    row.Setup(*oar, ItemStatType::Damage, true);
    EXPECT_EQ(row.CurrentStat->GetText(), oar->GetStatDisplayValue(ItemStatType::Damage, -1));
    EXPECT_EQ(row.NextStat->GetText(), oar->GetStatDisplayValue(ItemStatType::Damage, 0));

    const auto lantern = Add("lamplighter_pole", 3);
    row.Setup(*lantern, ItemStatType::CritChance, false);
    EXPECT_TRUE(row.CurrentStat->GetText().ends_with('%'));

    // At the top there is no level at offset 1, so the next value is hidden. Offsets -1 and 0 both
    // still exist, so the level-up form keeps its two values.
    oar->SetLevel(Progress::GetTopLevel());
    row.Setup(*oar, ItemStatType::Damage, false);
    EXPECT_FALSE(row.NextStat->IsActive());
    row.Setup(*oar, ItemStatType::Damage, true);
    EXPECT_TRUE(row.NextStat->IsActive()) << "a level-up to the top still shows before and after";
}

} // namespace
} // namespace Qel::UI
