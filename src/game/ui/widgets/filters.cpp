/*
 * Runs a list of filter toggles whose choice is saved at each tap but reaches the gallery only
 * through Apply. A tap goes from the entry's Select to the panel's OnFilterStateChanged, which
 * keeps the catch-all and the others exclusive. AppliedState remembers the last applied choice, so
 * that closing the list can restore it.
 */
#include "game/ui/widgets/filters.h"

#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <utility>

namespace Qel::UI {

void FiltersEntryUIBase::Setup(std::string_view titleLocKey, FiltersSelectionUIBase& selectionUI, std::string saveKey,
                               bool isAllFilter)
{
    SaveKey = std::move(saveKey);
    FiltersSelectionUI = selectionUI;
    TitleLocText->ChangeKey(titleLocKey);
    // Going through SetSelected also writes the default back, so the key exists after the first
    // run.
    SetSelected(Preferences::Instance().GetInt(SaveKey, isAllFilter ? 1 : 0) == 1);
}

void FiltersEntryUIBase::SetSelected(bool isSelected)
{
    ShowSelected(isSelected);
    Preferences::Instance().SetInt(SaveKey, isSelected ? 1 : 0);
}

void FiltersEntryUIBase::ShowSelected(bool isSelected)
{
    Selected = isSelected;
    Title->SetColor(isSelected ? SelectedColor : NormalColor);
    SelectedBulletPoint->SetActive(isSelected);
}

void FiltersEntryUIBase::Select()
{
    SetSelected(!Selected);
    FiltersSelectionUI->OnFilterStateChanged(*this);
}

void FiltersSelectionUIBase::Start()
{
    FiltersSelectScreen->SetActive(false);
    SpawnFilters({*this, [this] {
                      if (KeepsSavedChoice) {
                          ShowEveryCell();
                          return;
                      }
                      UpdateFiltersButtonDisplay();
                      ApplyFilters();
                  }});
}

bool FiltersSelectionUIBase::AllSelected() const
{
    return !AllFilter || AllFilter->IsSelected();
}

void FiltersSelectionUIBase::OnFilterStateChanged(const FiltersEntryUIBase& changedFilter)
{
    if (changedFilter.IsAllFilter() && changedFilter.IsSelected()) {
        DeselectFilters();
    }
    // Reselects the catch-all when nothing else is on, so tapping it off by itself has no lasting
    // effect.
    if (AllFilter) {
        AllFilter->SetSelected(std::ranges::none_of(Filters, &FiltersEntryUIBase::IsSelected));
    }
    // The player's change starts from what the entries show, which the device now keeps whole.
    if (std::exchange(KeepsSavedChoice, false)) {
        for (FiltersEntryUIBase* entry : GetEveryEntry()) {
            entry->SetSelected(entry->IsSelected());
        }
    }
}

void FiltersSelectionUIBase::SetChoiceAside()
{
    if (std::exchange(KeepsSavedChoice, true)) {
        return;
    }
    // Without entries yet, the panel's start shows every cell.
    if (AllFilter) {
        ShowEveryCell();
    }
}

// Uses ShowSelected throughout, because SetSelected would overwrite the saved choice.
void FiltersSelectionUIBase::ShowEveryCell()
{
    for (const Ref<FiltersEntryUIBase>& entry : Filters) {
        entry->ShowSelected(false);
    }
    if (AllFilter) {
        AllFilter->ShowSelected(true);
    }
    ApplyFilters();
}

void FiltersSelectionUIBase::UpdateFiltersButtonDisplay()
{
    const bool filtering = !AllSelected();
    const Color color = filtering ? FiltersActiveColor : FiltersInactiveColor;
    ClearFiltersBtn->SetActive(filtering);
    FiltersBtnText->SetColor(color);
    FiltersArrow->SetColor(color);
    if (filtering) {
        FiltersBtnLocText->ChangeKeyAndValues(FiltersActiveLocKey, static_cast<int>(GetChosen().size()));
    } else {
        FiltersBtnLocText->ChangeKeyAndValues(FiltersInactiveLocKey);
    }
}

void FiltersSelectionUIBase::OpenFilters()
{
    FiltersSelectScreen->SetActive(true);
}

// The gallery still shows the applied choice, so only the toggles go back and no filtering is
// needed. While the saved choice is set aside, they go back without touching the device.
void FiltersSelectionUIBase::CloseClicked()
{
    for (FiltersEntryUIBase* entry : GetEveryEntry()) {
        if (KeepsSavedChoice) {
            entry->ShowSelected(entry->AppliedState);
        } else {
            entry->SetSelected(entry->AppliedState);
        }
    }
    FiltersSelectScreen->SetActive(false);
}

void FiltersSelectionUIBase::ClearFilters()
{
    DeselectFilters();
    if (AllFilter) {
        AllFilter->SetSelected(true);
    }
    ApplyFilters();
}

void FiltersSelectionUIBase::Apply(const std::function<void(const Entries& chosen)>& filterGallery)
{
    for (FiltersEntryUIBase* entry : GetEveryEntry()) {
        entry->AppliedState = entry->IsSelected();
    }
    filterGallery(GetChosen());
    UpdateFiltersButtonDisplay();
    FiltersSelectScreen->SetActive(false);
}

// An empty result means that nothing is filtered, not that nothing matches. With two of five
// toggles on it holds those two, and the button shows 2.
FiltersSelectionUIBase::Entries FiltersSelectionUIBase::GetChosen() const
{
    Entries chosen;
    if (!AllSelected()) {
        std::ranges::copy_if(Filters, std::back_inserter(chosen), &FiltersEntryUIBase::IsSelected);
    }
    return chosen;
}

FiltersSelectionUIBase::Entries FiltersSelectionUIBase::GetEveryEntry() const
{
    // A copy, so that adding the catch-all leaves Filters as it is.
    Entries entries = Filters;
    if (AllFilter) {
        entries.push_back(AllFilter);
    }
    return entries;
}

void FiltersSelectionUIBase::DeselectFilters()
{
    for (const Ref<FiltersEntryUIBase>& entry : Filters) {
        entry->SetSelected(false);
    }
}

} // namespace Qel::UI
