// Asks before a hero is sold, shows what selling returns, and sells.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>

namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class HeroGalleryUIItem;

class SellHeroPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/SellHeroPopup";

    Ref<HeroGalleryUIItem> HeroDisplay;
    /// Its one value is what selling returns.
    Ref<Localization::LocalizedText> ContentText;
    /// Where the refunded food flies from.
    Ref<SceneObject> ParticleSpawnPoint;
    /// Runs once the hero has gone, before the refund: the hero's page closes itself.
    Callback<> OnSell;
    std::shared_ptr<Hero::BaseHero> Hero;

    void Setup(std::shared_ptr<Hero::BaseHero> heroToSell, Callback<> onSell);
    void SellClick();
};

Node BuildTemplate(SellHeroPopup& popup);

/// Takes the hero out of every building and party and out of the roster, and pays nothing: the refund is the caller's.
/// The hero object stays usable, for the refund is worked out from it afterwards.
void RemoveSoldHero(const std::shared_ptr<Hero::BaseHero>& hero);

} // namespace Qel::UI
