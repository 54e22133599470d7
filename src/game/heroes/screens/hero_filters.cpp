/*
 * Builds the filter buttons of the hero list and passes the chosen ones on to the tabs controller.
 * Each entry owns one filter object, which SpawnFilters creates and ApplyFilters later collects
 * from the chosen entries. The training screen gets one more filter and its own save keys.
 */
#include "game/heroes/screens/hero_filters.h"

#include "engine/assets/resource.h"
#include "engine/scene/template.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_tabs_controller.h"

namespace Qel::UI {

bool HeroClassFilter::IsApplicable(const Hero::BaseHero& hero) const
{
    // A plain comparison: a filter of None doesn't let heroes of the other classes through by
    // itself, which is why IsAllFilter can tell it apart.
    return hero.GetClass() == HeroClass;
}

bool HeroUpgradableFilter::IsApplicable(const Hero::BaseHero& hero) const
{
    return hero.CanTrain(false);
}

bool HeroFiltersEntryUI::IsAllFilter() const
{
    // The cast gives null for other kinds of filter, such as the upgradable one, and for an entry
    // whose filter isn't set yet.
    const auto* classFilter = dynamic_cast<const HeroClassFilter*>(Filter.get());
    return classFilter && classFilter->HeroClass == GameData::ClassType::None;
}

void HeroFiltersEntryUI::SetFilter(std::shared_ptr<const ISelectionFilter<Hero::BaseHero>> filter,
                                   std::string_view titleLocKey, FiltersSelectionUIBase& selectionUI,
                                   std::string saveKey, bool isAllFilter)
{
    Filter = std::move(filter);
    Setup(titleLocKey, selectionUI, std::move(saveKey), isAllFilter);
}

void HeroFiltersSelectionUI::SpawnFilters(Callback<> onSpawnFinished)
{
    using enum GameData::ClassType;
    struct Spawned {
        std::shared_ptr<const ISelectionFilter<Hero::BaseHero>> Filter;
        std::string_view TitleKey;
        std::string_view SaveName;
    };
    std::vector<Spawned> entries = {
        {std::make_shared<HeroClassFilter>(None), "inactivetabs.alltab.text", "all"},
        {std::make_shared<HeroClassFilter>(Offence), "inactivetabs.offence.text", "offence"},
        {std::make_shared<HeroClassFilter>(Tank), "inactivetabs.tank.text", "tank"},
        {std::make_shared<HeroClassFilter>(Support), "inactivetabs.support.text", "support"}};
    // Without a controller the list is built as for the ordinary screen. ApplyFilters has no such
    // fallback, so the controller must be set before filters are applied.
    const bool forTraining = TabsController && TabsController->IsForTraining();
    if (forTraining) {
        entries.push_back({std::make_shared<HeroUpgradableFilter>(), "herofilters.canupgrade", "upgradeable"});
    }
    const Template<HeroFiltersEntryUI> made = Resource::Load<HeroFiltersEntryUI>();
    for (const Spawned& spawned : entries) {
        std::string key = FiltersSelectionSaveKey + std::string(spawned.SaveName);
        if (forTraining) {
            // The prefix keeps the choice made for training apart from that of the ordinary list,
            // though both offer the same class filters.
            key = std::string(TrainingSelectionSaveKeyPrefix) + key;
        }
        SpawnFilter(made, spawned.Filter, spawned.TitleKey, spawned.SaveName, std::move(key));
    }
    // Runs after the loop has handed over every entry, and before this method returns.
    onSpawnFinished();
}

void HeroFiltersSelectionUI::ApplyFilters()
{
    Apply([this](const Entries& chosen) {
        HeroTabsController::Filters filters;
        for (const auto& entry : chosen) {
            // The controller shares ownership of the filters, so they outlive the entry if it goes
            // away first.
            filters.push_back(entry.As<HeroFiltersEntryUI>()->Filter);
        }
        TabsController->ApplyFilters(filters);
    });
}

} // namespace Qel::UI
