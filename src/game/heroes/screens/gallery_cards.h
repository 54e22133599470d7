// What the hero and item lists do alike with their cards: order them, count and show the shown ones, and point the way
// to more when there are none.
#pragma once

#include "game/heroes/screens/gallery_ui_item.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Base {
class BaseBuilding;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI::GalleryCards {

/// Ascending by `compare` on each card's model, then reversed when asked; each card then takes its place in the grid.
/// Equal cards keep their order.
template <class Card, class Model>
void Sort(std::vector<Ref<Card>>& cards, int (*compare)(const Model&, const Model&),
          std::shared_ptr<Model> Card::* model, bool reversed)
{
    if (compare) {
        std::ranges::stable_sort(
            cards, [&](const Ref<Card>& a, const Ref<Card>& b) { return compare(*((*a).*model), *((*b).*model)) < 0; });
    }
    if (reversed) {
        std::ranges::reverse(cards);
    }
    for (std::size_t index = 0; index < cards.size(); ++index) {
        cards[index]->GetObject().SetSiblingIndex(static_cast<int>(index));
    }
}

template <class Card>
int CountShown(const std::vector<Ref<Card>>& cards)
{
    return static_cast<int>(std::ranges::count_if(cards, [](const Ref<Card>& card) { return card->IsActive(); }));
}

/// The first filtering of an opening plays a staggered entrance of the shown cards; later ones show them at once.
void ShowAppearing(GalleryUIItem& card, int shownBefore, bool instantly, float step);

template <class Card>
void ShowAppearing(const std::vector<Ref<Card>>& cards, bool instantly, float step)
{
    int shown = 0;
    for (const Ref<Card>& card : cards) {
        if (card->IsActive()) {
            ShowAppearing(*card, shown++, instantly, step);
        }
    }
}

/// Shows the hint while no card is, with the way to more: the shop's, or the build list's while no shop stands.
void ShowEmptyHint(SceneObject* hint, Localization::LocalizedText* shortcut, int shownCount, bool shopStands,
                   std::string_view buyKey, std::string_view buildKey);

/// The shop's screen when it stands, or else the build list at the shop's row.
void OpenShopOrBuildList(const std::shared_ptr<Base::BaseBuilding>& shop, const std::string& shopRowId);

} // namespace Qel::UI::GalleryCards
