// Tab strips: a controller with one tab for each value of an enumeration, of which one is selected.
#pragma once

#include "engine/scene/template.h"
#include "foundation/serializable_dictionary.h"

#include <vector>

namespace Qel::UI {

/// What a tab does whatever its enumeration.
class TabUIBase : public Component {
public:
    /// The two looks.
    Ref<SceneObject> Active;
    Ref<SceneObject> Inactive;

    /// A tap. It counts also while the tab is disabled.
    virtual void Select() = 0;
    /// Chooses the look, unless the tab is disabled. To hide the whole tab, deactivate its object.
    virtual void SetActive(bool active);
    /// A disabled tab shows neither look, and comes back with the inactive one.
    virtual void SetDisabled(bool disabled);

private:
    bool IsDisabled = false;
};

template <class TabTypeDef>
class TabUI;

template <class TabTypeDef>
class ITabHolder {
public:
    virtual void SelectTab(TabUI<TabTypeDef>& itemSortTabUI, bool forceUpdate) = 0;

protected:
    ~ITabHolder() = default;
};

template <class TabTypeDef>
class TabUI : public TabUIBase {
public:
    TabTypeDef TabType{};
    /// Empty until the controller is initialised.
    Ref<ITabHolder<TabTypeDef>> Parent;

    void Select() override
    {
        if (Parent) {
            Parent->SelectTab(*this, false);
        }
    }
};

template <class TabTypeDef>
class TabsController : public Component, public ITabHolder<TabTypeDef> {
public:
    using Tab = TabUI<TabTypeDef>;
    using SortTabDictionary = SerializableDictionary<TabTypeDef, Ref<Tab>>;

    SortTabDictionary TabDictionary;
    /// Always a key of TabDictionary. A template sets it to the tab that starts out selected.
    TabTypeDef ActiveTab{};

    TabTypeDef GetCurrentTab() const { return ActiveTab; }

    /// Until this is called, the tabs ignore taps.
    virtual void Initialize()
    {
        for (const auto& [type, tab] : TabDictionary) {
            tab->Parent = *this;
        }
    }

    /// Selecting the active tab does nothing unless it is forced.
    void SelectTab(Tab& sortTabUI, bool forceUpdate) override
    {
        if (sortTabUI.TabType == ActiveTab && !forceUpdate) {
            return;
        }
        TabDictionary[ActiveTab]->SetActive(false);
        ActiveTab = sortTabUI.TabType;
        sortTabUI.SetActive(true);
        OnTabSelected(sortTabUI);
    }

    /// Does nothing for a value without a tab.
    void SelectTab(TabTypeDef tabDef, bool forceUpdate = false)
    {
        if (Ref<Tab> tab; TabDictionary.TryGetValue(tabDef, tab)) {
            SelectTab(*tab, forceUpdate);
        }
    }

    /// Hides both looks of the tab, or brings it back with its inactive one. Does nothing for a value without a tab.
    void SetTabDisabled(TabTypeDef tabDef, bool disabled)
    {
        if (const Ref<Tab>* tab = TabDictionary.Find(tabDef)) {
            (*tab)->SetDisabled(disabled);
        }
    }

protected:
    virtual void OnTabSelected(Tab& sortTabUI) = 0;
};

/// Its tabs are categories: each shows the entries of a list that belong to it.
template <class SlotTypeDef, class FilteredType>
class FilteringTabsController : public TabsController<SlotTypeDef> {
protected:
    virtual std::vector<Ref<FilteredType>> ItemsToFilter() const = 0;
    virtual bool IsApplicableToTab(const FilteredType& item, const TabUI<SlotTypeDef>& sortTabUI) const = 0;

    void OnTabSelected(TabUI<SlotTypeDef>& sortTabUI) override
    {
        for (const Ref<FilteredType>& item : ItemsToFilter()) {
            item->GetObject().SetActive(IsApplicableToTab(*item, sortTabUI));
        }
    }
};

/// Wires a tab to the parts of a Kit::Tab or Kit::IconTab, and shows the look that it starts with.
Node WireTab(TabUIBase& tab, Node look, bool isSelected);

/// For templates: makes `look` the controller's tab for `type`. Set ActiveTab first. TabClass is for a subclass of
/// TabUI.
///
///     TabFor(tabs, MailTypes::Gifts, Tab("Gifts", "mail.gifts"))
template <class TabClass = void, class TabTypeDef>
Node TabFor(TabsController<TabTypeDef>& controller, TabTypeDef type, const Node& look)
{
    using Made = std::conditional_t<std::is_void_v<TabClass>, TabUI<TabTypeDef>, TabClass>;
    return Embed<Made>([&](Made& tab) {
        tab.TabType = type;
        controller.TabDictionary.Set(type, Ref<TabUI<TabTypeDef>>(tab));
        return WireTab(tab, look, type == controller.ActiveTab);
    });
}

} // namespace Qel::UI
