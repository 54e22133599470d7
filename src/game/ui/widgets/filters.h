// A gallery's filter button, and the list of toggles that it opens. The choice is kept on the device.
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "game/core/localization/localized_text.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace Qel {
class Image;
}

namespace Qel::UI {

class FiltersSelectionUIBase;

/// One toggle of the list.
class FiltersEntryUIBase : public Component {
public:
    Ref<SceneObject> SelectedBulletPoint;
    Ref<Text> Title;
    Ref<LocalizedText> TitleLocText;
    Color SelectedColor;
    Color NormalColor;

    /// What IsSelected was when the choice was last applied.
    bool AppliedState = false;

    /// Only the catch-all entry starts out selected, unless the device remembers otherwise.
    void Setup(std::string_view titleLocKey, FiltersSelectionUIBase& selectionUI, std::string saveKey,
               bool isAllFilter);

    bool IsSelected() const { return Selected; }
    void SetSelected(bool isSelected);
    /// As SetSelected, but the device keeps what it holds.
    void ShowSelected(bool isSelected);
    /// A tap.
    void Select();

    virtual bool IsAllFilter() const { return false; }

private:
    bool Selected = true;
    Ref<FiltersSelectionUIBase> FiltersSelectionUI;
    std::string SaveKey;
};

Node BuildTemplate(FiltersEntryUIBase& entry);

/// The catch-all entry and the others exclude each other. Toggles count only once they are applied.
class FiltersSelectionUIBase : public Component {
public:
    /// The start of its entries' preference keys.
    std::string FiltersSelectionSaveKey;

    Ref<SceneObject> FiltersSelectScreen;
    Ref<SceneObject> ClearFiltersBtn;
    Ref<SceneObject> FiltersParent;
    Ref<LocalizedText> FiltersBtnLocText;
    Ref<Text> FiltersBtnText;
    Ref<Image> FiltersArrow;
    std::string FiltersInactiveLocKey;
    /// Takes the number of filters.
    std::string FiltersActiveLocKey;
    Color FiltersInactiveColor;
    Color FiltersActiveColor;

    /// Hands the choice to the gallery, through Apply.
    virtual void ApplyFilters() = 0;
    virtual void UpdateFiltersButtonDisplay();

    /// Also true without a catch-all entry: such a panel never filters.
    bool AllSelected() const;

    void OpenFilters();
    /// Closes the list, and goes back to the choice that was last applied.
    void CloseClicked();
    void ClearFilters();
    void OnFilterStateChanged(const FiltersEntryUIBase& changedFilter);
    /// Shows every cell of the gallery, as the catch-all entry does, for as long as the panel lives, while the device
    /// keeps the player's choice for the next time it opens, until the player changes an entry here: the guide asks
    /// for it when she lights a cell of the gallery, which no filter may hide from her.
    void SetChoiceAside();

    void Start() override;

protected:
    using Entries = std::vector<Ref<FiltersEntryUIBase>>;

    /// Makes the entries under FiltersParent, now or later, and puts them in Filters and AllFilter.
    virtual void SpawnFilters(Callback<> onSpawnFinished) = 0;

    /// For SpawnFilters: one entry, named "Filter_" and `saveName`, that is the catch-all or goes into Filters. Entry
    /// has a `Filter` and a `SetFilter` that ends in Setup.
    template <class Entry, class FilterPtr>
    void SpawnFilter(const Template<Entry>& made, FilterPtr filter, std::string_view titleLocKey,
                     std::string_view saveName, std::string saveKey)
    {
        const Ref<Entry> entry = made.Instantiate(FiltersParent);
        entry->GetObject().SetName(fmt::format("Filter_{}", saveName));
        entry->Filter = filter;
        const bool isAll = entry->IsAllFilter();
        (isAll ? AllFilter : Filters.emplace_back()) = entry;
        entry->SetFilter(std::move(filter), titleLocKey, *this, std::move(saveKey), isAll);
    }

    /// Makes the choice the applied one, hands `filterGallery` the entries that count, and closes the list.
    void Apply(const std::function<void(const Entries& chosen)>& filterGallery);

    Entries Filters;
    /// May be absent.
    Ref<FiltersEntryUIBase> AllFilter;

private:
    Entries GetChosen() const;
    Entries GetEveryEntry() const;
    void DeselectFilters();
    void ShowEveryCell();

    /// The entries show the catch-all's choice and the device holds another, the player's.
    bool KeepsSavedChoice = false;
};

/// The button, for the right end of a gallery's toolbar. Its list drops down from it.
Node BuildTemplate(FiltersSelectionUIBase& panel);

} // namespace Qel::UI
