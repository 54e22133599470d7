// What the hospital, the training yard and the workshop show alike: a card for each slot, an advert that speeds up
// every slot, and a finish of every slot for gems at a discount.
#pragma once

#include "foundation/signal.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"

#include <functional>
#include <string>

namespace Qel {
class Image;
class Text;
} // namespace Qel
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class GenericButton;
class StarWidget;

/// The bottom row of the three screens. The buildings quote the prices; the screens pay them.
class TimedActionPopup : public BottomBarPopupUI {
public:
    Ref<Localization::LocalizedText> DescriptionText;
    /// The level cap of the training yard and the workshop. The hospital has none.
    Ref<Localization::LocalizedText> HeaderText;
    Ref<GenericButton> AdSkipButton;
    Ref<Localization::LocalizedText> AdSkipText;
    Ref<GenericButton> PremiumSkipButton;
    Ref<Localization::LocalizedText> PremiumText;
    Ref<SceneObject> PremiumSkipPriceIcon;
    /// The discount of finishing several at once, and the badge that holds it.
    Ref<Text> PremiumHeaderText;
    Ref<SceneObject> DiscountBadge;
    /// The advert label's own key, for when adverts are back after the no-adverts text.
    std::string SkipWithAdLabelKey;

    /// "-15%" for 0.15.
    static std::string FormatDiscount(float discount);
    /// The bulk discount for that many at once.
    static float GetDiscount(int count);

protected:
    /// Remembers the label's own key and, when an advert is ready, names the time that it saves.
    void SetupAdLabel(int skipSeconds);
    void ShowAdSkipTime(int skipSeconds);
    /// `waiting` counts the slots that an advert would speed up. Without `restoreKey` the no-adverts text stays.
    void ShowAdButton(int waiting, bool restoreKey);
    /// Interactable for more than one; the price turns red when the gems fall short. A price in gems again after
    /// `ShowBulkFree` brings back the gem and the discount.
    void ShowBulkPrice(int cost, int count);
    void ShowDiscount(int count);
    /// The label says "Free", without the gem, and no discount stands over it, since nothing comes off nothing.
    void ShowBulkFree();

private:
    /// The price's own key while "Free" stands in its place.
    std::string PriceKeyUnderFree;
};

/// A slot's card: the hero or item in it, how far it has come, and what finishing it costs.
class TimedSlotCardUI : public Component {
public:
    Ref<SceneObject> BgWithHero;
    Ref<SceneObject> BgWithoutHero;
    Ref<Text> Level;
    Ref<Image> Border;
    Ref<Image> Background;
    Ref<Image> HeroImage;
    Ref<Image> ClassIcon;
    Ref<Image> RankShield;
    Ref<StarWidget> RankImages;
    /// How far it has come.
    Ref<Image> HealthbarFillImage;
    /// The time left, or that it is done.
    Ref<Localization::LocalizedText> HealthbarText;
    Ref<SceneObject> NextLevelShield;
    Ref<Text> NextLevel;
    /// The finish-now button and its price.
    Ref<SceneObject> InstantFinishArea;
    Ref<Text> SkipPrice;
    Ref<GenericButton> InstantFinishTrainButton;
    /// The claim button.
    Ref<SceneObject> DoneButton;

    void ShowFilled(bool filled);
    void ShowHero(const Hero::BaseHero& hero);
    void ShowItem(const Item::BaseItem& item);
    /// Red when the gems fall short.
    void ShowPrice(int cost);
    void ShowTimeLeft(int seconds);
    /// Full bar, the claim button, and `key` on the bar.
    void ShowDone(std::string_view key);

    void OnDestroyed() override { StopTick(); }

protected:
    /// Each frame, from now: `remaining` seconds of `duration` fill the bar; `onChanged` runs when the whole seconds
    /// change, and `onDone` on the first frame on which `isDone` holds, or at once for a duration below 0. `isDone`
    /// is the building's own rule, so that the card offers the claim exactly when the claim works.
    void StartProgressTick(float duration, std::function<int()> remaining, std::function<bool()> isDone,
                           std::function<void()> onChanged, std::function<void()> onDone);
    void StopTick() { TickListener.Dispose(); }

    Subscription TickListener;
};

/// "Free" in place of a price, in the normal colours.
void ShowFreePrice(GenericButton& button, Localization::LocalizedText& price, SceneObject* icon);

} // namespace Qel::UI
