#include "game/heroes/screens/hero_list_template.h"

#include "game/core/localization/localized_text.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

template <class Controller>
Node HeroListToolbar(Ref<Controller>& tabs, Ref<HeroFiltersSelectionUI>& filters, const Node& grid,
                     std::string filterSaveKey, const Node* between)
{
    const Node sorting =
        Embed<Controller>([&](HeroTabsController& controller) {
            controller.ActiveTab = HeroSortingType::Power;
            controller.TavernSuggestionKey = "tavern_0";
            Node(grid).As("Items", controller.HeroRoot);
            // The label tells as much as the tabs, and the arrow may not take a word of it either.
            return Row(Label("herolist.sort_by", Type::Caption).Name("SortBy").With<Telling>(),
                       SortTabFor<HeroTabUI>(controller, HeroSortingType::Power, Tab("Power", "herolist.sort.power")),
                       SortTabFor<HeroTabUI>(controller, HeroSortingType::Level, Tab("Level", "herolist.sort.level")),
                       SortTabFor<HeroTabUI>(controller, HeroSortingType::Rarity,
                                             Tab("Rarity", "herolist.sort.rarity")))
                .Name("SortTabs")
                .Gap(Space::Normal)
                .Justify(Align::Left)
                .With<Telling>();
        }).As(tabs);
    const Node panel = Embed<HeroFiltersSelectionUI>([&](HeroFiltersSelectionUI& selection) {
                           selection.FiltersSelectionSaveKey = std::move(filterSaveKey);
                           selection.TabsController = tabs;
                           tabs->FiltersPanel = selection;
                           return BuildTemplate(static_cast<FiltersSelectionUIBase&>(selection));
                       }).As(filters);
    Node room = Spacer().Name("Between");
    if (between) {
        room.Child(Node(*between).Anchor(Align::Center).Pivot(Align::Center));
    }
    // It begins clear of the column under the back button, from where the guide points at it.
    return Row(sorting, room, panel).With<ClearsNavigation>();
}

template Node HeroListToolbar(Ref<HeroTabsController>&, Ref<HeroFiltersSelectionUI>&, const Node&, std::string,
                              const Node*);
template Node HeroListToolbar(Ref<GalleryHeroTabsController>&, Ref<HeroFiltersSelectionUI>&, const Node&, std::string,
                              const Node*);

Node HeroListEmpty(HeroTabsController& tabs)
{
    return Column(Caption("herolist.empty"), Button("ObtainHeroes", Style::Secondary)
                                                 .Label()
                                                 .As("Label", tabs.EmptyButtonText)
                                                 .OnClick(tabs, &HeroTabsController::OpenObtainHeroesSuggestion))
        .Name("NoHeroes")
        .Gap(Space::Normal)
        .As(tabs.HeroesEmptyRoot)
        .Inactive();
}

} // namespace Qel::UI
