#include "engine/ui/image.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/ui/kit/kit.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;
using GameData::ClassType;

/// A roster of the cards alone.
struct Roster : BasePopupUI {
    static constexpr std::string_view Address = "Test/Roster";

    void Init() override
    {
        Tabs->Initialize(nullptr);
        Tabs->InitializeContent();
    }

    Ref<HeroTabsController> Tabs;
};

Node BuildTemplate(Roster& roster)
{
    const Node grid = ScrollGrid().Name("Grid");
    const Node tabs =
        Embed<HeroTabsController>([&](HeroTabsController& controller) {
            Node(grid).As("Items", controller.HeroRoot);
            return Row(
                SortTabFor<HeroTabUI>(controller, HeroSortingType::Power, Tab("Power", "herolist.sort.power")),
                SortTabFor<HeroTabUI>(controller, HeroSortingType::Level, Tab("Level", "herolist.sort.level")),
                SortTabFor<HeroTabUI>(controller, HeroSortingType::Rarity, Tab("Rarity", "herolist.sort.rarity")));
        }).As(roster.Tabs);
    const Node empty = Caption("herolist.empty").Name("Empty").As(roster.Tabs->HeroesEmptyRoot).Inactive();
    return Screen(roster, "herolist.sort.power", Column(tabs, grid, empty));
}

class HeroCards : public Testing::ScreenTest {
protected:
    HeroCards()
    {
        for (const auto& [id, level] : std::initializer_list<std::pair<std::string, int>>{
                 {"isaude", 31}, {"sefa", 29}, {"brannoch", 27}, {"garrick", 21}, {"kitt", 20}}) {
            Hero::HeroManager::Instance().TryCreateAndAddHero(id, level, "mission", false);
        }
    }

    static std::shared_ptr<Hero::BaseHero> HeroOf(const std::string& id)
    {
        return Hero::HeroManager::Instance().GetHeroInstance(id);
    }

    std::string Shown() const
    {
        std::string ids;
        for (const Ref<HeroGalleryUIItem>& card : RosterTabs->SortedHeroes()) {
            ids += (ids.empty() ? "" : " ") + card->HeroId;
        }
        return ids;
    }

    Ref<HeroTabsController> RosterTabs;
};

TEST_F(HeroCards, ShowTheirHeroesSortedHighestFirstAndTheirStates)
{
    HeroOf("kitt")->SetHealth(0);
    HeroOf("garrick")->IsInTraining = true;
    RosterTabs = Open<Roster>()->Tabs;
    Shot("hero_cards");
    EXPECT_EQ(Shown(), "isaude brannoch sefa garrick kitt");
    EXPECT_TRUE(IsShown("kitt/InHospital") && IsShown("garrick/InTraining"));
    EXPECT_FALSE(Find("kitt/InHospital").GetChildren().at(0)->RequireComponent<Image>().IsEnabled())
        << "the roster shows the shade without its sign";
    EXPECT_EQ(TextOf("isaude/Level"), "32") << "levels count from 1 on the card";

    Tap("Power");
    EXPECT_EQ(Shown(), "kitt garrick sefa brannoch isaude");
    Tap("Rarity");
    EXPECT_EQ(Find("Grid/Items").GetChildren().at(0)->GetName(), "isaude") << "a new tab starts highest first";
}

TEST_F(HeroCards, ClassFiltersAddUpAndTheUpgradableOneNarrowsThem)
{
    RosterTabs = Open<Roster>()->Tabs;
    const auto tank = std::make_shared<HeroClassFilter>(ClassType::Tank);
    const auto support = std::make_shared<HeroClassFilter>(ClassType::Support);
    const std::pair<HeroTabsController::Filters, std::string> cases[] = {
        {{}, "isaude brannoch sefa garrick kitt"},
        {{tank, support}, "isaude brannoch garrick"},
        {{support, std::make_shared<HeroClassFilter>(ClassType::Offence)}, "isaude sefa kitt"},
        // Without a training yard nobody can train.
        {{tank, std::make_shared<HeroUpgradableFilter>()}, ""},
    };
    for (const auto& [filters, shown] : cases) {
        RosterTabs->ApplyFilters(filters);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(IsShown("Empty"), shown.empty()) << shown;
    }
}

} // namespace
} // namespace Qel::UI
