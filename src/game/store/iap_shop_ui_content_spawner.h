// Fills the shop's tabs with the cards of their offers, the first time each shows, and switches between them. It keeps
// the timed offer's card up to date, and takes out a card whose offer has been bought out or whose event is over.
#pragma once

#include "engine/scene/component.h"
#include "foundation/callback.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/store/iap_shop_category.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Qel::GameData {
struct IAPData;
}

namespace Qel::UI {

class ShopEntryUI;

class IAPShopUIContentSpawner : public Component {
public:
    static constexpr float DelayBetweenAppearAnimations = 0.05f;

    /// The row that holds the cards and the separators between their groups.
    Ref<SceneObject> IAPRoot;

    /// Fills the tab the first time, then shows it. `onShown` follows a first filling only.
    void ShowCategory(IAPShopCategory tab, const Callback<>& onShown = {});
    /// The first card of that kind on the tab shown, or null.
    ShopEntryUI* TryGetIAPOfType(GameData::IAPType type) const;
    /// The separators stay.
    void DestroyEntry(const ShopEntryUI& entry);

    void OnCreated() override;

private:
    /// A tab's cards, made the first time that it shows.
    struct IAPCategory {
        IAPShopCategory TabCategory{};
        std::vector<Ref<ShopEntryUI>> SpawnedIAPs;
        std::vector<Ref<SceneObject>> SpawnedSeparators;
    };

    /// Hides the tab on show and shows this one, which has been filled.
    void ShowLoadedCategory(IAPShopCategory tab);
    void FillCategory(IAPCategory& category);
    /// Empty when the offer names a card that has no template.
    Ref<ShopEntryUI> SpawnEntry(const GameData::IAPData& offer, IAPCategory& category);
    void SetVisible(IAPCategory& category, bool visible);
    void OnTimedOfferUpdated();
    void OnPurchasedCountChanged(const std::string& offerId);
    IAPCategory* FindCategory(IAPShopCategory tab);

    std::vector<IAPCategory> LoadedCategories;
    /// The addresses of the card templates that this shop has made cards from.
    std::set<std::string> LoadedPrefabs;
    std::optional<IAPShopCategory> currentCategory;
};

} // namespace Qel::UI
