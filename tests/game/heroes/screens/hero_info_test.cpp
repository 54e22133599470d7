#include "engine/ui/text.h"
#include "foundation/format.h"
#include "game/core/format/string_format.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/ui/kit/kit.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

class HeroInfo : public Testing::ScreenTest {
protected:
    HeroInfo()
    {
        Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 4, "mission", false);
        Garrick = Hero::HeroManager::Instance().GetHeroInstance("garrick");
    }

    std::shared_ptr<Hero::BaseHero> Garrick;
};

TEST_F(HeroInfo, ShowsEveryStatAndSetsOffWhatItemsRaise)
{
    const auto hat = Item::ItemManager::Instance().TryCreateAndAddItem("straw_hat", 0, GameData::RarityType::Common,
                                                                       "mission", true);
    Garrick->EquipItem(Hero::ItemSlotType::Defence, hat->GetInstanceId());
    const Ref<HeroInfoPopup> popup = Open<HeroInfoPopup>(
        {[](HeroInfoPopup& info, std::shared_ptr<Hero::BaseHero> hero) { info.Init(hero); }, Garrick});
    Shot("hero_info");
    EXPECT_EQ(TextOf("Armour/Value"), std::to_string(Garrick->GetArmour()));
    EXPECT_EQ(TextOf("CritChance/Value"), StringFormat::GetPercent(Garrick->GetCritChance()));
    EXPECT_EQ(popup->armourValue->GetColor(), popup->ModifiedValueColor);
    EXPECT_EQ(popup->healthValue->GetColor(), popup->NormalValueColor);
}

TEST_F(HeroInfo, AStatRowShowsTheNextLevelUnlessTheHeroIsAtTheTop)
{
    auto& row = Show(Embed<HeroStatInfo>()).RequireComponent<HeroStatInfo>();
    row.Setup(*Garrick, GameData::HeroStatType::Health, false, false);
    EXPECT_EQ(row.CurrentStat->GetText(), FormatNumber(Garrick->GetStatByType(GameData::HeroStatType::Health, 0), "0"));
    EXPECT_EQ(row.NextStat->GetFontMaterial(), row.NextBetterFont) << "health grows with the level";
    row.Setup(*Garrick, GameData::HeroStatType::CritChance, false, false);
    EXPECT_EQ(row.NextStat->GetFontMaterial(), row.NextSameFont);
    row.Setup(*Garrick, GameData::HeroStatType::Health, true, false);
    EXPECT_FALSE(IsShown("StatRow/Next"));
}

} // namespace
} // namespace Qel::UI
