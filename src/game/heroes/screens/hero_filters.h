// The filters of the hero lists: by class, and, when a hero is chosen for training, those who can train now.
#pragma once

#include "game/gamedata/enums/class_type.h"
#include "game/ui/widgets/filters.h"
#include "game/ui/widgets/selection_filter.h"

#include <memory>

namespace Qel::Hero {
class BaseHero;
}

namespace Qel::UI {

class HeroTabsController;

class HeroClassFilter : public ISelectionFilter<Hero::BaseHero> {
public:
    explicit HeroClassFilter(GameData::ClassType heroClass) : HeroClass(heroClass) {}
    bool IsApplicable(const Hero::BaseHero& hero) const override;

    const GameData::ClassType HeroClass;
};

class HeroUpgradableFilter : public ISelectionFilter<Hero::BaseHero> {
public:
    bool IsApplicable(const Hero::BaseHero& hero) const override;
};

class HeroFiltersEntryUI : public FiltersEntryUIBase {
public:
    static constexpr std::string_view Address = "UI/HeroFiltersEntryUI";

    std::shared_ptr<const ISelectionFilter<Hero::BaseHero>> Filter;

    /// The class filter of no class.
    bool IsAllFilter() const override;
    void SetFilter(std::shared_ptr<const ISelectionFilter<Hero::BaseHero>> filter, std::string_view titleLocKey,
                   FiltersSelectionUIBase& selectionUI, std::string saveKey, bool isAllFilter);
};

class HeroFiltersSelectionUI : public FiltersSelectionUIBase {
public:
    static constexpr std::string_view TrainingSelectionSaveKeyPrefix = "T_";

    Ref<HeroTabsController> TabsController;

    void ApplyFilters() override;

protected:
    void SpawnFilters(Callback<> onSpawnFinished) override;
};

} // namespace Qel::UI
