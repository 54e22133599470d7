// Every card, page block, backdrop, badge and picture that an offer names by address has a template of that kind.
#include "content/check.h"
#include "engine/assets/catalogue.h"
#include "game/store/offers/iap_info_content.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_entry_ui_widgets.h"

namespace Qel::ContentCheck {
namespace {

/// Whether the template's root has a T, or any template when T is SceneObject.
using RootCheck = bool (*)(const Node& root);

// Gives each kind a plain function of the same signature, so that the table of fields can hold
// them side by side.
template <class T>
bool RootHas(const Node& root)
{
    // Decided at compile time, so GetComponent is never instantiated for SceneObject.
    if constexpr (std::same_as<T, SceneObject>) {
        return true;
    } else {
        return root.GetObject().GetComponent<T>() != nullptr;
    }
}

void CheckOfferTemplates(World& world)
{
    Catalogue& catalogue = Catalogue::Instance();
    // Both calls must come before the lookups, or the addresses they add could be reported as
    // unknown. Verify runs the check more than once, so adding the templates has to bear
    // repeating.
    UI::AddShopEntryTemplates(catalogue);
    UI::AddOfferInfoTemplates(catalogue);
    // Ties each field to the component that its template's root must have. A new address field is
    // tested only once it has a row here.
    const std::pair<std::string_view, RootCheck> fields[] = {
        {"ShopUIEntryPrefab", &RootHas<UI::ShopEntryUI>},
        {"InfoPopupContentPrefab", &RootHas<UI::IIAPInfoContent>},
        {"OfferPackContentPrefab", &RootHas<UI::OfferContentUI>},
        {"BadgePrefab", &RootHas<UI::ShopEntryBadgeUI>},
        {"ContextualOfferBG", &RootHas<SceneObject>},
    };
    for (const auto& [field, check] : fields) {
        for (const Entry& address : world.Select("iap", field)) {
            // An empty address means that the offer names no template, which is allowed.
            if (address.Text().empty()) {
                continue;
            }
            const Template<> found = catalogue.Find(address.Text());
            // Only a template that was found is built, so an unknown address gives one fault and
            // not two.
            if (address.Require(static_cast<bool>(found), "no template has the address \"{}\"", address.Text())) {
                address.Require(check(found.Build()), "the template at \"{}\" is of another kind", address.Text());
            }
        }
    }
}

TEST(ContentOffers, EveryAddressThatAnOfferNamesHasItsTemplate)
{
    // The second mistake uses an address that does exist, but whose template has no info content
    // at its root.
    Verify(CheckOfferTemplates,
           {{"tables/iap.json", "gems_1/ShopUIEntryPrefab", "UI/Shop/Gems", "no template has the address"},
            {"tables/iap.json", "gems_1/InfoPopupContentPrefab", "UI/Shop/Bundle", "is of another kind"},
            {"tables/iap.json", "starter_pack/ContextualOfferBG", "UI/OfferInfo/Sky", "no template has the address"}});
}

} // namespace
} // namespace Qel::ContentCheck
