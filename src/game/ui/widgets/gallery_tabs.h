// The tabs of a gallery, which are its sort keys, and the filtering of its cells.
#pragma once

#include "engine/ui/align.h"
#include "engine/ui/layout_group.h"
#include "game/ui/kit/theme.h"
#include "game/ui/widgets/filters.h"
#include "game/ui/widgets/selection_filter.h"
#include "game/ui/widgets/tabs.h"

namespace Qel::UI {

/// The grid of a gallery that shows its small cards in one use and its large ones in another, with the cells of each.
struct GalleryGrid {
    Ref<GridLayout> Grid;
    Vec2 DefaultCellSize;
    Vec2 DefaultCellSpacing;
    Margins DefaultPadding;
    Vec2 DetailedCellSize;
    Vec2 DetailedCellSpacing;
    Margins DetailedPadding;

    /// Cells that hold the small cards and the large ones; the large stand further apart.
    void SetCardSizes(Vec2 card, Vec2 detailedCard)
    {
        using namespace Kit;
        DefaultCellSize = card;
        DefaultCellSpacing = {Space::Normal, Space::Normal};
        DefaultPadding = {Space::Tight, Space::Tight, Space::Tight, Space::Tight};
        DetailedCellSize = detailedCard;
        DetailedCellSpacing = {Space::Wide, Space::Wide};
        DetailedPadding = {Space::Normal, Space::Normal, Space::Normal, Space::Normal};
    }

    void UseDefaultCells() { Grid->SetCells(DefaultCellSize, DefaultCellSpacing, DefaultPadding); }
    void UseDetailedCells() { Grid->SetCells(DetailedCellSize, DetailedCellSpacing, DetailedPadding); }
};

template <class TabTypeDef>
class GalleryTabUI : public TabUI<TabTypeDef> {
public:
    Ref<SceneObject> Arrow;

    /// Turns the arrow upside down, or back.
    void SetReversed(bool isReversed) { Arrow->SetLocalScale(Vec3(1, isReversed ? -1 : 1, 1)); }
};

/// Selecting a tab sorts by its key, and selecting it again flips the direction. All its tabs are GalleryTabUIs.
/// FilteringTypeDef is the model that filters test, and FilteredType the cell that shows one.
template <class SortingTypeDef, class FilteringTypeDef, class FilteredType>
class GalleryTabsController : public TabsController<SortingTypeDef> {
    using Controller = TabsController<SortingTypeDef>;

public:
    using Filters = SelectionFilters<FilteringTypeDef>;

    /// The panel whose choice filters the cells; may be absent.
    Ref<FiltersSelectionUIBase> FiltersPanel;

    /// It neither sorts nor selects.
    void Initialize() override
    {
        Controller::Initialize();
        if (Ref<typename Controller::Tab> tab; this->TabDictionary.TryGetValue(this->ActiveTab, tab)) {
            ShowDirection(*tab);
        }
    }

    using Controller::SelectTab;
    void SelectTab(TabUI<SortingTypeDef>& tab, bool /*forceUpdate*/) override
    {
        IsSortingReversed = tab.TabType != this->ActiveTab || !IsSortingReversed;
        Controller::SelectTab(tab, true);
        ShowDirection(tab);
    }

    virtual void ApplyFilters(const Filters& filters)
    {
        AppliedFilters = filters;
        for (const Ref<FilteredType>& item : ItemsToFilter()) {
            item->GetObject().SetActive(IsApplicableToFilter(*item, AppliedFilters));
        }
    }

protected:
    /// For a guided step that lights a cell: the guide may choose among every cell, whatever the player's filters,
    /// which stay saved for the next time the gallery opens.
    void ShowEveryCellForTheGuide() const
    {
        if (FiltersPanel) {
            FiltersPanel->SetChoiceAside();
        }
    }

    virtual std::vector<Ref<FilteredType>> ItemsToFilter() const = 0;
    virtual bool IsApplicableToFilter(const FilteredType& item, const Filters& filters) const = 0;
    virtual void SortItems(SortingTypeDef sortingType, bool isSortingReversed) = 0;

    void OnTabSelected(TabUI<SortingTypeDef>& tab) override { SortItems(tab.TabType, IsSortingReversed); }

    bool IsSortingReversed = true;
    Filters AppliedFilters;

private:
    void ShowDirection(TabUI<SortingTypeDef>& tab) const
    {
        dynamic_cast<GalleryTabUI<SortingTypeDef>&>(tab).SetReversed(IsSortingReversed);
    }
};

/// Puts an arrow beside the label of a Kit::Tab's selected look, and returns the arrow.
Node AddSortArrow(const Node& look);

/// TabFor for a gallery: `SortTabFor(tabs, HeroSortingType::Power, Tab("Power", "sort.power"))`.
template <class TabClass = void, class TabTypeDef>
Node SortTabFor(TabsController<TabTypeDef>& controller, TabTypeDef type, const Node& look)
{
    using Made = std::conditional_t<std::is_void_v<TabClass>, GalleryTabUI<TabTypeDef>, TabClass>;
    const Node tab = TabFor<Made>(controller, type, look);
    AddSortArrow(look).As(tab.Get<Made>().Arrow);
    return tab;
}

} // namespace Qel::UI
